// Brush: the line style of outlines, a dash list and a width.
#ifndef CORVEX_GRAPHICS_BRUSH_H
#define CORVEX_GRAPHICS_BRUSH_H

#include <cstdint>

#include "core/RefCounted.h"
#include "graphics/DashList.h"

// A new Brush has a reference count of 0.
class Brush : public RefCounted {
  public:
    // Decodes a 16-bit line pattern: 0xFFFF and 0x0000 are solid; the common
    // patterns have fixed dashes (0x00FF gives 8 on, 8 off); any other is read
    // from its most significant set bit down, each run of ones and of zeros
    // adding its length, and the last run dropped (0xE0E0 gives 3, 5, 3).
    // lineWidth is in pixels; 0 is the thinnest line.
    Brush(std::uint16_t bitPattern, std::int16_t lineWidth);
    // Copies runCount run lengths from dashes. Lengths of 0 or less are left
    // out, so a list of nothing else, a null list or a count below 1 is solid.
    Brush(const std::int16_t* dashes, std::int16_t runCount, std::int16_t lineWidth);
    ~Brush() override;

    const DashList& Dashes() const { return dashList; }
    bool IsDashed() const { return dashList.dashCount > 0; }
    std::int16_t Width() const { return width; }

  private:
    DashList dashList;
    std::int16_t width;
};

#endif
