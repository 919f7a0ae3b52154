// The push button: its size and its rounded face.
#include "controls/PushButton.h"

#include <algorithm>

#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"

namespace {

// Sizes the button from its text and paints its face as a closed curve with rounded corners.
// ApplyProperties prepares the drawing contexts and fills in a natural size where none was given.
// RedrawArea clears the exposed area and hands over to DrawFace, which repaints the whole face
// whatever the area was. DrawFace chooses the dark or the light look from chosen and hit, then
// lays a grey pattern over it when the button is disabled.
constexpr std::int16_t cornerMost = 10;
constexpr std::int16_t extraHeight = 8;
constexpr std::int16_t textBaseline = 4;  // from the bottom of the button
constexpr const char* extraWidthText = "    ";

}  // namespace

// The 16-bit overloads only widen the value, keeping its sign, and delegate to the 32-bit ones,
// which set the class name.
PushButton::PushButton(const char* newText, ChoiceState* newState, std::int16_t newValue)
    : PushButton(newText, newState, static_cast<std::int32_t>(newValue)) {}

PushButton::PushButton(const char* newText, ChoiceState* newState, std::int32_t newValue)
    : TextButton(newText, newState, newValue) {
    SetClassName("PushButton");
}

PushButton::PushButton(const char* instanceName, const char* newText, ChoiceState* newState,
                       std::int16_t newValue)
    : PushButton(instanceName, newText, newState, static_cast<std::int32_t>(newValue)) {}

PushButton::PushButton(const char* instanceName, const char* newText, ChoiceState* newState,
                       std::int32_t newValue)
    : TextButton(instanceName, newText, newState, newValue) {
    SetClassName("PushButton");
}

PushButton::PushButton(const char* newText, ChoiceState* newState, std::int16_t newValue,
                       DrawContext* context)
    : PushButton(newText, newState, static_cast<std::int32_t>(newValue), context) {}

PushButton::PushButton(const char* newText, ChoiceState* newState, std::int32_t newValue,
                       DrawContext* context)
    : TextButton(newText, newState, newValue, context) {
    SetClassName("PushButton");
}

void PushButton::ApplyProperties() {
    // Comes before the early return so that a button with a preset size has its contexts prepared
    // too.
    PrepareContexts();
    if (naturalSize->IsDefined()) {
        return;
    }
    AddTextSize(*naturalSize);
    // The margins go on top of the text's size: if that is 40 x 14 and the four blanks measure 16,
    // the button becomes 56 x 22.
    naturalSize->width = static_cast<std::int16_t>(naturalSize->width + TextWidth(extraWidthText));
    naturalSize->height = static_cast<std::int16_t>(naturalSize->height + extraHeight);
}

void PushButton::RedrawArea(std::int16_t areaLeft, std::int16_t areaBottom, std::int16_t areaRight,
                            std::int16_t areaTop) {
    if (!CanDraw()) {
        return;
    }
    // The dark look paints only the inside of the curve, so the corners outside it depend on this
    // clear.
    drawContext->ClearRectangle(surface, areaLeft, areaBottom, areaRight, areaTop);
    DrawFace();
}

std::int16_t PushButton::CornerRadius(std::int16_t width, std::int16_t height) {
    // The division drops the remainder: 80 x 22 gives 22 / 6 = 3. From 60 pixels on the shorter
    // side the cap of 10 applies, and below 6 the radius is 0.
    return std::min<std::int16_t>(cornerMost,
                                  static_cast<std::int16_t>(std::min(width, height) / 6));
}

void PushButton::DrawFace() {
    if (!CanDraw()) {
        return;
    }
    // xmax and ymax are the last pixel coordinates, hence the 1 added to get sizes.
    const std::int16_t r =
        CornerRadius(static_cast<std::int16_t>(xmax + 1), static_cast<std::int16_t>(ymax + 1));
    const auto r2 = static_cast<std::int16_t>(2 * r);
    // Two control points near each end of a side keep the side straight and
    // round only the corners.
    const std::int16_t xs[16] = {0,
                                 0,
                                 0,
                                 0,
                                 r,
                                 r2,
                                 static_cast<std::int16_t>(xmax - r2),
                                 static_cast<std::int16_t>(xmax - r),
                                 xmax,
                                 xmax,
                                 xmax,
                                 xmax,
                                 static_cast<std::int16_t>(xmax - r),
                                 static_cast<std::int16_t>(xmax - r2),
                                 r2,
                                 r};
    // Read with xs, the points go up the left side, along the top, down the right side and back
    // along the bottom. For xmax 79 and ymax 21, r is 3 and the left side has y = 3, 6, 15, 18. As
    // 2 * r is at most a third of the shorter side, the points of a side stay in order.
    const std::int16_t ys[16] = {r,
                                 r2,
                                 static_cast<std::int16_t>(ymax - r2),
                                 static_cast<std::int16_t>(ymax - r),
                                 ymax,
                                 ymax,
                                 ymax,
                                 ymax,
                                 static_cast<std::int16_t>(ymax - r),
                                 static_cast<std::int16_t>(ymax - r2),
                                 r2,
                                 r,
                                 0,
                                 0,
                                 0,
                                 0};
    // A text wider than the button gives a negative start, so it runs over at both ends.
    const auto textX = static_cast<std::int16_t>((xmax - TextWidth(text)) / 2);
    if (chosen != 0 || hit != 0) {
        drawContext->FillClosedBSpline(surface, xs, ys, 16);
        if (text != nullptr) {
            invertedContext->DrawStringAt(surface, text, textX, textBaseline);
        }
    } else {
        // DrawFace can run without RedrawArea, so the light look first paints over a dark face
        // that may still be there.
        invertedContext->FillRectangle(surface, 0, 0, xmax, ymax);
        drawContext->DrawClosedBSpline(surface, xs, ys, 16);
        if (text != nullptr) {
            drawContext->DrawStringAt(surface, text, textX, textBaseline);
        }
    }
    // The grey goes on last because it has to cover the text as well.
    if (enabled == 0 && (chosen != 0 || hit != 0)) {
        // The half-tone in the dark face's own colour, over the face only:
        // its light text is greyed and the face keeps its look, where the
        // background colour made a checkerboard of it that hid the text.
        greyInvertedContext->FillClosedBSpline(surface, xs, ys, 16);
    } else if (enabled == 0) {
        greyContext->FillRectangle(surface, 0, 0, xmax, ymax);
    }
}
