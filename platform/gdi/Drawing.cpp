// The drawing calls on pixels, lines and filled shapes, with the pixel rules
// of Windows 3.x: lines leave out their last pixel, Rectangle and Ellipse fill
// right - left by bottom - top pixels (one less each way with the null pen).
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/Canvas.h"
#include "gdi/GdiState.h"
#include "gdi/PolygonScan.h"

using namespace platform;

namespace platform {

namespace {

// The on and off runs of the styled pens; a run list ends with 0.
const int* PenDashes(UINT style) {
    // Even entries are inked runs and odd ones gaps. Each list holds an even number of runs, so
    // going back to entry 0 at the closing 0 starts with ink again: the dot pen repeats every 3 +
    // 3 = 6 pixels, the dash pen every 18 + 6 = 24.
    static const int dash[] = {18, 6, 0};
    static const int dot[] = {3, 3, 0};
    static const int dashDot[] = {9, 6, 3, 6, 0};
    static const int dashDotDot[] = {9, 3, 3, 3, 3, 3, 0};
    switch (style) {
        case PS_DASH:
            return dash;
        case PS_DOT:
            return dot;
        case PS_DASHDOT:
            return dashDot;
        case PS_DASHDOTDOT:
            return dashDotDot;
        default:
            return nullptr;
    }
}

// Draws pen lines, pixel by pixel, gathering runs of one row into spans.
class LinePainter {
  public:
    LinePainter(DeviceContextObject& d, Canvas& c)
        : canvas(c), pen(PenPaint(d)), rop(RopOfRop2(d.rop2)) {
        width = d.pen ? std::max<int>(d.pen->log.lopnWidth.x, 1) : 1;
        // Styles count only for a pen one pixel wide. For a wider pen, or no pen, dashes stays
        // null and Plot takes the line as unbroken.
        dashes = width == 1 && d.pen ? PenDashes(d.pen->log.lopnStyle) : nullptr;
        if (dashes) {
            gap.color = DeviceColor(d, d.bkColor);
            gapOpaque = d.bkMode == OPAQUE;
        }
        bounds = canvas.DeviceBounds();
        // Widened by the pen's width because Plot tests the centre of the pen: a square 5 wide
        // whose centre lies 2 pixels outside still reaches the edge.
        bounds.left -= width;
        bounds.top -= width;
        bounds.right += width;
        bounds.bottom += width;
    }
    // Plot holds back the current run, so the last one is painted here. The painter keeps a
    // reference to the canvas and must go first, which callers get by declaring it after the
    // canvas.
    ~LinePainter() { Flush(); }

    // Pixels from (x0, y0) towards (x1, y1), leaving out (x1, y1).
    void Line(int x0, int y0, int x1, int y1) {
        if (pen.empty) {
            return;
        }
        // Bresenham's method in whole numbers, for all directions: err weighs the steps still owed
        // in x against those in y. From (0, 0) to (4, 2) err starts at 4 - 2 = 2 and the pixels
        // are (0, 0), (1, 0), (2, 1) and (3, 1).
        int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
        int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx - dy;
        int x = x0, y = y0;
        // Equal end points draw nothing. In a chain of lines each joint is plotted once, as the
        // start of the next line.
        while (x != x1 || y != y1) {
            Plot(x, y);
            // Both tests use the value from before either step, so one pass can move in x and y
            // together, which makes the diagonal step.
            int e2 = 2 * err;
            if (e2 > -dy) {
                err -= dy;
                x += sx;
            }
            if (e2 < dx) {
                err += dx;
                y += sy;
            }
        }
    }

