// PixelDashDrawer: the dashed-outline rasterizer of one-pixel brushes, which
// sets single pixels.
#ifndef CORVEX_GRAPHICS_PIXELDASHDRAWER_H
#define CORVEX_GRAPHICS_PIXELDASHDRAWER_H

#include <cstdint>

#include "graphics/LineDrawer.h"

// With the device's background filled, the pixels of the gaps are set in the
// background colour.
class PixelDashDrawer : public LineDrawer {
  public:
    PixelDashDrawer(const std::int16_t* runs, std::int16_t runCount);

    void Plot() override;
    void Begin() override;
    void End() override;
};

#endif
