// The general transformed copy: a destination-driven sampler for shrinking
// and turning, and a source-driven painter of mapped pixel quadrilaterals for
// enlarging, both painting runs of equal colour.
#include "graphics/TransformedCopy.h"

#include <algorithm>
#include <memory>
#include <new>

#include "core/Narrowing.h"
#include "graphics/Bitmap.h"
#include "graphics/PixelMap.h"
#include "graphics/Round.h"
#include "graphics/Transform.h"
#include "winuser.h"

namespace {

// The pixels of a platform bitmap, read once: monochrome rows padded to 16
// bits, or four bytes a pixel (blue, green, red, 0).
class PixelReader {
  public:
    PixelReader(HBITMAP bitmap, TransformedCopy::Box where, bool oneBit)
        : box(where), monochrome(oneBit) {
        if (!bitmap || box.width < 1 || box.height < 1) {
            return;
        }
        // Monochrome rows end on a 16-bit boundary: a width of 17 gives (17 + 15) / 16 * 2 = 4
        // bytes. Four-byte pixels need no padding.
        rowBytes = monochrome ? (std::int32_t(box.width) + 15) / 16 * 2 : box.width * 4;
        const std::int32_t total = rowBytes * box.height;
        bits.reset(new (std::nothrow) std::uint8_t[std::size_t(total)]());
        if (bits != nullptr && GetBitmapBits(bitmap, total, bits.get()) != total) {
            bits.reset();
        }
    }

    bool Inside(std::int32_t u, std::int32_t v) const {
        return u >= box.x && u < box.x + box.width && v >= box.y && v < box.y + box.height;
    }

    // The RGB value of the pixel at toolkit (u, v) of the box, 0 outside or
    // when the bits could not be read.
    COLORREF At(std::int32_t u, std::int32_t v) const {
        if (bits == nullptr || !Inside(u, v)) {
            return 0;
        }
        const std::int32_t column = u - box.x;
        // Toolkit rows count upwards and stored rows downwards: in a box of height 10 at y 5, v =
        // 5 reads row 9, the last.
        const std::int32_t row = box.height - 1 - (v - box.y);
        const std::uint8_t* p = bits.get() + std::size_t(row * rowBytes);
        if (monochrome) {
            // The leftmost pixel is the highest bit of its byte: column 10 is in byte 1, shifted
            // right by 5.
            return (p[column / 8] >> (7 - column % 8)) & 1 ? 0x00FFFFFFu : 0u;
        }
        p += column * 4;
        return RGB(p[2], p[1], p[0]);
    }

  private:
    TransformedCopy::Box box;
    bool monochrome;
    std::int32_t rowBytes = 0;
    std::unique_ptr<std::uint8_t[]> bits;
};

// Paints runs on one device context, keeping its text colour in step with
// the run colour and putting its pen and brush back afterwards.
class RunPainter {
  public:
    explicit RunPainter(HDC target) : dc(target) {}
    RunPainter(const RunPainter&) = delete;
    RunPainter& operator=(const RunPainter&) = delete;

    // Device rectangle, right and bottom exclusive.
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                   COLORREF color) {
        const HBRUSH brush = Use(color);
        const RECT rect{Clamp16(left), Clamp16(top), Clamp16(right), Clamp16(bottom)};
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }

    void Quadrilateral(const POINT (&corners)[4], COLORREF color) {
        const HBRUSH brush = Use(color);
        const HGDIOBJ savedPen = SelectObject(dc, GetStockObject(NULL_PEN));
        const HGDIOBJ savedBrush = SelectObject(dc, brush);
        Polygon(dc, corners, 4);
        // The run's brush has to leave the context before it can be deleted; a null saved handle
        // means there is nothing to put back.
        if (savedBrush) {
            SelectObject(dc, savedBrush);
        }
        if (savedPen) {
            SelectObject(dc, savedPen);
        }
        DeleteObject(brush);
    }

  private:
    // Returns a new brush that the caller must delete. The text colour is set on the first call
    // whatever it was, as haveColor is still false, and afterwards only when the colour changes.
    HBRUSH Use(COLORREF color) {
        if (!haveColor || color != textColor) {
            SetTextColor(dc, color);
            textColor = color;
            haveColor = true;
        }
        return CreateSolidBrush(color);
    }

    HDC dc;
    COLORREF textColor = 0;
    bool haveColor = false;
};

}  // namespace