  private:
    void Plot(int x, int y) {
        bool on = true;
        // The dash position moves on before the bounds test, so pixels outside the device still
        // use up their part of the pattern and the visible part keeps its phase. It also carries
        // over from one Line call to the next.
        if (dashes) {
            on = (dashIndex & 1) == 0;
            if (++dashStep >= dashes[dashIndex]) {
                dashStep = 0;
                ++dashIndex;
                if (dashes[dashIndex] == 0) {
                    dashIndex = 0;
                }
            }
            if (!on && !gapOpaque) {
                return;
            }
        }
        if (y < bounds.top || y >= bounds.bottom || x < bounds.left || x >= bounds.right) {
            return;
        }
        if (width > 1) {
            // FIXME: wide pens are squares stamped along the line, which
            // overlap; Windows draws them as one geometric outline
            // (Drawing.DISABLED_AWidePenTouchesEachPixelOnce).
            Flush();
            // The square covers y - h to y - h + width - 1, and likewise in x: width 3 reaches one
            // pixel to each side, width 4 two before the centre and one after.
            int h = width / 2;
            for (int r = y - h; r < y - h + width; ++r) {
                canvas.Span(r, x - h, x - h + width, pen, rop);
            }
            return;
        }
        // A run grows only by a pixel touching its end, with the same ink or gap state. Lines
        // drawn leftwards extend it by moving runX.
        if (runLength > 0 && on == runOn && !vertical) {
            if (y == runY && x == runX + runLength) {
                ++runLength;
                return;
            }
            if (y == runY && x == runX - 1) {
                runX = x;
                ++runLength;
                return;
            }
            // A second pixel under or over the first: a column, as a caret is.
            if (runLength == 1 && x == runX && (y == runY + 1 || y == runY - 1)) {
                vertical = true;
                columnTop = std::min(runY, y);
                columnBottom = std::max(runY, y) + 1;
                return;
            }
        }
        // While vertical is set, runLength stays 1 and merely marks that a run is pending;
        // columnTop and columnBottom hold the extent.
        if (runLength > 0 && on == runOn && vertical && x == runX) {
            if (y == columnBottom) {
                ++columnBottom;
                return;
            }
            if (y == columnTop - 1) {
                --columnTop;
                return;
            }
        }
        // Whatever does not extend the run ends it. A pixel already inside the run lands here too
        // and is painted a second time, which matters for operations such as XOR.
        Flush();
        runY = y;
        runX = x;
        runLength = 1;
        runOn = on;
    }

    void Flush() {
        if (runLength > 0 && vertical) {
            canvas.Column(runX, columnTop, columnBottom, runOn ? pen : gap, rop);
        } else if (runLength > 0) {
            canvas.Span(runY, runX, runX + runLength, runOn ? pen : gap, rop);
        }
        // Clearing the length makes a further Flush do nothing, so the destructor may call it at
        // any time.
        runLength = 0;
        vertical = false;
    }

    Canvas& canvas;
    Paint pen;
    Paint gap;
    bool gapOpaque = false;
    RopIndex rop;
    int width = 1;
    const int* dashes = nullptr;
    int dashIndex = 0;
    int dashStep = 0;
    Region::Box bounds;
    int runY = 0, runX = 0, runLength = 0;
    bool runOn = true;
    bool vertical = false;  // the run is the column runX, columnTop .. columnBottom - 1
    int columnTop = 0, columnBottom = 0;
};

}  // namespace

}  // namespace platform

COLORREF SetPixel(HDC dc, INT x, INT y, COLORREF color) {
    DeviceContextObject* d = FindDC(dc);
    if (!d) {
        return CLR_INVALID;
    }
    Canvas canvas(*d);
    // The clip region is tested with the origin added, while Span below takes the caller's
    // coordinates unchanged.
    if (!canvas.Ok() || !canvas.Clip().Contains(x + canvas.OriginX(), y + canvas.OriginY())) {
        return CLR_INVALID;
    }
    Paint p;
    p.color = DeviceColor(*d, color);
    // 0xF0 copies the paint, so the drawing mode set in the device context has no effect on single
    // pixels. The result is the colour after DeviceColor, which may differ from the one asked for.
    canvas.Span(y, x, x + 1, p, 0xF0);
    return ColorRefOf(p.color);
}

