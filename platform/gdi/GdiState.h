// What the parts of GDI share inside the platform: looking up contexts,
// resolving colour references, the stock objects and the clip of a context.
#ifndef CORVEX_PLATFORM_GDI_GDISTATE_H
#define CORVEX_PLATFORM_GDI_GDISTATE_H

#include <cstdint>

#include "gdi/GdiObject.h"
#include "gdi/HandleTable.h"

namespace platform {

DeviceContextObject* FindDC(HDC dc);

// A stock object by GetStockObject index, made on first use; null for an
// unknown index.
std::shared_ptr<GdiObject> StockObject(int index, HGDIOBJ* handle);
// The 1 x 1 monochrome bitmap every new memory context holds.
std::shared_ptr<BitmapObject> StockBitmap(HBITMAP* handle);

// A colour reference as a 0x00RRGGBB pixel, through the context's palette for
// PALETTEINDEX references.
std::uint32_t ResolveColor(const DeviceContextObject& dc, COLORREF color);
// The pixel that a colour becomes on a monochrome framebuffer.
inline std::uint32_t MonoOf(std::uint32_t rgb) {
    unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r * 30 + g * 59 + b * 11 >= 128 * 100 ? 0xFFFFFFu : 0u;
}
// The colour to draw with on the context's framebuffer: a monochrome framebuffer
// takes black or white.
std::uint32_t DeviceColor(const DeviceContextObject& dc, COLORREF color);
inline COLORREF ColorRefOf(std::uint32_t rgb) {
    return RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}

// Where a context may draw, in framebuffer coordinates: the framebuffer, met with the
// visible region of a window context and the application's clip. Empty when
// the context has no framebuffer.
Region DrawableRegion(const DeviceContextObject& dc);
// The same, kept in the context until its framebuffer, size or clip change.
const Region& CachedDrawableRegion(const DeviceContextObject& dc);

// What GetClipBox, CombineRgn and their kin answer of a region:
// NULLREGION, SIMPLEREGION (one box) or COMPLEXREGION.
inline INT RegionComplexity(const Region& r) {
    if (r.IsEmpty()) {
        return NULLREGION;
    }
    return r.Boxes().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Whether two names are the same but for the case of ASCII letters, as font
// faces and file names are matched.
inline bool SameIgnoringCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
        if (x == '\0') {
            return true;
        }
    }
}

// Screen size and resolution, from CORVEX_SCREEN and CORVEX_DPI.
int ScreenWidth();
int ScreenHeight();
int ScreenDpi();

}  // namespace platform

#endif
