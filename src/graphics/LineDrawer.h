// LineDrawer: the software rasterizer of dashed outlines. Lines are walked
// pixel by pixel with Bresenham's method, circles and ellipses as polygons,
// and a dash state decides which pixels the variant plots.
#ifndef CORVEX_GRAPHICS_LINEDRAWER_H
#define CORVEX_GRAPHICS_LINEDRAWER_H

#include <cstdint>

#include "wintypes.h"

class Brush;
class DeviceState;
class Surface;

// Shape coordinates are device pixels. Each operation of the device layer
// calls Prepare first, so every figure starts a fresh dash cycle with a drawn
// run, and the cycle continues across the joins of a figure (a shared vertex
// is plotted twice and counts twice).
class LineDrawer {
  public:
    LineDrawer(const LineDrawer&) = delete;
    LineDrawer& operator=(const LineDrawer&) = delete;
    virtual ~LineDrawer();

    // The drawer for brush: null for a null or solid brush, a pixel drawer
    // for widths of 1 or less (a width of 0 is the thinnest line, 1 pixel),
    // a stamping drawer otherwise. The dash list is used, not copied, so the
    // brush must outlive the drawer.
    static LineDrawer* ForBrush(const Brush* brush);

    void Prepare(const Surface* surface, const DeviceState* device);

    virtual void DrawLineShape(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
    // Fewer than 2 points plot the centre pixel alone.
    virtual void DrawCircleShape(std::int16_t x, std::int16_t y, std::int16_t r);
    virtual void DrawEllipseShape(std::int16_t x, std::int16_t y, std::int16_t rx, std::int16_t ry);
    // Corners (a, b) and (c, d).
    virtual void DrawRectangleShape(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d);
    // Null arrays or a count below 1 draw nothing.
    virtual void DrawClosedShape(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n);
    virtual void DrawOpenShape(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n);
    // Plots the pixel (pixelX, pixelY) as the dash state says.
    virtual void Plot() {}
    virtual void Begin() {}
    virtual void End() {}

    // One pixel, or several in one dash cycle.
    void DrawPoint(std::int16_t x, std::int16_t y);
    void DrawPoints(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n);

  protected:
    LineDrawer(const std::int16_t* dashes, std::int16_t dashCount);

    // Advances the dash state by the pixel being plotted: true when it lies
    // on a drawn run.
    bool NextPixelDrawn();
    // Starts the dash cycle again at its first run; inverted swaps drawn and
    // skipped runs, for painting the gaps.
    void RestartRuns(bool inverted);
    bool FillsBackground() const;
    // Gets the window's device context with the palette and the clip region
    // selected; false when there is none.
    bool BeginDevice();
    void EndDevice();

    const Surface* surface = nullptr;
    const DeviceState* device = nullptr;
    COLORREF onColor = 0;            // foreground reference, 0 without one
    COLORREF offColor = 0x00FFFFFF;  // background reference, white without one
    HDC dc;
    const std::int16_t* dashes;  // the brush's list, not owned
    std::int16_t dashCount;
    std::int16_t penX = 0;
    std::int16_t penY = 0;
    std::int16_t pixelX = 0;
    std::int16_t pixelY = 0;
    std::int16_t runLeft = 0;   // > 0 drawn, < 0 skipped, 0 take the next run
    std::int32_t runIndex = 0;  // below 2 * dashCount: it wraps, keeping its parity
    bool runsInverted = false;  // drawn and skipped runs swapped

  private:
    void MoveTo(std::int16_t x, std::int16_t y);
    void LineTo(std::int16_t x, std::int16_t y);
    // The n points joined in order, and back to the first when closed.
    void Trace(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n, bool closed);
    void PlotAt(std::int16_t x, std::int16_t y);
};

#endif
