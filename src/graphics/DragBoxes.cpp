// The box family of drag outlines: the shapes each one makes of its
// construction coordinates and the tracking point.
#include <cmath>
#include <cstdlib>

#include "core/Narrowing.h"
#include "graphics/DragBox.h"
#include "graphics/DragMovingBox.h"
#include "graphics/DragScaledBox.h"
#include "graphics/DragSideBox.h"
#include "graphics/DragSquare.h"
#include "graphics/DragTurnedBox.h"
#include "graphics/DrawContext.h"
#include "graphics/Round.h"

namespace {

// Distance between two coordinates whatever their order. The subtraction is done in 32 bits
// because two 16-bit values can lie up to 65535 apart; a distance above 32767 does not fit the
// result.
std::int16_t Extent(std::int16_t a, std::int16_t b) {
    return Wrap16(std::abs(std::int32_t{a} - b));
}

// What GetOriginal gives: the four construction coordinates.
void GiveCorners(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1,
                 std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                 std::int16_t& outY1) {
    outX0 = x0;
    outY0 = y0;
    outX1 = x1;
    outY1 = y1;
}

}  // namespace

// The moving corner is kept twice: the base takes it as the tracking point, which Track changes,
// while movingX and movingY stay as the record that GetOriginal returns.
DragBox::DragBox(const DrawContext* context, const Surface* target, std::int16_t fixedCornerX,
                 std::int16_t fixedCornerY, std::int16_t movingCornerX, std::int16_t movingCornerY,
                 std::int16_t xOffset, std::int16_t yOffset)
    : DragOutline(context, target, movingCornerX, movingCornerY, xOffset, yOffset),
      fixedX(fixedCornerX),
      fixedY(fixedCornerY),
      movingX(movingCornerX),
      movingY(movingCornerY) {}

void DragBox::GetOriginal(std::int16_t& x0, std::int16_t& y0, std::int16_t& x1,
                          std::int16_t& y1) const {
    GiveCorners(fixedX, fixedY, movingX, movingY, x0, y0, x1, y1);
}

// The corners are not sorted, so x1 is below x0 once the pointer has passed the fixed corner;
// callers must accept either order.
void DragBox::GetCurrent(std::int16_t& x0, std::int16_t& y0, std::int16_t& x1,
                         std::int16_t& y1) const {
    x0 = fixedX;
    y0 = fixedY;
    x1 = trackX;
    y1 = trackY;
}

// DrawCurrentBox calls the virtual GetCurrent, so DragSquare gets its square drawn without a
// DrawFigure of its own.
void DragBox::DrawFigure() {
    DrawCurrentBox(*this);
}

void DragSquare::GetCurrent(std::int16_t& x0, std::int16_t& y0, std::int16_t& x1,
                            std::int16_t& y1) const {
    const std::int32_t dx = std::abs(std::int32_t{trackX} - fixedX);
    const std::int32_t dy = std::abs(std::int32_t{trackY} - fixedY);
    x0 = fixedX;
    y0 = fixedY;
    // The axis with the larger distance follows the pointer and the other is stretched to match.
    // With the fixed corner (10, 10), a pointer at (30, 15) gives (30, 30), and one at (5, 40)
    // gives (-20, 40). A pointer level with the fixed corner on the shorter axis puts the square
    // on the increasing side.
    if (dy < dx) {
        x1 = trackX;
        y1 = Wrap16(trackY < fixedY ? fixedY - dx : fixedY + dx);
    } else {
        x1 = Wrap16(trackX < fixedX ? fixedX - dy : fixedX + dy);
        y1 = trackY;
    }
}

DragMovingBox::DragMovingBox(const DrawContext* context, const Surface* target, std::int16_t boxX0,
                             std::int16_t boxY0, std::int16_t boxX1, std::int16_t boxY1,
                             std::int16_t fromX, std::int16_t fromY, std::int16_t xOffset,
                             std::int16_t yOffset)
    : DragOutline(context, target, fromX, fromY, xOffset, yOffset),
      x0(boxX0),
      y0(boxY0),
      x1(boxX1),
      y1(boxY1),
      startX(fromX),
      startY(fromY) {}

void DragMovingBox::GetOriginal(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                                std::int16_t& outY1) const {
    GiveCorners(x0, y0, x1, y1, outX0, outY0, outX1, outY1);
}

// The way is measured from the start point each time, not added up move by move, so no error
// builds up. A box (10, 10, 50, 30) taken at (20, 15) with the pointer at (27, 12) becomes (17, 7,
// 57, 27).
void DragMovingBox::GetCurrent(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                               std::int16_t& outY1) const {
    const std::int32_t dx = std::int32_t{trackX} - startX;
    const std::int32_t dy = std::int32_t{trackY} - startY;
    outX0 = Wrap16(x0 + dx);
    outY0 = Wrap16(y0 + dy);
    outX1 = Wrap16(x1 + dx);
    outY1 = Wrap16(y1 + dy);
}

