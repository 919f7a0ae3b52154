// The records behind GDI handles: one base with the kind, and a plain record
// per kind. Device contexts hold the objects selected into them by shared
// ownership, so deleting a selected object never leaves a context dangling.
#ifndef CORVEX_PLATFORM_GDI_GDIOBJECT_H
#define CORVEX_PLATFORM_GDI_GDIOBJECT_H

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/Framebuffer.h"
#include "gdi/Region.h"
#include "wingdi.h"

namespace platform {

class FontFace;

enum class ObjectKind : std::uint8_t {
    DeviceContext,
    Pen,
    Brush,
    Font,
    Bitmap,
    Region,
    Palette,
};

struct GdiObject {
    explicit GdiObject(ObjectKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    ObjectKind kind;
    bool stock = false;  // from GetStockObject: never deleted
    int selections = 0;  // contexts it is selected into; DeleteObject refuses while any
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(ObjectKind::Pen) {}
    LOGPEN log{};
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(ObjectKind::Brush) {}
    LOGBRUSH log{};
    bool monoPattern = false;                 // pattern bits take the text and background colours
    std::array<std::uint32_t, 64> pattern{};  // 8 x 8 pixels, row-major; mono: 0 or 0xFFFFFF
};

struct BitmapObject : GdiObject {
    BitmapObject(int w, int h, bool mono)
        : GdiObject(ObjectKind::Bitmap), framebuffer(w, h, mono ? 0xFFFFFFu : 0u, false, mono) {}
    Framebuffer framebuffer;
};

struct RegionObject : GdiObject {
    RegionObject() : GdiObject(ObjectKind::Region) {}
    Region region;
};

struct PaletteObject : GdiObject {
    PaletteObject() : GdiObject(ObjectKind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(ObjectKind::Font) {}
    LOGFONT log{};
    std::shared_ptr<FontFace> face;  // realized on first use; null until then
    bool stockMetrics = false;       // a stock font: lfHeight is the exact cell height
};

struct DeviceContextObject : GdiObject {
    enum class Type : std::uint8_t { Display, Memory, Window };
    explicit DeviceContextObject(Type t) : GdiObject(ObjectKind::DeviceContext), type(t) {}

    Type type;
    Framebuffer* windowFramebuffer = nullptr;  // Window: the backing store, null once destroyed
    std::shared_ptr<BitmapObject> bitmap;      // Memory: the selected bitmap
    int originX = 0;                           // framebuffer position of the context's (0, 0)
    int originY = 0;
    Region visible;  // Window: framebuffer coordinates, from USER
    bool hasClip = false;
    Region clip;  // the application's clip, device coordinates

    // The selected objects, which the handle table keeps while any context
    // has them selected (DeleteObject refuses them then): a context points
    // at them without a share of its own, so selecting counts nothing.
    PenObject* pen = nullptr;
    BrushObject* brush = nullptr;
    FontObject* font = nullptr;
    PaletteObject* palette = nullptr;
    HPEN penHandle;
    HBRUSH brushHandle;
    HFONT fontHandle;
    HBITMAP bitmapHandle;
    HPALETTE paletteHandle;

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    INT bkMode = OPAQUE;
    INT rop2 = R2_COPYPEN;
    INT polyFillMode = ALTERNATE;
    UINT textCodePage = CP_ANSI_TEXT;  // how TextOut and GetTextExtent read their bytes
    int posX = 0;                      // current position for LineTo
    int posY = 0;

    // The drawable region (DrawableRegion) as last worked out, for the
    // framebuffer, size and clip it was worked out for: most calls draw with
    // the clip the last one had.
    std::uint32_t clipVersion = 0;  // counts the changes of visible, origin and clip
    mutable Region drawable;
    mutable const Framebuffer* drawableFramebuffer = nullptr;
    mutable int drawableWidth = -1;
    mutable int drawableHeight = -1;
    mutable std::uint32_t drawableVersion = 0;

    Framebuffer* Target() const {
        if (type == Type::Window) {
            return windowFramebuffer;
        }
        if (type == Type::Memory && bitmap) {
            return &bitmap->framebuffer;
        }
        return nullptr;
    }
};

}  // namespace platform

#endif
