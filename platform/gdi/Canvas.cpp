// Raster operations and the clipped span painter.
#include "gdi/Canvas.h"

#include <algorithm>
#include <cstring>

#include "gdi/GdiState.h"

namespace platform {

// Turns raster operation codes into per-pixel work and paints clipped boxes, spans and columns
// into a framebuffer. A pen or brush first becomes a Paint; the Canvas members then shift device
// coordinates by the origin, cut them to each clip box and write the rows, mostly through
// ApplyRow, which picks a loop for the operation. While painting, a Canvas gathers two records:
// the boxes that may cover text and one bounding box of changed pixels. Both reach the framebuffer
// in Finish, which the destructor also runs, so nothing is reported before then unless a painter
// settles earlier.
RopIndex RopOfRop2(int rop2) {
    // The binary code less one is the truth table over (P * 2 + D); the
    // ternary form repeats it for both source values.
    int t = rop2 - 1;
    // Bit i of the result stands for P = bit 2, S = bit 1 and D = bit 0 of i. For R2_XORPEN, 7, t
    // is 6, so P and D must differ: bits 1, 3, 4 and 6 are set, giving 0x5A.
    RopIndex r = 0;
    for (int i = 0; i < 8; ++i) {
        int p = (i >> 2) & 1, d = i & 1;
        if ((t >> (p * 2 + d)) & 1) {
            r = static_cast<RopIndex>(r | (1 << i));
        }
    }
    return r;
}

// Shifting by two lays the entries for S = 1 over those for S = 0; the source matters only if they
// differ. 0xCC compares 0x33 with 0 and gives true, 0xF0 compares 0x30 with 0x30 and gives false.
bool RopUsesSource(RopIndex rop) {
    return ((rop >> 2) & 0x33) != (rop & 0x33);
}

// The high four bits hold the results for P = 1 and the low four those for P = 0. 0x5A compares 5
// with 10 and uses the pattern; 0xCC compares 12 with 12 and does not.
bool RopUsesPattern(RopIndex rop) {
    return ((rop >> 4) & 0x0F) != (rop & 0x0F);
}

namespace {

// Fills by doubling copies: the library's memcpy moves wide words, where a
// loop of 32-bit stores would not.
void FillPixels(std::uint32_t* d, int n, std::uint32_t color) {
    // The first pixels seed the copies. For n = 100 the filled length goes 16, 32, 64, 100.
    int done = std::min(n, 16);
    for (int i = 0; i < done; ++i) {
        d[i] = color;
    }
    while (done < n) {
        // A step is no longer than what is already filled, so the two ranges memcpy is given do
        // not overlap.
        int step = std::min(done, n - done);
        std::memcpy(d + done, d, static_cast<std::size_t>(step) * sizeof(std::uint32_t));
        done += step;
    }
}

constexpr long checkedFillPixels = 1L << 20;

// Whether all n pixels are color: sixty-four at a time without a branch,
// so that the compiler takes them in wide words (a shorter block is
// unrolled whole into single words instead). (The C library's memcmp would
// be quicker here, but under valgrind it is a byte loop.)
bool AllOf(const std::uint32_t* d, int n, std::uint32_t color) {
    // The three loops share i: 150 pixels are two blocks of 64, one of 16 and six single ones. A
    // row of no pixels counts as all in the colour. All 32 bits are compared, so a colour with a
    // non-zero top byte would not match pixels masked to 24 bits.
    int i = 0;
    for (; i + 64 <= n; i += 64) {
        std::uint32_t differ = 0;
        for (int k = 0; k < 64; ++k) {
            differ |= d[i + k] ^ color;
        }
        if (differ != 0) {
            return false;
        }
    }
    for (; i + 16 <= n; i += 16) {
        std::uint32_t differ = 0;
        for (int k = 0; k < 16; ++k) {
            differ |= d[i + k] ^ color;
        }
        if (differ != 0) {
            return false;
        }
    }
    for (; i < n; ++i) {
        if (d[i] != color) {
            return false;
        }
    }
    return true;
}

template <bool Src, bool Solid, typename F>
void Loop(std::uint32_t* d, int n, const std::uint32_t* s, const std::uint32_t* prow, int px,
          std::uint32_t pc, F f) {
    for (int i = 0; i < n; ++i) {
        // The mask wraps the pattern every eight pixels and also holds for negative columns: -1 &
        // 7 is 7.
        std::uint32_t p = Solid ? pc : prow[(px + i) & 7];
        std::uint32_t sv = Src ? s[i] : 0u;
        // The complements in the operations set the top byte too; the mask clears it, so ~0 is
        // stored as 0xFFFFFF.
        d[i] = f(p, sv, d[i]) & 0xFFFFFFu;
    }
}

template <typename F>
void Run(std::uint32_t* d, int n, const std::uint32_t* s, const Paint& paint, int px, int py, F f) {
    // Picks the pattern row once for the whole run, then chooses the loop by source and paint, so
    // neither is tested again per pixel. Without a source, f gets 0 for it.
    const std::uint32_t* prow = paint.pattern.data() + (py & 7) * 8;
    if (s) {
        if (paint.solid) {
            Loop<true, true>(d, n, s, prow, px, paint.color, f);
        } else {
            Loop<true, false>(d, n, s, prow, px, paint.color, f);
        }
    } else {
        if (paint.solid) {
            Loop<false, true>(d, n, s, prow, px, paint.color, f);
        } else {
            Loop<false, false>(d, n, s, prow, px, paint.color, f);
        }
    }
}

using U = std::uint32_t;

}  // namespace

void ApplyRow(RopIndex rop, std::uint32_t* d, int n, const std::uint32_t* s, const Paint& paint,
              int px, int py) {
    // Solid 0xF0 and 0xCC store their values as given, without the 24-bit mask the other paths
    // apply, so colours and source pixels must already have a clear top byte.
    if (n <= 0) {
        return;
    }
    // The operations the toolkit and Windows programs use most run as plain
    // loops the compiler can vectorize; the rest take the general rule.
    switch (rop) {
        case 0x00:
            std::fill(d, d + n, 0u);
            return;
        case 0xFF:
            std::fill(d, d + n, 0xFFFFFFu);
            return;
        // The result is D itself, so the row stays as it is.
        case 0xAA:
            return;
        case 0xCC:
            if (s) {
                // memmove, because source and destination may be overlapping parts of one row.
                // Without a source the row is left alone.
                std::memmove(d, s, static_cast<std::size_t>(n) * sizeof(U));
            }
            return;
        case 0xF0:
            if (paint.solid) {
                FillPixels(d, n, paint.color);
                return;
            }
            Run(d, n, s, paint, px, py, [](U p, U, U) { return p; });
            return;
        case 0x55:
            Run(d, n, s, paint, px, py, [](U, U, U dv) { return ~dv; });
            return;
        case 0x5A:
            Run(d, n, s, paint, px, py, [](U p, U, U dv) { return p ^ dv; });
            return;
        case 0x33:
            Run(d, n, s, paint, px, py, [](U, U sv, U) { return ~sv; });
            return;
        case 0x88:
            Run(d, n, s, paint, px, py, [](U, U sv, U dv) { return sv & dv; });
            return;
        case 0xEE:
            Run(d, n, s, paint, px, py, [](U, U sv, U dv) { return sv | dv; });
            return;
        case 0x66:
            Run(d, n, s, paint, px, py, [](U, U sv, U dv) { return sv ^ dv; });
            return;
        case 0x44:
            Run(d, n, s, paint, px, py, [](U, U sv, U dv) { return sv & ~dv; });
            return;
        case 0x11:
            Run(d, n, s, paint, px, py, [](U, U sv, U dv) { return ~(sv | dv); });
            return;
        case 0xC0:
            Run(d, n, s, paint, px, py, [](U p, U sv, U) { return p & sv; });
            return;
        case 0xBB:
            Run(d, n, s, paint, px, py, [](U, U sv, U dv) { return ~sv | dv; });
            return;
        case 0xFB:
            Run(d, n, s, paint, px, py, [](U p, U sv, U dv) { return p | ~sv | dv; });
            return;
        // The source acts as a mask: where its bits are one the pattern is taken, elsewhere the
        // destination stays.
        case 0xE2:
            Run(d, n, s, paint, px, py, [](U p, U sv, U dv) { return (sv & p) | (~sv & dv); });
            return;
        default:
            Run(d, n, s, paint, px, py,
                [rop](U p, U sv, U dv) { return ApplyRop(rop, p, sv, dv); });
            return;
    }
}

// The result is solid by default. Callers need not test for a missing pen: Span and Column return
// at once for an empty paint.
Paint PenPaint(const DeviceContextObject& dc) {
    Paint p;
    if (!dc.pen || dc.pen->log.lopnStyle == PS_NULL) {
        p.empty = true;
        return p;
    }
    p.color = DeviceColor(dc, dc.pen->log.lopnColor);
    return p;
}

Paint BrushPaint(const DeviceContextObject& dc, const BrushObject* brush) {
    Paint p;
    if (!brush || brush->log.lbStyle == BS_NULL) {
        p.empty = true;
        return p;
    }
    if (brush->log.lbStyle != BS_PATTERN) {
        p.color = DeviceColor(dc, brush->log.lbColor);
        return p;
    }
    // A pattern is resolved against the context's text colour, background colour and target at
    // this moment, so a Paint has to be made again after any of them changes.
    p.solid = false;
    Framebuffer* s = dc.Target();
    bool mono = s && s->IsMonochrome();
    std::uint32_t zero = DeviceColor(dc, dc.textColor), one = DeviceColor(dc, dc.bkColor);
    for (int i = 0; i < 64; ++i) {
        std::uint32_t v = brush->pattern[i];
        // In a monochrome pattern zero entries take the text colour and others the background
        // colour. A colour pattern is reduced only when the target is monochrome.
        if (brush->monoPattern) {
            v = v ? one : zero;
        } else if (mono) {
            v = MonoOf(v);
        }
        p.pattern[i] = v;
    }
    return p;
}

// The clip is a reference to the region cached in the context, while the origin is copied. The
// context must therefore outlive the canvas, and its origin and clipping must stay unchanged
// meanwhile.
Canvas::Canvas(DeviceContextObject& dc)
    : framebuffer(dc.Target()),
      originX(dc.originX),
      originY(dc.originY),
      clip(CachedDrawableRegion(dc)) {}

Canvas::~Canvas() {
    Finish();
}

// Clearing the flag, with the list emptied by SettleText, makes a second call harmless; the
// destructor relies on this after an explicit Finish. Painting may go on afterwards and starts a
// new damage box.
void Canvas::Finish() {
    SettleText();
    if (framebuffer && any) {
        framebuffer->AddDamage(touched);
    }
    any = false;
}

void Canvas::SettleText() {
    if (framebuffer && !painted.empty()) {
        framebuffer->ForgetCovered(painted.begin(), painted.end());
    }
    painted.clear();
}

Region::Box Canvas::DeviceBounds() const {
    Region::Box b = clip.Bounds();
    return {b.left - originX, b.top - originY, b.right - originX, b.bottom - originY};
}

// Needs a framebuffer; the painters below test for one before they get here. Boxes that cannot
// meet text are dropped, which keeps the list short.
void Canvas::PaintedOver(const Region::Box& b) {
    if (b.left >= b.right || b.top >= b.bottom || !framebuffer->MayHoldText(b)) {
        return;
    }
    // Spans painted row by row go to the text as the box they make.
    if (!painted.empty()) {
        // Only the newest box can grow. Rows 10 to 19 of equal extent end as one box from 10 to
        // 20, but rows that alternate between two clip boxes stay separate.
        Region::Box& last = painted.back();
        if (last.left == b.left && last.right == b.right && last.bottom == b.top) {
            last.bottom = b.bottom;
            return;
        }
    }
    painted.push_back(b);
}

void Canvas::Changed(const Region::Box& b) {
    if (b.left >= b.right || b.top >= b.bottom) {
        return;
    }
    PaintedOver(b);  // for the text below
    Damaged(b);
}

void Canvas::Damaged(const Region::Box& b) {
    // The first box must replace the zero one: a union with it would stretch the damage to the
    // framebuffer's corner. Later boxes widen it, so it can also take in pixels between them that
    // did not change.
    if (!any) {
        touched = b;
        any = true;
        return;
    }
    touched = {std::min(touched.left, b.left), std::min(touched.top, b.top),
               std::max(touched.right, b.right), std::max(touched.bottom, b.bottom)};
}

void Canvas::SolidBox(int x, int y, int w, int h, std::uint32_t color) {
    if (!framebuffer || w <= 0 || h <= 0) {
        return;
    }
    Region::Box want{x + originX, y + originY, x + originX + w, y + originY + h};
    for (const Region::Box& b : clip.Boxes()) {
        int l = std::max(want.left, b.left), r = std::min(want.right, b.right);
        int t = std::max(want.top, b.top), e = std::min(want.bottom, b.bottom);
        if (l >= r || t >= e) {
            continue;
        }
        // Backgrounds are often filled again in the colour they have: on a
        // store that changes nothing a display must be sent again. Bitmaps
        // are sent nowhere, and boxes beyond what a screen holds are filled
        // without looking: reading them first would cost as much as the
        // fill saves.
        // Rows already in the colour at either end are painted over, not
        // changed.
        int first = t, end = e;
        // The product is taken in long and compared with 1048576 pixels: a 1024 x 768 box is
        // checked, a 1920 x 1080 one is not.
        if (framebuffer->IsTracking() && static_cast<long>(r - l) * (e - t) <= checkedFillPixels) {
            while (first < e && AllOf(framebuffer->Row(first) + l, r - l, color)) {
                ++first;
            }
            while (end > first && AllOf(framebuffer->Row(end - 1) + l, r - l, color)) {
                --end;
            }
        }
        // The whole clipped box is reported, trimmed rows included, since text there is covered as
        // well. If only rows 40 and 60 of 0 to 99 differ, the damage below is just 40 to 61.
        PaintedOver({l, t, r, e});
        if (first == end) {
            continue;
        }
        std::size_t bytes = static_cast<std::size_t>(r - l) * sizeof(std::uint32_t);
        // One row is filled and then serves as the source for the others, which are distinct rows
        // and cannot overlap it.
        FillPixels(framebuffer->Row(first) + l, r - l, color);
        for (int copy = first + 1; copy < end; ++copy) {
            std::memcpy(framebuffer->Row(copy) + l, framebuffer->Row(first) + l, bytes);
        }
        Damaged({l, first, r, end});
    }
}

void Canvas::Span(int y, int x0, int x1, const Paint& paint, RopIndex rop) {
    if (!framebuffer || paint.empty || x0 >= x1) {
        return;
    }
    int sy = y + originY;
    int sx0 = x0 + originX, sx1 = x1 + originX;
    for (const Region::Box& b : clip.Boxes()) {
        if (sy < b.top || sy >= b.bottom) {
            continue;
        }
        int a = std::max(sx0, b.left), e = std::min(sx1, b.right);
        if (a >= e) {
            continue;
        }
        std::uint32_t* d = framebuffer->Row(sy) + a;
        // Only a solid copy can be skipped this way: its result does not depend on what is below,
        // so equal pixels mean no change.
        if (rop == 0xF0 && paint.solid && framebuffer->IsTracking() &&
            AllOf(d, e - a, paint.color)) {
            PaintedOver({a, sy, e, sy + 1});
            continue;
        }
        // The column goes back to device coordinates, so clipping does not shift the pattern. With
        // origin 100 and a clip starting at 103, painting begins at pattern column 3. No source is
        // passed, so operations that use one see 0.
        ApplyRow(rop, d, e - a, nullptr, paint, a - originX, y);
        Changed({a, sy, e, sy + 1});
    }
}

void Canvas::Column(int x, int y0, int y1, const Paint& paint, RopIndex rop) {
    if (!framebuffer || paint.empty || y0 >= y1) {
        return;
    }
    const int sx = x + originX;
    const bool skipSame = rop == 0xF0 && paint.solid && framebuffer->IsTracking();
    for (const Region::Box& b : clip.Boxes()) {
        if (sx < b.left || sx >= b.right) {
            continue;
        }
        const int top = std::max(y0 + originY, b.top), end = std::min(y1 + originY, b.bottom);
        if (top >= end) {
            continue;
        }
        // The range starts inverted and stays so if every row is skipped, which the test after the
        // loop detects. If only rows 7 and 9 change, it becomes 7 to 10.
        int first = end, last = top;  // the rows changed
        for (int sy = top; sy < end; ++sy) {
            std::uint32_t* d = framebuffer->Row(sy) + sx;
            if (skipSame && *d == paint.color) {
                continue;
            }
            ApplyRow(rop, d, 1, nullptr, paint, x, sy - originY);
            first = std::min(first, sy);
            last = std::max(last, sy + 1);
        }
        PaintedOver({sx, top, sx + 1, end});
        if (first < last) {
            Damaged({sx, first, sx + 1, last});
        }
    }
}

}  // namespace platform
