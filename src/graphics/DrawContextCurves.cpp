// The curve pipeline: control points mapped to the device, flattened there
// into the shared curve-point buffer (Bezier curves by recursive halving,
// uniform cubic B-splines as Bezier segments, ellipses as closed B-splines),
// then drawn as one polyline or filled as one polygon.
#include <algorithm>
#include <new>

#include "graphics/DeviceState.h"
#include "graphics/DrawContext.h"
#include "graphics/DrawContextBuffers.h"
#include "graphics/Round.h"

// Turns control points into chains of short straight lines and hands each chain to the device in
// one call. A drawing method checks the surface, fills the control buffer with device points,
// flattens them into the curve buffer and ends in DrawCurve. Because flattening happens after
// mapping, its tolerance is in device pixels whatever the transform. Both buffers are shared by
// all contexts, so one curve must be drawn before the next is begun.
std::int16_t* DrawContextBuffers::controlXs = nullptr;
std::int16_t* DrawContextBuffers::controlYs = nullptr;
std::int32_t DrawContextBuffers::controlCapacity = 0;
std::int16_t* DrawContextBuffers::curveXs = nullptr;
std::int16_t* DrawContextBuffers::curveYs = nullptr;
std::int32_t DrawContextBuffers::curveCapacity = 0;
std::int32_t DrawContextBuffers::curveCount = 0;
bool DrawContextBuffers::curveFailed = false;

namespace {

// Gives a pair of point lists room for wanted points, keeping their first
// kept ones; on running out of memory they stay as they were and it is false.
bool Reallocate(std::int16_t*& xs, std::int16_t*& ys, std::int32_t& capacity, std::int32_t wanted,
                std::int32_t kept) {
    auto* newXs = new (std::nothrow) std::int16_t[std::size_t(wanted)];
    auto* newYs = new (std::nothrow) std::int16_t[std::size_t(wanted)];
    // Both new lists must be in hand before the old ones are touched, so a half failure loses
    // nothing; delete[] on the null one of the pair does nothing.
    if (newXs == nullptr || newYs == nullptr) {
        delete[] newXs;
        delete[] newYs;
        return false;
    }
    std::copy(xs, xs + kept, newXs);
    std::copy(ys, ys + kept, newYs);
    delete[] xs;
    delete[] ys;
    xs = newXs;
    ys = newYs;
    capacity = wanted;
    return true;
}

}  // namespace

bool DrawContextBuffers::ReserveControls(std::int32_t n) {
    if (n <= controlCapacity) {
        return true;
    }
    if (n > maxPoints) {
        return false;
    }
    // Starting empty, 4 points get room for 100; from 100, asking for 101 gives 200 and asking for
    // 500 gives 500. Nothing is kept, since MapList and Ellipse refill the buffer from its start.
    const std::int32_t wanted = std::min(
        maxPoints, std::max(n, controlCapacity == 0 ? firstCapacity : 2 * controlCapacity));
    return Reallocate(controlXs, controlYs, controlCapacity, wanted, 0);
}

void DrawContextBuffers::ResetCurve() {
    curveCount = 0;
    curveFailed = false;
}

bool DrawContextBuffers::GrowCurve() {
    if (curveCapacity >= maxPoints) {
        return false;
    }
    // Grows 100, 200, 400 and so on to 25600, then to 32767 instead of 51200; after that the curve
    // fails.
    const std::int32_t wanted =
        curveCapacity == 0 ? firstCapacity : std::min(maxPoints, 2 * curveCapacity);
    return Reallocate(curveXs, curveYs, curveCapacity, wanted, curveCount);
}

void DrawContextBuffers::AppendPoint(double x, double y) {
    if (curveFailed) {
        return;
    }
    // Failure sticks until ResetCurve, so a curve that lost a point is left undrawn by DrawCurve
    // instead of showing up cut short.
    if (curveCount == curveCapacity && !GrowCurve()) {
        curveFailed = true;
        return;
    }
    curveXs[curveCount] = Round(x);
    curveYs[curveCount] = Round(y);
    ++curveCount;
}

void DrawContextBuffers::AppendSegment(double ax, double ay, double bx, double by) {
    // Segments must arrive in curve order, each starting where the last one ended: after the
    // first, the start is not stored, so three segments give four points.
    if (curveCount == 0) {
        AppendPoint(ax, ay);
    }
    AppendPoint(bx, by);
}

