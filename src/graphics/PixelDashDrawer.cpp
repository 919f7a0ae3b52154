// The one-pixel dashed-outline rasterizer.
#include "graphics/PixelDashDrawer.h"
#include "windows.h"

// Sets each drawn pixel of a dashed outline in onColor and, when the background is filled, each
// gap pixel in offColor, between Begin and End.
PixelDashDrawer::PixelDashDrawer(const std::int16_t* runs, std::int16_t runCount)
    : LineDrawer(runs, runCount) {}

void PixelDashDrawer::Plot() {
    if (NextPixelDrawn()) {
        SetPixel(dc, pixelX, pixelY, onColor);
    } else if (FillsBackground()) {
        SetPixel(dc, pixelX, pixelY, offColor);
    }
}

void PixelDashDrawer::Begin() {
    BeginDevice();
}

void PixelDashDrawer::End() {
    EndDevice();
}
