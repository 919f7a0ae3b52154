// The rasterizer's shared part: choosing a drawer for a brush, the dash state,
// Bresenham's lines, and the shapes built from them.
#include "graphics/LineDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Narrowing.h"
#include "graphics/Brush.h"
#include "graphics/Color.h"
#include "graphics/ColorPalette.h"
#include "graphics/DeviceState.h"
#include "graphics/PixelDashDrawer.h"
#include "graphics/Round.h"
#include "graphics/StampDashDrawer.h"
#include "shell/Surface.h"
#include "winuser.h"

namespace {

// The number of polygon points of a circle of radius r.
std::int32_t CirclePoints(std::int16_t r) {
    // A radius of 19 gives 19 points, 20 gives 15 and 100 gives 75. The product is taken in 32
    // bits because 3 * r can exceed 16. A negative radius gives a negative count, which callers
    // treat as a single point.
    return r < 20 ? r : (3 * std::int32_t{r}) / 4;
}

}  // namespace

// A null list gets a count of 0 whatever runCount says; later code tests the count before it reads
// dashes.
LineDrawer::LineDrawer(const std::int16_t* runs, std::int16_t runCount)
    : dashes(runs), dashCount(runs != nullptr ? runCount : 0) {}

LineDrawer::~LineDrawer() = default;

// Null means that the brush needs no dash drawer. Otherwise the caller receives a newly allocated
// one, chosen by width: up to 1 for single pixels, wider for stamps.
LineDrawer* LineDrawer::ForBrush(const Brush* brush) {
    if (brush == nullptr || !brush->IsDashed()) {
        return nullptr;
    }
    const DashList& list = brush->Dashes();
    if (brush->Width() <= 1) {
        return new PixelDashDrawer(list.dashes, list.dashCount);
    }
    return new StampDashDrawer(list.dashes, list.dashCount, brush->Width());
}

// Has to run before a shape is drawn: it supplies the surface, colours and dash start that drawing
// relies on. Without a state or a colour, the foreground is black and the background white.
void LineDrawer::Prepare(const Surface* target, const DeviceState* state) {
    surface = target;
    device = state;
    const Color* on = state != nullptr ? state->Foreground() : nullptr;
    const Color* off = state != nullptr ? state->Background() : nullptr;
    onColor = on != nullptr ? on->DeviceColor() : 0;
    offColor = off != nullptr ? off->DeviceColor() : 0x00FFFFFF;
    RestartRuns(false);
}

void LineDrawer::RestartRuns(bool inverted) {
    runsInverted = inverted;
    runIndex = 0;
    const std::int16_t first = dashCount > 0 ? dashes[0] : 1;
    // The sign of runLeft carries the meaning: positive counts pixels still to draw, negative
    // pixels still to skip. A list starting with 4 gives 4, or -4 when inverted.
    runLeft = static_cast<std::int16_t>(inverted ? -first : first);
}

bool LineDrawer::NextPixelDrawn() {
    if (dashCount < 1) {
        return !runsInverted;
    }
    // The index wraps after two rounds of the list, which keeps its parity
    // for lists of odd length; runs of length 0 are passed over, at most one
    // round of them, so a pixel is always decided.
    const std::int32_t period = 2 * std::int32_t{dashCount};
    for (std::int32_t tries = 0; runLeft == 0 && tries < period; ++tries) {
        runIndex = (runIndex + 1) % period;
        const std::int16_t length = dashes[runIndex % dashCount];
        // Even indexes are drawn and odd ones skipped, the reverse when inverted. With the
        // one-entry list {3}, index 0 draws 3 pixels and index 1 skips 3, both read from
        // dashes[0].
        const bool skipped = ((runIndex % 2) != 0) != runsInverted;
        runLeft = static_cast<std::int16_t>(skipped ? -length : length);
    }
    if (runLeft > 0) {
        --runLeft;
        return true;
    }
    if (runLeft < 0) {
        ++runLeft;
        return false;
    }
    // Reached when all runs have length 0: the line is then solid, or entirely skipped when
    // inverted.
    return !runsInverted;
}

bool LineDrawer::FillsBackground() const {
    return device != nullptr && device->FillsBackground();
}

// On false no device context is held, so nothing may be drawn; EndDevice can still be called.
bool LineDrawer::BeginDevice() {
    if (surface == nullptr || !surface->Handle()) {
        return false;
    }
    dc = GetDC(surface->Handle());
    if (!dc) {
        return false;
    }
    ColorPalette::Toolkit().SelectInto(dc);
    if (device != nullptr && device->IsClipping()) {
        SelectObject(dc, device->ClipRegion());
    }
    return true;
}

void LineDrawer::EndDevice() {
    if (dc) {
        ReleaseDC(surface->Handle(), dc);
    }
    // Cleared so that a repeated call does not release the context twice. The release uses
    // surface, which must not change between BeginDevice and EndDevice.
    dc = HDC();
}

void LineDrawer::PlotAt(std::int16_t x, std::int16_t y) {
    // Plot takes no arguments and reads the position from these members, so both are set first.
    pixelX = x;
    pixelY = y;
    Plot();
}

void LineDrawer::MoveTo(std::int16_t x, std::int16_t y) {
    penX = x;
    penY = y;
}