namespace {

struct Point {
    double x;
    double y;
};

Point Midpoint(Point a, Point c) {
    return {(a.x + c.x) / 2, (a.y + c.y) / 2};
}

Point Third(Point a, Point c) {
    return {(2 * a.x + c.x) / 3, (2 * a.y + c.y) / 3};
}

bool Same(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}

// b lies within one device pixel of the chord from a to c. Coincident ends
// give an area of 0 and count as flat.
bool Flat(Point a, Point b, Point c) {
    // d is twice the triangle's signed area, that is the chord's length times b's distance from
    // it, so comparing squares needs no root. For (0, 0), (5, 1), (10, 0), d is -10 and 100 <= 100
    // is flat; with b at (5, 2) it is 400 against 100.
    const double d = a.x * b.y - b.x * a.y + b.x * c.y - c.x * b.y + c.x * a.y - a.x * c.y;
    const double dx = c.x - a.x;
    const double dy = c.y - a.y;
    return d * d <= dx * dx + dy * dy;
}

// Halving a segment of 65536 pixels leaves less than a pixel after 17
// levels; the bound only guards against a runaway on values that are not
// numbers.
constexpr int maxDepth = 40;

void Flatten(Point p0, Point p1, Point p2, Point p3, int depth) {
    // De Casteljau's halving: p0, p01, p012, m control the first half and m, p123, p23, p3 the
    // second, meeting at m on the curve. For (0, 0), (0, 40), (40, 40), (40, 0), m is (20, 30).
    const Point p01 = Midpoint(p0, p1);
    const Point p12 = Midpoint(p1, p2);
    const Point p23 = Midpoint(p2, p3);
    const Point p012 = Midpoint(p01, p12);
    const Point p123 = Midpoint(p12, p23);
    const Point m = Midpoint(p012, p123);
    if (depth >= maxDepth || Flat(p0, p012, m)) {
        DrawContextBuffers::AppendSegment(p0.x, p0.y, m.x, m.y);
    } else if (!Same(p01, p1) || !Same(p012, p2) || !Same(m, p3)) {
        // Reached only if halving changed some control point; a half equal to its parent would
        // recurse with the same values. The first half is finished before the second, which keeps
        // the appended points in order.
        Flatten(p0, p01, p012, m, depth + 1);
    }
    if (depth >= maxDepth || Flat(m, p23, p3)) {
        DrawContextBuffers::AppendSegment(m.x, m.y, p3.x, p3.y);
    } else if (!Same(m, p0) || !Same(p123, p1) || !Same(p23, p2)) {
        Flatten(m, p123, p23, p3, depth + 1);
    }
}

// One uniform cubic B-spline segment, as the Bezier curve it equals.
void FlattenSegment(Point b0, Point b1, Point b2, Point b3) {
    // The ends come to s = (b0 + 4 * b1 + b2) / 6 and e = (b1 + 4 * b2 + b3) / 6, so the next
    // segment starts where this one ends. In one coordinate, 0, 6, 12, 18 give s 6, q1 8, q2 10
    // and e 12.
    const Point q1 = Third(b1, b2);
    const Point q2 = Third(b2, b1);
    const Point s = Midpoint(Third(b1, b0), q1);
    const Point e = Midpoint(Third(b2, b3), q2);
    Flatten(s, q1, q2, e, 0);
}

Point Control(std::int32_t i) {
    return {double(DrawContextBuffers::ControlXs()[i]), double(DrawContextBuffers::ControlYs()[i])};
}

// The open spline through the n mapped control points, its ends tripled.
void FlattenOpen(std::int32_t n) {
    DrawContextBuffers::ResetCurve();
    // Index -1 occurs at i = 1 and means the first point again. For n = 3, the least allowed here,
    // the segments use points 0 0 0 1, 0 0 1 2, 0 1 2 2 and 1 2 2 2; three equal points in a row
    // put the curve's end exactly there.
    auto at = [](std::int32_t i) { return Control(std::max(i, std::int32_t{0})); };
    FlattenSegment(at(0), at(0), at(0), at(1));
    for (std::int32_t i = 1; i <= n - 2; ++i) {
        FlattenSegment(at(i - 2), at(i - 1), at(i), at(i + 1));
    }
    FlattenSegment(at(n - 3), at(n - 2), at(n - 1), at(n - 1));
    FlattenSegment(at(n - 2), at(n - 1), at(n - 1), at(n - 1));
}

// The closed spline of the n mapped control points: n segments.
void FlattenClosed(std::int32_t n) {
    DrawContextBuffers::ResetCurve();
    // The indices wrap round, so the last segment ends where this one starts. Nothing is clamped
    // here, and index n - 3 needs n to be at least 3.
    FlattenSegment(Control(n - 1), Control(0), Control(1), Control(2));
    for (std::int32_t i = 2; i <= n - 2; ++i) {
        FlattenSegment(Control(i - 2), Control(i - 1), Control(i), Control(i + 1));
    }
    FlattenSegment(Control(n - 3), Control(n - 2), Control(n - 1), Control(0));
    FlattenSegment(Control(n - 2), Control(n - 1), Control(0), Control(1));
}

}  // namespace

bool DrawContext::MapList(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                          std::int16_t n) {
    if (xs == nullptr || ys == nullptr || n < 1 || !DrawContextBuffers::ReserveControls(n)) {
        return false;
    }
    std::int16_t* dxs = DrawContextBuffers::ControlXs();
    std::int16_t* dys = DrawContextBuffers::ControlYs();
    for (std::int16_t i = 0; i < n; ++i) {
        Map(s, xs[i], ys[i], dxs[i], dys[i]);
    }
    return true;
}