COLORREF GetPixel(HDC dc, INT x, INT y) {
    DeviceContextObject* d = FindDC(dc);
    if (!d) {
        return CLR_INVALID;
    }
    Framebuffer* s = d->Target();
    if (!s || !CachedDrawableRegion(*d).Contains(x + d->originX, y + d->originY)) {
        return CLR_INVALID;
    }
    return ColorRefOf(s->Pixel(x + d->originX, y + d->originY));
}

DWORD MoveTo(HDC dc, INT x, INT y) {
    DeviceContextObject* d = FindDC(dc);
    if (!d) {
        return 0;
    }
    // The old x goes in the low word and y in the high word, each cut to 16 bits: (3, 2) comes
    // back as 0x00020003. A bad handle gives 0, the same value as position (0, 0).
    DWORD old =
        static_cast<DWORD>(MAKELONG(static_cast<WORD>(d->posX), static_cast<WORD>(d->posY)));
    d->posX = x;
    d->posY = y;
    return old;
}

BOOL LineTo(HDC dc, INT x, INT y) {
    DeviceContextObject* d = FindDC(dc);
    if (!d) {
        return FALSE;
    }
    {
        // The inner block ends the painter, and so flushes its last run, before the position
        // changes. The position moves even when nothing could be drawn.
        Canvas canvas(*d);
        if (canvas.Ok()) {
            LinePainter lines(*d, canvas);
            lines.Line(d->posX, d->posY, x, y);
        }
    }
    d->posX = x;
    d->posY = y;
    return d->Target() ? TRUE : FALSE;
}

BOOL Polyline(HDC dc, const POINT* points, INT count) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || !points || count < 2 || !d->Target()) {
        return FALSE;
    }
    Canvas canvas(*d);
    if (!canvas.Ok()) {
        return TRUE;
    }
    // One painter serves all segments, so dashes run on round the corners. The current position is
    // neither read nor moved.
    LinePainter lines(*d, canvas);
    for (int i = 0; i + 1 < count; ++i) {
        lines.Line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
    }
    return TRUE;
}

BOOL Rectangle(HDC dc, INT left, INT top, INT right, INT bottom) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || !d->Target()) {
        return FALSE;
    }
    int l = std::min<int>(left, right), r = std::max<int>(left, right);
    int t = std::min<int>(top, bottom), b = std::max<int>(top, bottom);
    Canvas canvas(*d);
    if (!canvas.Ok()) {
        return TRUE;
    }
    Paint pen = PenPaint(*d);
    Paint brush = BrushPaint(*d, d->brush);
    RopIndex rop = RopOfRop2(d->rop2);
    Region::Box clip = canvas.DeviceBounds();
    // Takes rows y0 to y1 - 1 and columns x0 to x1 - 1, cutting the rows to the visible ones first
    // so that a huge rectangle costs no more than the screen's height.
    auto rows = [&](int y0, int y1, int x0, int x1, const Paint& p) {
        int first = std::max(y0, clip.top), end = std::min(y1, clip.bottom);
        if (rop == 0xF0 && p.solid && !p.empty) {  // copying one colour: the box fill
            canvas.SolidBox(x0, first, x1 - x0, end - first, p.color);
            return;
        }
        for (int y = first; y < end; ++y) {
            canvas.Span(y, x0, x1, p, rop);
        }
    };
    if (pen.empty) {
        // Without a pen the interior reaches the outline's place, less the
        // right and bottom edges.
        rows(t, b - 1, l, r - 1, brush);
        return TRUE;
    }
    if (r <= l || b <= t) {
        return TRUE;
    }
    int w = 1;
    if (d->pen) {
        w = std::max<int>(d->pen->log.lopnWidth.x, 1);
    }
    // The frame lies inside the rectangle; pixels are painted once each, so
    // an XOR frame drawn twice restores what was there.
    w = std::min({w, (r - l + 1) / 2, (b - t + 1) / 2});
    rows(t, t + w, l, r, pen);
    // Starting no higher than the end of the top band keeps shared rows from being painted twice.
    // With height 5 and a pen of 10, w is 3: the top band takes rows 0 to 2 and this one rows 3
    // and 4.
    rows(std::max(b - w, t + w), b, l, r, pen);
    int it = t + w, ib = b - w;
    if (it < ib) {
        rows(it, ib, l, std::min(l + w, r), pen);
        if (r - w > l + w) {
            rows(it, ib, r - w, r, pen);
        }
        rows(it, ib, l + w, r - w, brush);
    }
    return TRUE;
}

