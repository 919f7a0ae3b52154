// The device's outlines and fills: points, lines, rectangles, circles,
// polylines, polygons and curve points, on the GDI path or through the
// context's software rasterizer.
#include <memory>
#include <new>

#include "graphics/DeviceState.h"
#include "graphics/DrawContext.h"
#include "graphics/FillPattern.h"
#include "graphics/LineDrawer.h"

namespace {

// Polylines and polygons of up to 50 points (a closing point included) use
// one static array; longer ones an array of their own.
class PointBuffer {
  public:
    static constexpr std::int32_t staticSize = 50;

    explicit PointBuffer(std::int32_t count) {
        if (count <= staticSize) {
            points = shared;
        } else {
            owned.reset(new (std::nothrow) POINT[std::size_t(count)]);
            points = owned.get();
        }
    }

    // Null when the points could not be had.
    POINT* Points() const { return points; }

  private:
    static POINT shared[staticSize];
    POINT* points;
    std::unique_ptr<POINT[]> owned;
};

POINT PointBuffer::shared[PointBuffer::staticSize];

// Fills buffer with n device points, and the first again when close is set.
// Returns the count, or 0 when there is no room.
INT Collect(PointBuffer& buffer, const std::int16_t* xs, const std::int16_t* ys, std::int16_t n,
            bool close) {
    POINT* points = buffer.Points();
    if (points == nullptr) {
        return 0;
    }
    for (std::int16_t i = 0; i < n; ++i) {
        points[i] = POINT{xs[i], ys[i]};
    }
    if (close) {
        points[n] = points[0];
        return static_cast<INT>(n + 1);
    }
    return n;
}

// Inverts one pixel with the XOR pen: a line from a point excludes its end.
void InvertPixel(HDC dc, std::int16_t x, std::int16_t y) {
    MoveTo(dc, x, y);
    LineTo(dc, static_cast<INT>(x + 1), y);
}

}  // namespace

template <typename Paint>
void DeviceState::PaintFill(Paint paint) {
    const bool transparentPattern = filling && !fillBackground && !xorMode &&
                                    fillPattern != nullptr && fillPattern != solidPattern &&
                                    fillPattern->BrushHandle() && foreground != nullptr;
    if (!transparentPattern) {
        paint();
        return;
    }
    // The pattern bitmap holds the pattern inverted: its clear bits, the
    // pattern's set pixels, paint in the text colour.
    const INT oldRop = SetROP2(dc, R2_MASKPEN);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    paint();
    SetROP2(dc, R2_MERGEPEN);
    SetTextColor(dc, ForegroundReference());
    SetBkColor(dc, RGB(0, 0, 0));
    paint();
    SetROP2(dc, oldRop);
    SetTextColor(dc, ForegroundReference());
    SetBkColor(dc, BackgroundReference());
}

void DeviceState::DrawPoint(const Surface& s, LineDrawer* drawer, std::int16_t x, std::int16_t y) {
    if (drawer != nullptr) {
        drawer->Prepare(&s, this);
        drawer->DrawPoint(x, y);
        return;
    }
    if (!BeginOperation(s)) {
        return;
    }
    if (xorMode) {
        InvertPixel(dc, x, y);
    } else {
        SetPixel(dc, x, y, ForegroundReference());
    }
    EndOperation(s);
}

void DeviceState::DrawPoints(const Surface& s, LineDrawer* drawer, const std::int16_t* xs,
                             const std::int16_t* ys, std::int16_t n) {
    if (drawer != nullptr) {
        drawer->Prepare(&s, this);
        drawer->DrawPoints(xs, ys, n);
        return;
    }
    if (!BeginOperation(s)) {
        return;
    }
    for (std::int16_t i = 0; i < n; ++i) {
        if (xorMode) {
            InvertPixel(dc, xs[i], ys[i]);
        } else {
            SetPixel(dc, xs[i], ys[i], ForegroundReference());
        }
    }
    EndOperation(s);
}