void DragMovingBox::DrawFigure() {
    DrawCurrentBox(*this);
}

// The base is constructed before the member side, so its arguments must test the parameter
// movingSide. The tracking coordinate across the moving axis is merely a starting value that
// GetCurrent does not use.
DragSideBox::DragSideBox(const DrawContext* context, const Surface* target, std::int16_t boxX0,
                         std::int16_t boxY0, std::int16_t boxX1, std::int16_t boxY1,
                         std::int16_t movingSide, std::int16_t xOffset, std::int16_t yOffset)
    : DragOutline(context, target, movingSide == LeftSide ? boxX0 : boxX1,
                  movingSide == BottomSide ? boxY0 : boxY1, xOffset, yOffset),
      x0(boxX0),
      y0(boxY0),
      x1(boxX1),
      y1(boxY1),
      side(movingSide) {}

void DragSideBox::GetOriginal(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                              std::int16_t& outY1) const {
    GiveCorners(x0, y0, x1, y1, outX0, outY0, outX1, outY1);
}

// One coordinate at most comes from the pointer. It is not held back at the opposite side, so a
// side dragged past it leaves the corners in reversed order.
void DragSideBox::GetCurrent(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                             std::int16_t& outY1) const {
    outX0 = side == LeftSide ? trackX : x0;
    outX1 = side == RightSide ? trackX : x1;
    outY0 = side == BottomSide ? trackY : y0;
    outY1 = side == TopSide ? trackY : y1;
}

// With x0 = 10, x1 = 19 and the right side dragged to 29, the extents are 10 and 20 and the
// stretch is 2. Dragged to 9 it gives 0, and further left it turns negative, so callers must
// expect values below zero.
float DragSideBox::CurrentStretch() const {
    std::int16_t cx0;
    std::int16_t cy0;
    std::int16_t cx1;
    std::int16_t cy1;
    GetCurrent(cx0, cy0, cx1, cy1);
    std::int32_t start;
    std::int32_t now;
    if (side == LeftSide || side == RightSide) {
        start = std::int32_t{x1} - x0 + 1;
        now = std::int32_t{cx1} - cx0 + 1;
    } else if (side == BottomSide || side == TopSide) {
        start = std::int32_t{y1} - y0 + 1;
        now = std::int32_t{cy1} - cy0 + 1;
    } else {
        return 10000.0f;
    }
    // Happens when the second coordinate is one less than the first, as with x0 = 10 and x1 = 9;
    // the division below would have no valid divisor.
    if (start == 0) {
        return 10000.0f;
    }
    return float(now) / float(start);
}

void DragSideBox::DrawFigure() {
    DrawCurrentBox(*this);
}

// The extents are fixed here from the original box, so the scale is always relative to the
// starting size and does not build on earlier moves.
DragScaledBox::DragScaledBox(const DrawContext* context, const Surface* target, std::int16_t boxX0,
                             std::int16_t boxY0, std::int16_t boxX1, std::int16_t boxY1,
                             std::int16_t aboutX, std::int16_t aboutY, std::int16_t xOffset,
                             std::int16_t yOffset)
    : DragOutline(context, target, boxX1, boxY1, xOffset, yOffset),
      x0(boxX0),
      y0(boxY0),
      x1(boxX1),
      y1(boxY1),
      centerX(aboutX),
      centerY(aboutY),
      boxWidth(Extent(boxX0, boxX1)),
      boxHeight(Extent(boxY0, boxY1)) {}

void DragScaledBox::GetOriginal(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                                std::int16_t& outY1) const {
    GiveCorners(x0, y0, x1, y1, outX0, outY0, outX1, outY1);
}

// For a box (0, 0, 40, 20) about its middle (20, 10), the starting pointer (40, 20) gives 2 * 20 /
// 40 = 1, and a pointer at (25, 30) gives 2 * 20 / 20 = 2. Distances are absolute, so crossing the
// centre does not mirror the box.
float DragScaledBox::CurrentScale() const {
    const std::int32_t a = std::abs(std::int32_t{trackX} - centerX);
    const std::int32_t b = std::abs(std::int32_t{trackY} - centerY);
    // Equal distances go to the height. A box without width uses the height too, and one without
    // height keeps scale 1 unless the x distance is the larger and the width is not zero.
    if (boxWidth != 0 && b < a) {
        return 2.0f * float(a) / float(boxWidth);
    }
    if (boxHeight != 0) {
        return 2.0f * float(b) / float(boxHeight);
    }
    return 1.0f;
}

void DragScaledBox::GetCurrent(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                               std::int16_t& outY1) const {
    const double s = CurrentScale();
    // Scales a coordinate's offset from the centre, not the coordinate itself, so the centre stays
    // put. At scale 2 the box (0, 0, 40, 20) about (20, 10) becomes (-20, -10, 60, 30).
    const auto scaled = [s](std::int16_t c, std::int16_t center) {
        return Wrap16(center + Round((double(c) - center) * s));
    };
    outX0 = scaled(x0, centerX);
    outY0 = scaled(y0, centerY);
    outX1 = scaled(x1, centerX);
    outY1 = scaled(y1, centerY);
}

