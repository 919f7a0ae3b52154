// The draw context's drawing operations: each maps its points, picks the
// software rasterizer or GDI, and hands the device points to its DeviceState.
#include <algorithm>
#include <cstring>

#include "graphics/DeviceState.h"
#include "graphics/DrawContext.h"
#include "graphics/DrawContextBuffers.h"
#include "graphics/FillPattern.h"
#include "graphics/Font.h"
#include "graphics/Transform.h"
#include "shell/Surface.h"

namespace {

// The device layer's tolerance for deciding on the fast paths.
constexpr float eps = 0.000001f;

}  // namespace

// Shapes are mapped to device coordinates and passed on with either the line drawer or null; a
// surface that IsWindowSurface rejects gets no drawing. Single points and corners are mapped into
// locals, while point lists go through MapList into the shared control buffer, which the next list
// overwrites. Outline and fill variants meet in one helper with a fill flag, and rectangles and
// circles fall back to polygons and ellipses when the transform would distort them. Text, images
// and area copies instead pass their coordinates unmapped, together with the context itself.
void DrawContext::DrawPoint(const Surface* s, std::int16_t x, std::int16_t y) {
    if (!DeviceState::IsWindowSurface(s)) {
        return;
    }
    std::int16_t dx;
    std::int16_t dy;
    Map(s, x, y, dx, dy);
    device->DrawPoint(*s, UsesLineDrawer() ? lineDrawer : nullptr, dx, dy);
}

// A list that MapList refuses, for null arrays, a count below 1 or lack of room, draws nothing at
// all.
void DrawContext::DrawPoints(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                             std::int16_t n) {
    if (!DeviceState::IsWindowSurface(s) || !MapList(s, xs, ys, n)) {
        return;
    }
    device->DrawPoints(*s, UsesLineDrawer() ? lineDrawer : nullptr, DrawContextBuffers::ControlXs(),
                       DrawContextBuffers::ControlYs(), n);
}

void DrawContext::DrawLine(const Surface* s, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                           std::int16_t y2) {
    if (!DeviceState::IsWindowSurface(s)) {
        return;
    }
    std::int16_t dx1;
    std::int16_t dy1;
    std::int16_t dx2;
    std::int16_t dy2;
    Map(s, x1, y1, dx1, dy1);
    Map(s, x2, y2, dx2, dy2);
    device->DrawLine(*s, UsesLineDrawer() ? lineDrawer : nullptr, dx1, dy1, dx2, dy2);
}

void DrawContext::Rectangle(const Surface* s, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                            std::int16_t y2, bool fill) {
    if (!DeviceState::IsWindowSurface(s)) {
        return;
    }
    // Under any turn other than a quarter turn the sides are no longer parallel to the device
    // axes, so two corners cannot describe the result and all four are mapped as a polygon.
    if (transform != nullptr && transform->HasRotation(eps) && !transform->IsQuarterTurn(eps)) {
        // The corners follow the outline round; swapping the last two would make the sides cross.
        const std::int16_t xs[4] = {x1, x2, x2, x1};
        const std::int16_t ys[4] = {y1, y1, y2, y2};
        Polygon(s, xs, ys, 4, fill);
        return;
    }
    std::int16_t ax;
    std::int16_t ay;
    std::int16_t bx;
    std::int16_t by;
    Map(s, x1, y1, ax, ay);
    Map(s, x2, y2, bx, by);
    // Mapping can reverse or exchange the axes, so the corners are sorted again: (30, 80) and (10,
    // 50) are passed as 10, 50, 30, 80.
    device->DrawRectangle(*s, UsesLineDrawer() ? lineDrawer : nullptr, std::min(ax, bx),
                          std::min(ay, by), std::max(ax, bx), std::max(ay, by), fill);
}

void DrawContext::DrawRectangle(const Surface* s, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                std::int16_t y2) {
    Rectangle(s, x1, y1, x2, y2, false);
}

void DrawContext::FillRectangle(const Surface* s, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                std::int16_t y2) {
    Rectangle(s, x1, y1, x2, y2, true);
}

void DrawContext::ClearRectangle(const Surface* s, std::int16_t x1, std::int16_t y1,
                                 std::int16_t x2, std::int16_t y2) {
    if (!DeviceState::IsWindowSurface(s)) {
        return;
    }
    FillPattern* previous = fillPattern;
    if (previous != nullptr) {
        previous->Reference();  // kept alive while the solid pattern stands in
    }
    SetFillPattern(solidPattern);
    // Only the device's colour changes; the context's foreground member keeps the caller's colour
    // and is what restores it below.
    device->SetForeground(background);
    // A clear is a solid fill whatever the brush: a dashed brush would leave
    // the rectangle's inside as it was.
    LineDrawer* const drawer = lineDrawer;
    lineDrawer = nullptr;
    FillRectangle(s, x1, y1, x2, y2);
    // Put back only after the fill, because Rectangle reads lineDrawer while drawing; with it
    // null, null is passed whatever UsesLineDrawer answers.
    lineDrawer = drawer;
    device->SetForeground(foreground);
    SetFillPattern(previous);
    // Balances the Reference taken above, and comes after SetFillPattern so that the pattern is
    // still alive when it is set again.
    Release(previous);
}

