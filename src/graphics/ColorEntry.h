// ColorEntry: the device side of one Color, its 8-bit components and the slot
// of the toolkit palette that shows them.
#ifndef CORVEX_GRAPHICS_COLORENTRY_H
#define CORVEX_GRAPHICS_COLORENTRY_H

#include <cstdint>

// Owned by exactly one Color; never shared.
struct ColorEntry {
    std::int16_t red = 0;    // 0..255
    std::int16_t green = 0;  // 0..255
    std::int16_t blue = 0;   // 0..255
    std::int16_t slot = 0;   // index in the toolkit palette; 0 is black
};

#endif