void DeviceState::DrawLine(const Surface& s, LineDrawer* drawer, std::int16_t x1, std::int16_t y1,
                           std::int16_t x2, std::int16_t y2) {
    if (drawer != nullptr) {
        drawer->Prepare(&s, this);
        drawer->DrawLineShape(x1, y1, x2, y2);
        return;
    }
    if (!BeginOperation(s)) {
        return;
    }
    if (xorMode) {
        // SetPixel ignores the raster operation; the end pixel is inverted
        // like the rest, so the line drawn again restores every pixel.
        MoveTo(dc, x1, y1);
        LineTo(dc, x2, y2);
        InvertPixel(dc, x2, y2);
    } else {
        SetPixel(dc, x1, y1, ForegroundReference());
        MoveTo(dc, x1, y1);
        LineTo(dc, x2, y2);
        SetPixel(dc, x2, y2, ForegroundReference());
    }
    EndOperation(s);
}

void DeviceState::DrawRectangle(const Surface& s, LineDrawer* drawer, std::int16_t left,
                                std::int16_t top, std::int16_t right, std::int16_t bottom,
                                bool fill) {
    if (drawer != nullptr) {
        drawer->Prepare(&s, this);
        drawer->DrawRectangleShape(left, top, right, bottom);
        return;
    }
    filling = fill ? 1 : 0;
    if (!BeginOperation(s)) {
        return;
    }
    // Without a pen GDI paints one pixel less to the right and below.
    const INT extra = fill ? 2 : 1;
    PaintFill([&] {
        ::Rectangle(dc, left, top, static_cast<INT>(right + extra),
                    static_cast<INT>(bottom + extra));
    });
    EndOperation(s);
}

void DeviceState::DrawCircle(const Surface& s, LineDrawer* drawer, std::int16_t left,
                             std::int16_t top, std::int16_t right, std::int16_t bottom,
                             std::int16_t cx, std::int16_t cy, std::int16_t r, bool fill) {
    if (drawer != nullptr) {
        drawer->Prepare(&s, this);
        drawer->DrawCircleShape(cx, cy, r);
        return;
    }
    filling = fill ? 1 : 0;
    if (!BeginOperation(s)) {
        return;
    }
    if (fill) {
        PaintFill([&] {
            ::Ellipse(dc, left, static_cast<INT>(top - 1), static_cast<INT>(right + 1), bottom);
        });
    } else {
        ::Ellipse(dc, left, top, right, bottom);
    }
    EndOperation(s);
}

void DeviceState::DrawPolyline(const Surface& s, LineDrawer* drawer, const std::int16_t* xs,
                               const std::int16_t* ys, std::int16_t n) {
    if (n < 1) {
        return;
    }
    if (drawer != nullptr) {
        drawer->Prepare(&s, this);
        drawer->DrawOpenShape(xs, ys, n);
        return;
    }
    PointBuffer buffer(n);
    const INT count = Collect(buffer, xs, ys, n, false);
    if (count == 0 || !BeginOperation(s)) {
        return;
    }
    ::Polyline(dc, buffer.Points(), count);
    EndOperation(s);
}

void DeviceState::DrawPolygon(const Surface& s, LineDrawer* drawer, const std::int16_t* xs,
                              const std::int16_t* ys, std::int16_t n, bool close, bool fill) {
    if (n < 1) {
        return;
    }
    if (drawer != nullptr) {
        drawer->Prepare(&s, this);
        drawer->DrawClosedShape(xs, ys, n);
        return;
    }
    // A polygon of 32767 points has no room for its closing point.
    close = close && n < 32767;
    PointBuffer buffer(std::int32_t{n} + (close ? 1 : 0));
    const INT count = Collect(buffer, xs, ys, n, close);
    if (count == 0) {
        return;
    }
    filling = fill ? 1 : 0;
    if (!BeginOperation(s)) {
        return;
    }
    PaintFill([&] { ::Polygon(dc, buffer.Points(), count); });
    EndOperation(s);
}

void DeviceState::DrawCurve(const Surface& s, LineDrawer* drawer, const std::int16_t* xs,
                            const std::int16_t* ys, std::int16_t n, bool fill) {
    if (n < 1) {
        return;
    }
    if (drawer != nullptr) {
        drawer->Prepare(&s, this);
        drawer->DrawOpenShape(xs, ys, n);
        return;
    }
    PointBuffer buffer(n);
    const INT count = Collect(buffer, xs, ys, n, false);
    if (count == 0) {
        return;
    }
    filling = fill ? 1 : 0;
    if (!BeginOperation(s)) {
        return;
    }
    if (fill) {
        PaintFill([&] { ::Polygon(dc, buffer.Points(), count); });
    } else {
        ::Polyline(dc, buffer.Points(), count);
    }
    EndOperation(s);
}
