// Region objects: rectangles, polygons and their combinations.
#include <algorithm>

#include "gdi/GdiState.h"
#include "gdi/PolygonScan.h"

using namespace platform;

namespace platform {

namespace {

RegionObject* FindRegion(HRGN region) {
    return Handles().PeekAs<RegionObject>(region.value, ObjectKind::Region);
}

HRGN Add(Region r) {
    auto o = std::make_shared<RegionObject>();
    o->region = std::move(r);
    return HRGN(Handles().Add(o));
}

}  // namespace

}  // namespace platform

HRGN CreateRectRgn(INT left, INT top, INT right, INT bottom) {
    // Windows orders the corners; an empty rectangle is an empty region.
    Region::Box b{std::min<int>(left, right), std::min<int>(top, bottom),
                  std::max<int>(left, right), std::max<int>(top, bottom)};
    // Corners (10, 10) and (0, 0) become {0, 0, 10, 10}. Equal edges still give a valid handle, to
    // a region without pixels.
    return Add(Region(b));
}

HRGN CreatePolygonRgn(const POINT* points, INT count, INT fillMode) {
    if (!points || count < 3 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        return HRGN();
    }
    Region r;
    ScanPolygon(points, count, fillMode == WINDING, -32768, 32768, [&](int y, int x0, int x1) {
        r.Unite(Region(Region::Box{x0, y, x1, y + 1}));
    });
    return Add(std::move(r));
}

INT CombineRgn(HRGN dest, HRGN a, HRGN b, INT mode) {
    RegionObject* d = FindRegion(dest);
    RegionObject* ra = FindRegion(a);
    RegionObject* rb = mode == RGN_COPY ? ra : FindRegion(b);
    if (!d || !ra || !rb) {
        return ERROR;
    }
    Region out = ra->region;
    switch (mode) {
        case RGN_AND:
            out.Intersect(rb->region);
            break;
        case RGN_OR:
            out.Unite(rb->region);
            break;
        case RGN_DIFF:
            out.Subtract(rb->region);
            break;
        case RGN_XOR: {
            Region other = rb->region;
            other.Subtract(ra->region);
            out.Subtract(rb->region);
            out.Unite(other);
            break;
        }
        case RGN_COPY:
            break;
        default:
            return ERROR;
    }
    d->region = std::move(out);
    return RegionComplexity(d->region);
}

INT OffsetRgn(HRGN region, INT dx, INT dy) {
    RegionObject* r = FindRegion(region);
    if (!r) {
        return ERROR;
    }
    r->region.Offset(dx, dy);
    return RegionComplexity(r->region);
}

INT GetRgnBox(HRGN region, LPRECT rect) {
    RegionObject* r = FindRegion(region);
    if (!r || !rect) {
        return ERROR;
    }
    Region::Box b = r->region.Bounds();
    auto clamp = [](int v) { return static_cast<INT>(std::clamp(v, -32768, 32767)); };
    *rect = {clamp(b.left), clamp(b.top), clamp(b.right), clamp(b.bottom)};
    return RegionComplexity(r->region);
}

BOOL PtInRegion(HRGN region, INT x, INT y) {
    RegionObject* r = FindRegion(region);
    return r && r->region.Contains(x, y) ? TRUE : FALSE;
}
