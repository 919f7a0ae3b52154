// The wide dashed-outline rasterizer: a disc stamped through a solid brush at
// every drawn pixel.
#include "graphics/StampDashDrawer.h"
#include "windows.h"

namespace {

// Paints the selected brush where the stamp is set and leaves the rest, when
// the target's text colour is black and its background white.
constexpr DWORD brushWhereSet = 0x00E20746;

}  // namespace

// half shifts the stamp so that its middle falls on the plotted pixel: width 5 gives 2, covering
// two pixels either side, and width 4 gives 2, covering two before and one after.
StampDashDrawer::StampDashDrawer(const std::int16_t* runs, std::int16_t runCount,
                                 std::int16_t stampWidth)
    : LineDrawer(runs, runCount),
      width(stampWidth),
      half(stampWidth < 2 ? std::int16_t{0} : static_cast<std::int16_t>(stampWidth / 2)) {}

StampDashDrawer::~StampDashDrawer() = default;

// The gap pass comes first because the discs of its runs reach into the drawn runs beside them,
// which the second pass then paints over. onColor has to change before draw, since Begin makes its
// brush from it, and the second restart puts the normal pass back at the first drawn run.
template <typename Draw>
void StampDashDrawer::WithBackground(Draw draw) {
    if (FillsBackground()) {
        savedOnColor = onColor;
        onColor = offColor;
        RestartRuns(true);
        draw();
        onColor = savedOnColor;
        RestartRuns(false);
    }
    draw();
}

void StampDashDrawer::DrawLineShape(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                    std::int16_t y2) {
    // The qualified call runs the base walk without dispatching back to this override, which would
    // recurse without end.
    WithBackground([&] { LineDrawer::DrawLineShape(x1, y1, x2, y2); });
}

void StampDashDrawer::DrawCircleShape(std::int16_t x, std::int16_t y, std::int16_t r) {
    WithBackground([&] { LineDrawer::DrawCircleShape(x, y, r); });
}

void StampDashDrawer::DrawEllipseShape(std::int16_t x, std::int16_t y, std::int16_t rx,
                                       std::int16_t ry) {
    WithBackground([&] { LineDrawer::DrawEllipseShape(x, y, rx, ry); });
}

void StampDashDrawer::DrawRectangleShape(std::int16_t a, std::int16_t b, std::int16_t c,
                                         std::int16_t d) {
    WithBackground([&] { LineDrawer::DrawRectangleShape(a, b, c, d); });
}

void StampDashDrawer::DrawClosedShape(const std::int16_t* xs, const std::int16_t* ys,
                                      std::int16_t n) {
    WithBackground([&] { LineDrawer::DrawClosedShape(xs, ys, n); });
}

void StampDashDrawer::DrawOpenShape(const std::int16_t* xs, const std::int16_t* ys,
                                    std::int16_t n) {
    WithBackground([&] { LineDrawer::DrawOpenShape(xs, ys, n); });
}

void StampDashDrawer::Plot() {
    // NextPixelDrawn stands first so that the dash cycle advances even when there is no device
    // context.
    if (NextPixelDrawn() && dc) {
        BitBlt(dc, static_cast<INT>(pixelX - half), static_cast<INT>(pixelY - half), width, width,
               stampDc, 0, 0, brushWhereSet);
    }
}

void StampDashDrawer::Begin() {
    if (!BeginDevice()) {
        return;
    }
    stampDc = CreateCompatibleDC(dc);
    stamp = CreateBitmap(static_cast<INT>(width + 1), static_cast<INT>(width + 1), 1, 1, nullptr);
    savedStampBitmap = SelectObject(stampDc, stamp);
    // CreateBitmap with null bits leaves the contents undefined, so the area that Plot copies is
    // cleared first.
    PatBlt(stampDc, 0, 0, width, width, BLACKNESS);
    const HGDIOBJ stampBrush = SelectObject(stampDc, GetStockObject(WHITE_BRUSH));
    SetTextColor(stampDc, RGB(255, 255, 255));
    // The black pen rings the box just outside the stamp; the white inside
    // is the disc.
    Ellipse(stampDc, -1, -1, static_cast<INT>(width + 1), static_cast<INT>(width + 1));
    SelectObject(stampDc, stampBrush);
    brushHandle = CreateSolidBrush(onColor);
    savedBrush = SelectObject(dc, brushHandle);
    // The one-bit stamp takes these colours in the copy to dc: set bits turn white and clear bits
    // black, as brushWhereSet needs.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
}

void StampDashDrawer::End() {
    if (!dc) {
        return;
    }
    // GDI objects are selected out before they are deleted, and EndDevice comes last because the
    // old brush must go back into dc first.
    SelectObject(dc, savedBrush);
    DeleteObject(brushHandle);
    SelectObject(stampDc, savedStampBitmap);
    DeleteObject(stamp);
    DeleteDC(stampDc);
    brushHandle = HBRUSH();
    stamp = HBITMAP();
    stampDc = HDC();
    EndDevice();
}