namespace platform {

namespace {

// Pixel columns x0 .. x1 - 1 of each row of the ellipse filling the box.
struct EllipseRow {
    int x0, x1;
};

EllipseRow EllipseSpan(int l, int t, int r, int b, int y) {
    double w = r - l, h = b - t;
    // The row is measured at its pixel centre, scaled so that the box runs from -1 to 1, and the
    // circle equation gives the half width. In a 4 by 4 box at 0, row 0 has dy = -0.75 and hw
    // about 1.32, so x0 = 1 and x1 = 3; row 1 gives 0 and 4. The height must not be zero.
    double dy = (2.0 * y + 1 - (t + b)) / h;
    double q = 1 - dy * dy;
    double hw = q > 0 ? w / 2 * std::sqrt(q) : 0;
    int x0 = static_cast<int>(std::ceil((l + r) / 2.0 - hw - 0.5));
    // Mirroring keeps the shape exactly symmetric about its centre.
    x0 = std::max(x0, l);
    int x1 = l + r - x0;
    if (x0 >= x1) {
        x0 = (l + r - 1) / 2;
        x1 = l + r - x0;
    }
    return {x0, x1};
}

}  // namespace

}  // namespace platform

BOOL Ellipse(HDC dc, INT left, INT top, INT right, INT bottom) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || !d->Target()) {
        return FALSE;
    }
    int l = std::min<int>(left, right), r = std::max<int>(left, right);
    int t = std::min<int>(top, bottom), b = std::max<int>(top, bottom);
    Canvas canvas(*d);
    if (!canvas.Ok()) {
        return TRUE;
    }
    Paint pen = PenPaint(*d);
    Paint brush = BrushPaint(*d, d->brush);
    RopIndex rop = RopOfRop2(d->rop2);
    if (pen.empty) {
        --r;
        --b;
    }
    // Tested after the null pen has shrunk the box, so that EllipseSpan is not asked to divide by
    // a zero height.
    if (r <= l || b <= t) {
        return TRUE;
    }
    Region::Box clip = canvas.DeviceBounds();
    int y0 = std::max(t, clip.top), y1 = std::min(b, clip.bottom);
    for (int y = y0; y < y1; ++y) {
        EllipseRow row = EllipseSpan(l, t, r, b, y);
        if (pen.empty) {
            canvas.Span(y, row.x0, row.x1, brush, rop);
            continue;
        }
        // The outline is the part of the row not inside its neighbours.
        int i0 = row.x0 + 1, i1 = row.x1 - 1;
        // The first and last rows are all outline; an empty interior sends them to the single pen
        // span below. This also keeps the neighbour rows asked for in the other branch inside the
        // box.
        if (y == t || y == b - 1) {
            i0 = i1;
        } else {
            EllipseRow up = EllipseSpan(l, t, r, b, y - 1), down = EllipseSpan(l, t, r, b, y + 1);
            // A pixel is interior only if the rows above and below cover it too. In the 4 by 4
            // case row 1 spans 0 to 3 and row 0 spans 1 to 2, so the brush gets pixels 1 and 2 and
            // the pen 0 and 3.
            i0 = std::max({i0, up.x0, down.x0});
            i1 = std::min({i1, up.x1, down.x1});
        }
        if (i0 >= i1) {
            canvas.Span(y, row.x0, row.x1, pen, rop);
            continue;
        }
        canvas.Span(y, row.x0, i0, pen, rop);
        canvas.Span(y, i0, i1, brush, rop);
        canvas.Span(y, i1, row.x1, pen, rop);
    }
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, INT count) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || !points || count < 2 || !d->Target()) {
        return FALSE;
    }
    Canvas canvas(*d);
    if (!canvas.Ok()) {
        return TRUE;
    }
    Paint brush = BrushPaint(*d, d->brush);
    RopIndex rop = RopOfRop2(d->rop2);
    Region::Box clip = canvas.DeviceBounds();
    // The interior goes first so that the outline is drawn over its edge. A null brush skips the
    // fill but still leaves the outline.
    if (!brush.empty) {
        ScanPolygon(points, count, d->polyFillMode == WINDING, clip.top, clip.bottom,
                    [&](int y, int x0, int x1) { canvas.Span(y, x0, x1, brush, rop); });
    }
    LinePainter lines(*d, canvas);
    for (int i = 0; i < count; ++i) {
        const POINT& a = points[i];
        // The remainder closes the figure: with 3 points the last line runs from point 2 back to
        // point 0. If the caller repeats the first point at the end, that closing line has no
        // length and adds no pixel.
        const POINT& b = points[(i + 1) % count];
        lines.Line(a.x, a.y, b.x, b.y);
    }
    return TRUE;
}

