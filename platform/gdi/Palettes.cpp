// Logical palettes. The screen is true colour, so realizing a palette maps
// nothing; palette-index colour references resolve through the palette
// selected into the context at the time they are used.
#include <algorithm>
#include <climits>

#include "gdi/GdiState.h"

using namespace platform;

namespace platform {

namespace {

// Creates logical palettes, reads and changes their entries, and selects them into device
// contexts. The functions that take a palette handle check its kind, so a stale handle or one of
// another kind counts as no palette. Entries are read when a colour is resolved, so changing them
// affects later uses of palette-index colours and not pixels already drawn.
PaletteObject* FindPalette(HPALETTE palette) {
    return Handles().PeekAs<PaletteObject>(palette.value, ObjectKind::Palette);
}

}  // namespace

}  // namespace platform

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) {
        return HPALETTE();
    }
    auto p = std::make_shared<PaletteObject>();
    p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return HPALETTE(Handles().Add(p));
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
    PaletteObject* p = FindPalette(palette);
    if (!p) {
        return 0;
    }
    int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    long best = LONG_MAX;
    UINT index = 0;
    // The first of equally near entries wins.
    for (std::size_t i = 0; i < p->entries.size(); ++i) {
        const PALETTEENTRY& e = p->entries[i];
        long dr = e.peRed - r, dg = e.peGreen - g, db = e.peBlue - b;
        long dist = dr * dr + dg * dg + db * db;
        if (dist < best) {
            best = dist;
            index = static_cast<UINT>(i);
        }
    }
    return index;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
    PaletteObject* p = FindPalette(palette);
    if (!p || start >= p->entries.size()) {
        return 0;
    }
    if (!entries) {
        return static_cast<UINT>(p->entries.size());
    }
    UINT n = static_cast<UINT>(std::min<std::size_t>(count, p->entries.size() - start));
    std::copy(p->entries.begin() + start, p->entries.begin() + start + n, entries);
    return n;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
    PaletteObject* p = FindPalette(palette);
    if (!p || !entries || start >= p->entries.size() || p->stock) {
        return 0;
    }
    UINT n = static_cast<UINT>(std::min<std::size_t>(count, p->entries.size() - start));
    std::copy(entries, entries + n, p->entries.begin() + start);
    return n;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
    DeviceContextObject* d = FindDC(dc);
    if (d && palette && d->paletteHandle.value == palette.value) {
        return palette;  // selected already: nothing changes
    }
    auto* p = Handles().PeekAs<PaletteObject>(palette.value, ObjectKind::Palette);
    if (!d || !p) {
        return HPALETTE();
    }
    HPALETTE old = d->paletteHandle;
    if (d->palette) {
        d->palette->selections--;
    }
    d->palette = p;
    d->palette->selections++;
    d->paletteHandle = palette;
    return old;
}

UINT RealizePalette(HDC dc) {
    // Nothing is mapped on a true-colour device.
    return FindDC(dc) ? 0 : static_cast<UINT>(0xFFFF);
}

INT UpdateColors(HDC dc) {
    return FindDC(dc) ? TRUE : FALSE;
}