void DragScaledBox::DrawFigure() {
    DrawCurrentBox(*this);
}

// The reference point is also the first tracking point, so the turn starts at zero.
DragTurnedBox::DragTurnedBox(const DrawContext* context, const Surface* target, std::int16_t boxX0,
                             std::int16_t boxY0, std::int16_t boxX1, std::int16_t boxY1,
                             std::int16_t aboutX, std::int16_t aboutY, std::int16_t fromX,
                             std::int16_t fromY, std::int16_t xOffset, std::int16_t yOffset)
    : DragOutline(context, target, fromX, fromY, xOffset, yOffset),
      x0(boxX0),
      x1(boxX1),
      centerX(aboutX),
      referenceX(fromX),
      y0(boxY0),
      y1(boxY1),
      centerY(aboutY),
      referenceY(fromY) {}

void DragTurnedBox::GetOriginal(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                                std::int16_t& outY1) const {
    GiveCorners(x0, y0, x1, y1, outX0, outY0, outX1, outY1);
}

void DragTurnedBox::GetCurrent(std::int16_t& cx1, std::int16_t& cy1, std::int16_t& cx2,
                               std::int16_t& cy2, std::int16_t& cx3, std::int16_t& cy3,
                               std::int16_t& cx4, std::int16_t& cy4) const {
    const double rx = double(referenceX) - centerX;
    const double ry = double(referenceY) - centerY;
    const double px = double(trackX) - centerX;
    const double py = double(trackY) - centerY;
    // The product of both distances from the centre. Dividing by it cancels the pointer's
    // distance, so only its direction turns the box.
    const double h = std::sqrt((rx * rx + ry * ry) * (px * px + py * py));
    // The offsets run round the perimeter, so neighbouring entries share an edge; DrawFigure and
    // CurrentAngle depend on that order.
    const double us[4] = {double(x0) - centerX, double(x1) - centerX, double(x1) - centerX,
                          double(x0) - centerX};
    const double vs[4] = {double(y0) - centerY, double(y0) - centerY, double(y1) - centerY,
                          double(y1) - centerY};
    std::int16_t* outX[4] = {&cx1, &cx2, &cx3, &cx4};
    std::int16_t* outY[4] = {&cy1, &cy2, &cy3, &cy4};
    for (int i = 0; i < 4; ++i) {
        std::int32_t u = Round(us[i]);
        std::int32_t v = Round(vs[i]);
        // Zero when the reference or the pointer lies on the centre, where no direction exists;
        // the unturned offsets set above then stand.
        if (h != 0) {
            // Cosine and sine come from the dot and cross products, without computing an angle.
            // About (0, 0), reference (10, 0) and pointer (0, 20) give h = 200, c = 0 and s = 1,
            // so the offset (5, 3) turns to (-3, 5).
            const double c = (rx * px + ry * py) / h;
            const double s = (rx * py - ry * px) / h;
            u = Round(c * us[i] - s * vs[i]);
            v = Round(s * us[i] + c * vs[i]);
        }
        *outX[i] = Wrap16(u + centerX);
        *outY[i] = Wrap16(v + centerY);
    }
}

// Measured on corners already rounded to whole units, so it is coarse for small boxes. It is the
// edge's direction and not the swept angle: an unturned box with x0 greater than x1 gives 180.
float DragTurnedBox::CurrentAngle() const {
    std::int16_t xs[4];
    std::int16_t ys[4];
    GetCurrent(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3]);
    return Angle(xs[0], ys[0], xs[1], ys[1]);
}

void DragTurnedBox::DrawFigure() {
    std::int16_t xs[5];
    std::int16_t ys[5];
    GetCurrent(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3]);
    for (int i = 0; i < 4; ++i) {
        // The offsets are added here because the figure does not go through DrawBox, which adds
        // them for the other boxes.
        xs[i] = Wrap16(xs[i] + offsetX);
        ys[i] = Wrap16(ys[i] + offsetY);
    }
    xs[4] = xs[0];
    ys[4] = ys[0];
    // A box without width or height would make the polyline run over the same pixels twice, and in
    // XOR mode that removes them. An empty first edge meets one of the first two tests and an
    // empty second edge the third: (5, 0), (5, 0), (5, 9), (5, 9) is drawn as one line from (5, 0)
    // to (5, 9).
    const bool degenerate = (xs[0] == xs[1] && ys[1] != ys[2]) ||
                            (ys[0] == ys[1] && xs[1] != xs[2]) ||
                            (xs[1] == xs[2] && ys[1] == ys[2]);
    if (degenerate) {
        drawContext->DrawLine(surface, xs[0], ys[0], xs[2], ys[2]);
    } else {
        drawContext->DrawPolyline(surface, xs, ys, 5);
    }
}