namespace platform {

namespace {

// Paints a device rectangle with a paint and ternary operation, no source.
void FillBox(Canvas& canvas, int x, int y, int w, int h, const Paint& paint, RopIndex rop) {
    // Operations 0x00 and 0xFF give all zeros or all ones whatever the paint and destination hold,
    // so they can use the box fill as plain black and white.
    if (paint.solid && !paint.empty && (rop == 0xF0 || rop == 0x00 || rop == 0xFF)) {
        canvas.SolidBox(x, y, w, h, rop == 0xF0 ? paint.color : rop == 0x00 ? 0u : 0xFFFFFFu);
        return;
    }
    Region::Box clip = canvas.DeviceBounds();
    for (int row = std::max(y, clip.top); row < std::min(y + h, clip.bottom); ++row) {
        canvas.Span(row, x, x + w, paint, rop);
    }
}

}  // namespace

}  // namespace platform

BOOL PatBlt(HDC dc, INT x, INT y, INT width, INT height, DWORD rop) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || (rop >> 24) != 0 || !d->Target()) {
        return FALSE;
    }
    // The operation index is bits 16 to 23 of the code: PATCOPY, 0x00F00021, gives 0xF0. Codes
    // with any higher bit set were refused above.
    RopIndex index = static_cast<RopIndex>(rop >> 16);
    if (RopUsesSource(index)) {
        return FALSE;
    }
    int px = x, py = y, w = width, h = height;
    // A negative extent reaches back from the start point: x = 10 with width -3 covers columns 7
    // to 9.
    if (w < 0) {
        px += w;
        w = -w;
    }
    if (h < 0) {
        py += h;
        h = -h;
    }
    Canvas canvas(*d);
    if (!canvas.Ok()) {
        return TRUE;
    }
    Paint paint;
    if (RopUsesPattern(index)) {
        paint = BrushPaint(*d, d->brush);
        // A null brush paints as nothing only where the pattern matters.
        if (paint.empty) {
            return TRUE;
        }
    }
    FillBox(canvas, px, py, w, h, paint, index);
    return TRUE;
}

INT FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContextObject* d = FindDC(dc);
    auto* b = Handles().PeekAs<BrushObject>(brush.value, ObjectKind::Brush);
    if (!d || !rect || !b || !d->Target()) {
        return 0;
    }
    Canvas canvas(*d);
    if (!canvas.Ok()) {
        return 1;
    }
    Paint paint = BrushPaint(*d, b);
    // Unlike Rectangle, reversed corners are not swapped: such a rectangle, or an empty one,
    // paints nothing and the call still returns 1.
    if (rect->right > rect->left && rect->bottom > rect->top) {
        FillBox(canvas, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                paint, 0xF0);
    }
    return 1;
}
