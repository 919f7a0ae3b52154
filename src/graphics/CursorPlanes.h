// CursorPlanes: the AND and XOR planes of a 32 x 32 platform cursor, made
// from the 16 x 16 data words of the standard cursors or from two bitmaps.
#ifndef CORVEX_GRAPHICS_CURSORPLANES_H
#define CORVEX_GRAPHICS_CURSORPLANES_H

#include <cstdint>

#include "wintypes.h"

class Bitmap;

// Rows of 4 bytes, top row first, bit 7 of a byte the leftmost pixel. AND 1
// with XOR 0 is transparent, AND 0 with XOR 0 black, AND 0 with XOR 1 white.
// The image fills the top-left 16 x 16 pixels; the rest is transparent.
class CursorPlanes {
  public:
    static constexpr int side = 32;    // pixels across and down
    static constexpr int bytes = 128;  // bytes a plane

    // Fully transparent.
    CursorPlanes();

    // From 16 rows each of pattern and mask, bit 15 the leftmost pixel:
    // where the mask is set, a set pattern bit is white and a clear one
    // black. Null rows give transparent planes.
    static CursorPlanes FromWords(const std::uint16_t* pattern, const std::uint16_t* mask);
    // From the top-left 16 x 16 pixels of two bitmaps, smaller ones padded
    // with clear pixels: where the mask is set, a set pattern pixel is black
    // and a clear one white. A bitmap without pixels counts as all clear.
    static CursorPlanes FromBitmaps(const Bitmap& pattern, const Bitmap& mask);

    BYTE andPlane[bytes];
    BYTE xorPlane[bytes];

  private:
    void SetRow(int row, std::uint16_t andBits, std::uint16_t xorBits);
};

#endif