void DrawContext::DrawCurve(const Surface* s, bool fill) {
    if (DrawContextBuffers::CurveFailed() || !DeviceState::IsWindowSurface(s)) {
        return;
    }
    device->DrawCurve(*s, UsesLineDrawer() ? lineDrawer : nullptr, DrawContextBuffers::CurveXs(),
                      DrawContextBuffers::CurveYs(), DrawContextBuffers::CurveCount(), fill);
}

void DrawContext::DrawBSpline(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                              std::int16_t n) {
    if (!DeviceState::IsWindowSurface(s) || !MapList(s, xs, ys, n)) {
        return;
    }
    if (n < 3) {
        device->DrawPolyline(*s, UsesLineDrawer() ? lineDrawer : nullptr,
                             DrawContextBuffers::ControlXs(), DrawContextBuffers::ControlYs(), n);
        return;
    }
    FlattenOpen(n);
    DrawCurve(s, false);
}

void DrawContext::ClosedBSpline(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                                std::int16_t n, bool fill) {
    if (!DeviceState::IsWindowSurface(s) || !MapList(s, xs, ys, n)) {
        return;
    }
    LineDrawer* drawer = UsesLineDrawer() ? lineDrawer : nullptr;
    if (n < 3) {
        if (fill) {
            device->DrawPolygon(*s, drawer, DrawContextBuffers::ControlXs(),
                                DrawContextBuffers::ControlYs(), n, false, true);
        } else {
            device->DrawPolyline(*s, drawer, DrawContextBuffers::ControlXs(),
                                 DrawContextBuffers::ControlYs(), n);
        }
        return;
    }
    FlattenClosed(n);
    DrawCurve(s, fill);
}

void DrawContext::DrawClosedBSpline(const Surface* s, const std::int16_t* xs,
                                    const std::int16_t* ys, std::int16_t n) {
    ClosedBSpline(s, xs, ys, n, false);
}

void DrawContext::FillClosedBSpline(const Surface* s, const std::int16_t* xs,
                                    const std::int16_t* ys, std::int16_t n) {
    ClosedBSpline(s, xs, ys, n, true);
}

void DrawContext::Ellipse(const Surface* s, std::int16_t x, std::int16_t y, std::int16_t rx,
                          std::int16_t ry, bool fill) {
    if (!DeviceState::IsWindowSurface(s) || !DrawContextBuffers::ReserveControls(8)) {
        return;
    }
    // With radius 100, the top two control points lie at height 102.5 and their neighbours at 42.
    // Half way along that segment the spline weighs the four by 1, 23, 23 and 1 over 48, giving
    // 4799 / 48 = 99.98, close to the radius, before the points are rounded to pixels.
    const float a = 0.42f;
    const float b = 1.025f;
    const float fx = x;
    const float fy = y;
    const float frx = rx;
    const float fry = ry;
    const float px[8] = {fx + a * frx, fx - a * frx, fx - b * frx, fx - b * frx,
                         fx - a * frx, fx + a * frx, fx + b * frx, fx + b * frx};
    const float py[8] = {fy + b * fry, fy + b * fry, fy + a * fry, fy - a * fry,
                         fy - b * fry, fy - b * fry, fy - a * fry, fy + a * fry};
    for (int i = 0; i < 8; ++i) {
        // Mapped as reals, since a control point such as 102.5 would lose its fraction in Map's
        // 16-bit arguments.
        MapReal(s, px[i], py[i], DrawContextBuffers::ControlXs()[i],
                DrawContextBuffers::ControlYs()[i]);
    }
    FlattenClosed(8);
    DrawCurve(s, fill);
}

void DrawContext::DrawEllipse(const Surface* s, std::int16_t x, std::int16_t y, std::int16_t rx,
                              std::int16_t ry) {
    Ellipse(s, x, y, rx, ry, false);
}

void DrawContext::FillEllipse(const Surface* s, std::int16_t x, std::int16_t y, std::int16_t rx,
                              std::int16_t ry) {
    Ellipse(s, x, y, rx, ry, true);
}

void DrawContext::DrawBezier(const Surface* s, std::int16_t x0, std::int16_t y0, std::int16_t x1,
                             std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t x3,
                             std::int16_t y3) {
    if (!DeviceState::IsWindowSurface(s)) {
        return;
    }
    const std::int16_t xs[4] = {x0, x1, x2, x3};
    const std::int16_t ys[4] = {y0, y1, y2, y3};
    if (!MapList(s, xs, ys, 4)) {
        return;
    }
    // Flatten only appends, so the points of the previous curve have to go first.
    DrawContextBuffers::ResetCurve();
    Flatten(Control(0), Control(1), Control(2), Control(3), 0);
    DrawCurve(s, false);
}

void DrawContext::BezierTo(const Surface* s, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                           std::int16_t y2, std::int16_t x3, std::int16_t y3) {
    DrawBezier(s, currentX, currentY, x1, y1, x2, y2, x3, y3);
    // Moves even when nothing was drawn, so a chain of calls keeps its place.
    SetCurrentPoint(x3, y3);
}
