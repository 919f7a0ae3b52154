// The toolkit palette: slots handed out in order, exact colours shared.
#include "graphics/ColorPalette.h"

#include "wingdi.h"

struct ColorPalette::Entries {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[entryCount];
};

namespace {

ColorPalette* toolkitPalette = nullptr;

}  // namespace

ColorPalette& ColorPalette::Toolkit() {
    if (toolkitPalette == nullptr) {
        toolkitPalette = new ColorPalette();
    }
    return *toolkitPalette;
}

bool ColorPalette::Exists() {
    return toolkitPalette != nullptr;
}

ColorPalette::ColorPalette() : entries(new Entries), nextSlot(1) {
    entries->palVersion = 0x300;
    entries->palNumEntries = entryCount;
    for (PALETTEENTRY& e : entries->palPalEntry) {
        e = PALETTEENTRY{0, 0, 0, PC_NOCOLLAPSE};
    }
    // The record is laid out as a logical palette with all its entries in
    // place, which is what CreatePalette reads.
    handle = CreatePalette(reinterpret_cast<const LOGPALETTE*>(entries.get()));
}

ColorPalette::~ColorPalette() = default;

std::int16_t ColorPalette::AllocateSlot(std::int16_t red, std::int16_t green, std::int16_t blue) {
    const BYTE r = static_cast<BYTE>(red);
    const BYTE g = static_cast<BYTE>(green);
    const BYTE b = static_cast<BYTE>(blue);
    const UINT nearest = GetNearestPaletteIndex(handle, RGB(r, g, b));
    PALETTEENTRY found{};
    if (GetPaletteEntries(handle, nearest, 1, &found) == 1 && found.peRed == r &&
        found.peGreen == g && found.peBlue == b) {
        return static_cast<std::int16_t>(nearest);
    }
    const PALETTEENTRY wanted{r, g, b, PC_NOCOLLAPSE};
    if (nextSlot >= entryCount ||
        SetPaletteEntries(handle, static_cast<UINT>(nextSlot), 1, &wanted) == 0) {
        // Full: the closest colour there is beats the black slot 0.
        return nearest < static_cast<UINT>(entryCount) ? static_cast<std::int16_t>(nearest) : 0;
    }
    entries->palPalEntry[nextSlot] = wanted;
    return nextSlot++;
}

void ColorPalette::SelectInto(HDC dc) const {
    SelectPalette(dc, handle, FALSE);
    RealizePalette(dc);
}

std::int16_t ColorPalette::NearestSlot(COLORREF rgb) const {
    return static_cast<std::int16_t>(GetNearestPaletteIndex(handle, rgb));
}