void LineDrawer::LineTo(std::int16_t x, std::int16_t y) {
    if (penX == x && penY == y) {
        PlotAt(x, y);
        return;
    }
    // Coordinates can lie up to 65535 apart, too far for 16 bits.
    const std::int32_t dx = std::int32_t{x} - penX;
    const std::int32_t dy = std::int32_t{y} - penY;
    const std::int32_t stepX = dx < 0 ? -1 : 1;
    const std::int32_t stepY = dy < 0 ? -1 : 1;
    // An exact diagonal steps along y; its error then stays at major, so x moves at each step too.
    const bool alongX = std::abs(dy) < std::abs(dx);
    const std::int32_t major = alongX ? std::abs(dx) : std::abs(dy);
    const std::int32_t minor = alongX ? std::abs(dy) : std::abs(dx);
    // From (0,0) to (5,2), major is 5, minor 2 and error starts at -1. It runs -1, 3, -3, 1, -5,
    // and y moves where it is not negative, which plots (0,0), (1,0), (2,1), (3,1), (4,2) and
    // finally (5,2).
    std::int32_t error = 2 * minor - major;
    std::int32_t px = penX;
    std::int32_t py = penY;
    for (std::int32_t i = 0; i < major; ++i) {
        PlotAt(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py));
        if (alongX) {
            px += stepX;
        } else {
            py += stepY;
        }
        if (error >= 0) {
            if (alongX) {
                py += stepY;
            } else {
                px += stepX;
            }
            error += 2 * minor - 2 * major;
        } else {
            error += 2 * minor;
        }
    }
    // The loop stops one pixel short, so the end is plotted here. The next LineTo starts on this
    // same pixel and plots it again.
    PlotAt(x, y);
    penX = x;
    penY = y;
}

void LineDrawer::DrawLineShape(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    Begin();
    MoveTo(x1, y1);
    LineTo(x2, y2);
    End();
}

void LineDrawer::DrawCircleShape(std::int16_t x, std::int16_t y, std::int16_t r) {
    const std::int32_t k = CirclePoints(r);
    Begin();
    // A radius below 2 becomes one pixel, which also keeps k - 1 from being 0 in the division
    // below.
    if (k < 2) {
        PlotAt(x, y);
        End();
        return;
    }
    // k points make k - 1 chords of a full turn: radius 20 has 15 points, 14 chords of about 25.7
    // degrees.
    const double step = 6.283185 / double(k - 1);
    const double c = std::cos(step);
    const double s = std::sin(step);
    double vx = r;
    double vy = 0;
    MoveTo(Clamp16(std::int32_t{x} + r), y);
    for (std::int32_t i = 1; i < k; ++i) {
        // Turns the radius vector by one step without further trigonometric calls. Both results
        // need the old vx and vy, hence the temporaries.
        const double nx = vx * c - vy * s;
        const double ny = vx * s + vy * c;
        vx = nx;
        vy = ny;
        // The offset is truncated towards zero before the centre is added, so 7.9 and -7.9 become
        // 7 and -7 and opposite sides match. The vector itself keeps its fraction, so rounding
        // does not build up.
        LineTo(Truncate(double(x) + std::trunc(vx)), Truncate(double(y) + std::trunc(vy)));
    }
    End();
}

void LineDrawer::DrawEllipseShape(std::int16_t x, std::int16_t y, std::int16_t rx,
                                  std::int16_t ry) {
    // The number of points follows the horizontal radius alone.
    const std::int32_t k = CirclePoints(rx);
    Begin();
    if (k < 2) {
        PlotAt(x, y);
        End();
        return;
    }
    const double step = 6.283185 / double(k - 1);
    const double c = std::cos(step);
    const double s = std::sin(step);
    double cosine = 1;
    double sine = 0;
    MoveTo(Clamp16(std::int32_t{x} + rx), y);
    // Unlike the circle, this starts at 0: the first LineTo meets the pen's own position and plots
    // just that pixel.
    for (std::int32_t i = 0; i < k; ++i) {
        LineTo(Truncate(double(x) + std::trunc(rx * cosine)),
               Truncate(double(y) + std::trunc(ry * sine)));
        const double nextCosine = cosine * c - sine * s;
        // Still needs the old cosine, so the new one waits in nextCosine.
        sine = sine * c + cosine * s;
        cosine = nextCosine;
    }
    End();
}

void LineDrawer::DrawRectangleShape(std::int16_t a, std::int16_t b, std::int16_t c,
                                    std::int16_t d) {
    Begin();
    // (a, b) and (c, d) are opposite corners, and both lie on the outline. The path runs along x =
    // a first.
    MoveTo(a, b);
    LineTo(a, d);
    LineTo(c, d);
    LineTo(c, b);
    LineTo(a, b);
    End();
}

void LineDrawer::Trace(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n,
                       bool closed) {
    if (xs == nullptr || ys == nullptr || n < 1) {
        return;
    }
    Begin();
    MoveTo(xs[0], ys[0]);
    for (std::int16_t i = 1; i < n; ++i) {
        LineTo(xs[i], ys[i]);
    }
    // With a single point, the closed form plots one pixel here, while the open form plots
    // nothing.
    if (closed) {
        LineTo(xs[0], ys[0]);
    }
    End();
}

void LineDrawer::DrawClosedShape(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n) {
    Trace(xs, ys, n, true);
}

void LineDrawer::DrawOpenShape(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n) {
    Trace(xs, ys, n, false);
}

void LineDrawer::DrawPoint(std::int16_t x, std::int16_t y) {
    pixelX = x;
    pixelY = y;
    Begin();
    Plot();
    End();
}

void LineDrawer::DrawPoints(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n) {
    if (xs == nullptr || ys == nullptr || n < 1) {
        return;
    }
    // One Begin and End pair serves the whole set, and the pen position stays as it was.
    Begin();
    for (std::int16_t i = 0; i < n; ++i) {
        PlotAt(xs[i], ys[i]);
    }
    End();
}
