// Drawing objects: pens, brushes, the stock objects, selection and deletion,
// and colour resolution through a context's palette.
#include <algorithm>
#include <cstring>

#include "gdi/GdiState.h"

using namespace platform;

namespace platform {

namespace {

// Stock indexes start at 0 and SYSTEM_FIXED_FONT is the highest one served, so this sizes an array
// indexed directly by them.
constexpr int stockCount = SYSTEM_FIXED_FONT + 1;

// The handle means something only once the object is set; a null object marks an entry not made
// yet.
struct StockEntry {
    std::shared_ptr<GdiObject> object;
    HGDIOBJ handle;
};

std::shared_ptr<GdiObject> MakePen(UINT style, int width, COLORREF color) {
    auto p = std::make_shared<PenObject>();
    p->log.lopnStyle = style;
    // LOGPEN keeps the width in the x of a point; y is set to 0.
    p->log.lopnWidth = {static_cast<INT>(width), 0};
    p->log.lopnColor = color;
    return p;
}

std::shared_ptr<GdiObject> MakeSolidBrush(COLORREF color) {
    auto b = std::make_shared<BrushObject>();
    b->log.lbStyle = BS_SOLID;
    b->log.lbColor = color;
    return b;
}

std::shared_ptr<GdiObject> MakeStockFont(const char* face, int height, int weight, BYTE pitch,
                                         BYTE charset) {
    auto f = std::make_shared<FontObject>();
    f->log.lfHeight = static_cast<INT>(height);
    f->log.lfWeight = static_cast<INT>(weight);
    f->log.lfCharSet = charset;
    f->log.lfPitchAndFamily = pitch;
    // At most LF_FACESIZE - 1 characters are copied into a zeroed record, so the name stays
    // terminated even when it is cut.
    std::strncpy(f->log.lfFaceName, face, LF_FACESIZE - 1);
    f->stockMetrics = true;
    return f;
}

// The twenty static colours of the Windows default palette.
std::shared_ptr<GdiObject> MakeDefaultPalette() {
    // Each row is red, green, blue. The order matters, because PALETTEINDEX references pick
    // entries by position.
    static const BYTE colours[20][3] = {
        {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
        {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
        {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
        {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    };
    auto p = std::make_shared<PaletteObject>();
    for (const auto& c : colours) {
        p->entries.push_back({c[0], c[1], c[2], 0});
    }
    return p;
}

// Builds a new object at each call and does not register it; StockObject keeps the result so that
// each index is built once.
std::shared_ptr<GdiObject> MakeStock(int index) {
    switch (index) {
        case WHITE_BRUSH:
            return MakeSolidBrush(RGB(255, 255, 255));
        case LTGRAY_BRUSH:
            return MakeSolidBrush(RGB(192, 192, 192));
        case GRAY_BRUSH:
            return MakeSolidBrush(RGB(128, 128, 128));
        case DKGRAY_BRUSH:
            return MakeSolidBrush(RGB(64, 64, 64));
        case BLACK_BRUSH:
            return MakeSolidBrush(RGB(0, 0, 0));
        case NULL_BRUSH: {
            auto b = std::make_shared<BrushObject>();
            // The style alone marks the brush as one that paints nothing; the colour keeps its
            // default.
            b->log.lbStyle = BS_NULL;
            return b;
        }
        case WHITE_PEN:
            return MakePen(PS_SOLID, 1, RGB(255, 255, 255));
        case BLACK_PEN:
            return MakePen(PS_SOLID, 1, RGB(0, 0, 0));
        case NULL_PEN:
            return MakePen(PS_NULL, 1, RGB(0, 0, 0));
        case OEM_FIXED_FONT:
            return MakeStockFont("DejaVu Sans Mono", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN,
                                 OEM_CHARSET);
        case ANSI_FIXED_FONT:
            return MakeStockFont("DejaVu Sans Mono", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN,
                                 ANSI_CHARSET);
        case ANSI_VAR_FONT:
            return MakeStockFont("DejaVu Sans", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS,
                                 ANSI_CHARSET);
        case SYSTEM_FONT:
        // Both indexes describe the same font, but StockObject caches by index, so each gets an
        // object of its own.
        case DEVICE_DEFAULT_FONT:
            return MakeStockFont("DejaVu Sans", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS,
                                 ANSI_CHARSET);
        case DEFAULT_PALETTE:
            return MakeDefaultPalette();
        case SYSTEM_FIXED_FONT:
            return MakeStockFont("DejaVu Sans Mono", 16, FW_NORMAL, FIXED_PITCH | FF_MODERN,
                                 ANSI_CHARSET);
        default:
            return nullptr;  // 9 is unused in Windows too
    }
}

StockEntry* Stock() {
    static StockEntry* entries = new StockEntry[stockCount];  // reachable for the whole run
    return entries;
}

}  // namespace

// The first request for an index builds the object, marks it and adds it to the handle table;
// later ones return the same object and handle. The array and the table each hold a share. For an
// unknown index the result is null and the caller's handle is left untouched.
std::shared_ptr<GdiObject> StockObject(int index, HGDIOBJ* handle) {
    if (index < 0 || index >= stockCount) {
        return nullptr;
    }
    StockEntry& e = Stock()[index];
    if (!e.object) {
        e.object = MakeStock(index);
        if (!e.object) {
            return nullptr;
        }
        // DeleteObject reads this mark and leaves the object in place, so a program may delete
        // stock objects without effect.
        e.object->stock = true;
        e.handle = HGDIOBJ(Handles().Add(e.object));
    }
    if (handle) {
        *handle = e.handle;
    }
    return e.object;
}

// One bitmap serves all callers, made on the first call with its single pixel white. Its stock
// mark exempts it from SelectObject's rule of one context per bitmap, so its selection count can
// exceed 1.
std::shared_ptr<BitmapObject> StockBitmap(HBITMAP* handle) {
    static std::shared_ptr<BitmapObject>* bitmap = nullptr;
    static HBITMAP value;
    if (!bitmap) {
        bitmap = new std::shared_ptr<BitmapObject>(std::make_shared<BitmapObject>(1, 1, true));
        (*bitmap)->stock = true;
        value = HBITMAP(Handles().Add(*bitmap));
    }
    if (handle) {
        *handle = value;
    }
    return *bitmap;
}

}  // namespace platform

HGDIOBJ GetStockObject(INT index) {
    HGDIOBJ h;
    // The condition runs first and fills h on success, so h is read only when it has been set.
    return StockObject(index, &h) ? h : HGDIOBJ();
}

namespace platform {

// Swaps the byte order as well: a COLORREF holds red in its low byte, a pixel holds it in bits 16
// to 23. RGB(255, 0, 0) is 0x0000FF and comes out as 0xFF0000.
std::uint32_t ResolveColor(const DeviceContextObject& dc, COLORREF color) {
    // A high byte of 1 marks a palette index in the low 16 bits. With the default palette
    // selected, 0x01000001 takes entry 1, {128, 0, 0}, and gives 0x800000. Without a palette, or
    // with an empty one, the answer is black.
    if ((color >> 24) == 0x01) {
        unsigned i = color & 0xFFFF;
        const PaletteObject* p = dc.palette;
        if (!p || p->entries.empty()) {
            return 0;
        }
        // An index beyond the palette takes entry 0, as Windows does.
        const PALETTEENTRY& e = p->entries[i < p->entries.size() ? i : 0];
        return (static_cast<std::uint32_t>(e.peRed) << 16) |
               (static_cast<std::uint32_t>(e.peGreen) << 8) | e.peBlue;
    }
    // PALETTERGB on a true-colour device is the RGB value itself.
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// On a monochrome target MonoOf weighs the channels against 12800: pure green gives 255 * 59 =
// 15045 and turns white, pure red gives 255 * 30 = 7650 and turns black. A context with no
// framebuffer gets the resolved colour unchanged.
std::uint32_t DeviceColor(const DeviceContextObject& dc, COLORREF color) {
    std::uint32_t rgb = ResolveColor(dc, color);
    Framebuffer* s = dc.Target();
    return s && s->IsMonochrome() ? MonoOf(rgb) : rgb;
}

}  // namespace platform

HPEN CreatePen(INT style, INT width, COLORREF color) {
    // The check relies on the accepted styles being consecutive values from PS_SOLID to
    // PS_INSIDEFRAME.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) {
        return HPEN();
    }
    // Width 0 is the thinnest pen; a negative width is taken as its size.
    int w = width < 0 ? -width : width;
    return HPEN(Handles().Add(MakePen(static_cast<UINT>(style), w, color)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return HBRUSH(Handles().Add(MakeSolidBrush(color)));
}

// Copies the pixels into the brush, which keeps no link to the bitmap: the bitmap can be changed
// or deleted afterwards without affecting the brush.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto* b = Handles().PeekAs<BitmapObject>(bitmap.value, ObjectKind::Bitmap);
    if (!b || b->framebuffer.Width() < 1 || b->framebuffer.Height() < 1) {
        return HBRUSH();
    }
    auto brush = std::make_shared<BrushObject>();
    brush->log.lbStyle = BS_PATTERN;
    brush->monoPattern = b->framebuffer.IsMonochrome();
    // Windows wants 8 x 8 at least; a smaller bitmap is repeated to fill.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The remainders wrap a small bitmap: with width 3 the columns read 0, 1, 2, 0, 1, 2,
            // 0, 1. Of a bitmap larger than 8 x 8 only the top left corner is used. The size check
            // above keeps the divisors from being zero.
            brush->pattern[y * 8 + x] =
                b->framebuffer.Pixel(x % b->framebuffer.Width(), y % b->framebuffer.Height());
        }
    }
    return HBRUSH(Handles().Add(brush));
}

// Returns the handle that was selected before, so that the caller can select it again later, or a
// null handle on failure. Regions differ: they return a complexity code. The selection counts kept
// here are what DeleteObject relies on to refuse objects in use.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContextObject* d = FindDC(dc);
    if (!d) {
        return HGDIOBJ();
    }
    // Selecting what is selected already changes nothing and gives it back.
    GdiObject* peeked = Handles().Peek(object.value);
    if (!peeked) {
        return HGDIOBJ();
    }
    std::uint16_t selected = 0;
    switch (peeked->kind) {
        case ObjectKind::Pen:
            selected = d->penHandle.value;
            break;
        case ObjectKind::Brush:
            selected = d->brushHandle.value;
            break;
        case ObjectKind::Font:
            selected = d->fontHandle.value;
            break;
        case ObjectKind::Bitmap:
            // A context that is not a memory context reports 0 here, so a bitmap goes on to the
            // switch below and is refused there.
            selected = d->type == DeviceContextObject::Type::Memory ? d->bitmapHandle.value : 0;
            break;
        default:
            break;
    }
    // Zero stands for nothing to compare, as with regions and palettes, which always go on to the
    // second switch.
    if (selected != 0 && selected == object.value) {
        return object;
    }
    const std::shared_ptr<GdiObject>& o = Handles().Ref(object.value);
    if (!o) {
        return HGDIOBJ();
    }
    // Replaces a pen, brush or font and moves the count with it: selecting B over A takes A down
    // by one and B up by one, so A can be deleted once its count is 0. The slot is a plain
    // pointer, so the count is all that keeps the object alive while selected.
    auto swap = [&](auto& slot, auto& handle) -> HGDIOBJ {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        // The old handle is copied out before it is overwritten below, since handle refers to the
        // context's own field.
        HGDIOBJ old = handle;
        if (slot) {
            slot->selections--;
        }
        // The cast is sound because the switch below picks the slot by the object's kind.
        slot = static_cast<T*>(o.get());
        slot->selections++;
        handle = std::remove_reference_t<decltype(handle)>(object);
        return old;
    };
    switch (o->kind) {
        case ObjectKind::Pen:
            return swap(d->pen, d->penHandle);
        case ObjectKind::Brush:
            return swap(d->brush, d->brushHandle);
        case ObjectKind::Font:
            return swap(d->font, d->fontHandle);
        case ObjectKind::Bitmap: {
            if (d->type != DeviceContextObject::Type::Memory) {
                return HGDIOBJ();
            }
            if (o == d->bitmap) {
                return object;
            }
            // A bitmap is in one memory context at a time.
            if (!o->stock && o->selections > 0) {
                // Refuses a bitmap that another context holds; the stock bitmap passes, as many
                // contexts share it.
                return HGDIOBJ();
            }
            HGDIOBJ old = d->bitmapHandle;
            if (d->bitmap) {
                d->bitmap->selections--;
            }
            // Unlike the pen, brush and font slots, this one takes a share of the object. The old
            // bitmap's count must drop before this line, while the slot still points to it.
            d->bitmap = std::static_pointer_cast<BitmapObject>(o);
            d->bitmap->selections++;
            d->bitmapHandle = HBITMAP(object);
            return old;
        }
        case ObjectKind::Region:
            // The region is handed on as the clip and does not stay selected, so its count is
            // unchanged. The result is a complexity code in the form of a handle, and the table
            // gives out no values below 16, so the two cannot be confused.
            return HGDIOBJ(static_cast<std::uint16_t>(SelectClipRgn(dc, HRGN(object))));
        default:
            return HGDIOBJ();  // palettes go through SelectPalette
    }
}

// Drops the table's share and makes the value stale, but only for an object that no context has
// selected. Select another object in its place first, or the call returns FALSE and changes
// nothing. Device contexts are turned away here.
BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = Handles().Peek(object.value);
    if (!o || o->kind == ObjectKind::DeviceContext) {
        return FALSE;
    }
    if (o->stock) {
        // Reports success although nothing is deleted, so callers need not tell stock objects from
        // their own.
        return TRUE;
    }
    if (o->selections > 0) {
        return FALSE;
    }
    Handles().Remove(object.value);
    return TRUE;
}

// Only tests that the handle names a brush or a palette; the object is left as it is.
BOOL UnrealizeObject(HGDIOBJ object) {
    GdiObject* o = Handles().Peek(object.value);
    // Brushes are aligned to the device origin at each use, so there is no
    // realized state to reset.
    return o && (o->kind == ObjectKind::Brush || o->kind == ObjectKind::Palette) ? TRUE : FALSE;
}

// Copies the record that describes the object and returns the number of bytes copied. With a null
// buffer it returns the full length instead, so a caller can ask for the size first. A negative
// size is refused, as it would turn into a huge count for memcpy.
INT GetObject(HGDIOBJ object, INT size, LPVOID buffer) {
    GdiObject* o = Handles().Peek(object.value);
    if (!o || size < 0) {
        return 0;
    }
    const void* record = nullptr;
    int length = 0;
    // These two outlive the switch because record may point to one of them until the copy at the
    // end.
    BITMAP bm{};
    WORD count = 0;
    switch (o->kind) {
        case ObjectKind::Pen:
            record = &static_cast<PenObject*>(o)->log;
            length = sizeof(LOGPEN);
            break;
        case ObjectKind::Brush:
            record = &static_cast<BrushObject*>(o)->log;
            length = sizeof(LOGBRUSH);
            break;
        case ObjectKind::Font:
            record = &static_cast<FontObject*>(o)->log;
            length = sizeof(LOGFONT);
            break;
        case ObjectKind::Bitmap: {
            const Framebuffer& s = static_cast<BitmapObject*>(o)->framebuffer;
            int bits = s.IsMonochrome() ? 1 : 32;
            bm.bmWidth = static_cast<INT>(s.Width());
            bm.bmHeight = static_cast<INT>(s.Height());
            // Rows are rounded up to whole 16-bit words: 17 monochrome pixels give (17 + 15) / 16
            // * 2 = 4 bytes, and 3 pixels of 32 bits give (96 + 15) / 16 * 2 = 12.
            bm.bmWidthBytes = static_cast<INT>((s.Width() * bits + 15) / 16 * 2);
            bm.bmPlanes = 1;
            bm.bmBitsPixel = static_cast<BYTE>(bits);
            record = &bm;
            length = sizeof(BITMAP);
            break;
        }
        case ObjectKind::Palette:
            // A palette answers with its number of entries, not with the entries themselves.
            count = static_cast<WORD>(static_cast<PaletteObject*>(o)->entries.size());
            record = &count;
            length = sizeof(WORD);
            break;
        default:
            return 0;
    }
    if (!buffer) {
        return static_cast<INT>(length);
    }
    // A buffer smaller than the record gets only its first bytes, and a larger one is left
    // untouched past the end of the record.
    int n = std::min<int>(size, length);
    std::memcpy(buffer, record, static_cast<std::size_t>(n));
    return static_cast<INT>(n);
}