TransformedCopy::Box TransformedCopy::BoxAt(const Bitmap& bitmap, std::int16_t x, std::int16_t y) {
    Box box;
    box.x = static_cast<std::int16_t>(x + bitmap.Left());
    box.y = static_cast<std::int16_t>(y + bitmap.Bottom());
    box.width = bitmap.Width();
    box.height = bitmap.Height();
    return box;
}

// Only the handle is taken here; Paint reads the bits, so the bitmap must still exist then. As a
// stencil, its set pixels take the foreground colour and its clear ones the background.
TransformedCopy::TransformedCopy(const Bitmap& image, Box box)
    : source(image.Handle()), stencil(true), sourceBox(box), mask(), maskBox() {}

TransformedCopy::TransformedCopy(PixelMap& image, Box box)
    : source(image.Handle()), stencil(false), sourceBox(box), mask(), maskBox() {}

// A non-null mask handle makes Paint take its mapped bounds and its size comparison from the
// mask's box instead of the image's.
void TransformedCopy::SetMask(const Bitmap& maskBitmap, Box box) {
    mask = maskBitmap.Handle();
    maskBox = box;
}

void TransformedCopy::Paint(HDC dc, const Transform& t, std::int16_t surfaceHeight,
                            std::int16_t originX, std::int16_t originY, COLORREF foreground,
                            COLORREF background) const {
    if (!dc) {
        return;
    }
    // Sampling maps device pixels back through the inverse, so a singular transform paints
    // nothing. The text colour still becomes the foreground, as after a normal copy.
    if (!t.IsInvertible()) {
        SetTextColor(dc, foreground);
        return;
    }
    const Box work = mask ? maskBox : sourceBox;
    const std::int16_t x0 = work.x;
    const std::int16_t y0 = work.y;
    const auto x1 = static_cast<std::int16_t>(work.x + work.width);
    const auto y1 = static_cast<std::int16_t>(work.y + work.height);
    // The corners go round the box, so 1 and 3 are the neighbours of 0, as the axisParallel test
    // needs. x1 and y1 are one past the last pixel, so a box 8 wide doubled in size gives dW = 16.
    const std::int16_t xs[4] = {x0, x0, x1, x1};
    const std::int16_t ys[4] = {y0, y1, y1, y0};
    std::int16_t mx[4];
    std::int16_t my[4];
    t.ApplyList(xs, ys, 4, mx, my);
    const std::int32_t minX = *std::min_element(mx, mx + 4);
    const std::int32_t maxX = *std::max_element(mx, mx + 4);
    const std::int32_t minY = *std::min_element(my, my + 4);
    const std::int32_t maxY = *std::max_element(my, my + 4);
    const std::int16_t sW = work.width;
    const std::int16_t sH = work.height;
    const auto dW = static_cast<std::int16_t>(maxX - minX);
    const auto dH = static_cast<std::int16_t>(maxY - minY);
    const bool axisParallel =
        (mx[1] == mx[0] || my[1] == my[0]) && (mx[3] == mx[0] || my[3] == my[0]);
    // The area estimate is taken in 16 bits, as the sizes are.
    const auto sourceArea = static_cast<std::int16_t>(3 * sW * sH);
    const auto destinationArea = static_cast<std::int16_t>(dW * dH);
    // Samples unless the width at least doubles: with sW = 10, dW = 19 samples. From 20 on, an
    // image parallel to the axes is painted from the source, and a turned one is sampled only
    // while its bounding box is no larger than three times the source area.
    const bool destinationDriven = dW < 2 * sW || (sourceArea >= destinationArea && !axisParallel);

    const PixelReader image(source, sourceBox, stencil);
    const PixelReader maskPixels(mask, maskBox, true);
    RunPainter painter(dc);
    // The colour a source pixel paints.
    auto colorOf = [&](std::int32_t u, std::int32_t v) -> COLORREF {
        if (!image.Inside(u, v)) {
            return background;
        }
        const COLORREF rgb = image.At(u, v);
        if (stencil) {
            return rgb != 0 ? foreground : background;
        }
        return PALETTERGB(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    };
    // Device row of the bottom edge of toolkit row y, which is one past the
    // device row of that pixel.
    auto deviceEdgeY = [&](std::int32_t y) { return surfaceHeight - (y + originY); };

    if (destinationDriven && dH > 0) {
        for (std::int32_t x = minX; x < minX + dW; ++x) {
            float u0 = 0;
            float v0 = 0;
            float u1 = 0;
            float v1 = 0;
            // The mapping is affine, so two inverse mappings serve a whole column: the centre of
            // its lowest pixel and the centre one row past its highest, dH rows apart. At half
            // size with dH = 4 they lie 8 source rows apart, and dv is 2.
            t.InverseApply(float(x) + 0.5f, float(minY) + 0.5f, u0, v0);
            t.InverseApply(float(x) + 0.5f, float(minY + dH - 1) + 1.5f, u1, v1);
            const double du = (double(u1) - u0) / dH;
            const double dv = (double(v1) - v0) / dH;
            bool inRun = false;
            std::int32_t runStart = 0;
            COLORREF runColor = 0;
            // The extra turn at k == dH paints nothing itself and closes a run that reaches the
            // end of the column.
            for (std::int32_t k = 0; k <= dH; ++k) {
                bool painted = false;
                COLORREF color = 0;
                if (k < dH) {
                    // Pixel u has its centre at u + 0.5, so the half is taken off before rounding:
                    // 3.2 gives 2.7 and so pixel 3.
                    const std::int32_t u = Round(u0 + du * k - 0.5);
                    const std::int32_t v = Round(v0 + dv * k - 0.5);
                    painted = mask ? maskPixels.Inside(u, v) : image.Inside(u, v);
                    if (painted) {
                        color = colorOf(u, v);
                    }
                }
                if (inRun && (!painted || color != runColor)) {
                    const std::int32_t firstY = minY + runStart;
                    const std::int32_t lastY = minY + k - 1;
                    // Toolkit rows grow upwards but device rows downwards, so the last row gives
                    // the top edge: with height 100, origin 0 and rows 12 to 14 the rectangle runs
                    // from 85 to 88, exclusive.
                    painter.Rectangle(x + originX, deviceEdgeY(lastY + 1), x + originX + 1,
                                      deviceEdgeY(firstY), runColor);
                    inRun = false;
                }
                if (painted && !inRun) {
                    inRun = true;
                    runStart = k;
                    runColor = color;
                }
            }
        }
    } else if (!destinationDriven && sH > 0) {
        // A device corner of a mapped source pixel edge point.
        auto corner = [&](std::int32_t u, std::int32_t v) {
            float tx = 0;
            float ty = 0;
            // Runs that meet at an edge point map it to the same rounded device corner, so their
            // quadrilaterals share it.
            t.Apply(float(u), float(v), tx, ty);
            return POINT{Clamp16(std::int32_t(Round(tx)) + originX),
                         Clamp16(deviceEdgeY(Round(ty)))};
        };
        for (std::int32_t u = sourceBox.x; u < sourceBox.x + sourceBox.width; ++u) {
            bool inRun = false;
            std::int32_t runStart = 0;
            COLORREF runColor = 0;
            const std::int32_t top = sourceBox.y + sourceBox.height;
            for (std::int32_t v = sourceBox.y; v <= top; ++v) {
                bool painted = false;
                COLORREF color = 0;
                if (v < top) {
                    painted = mask ? maskPixels.At(u, v) != 0 : true;
                    if (painted) {
                        color = colorOf(u, v);
                    }
                }
                if (inRun && (!painted || color != runColor)) {
                    // v is one past the run, so at three times the size column 2 with rows 1 to 3
                    // maps to x 6 to 9 and y 3 to 12 before the origin is applied.
                    const POINT quad[4] = {corner(u, runStart), corner(u + 1, runStart),
                                           corner(u + 1, v), corner(u, v)};
                    // The first case is an upright image, the second a quarter turn.
                    const bool rectangle = (quad[0].x == quad[3].x && quad[1].x == quad[2].x &&
                                            quad[0].y == quad[1].y && quad[2].y == quad[3].y) ||
                                           (quad[0].y == quad[3].y && quad[1].y == quad[2].y &&
                                            quad[0].x == quad[1].x && quad[2].x == quad[3].x);
                    if (rectangle) {
                        // Mirroring, a quarter turn and the flipped y axis change which corner is
                        // leftmost or topmost, and FillRect needs the edges in order.
                        const INT left = std::min({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
                        const INT right = std::max({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
                        const INT topEdge = std::min({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
                        const INT bottom = std::max({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
                        painter.Rectangle(left, topEdge, right, bottom, runColor);
                    } else {
                        painter.Quadrilateral(quad, runColor);
                    }
                    inRun = false;
                }
                if (painted && !inRun) {
                    inRun = true;
                    runStart = v;
                    runColor = color;
                }
            }
        }
    }
    // The runs leave the text colour at the last one painted, so it is set to the caller's
    // foreground.
    SetTextColor(dc, foreground);
}
