// BitmapEntry: the platform side of one Bitmap, its size, its hot spot and the
// monochrome platform bitmap that holds its pixels.
#ifndef CORVEX_GRAPHICS_BITMAPENTRY_H
#define CORVEX_GRAPHICS_BITMAPENTRY_H

#include <cstdint>

#include "wintypes.h"

// Owned by exactly one Bitmap; never shared. An empty bitmap is 0 x 0 with no
// platform bitmap.
struct BitmapEntry {
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t originX = 0;  // hot spot column, counted from the left
    std::int16_t originY = 0;  // hot spot row, counted from the bottom
    HBITMAP handle;            // 1 bit a pixel, 1 is a set (white) pixel; null when empty
};

#endif
