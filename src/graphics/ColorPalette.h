// ColorPalette: the one palette of the program through which every Color
// reaches the screen; it hands out its entries and never takes one back.
#ifndef CORVEX_GRAPHICS_COLORPALETTE_H
#define CORVEX_GRAPHICS_COLORPALETTE_H

#include <cstdint>
#include <memory>

#include "wintypes.h"

class ColorPalette {
  public:
    static constexpr std::int16_t entryCount = 236;

    // The toolkit palette, created on first use and kept for the run.
    static ColorPalette& Toolkit();
    // Whether Toolkit has been created.
    static bool Exists();

    ColorPalette(const ColorPalette&) = delete;
    ColorPalette& operator=(const ColorPalette&) = delete;

    // The slot that shows the 8-bit colour (red, green, blue), each taken
    // modulo 256: an entry that already holds exactly that colour, else the
    // next free entry set to it. When no entry is free the nearest existing
    // entry is given, so a full palette shows a close colour, not black.
    std::int16_t AllocateSlot(std::int16_t red, std::int16_t green, std::int16_t blue);
    // Selects and realizes the palette into dc, as every drawing context needs
    // before palette-index colours mean anything.
    void SelectInto(HDC dc) const;
    // The entry nearest to an RGB colour reference.
    std::int16_t NearestSlot(COLORREF rgb) const;

    HPALETTE Handle() const { return handle; }
    // The next entry that AllocateSlot would hand out; entryCount when full.
    std::int16_t NextSlot() const { return nextSlot; }

  private:
    ColorPalette();
    ~ColorPalette();

    // A logical palette with room for all its entries (defined with the
    // palette's code, so that this header needs no GDI records).
    struct Entries;

    std::unique_ptr<Entries> entries;  // version 0x300, every entry black with PC_NOCOLLAPSE
    HPALETTE handle;                   // CreatePalette of entries; null when that failed
    std::int16_t nextSlot;             // starts at 1: entry 0 stays black
};

#endif
