// StampDashDrawer: the dashed-outline rasterizer of wide brushes, which
// stamps a disc of the brush's width at every drawn pixel.
#ifndef CORVEX_GRAPHICS_STAMPDASHDRAWER_H
#define CORVEX_GRAPHICS_STAMPDASHDRAWER_H

#include <cstdint>

#include "graphics/LineDrawer.h"

// With the device's background filled, each shape is first drawn with the
// drawn and skipped runs swapped in the background colour, so the gaps show
// the background, and then normally.
class StampDashDrawer : public LineDrawer {
  public:
    StampDashDrawer(const std::int16_t* runs, std::int16_t runCount, std::int16_t width);
    ~StampDashDrawer() override;

    void DrawLineShape(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    void DrawCircleShape(std::int16_t x, std::int16_t y, std::int16_t r) override;
    void DrawEllipseShape(std::int16_t x, std::int16_t y, std::int16_t rx,
                          std::int16_t ry) override;
    void DrawRectangleShape(std::int16_t a, std::int16_t b, std::int16_t c,
                            std::int16_t d) override;
    void DrawClosedShape(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n) override;
    void DrawOpenShape(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n) override;
    void Plot() override;
    void Begin() override;
    void End() override;

    std::int16_t Width() const { return width; }

  private:
    // Runs draw (the gap pass first when the background is filled).
    template <typename Draw>
    void WithBackground(Draw draw);

    std::int16_t width;  // of the stamp, in pixels
    HDC stampDc;         // memory context holding the stamp while drawing
    HBITMAP stamp;       // monochrome (width + 1) x (width + 1), set inside the disc
    std::int16_t half;   // width / 2, or 0 below 2: the stamp's centre
    COLORREF savedOnColor = 0;
    HBRUSH brushHandle;  // solid brush of onColor selected into dc
    HGDIOBJ savedStampBitmap;
    HGDIOBJ savedBrush;
};

#endif
