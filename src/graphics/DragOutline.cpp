// The drag outlines' shared drawing protocol, and the angle and distance
// helpers of their users.
#include "graphics/DragOutline.h"

#include <cmath>

#include "graphics/DrawContext.h"

// Keeps one XOR figure on a surface in step with a moving tracking point. Construction takes a
// reference on a private copy of the caller's context, or on a default one, and turns XOR mode on
// there, so the caller's own context keeps its mode. Track erases, moves the point and draws
// again; the drawn flag records whether the figure is up, because a second XOR removes it.
DragOutline::DragOutline(const DrawContext* context, const Surface* target, std::int16_t startX,
                         std::int16_t startY, std::int16_t xOffset, std::int16_t yOffset)
    : drawContext(context != nullptr ? new DrawContext(*context) : new DrawContext),
      surface(target),
      trackX(startX),
      offsetX(xOffset),
      trackY(startY),
      offsetY(yOffset) {
    drawContext->Reference();
    drawContext->BeginXorMode();
}

DragOutline::~DragOutline() {
    Release(drawContext);
}

void DragOutline::Draw() {
    if (drawn) {
        return;
    }
    if (drawContext != nullptr) {
        DrawFigure();
    }
    drawn = 1;
}

void DragOutline::Redraw() {
    drawn = 0;
    Draw();
}

void DragOutline::Erase() {
    if (!drawn) {
        return;
    }
    // Clearing the flag gets past the early return in Draw, whose second XOR of the same figure
    // removes it. Draw then sets the flag again, so it is cleared once more.
    drawn = 0;
    Draw();
    drawn = 0;
}

void DragOutline::Track(std::int16_t x, std::int16_t y) {
    if (x == trackX && y == trackY) {
        return;
    }
    // The old figure has to go before the point changes, since Erase must repeat exactly the shape
    // that was drawn.
    Erase();
    trackX = x;
    trackY = y;
    Draw();
}

void DragOutline::SetDrawContext(DrawContext* context) {
    if (context == drawContext) {
        return;
    }
    if (context != nullptr) {
        context->Reference();
        context->BeginXorMode();
    }
    Release(drawContext);
    drawContext = context;
}

void DragOutline::SetSurface(const Surface* target) {
    surface = target;
}

void DragOutline::GetTrackingPoint(std::int16_t& x, std::int16_t& y) const {
    x = trackX;
    y = trackY;
}

void DragOutline::DrawBox(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) {
    const auto ax = static_cast<std::int16_t>(x0 + offsetX);
    const auto ay = static_cast<std::int16_t>(y0 + offsetY);
    const auto bx = static_cast<std::int16_t>(x1 + offsetX);
    const auto by = static_cast<std::int16_t>(y1 + offsetY);
    if (x0 == x1 || y0 == y1) {
        drawContext->DrawLine(surface, ax, ay, bx, by);
    } else {
        drawContext->DrawRectangle(surface, ax, ay, bx, by);
    }
}

float Angle(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) {
    const float dx = float(x1) - float(x0);
    const float dy = float(y1) - float(y0);
    float angle;
    if (dx != 0) {
        angle = float(std::atan(dy / dx)) * 57.29578f;
    } else {
        angle = dy >= 0 ? 90.0f : -90.0f;
    }
    // The arctangent covers only -90 to 90, so leftward directions need half a turn more: from (0,
    // 0) to (-1, -1) it gives 45, and the result is 225.
    if (dx < 0) {
        angle += 180.0f;
    }
    return angle;
}

float Distance(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) {
    const double dx = double(x1) - x0;
    const double dy = double(y1) - y0;
    return float(std::sqrt(dx * dx + dy * dy));
}