void DrawContext::Circle(const Surface* s, std::int16_t x, std::int16_t y, std::int16_t r,
                         bool fill) {
    if (!DeviceState::IsWindowSurface(s)) {
        return;
    }
    // A circle stays one only under equal scaling. Any rotation, quarter turns included, also
    // takes the ellipse path, since the code below maps just two corners of the bounding box.
    if (transform != nullptr && (transform->ScalesUnequally(eps) || transform->HasRotation(eps))) {
        Ellipse(s, x, y, r, r, fill);
        return;
    }
    std::int16_t left;
    std::int16_t top;
    std::int16_t right;
    std::int16_t bottom;
    std::int16_t cx;
    std::int16_t cy;
    // For centre (50, 40) and r = 10 the corners are (40, 50) and (60, 30): the larger y is taken
    // as the top. The radius itself is passed on unmapped, beside the mapped box and centre.
    Map(s, static_cast<std::int16_t>(x - r), static_cast<std::int16_t>(y + r), left, top);
    Map(s, static_cast<std::int16_t>(x + r), static_cast<std::int16_t>(y - r), right, bottom);
    Map(s, x, y, cx, cy);
    device->DrawCircle(*s, UsesLineDrawer() ? lineDrawer : nullptr, left, top, right, bottom, cx,
                       cy, r, fill);
}

void DrawContext::DrawCircle(const Surface* s, std::int16_t x, std::int16_t y, std::int16_t r) {
    Circle(s, x, y, r, false);
}

void DrawContext::FillCircle(const Surface* s, std::int16_t x, std::int16_t y, std::int16_t r) {
    Circle(s, x, y, r, true);
}

void DrawContext::DrawPolyline(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                               std::int16_t n) {
    if (!DeviceState::IsWindowSurface(s) || !MapList(s, xs, ys, n)) {
        return;
    }
    device->DrawPolyline(*s, UsesLineDrawer() ? lineDrawer : nullptr,
                         DrawContextBuffers::ControlXs(), DrawContextBuffers::ControlYs(), n);
}

void DrawContext::Polygon(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                          std::int16_t n, bool fill) {
    if (!DeviceState::IsWindowSurface(s) || !MapList(s, xs, ys, n)) {
        return;
    }
    // Compares the caller's points, not the mapped ones, which may coincide on the device though
    // they differ here. A triangle given as three points asks for closing; with its first point
    // repeated as a fourth it does not. MapList has already refused n < 1, so n - 1 is a valid
    // index.
    const bool close = xs[n - 1] != xs[0] || ys[n - 1] != ys[0];
    device->DrawPolygon(*s, UsesLineDrawer() ? lineDrawer : nullptr,
                        DrawContextBuffers::ControlXs(), DrawContextBuffers::ControlYs(), n, close,
                        fill);
}

void DrawContext::DrawPolygon(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                              std::int16_t n) {
    Polygon(s, xs, ys, n, false);
}

void DrawContext::FillPolygon(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                              std::int16_t n) {
    Polygon(s, xs, ys, n, true);
}

void DrawContext::Text(const Surface* s, const char* text, std::int16_t length, std::int16_t x,
                       std::int16_t y) {
    if (!DeviceState::IsWindowSurface(s) || text == nullptr || length < 1) {
        return;
    }
    device->DrawText(*this, *s, text, length, x, y);
}

void DrawContext::DrawString(const Surface* s, const char* text) {
    if (text == nullptr) {
        return;
    }
    const std::size_t length = std::strlen(text);
    // The length is capped before narrowing: 40000 characters become 32767 instead of wrapping to
    // a negative count.
    DrawString(s, text, static_cast<std::int16_t>(std::min<std::size_t>(length, 32767)));
}

void DrawContext::DrawString(const Surface* s, const char* text, std::int16_t length) {
    if (text == nullptr || length < 1) {
        return;
    }
    Text(s, text, length, currentX, currentY);
    // Successive calls continue on the same line: the current x advances by the text's width, y
    // stays, and without a font neither moves. The advance does not depend on whether Text drew
    // anything.
    if (font != nullptr) {
        currentX = static_cast<std::int16_t>(currentX + font->Width(text, length));
    }
}

// Unlike DrawString, this neither reads nor moves the current point.
void DrawContext::DrawStringAt(const Surface* s, const char* text, std::int16_t x, std::int16_t y) {
    if (text == nullptr) {
        return;
    }
    const std::size_t length = std::strlen(text);
    Text(s, text, static_cast<std::int16_t>(std::min<std::size_t>(length, 32767)), x, y);
}

void DrawContext::StencilBitmap(const Surface* s, std::int16_t x, std::int16_t y,
                                const Bitmap* image, const Bitmap* mask) {
    if (!DeviceState::IsWindowSurface(s) || image == nullptr) {
        return;
    }
    // XOR mode is ended before the device call and not resumed here. A null mask is passed through
    // as it is; only the image is required.
    EndXorMode();
    device->StencilBitmap(*this, *s, x, y, *image, mask);
}

void DrawContext::DrawPixelMap(const Surface* s, std::int16_t x, std::int16_t y,
                               PixelMap* pixelMap) {
    if (!DeviceState::IsWindowSurface(s) || pixelMap == nullptr) {
        return;
    }
    device->DrawPixelMap(*this, *s, x, y, *pixelMap);
}

void DrawContext::CopyArea(const Surface* source, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                           std::int16_t y2, const Surface* target, std::int16_t x, std::int16_t y) {
    // Both surfaces have to qualify, as the device receives each by reference.
    if (!DeviceState::IsWindowSurface(source) || !DeviceState::IsWindowSurface(target)) {
        return;
    }
    device->CopyArea(*this, *source, x1, y1, x2, y2, *target, x, y);
}
