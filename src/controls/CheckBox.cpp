// The check box: its size, its toggling and its box with the cross.
#include "controls/CheckBox.h"

#include "controls/ChoiceState.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "graphics/Round.h"

namespace {

// Draws a square box with text beside it and toggles a shared state between an on-value and an
// off-value. A click reaches Trigger, which only stores into the state; the state then notifies
// its observers, and Refresh turns the new value into checked or unchecked. RedrawArea paints the
// background and the text and leaves the box to DrawFace, which can also run alone. Size and
// drawing both derive the box from the font height, so text and box stay in step.
constexpr double boxFraction = 0.4;  // half the box's side, of the font height
constexpr std::int16_t textGap = 3;

}  // namespace

// The 16-bit forms widen both values with their sign, so an off-value of -1 still equals a state
// holding -1.
CheckBox::CheckBox(const char* newText, ChoiceState* newState, std::int16_t onValue,
                   std::int16_t newOffValue)
    : CheckBox(newText, newState, static_cast<std::int32_t>(onValue),
               static_cast<std::int32_t>(newOffValue)) {}

CheckBox::CheckBox(const char* newText, ChoiceState* newState, std::int32_t onValue,
                   std::int32_t newOffValue)
    : TextButton(newText, newState, onValue), offValue(newOffValue) {
    SetClassName("CheckBox");
}

CheckBox::CheckBox(const char* instanceName, const char* newText, ChoiceState* newState,
                   std::int16_t onValue, std::int16_t newOffValue)
    : CheckBox(instanceName, newText, newState, static_cast<std::int32_t>(onValue),
               static_cast<std::int32_t>(newOffValue)) {}

CheckBox::CheckBox(const char* instanceName, const char* newText, ChoiceState* newState,
                   std::int32_t onValue, std::int32_t newOffValue)
    : TextButton(instanceName, newText, newState, onValue), offValue(newOffValue) {
    SetClassName("CheckBox");
}

CheckBox::CheckBox(const char* newText, ChoiceState* newState, std::int16_t onValue,
                   std::int16_t newOffValue, DrawContext* context)
    : CheckBox(newText, newState, static_cast<std::int32_t>(onValue),
               static_cast<std::int32_t>(newOffValue), context) {}

CheckBox::CheckBox(const char* newText, ChoiceState* newState, std::int32_t onValue,
                   std::int32_t newOffValue, DrawContext* context)
    : TextButton(newText, newState, onValue, context), offValue(newOffValue) {
    SetClassName("CheckBox");
}

std::int16_t CheckBox::BoxHalf(std::int16_t fontHeight) {
    // A font 10 high gives 4, so the box is 8 across and the text starts at 2 * 4 + 3 = 11.
    return Round(fontHeight * boxFraction);
}

void CheckBox::ApplyProperties() {
    PrepareContexts();
    // A size that is already defined is kept. Otherwise a text 60 wide and 10 high gives 60 + 10 +
    // 3 = 73.
    if (!naturalSize->IsDefined()) {
        AddTextSize(*naturalSize);
        naturalSize->width =
            static_cast<std::int16_t>(naturalSize->width + naturalSize->height + textGap);
    }
    Refresh();
}

void CheckBox::Refresh() {
    if (state == nullptr) {
        return;
    }
    std::int32_t v = 0;
    state->GetValue(v);
    // With on-value 1 and off-value 0, a state set to 5 checks the box and makes 5 the on-value.
    // Unchecking leaves value alone, so 5 is still there for the next click.
    if (v == offValue) {
        MarkUnchosen();
    } else {
        MarkChosen();
        value = v;
    }
}

void CheckBox::Trigger() {
    if (state == nullptr) {
        DrawFace();
        return;
    }
    if (chosen != 0) {
        // Read before the off-value overwrites it; the next check restores exactly this value.
        state->GetValue(value);
        state->SetValue(offValue);
    } else {
        // This has an effect only if the on-value differs from what the state holds, since storing
        // an equal value notifies nobody.
        state->SetValue(value);
    }
}

void CheckBox::RedrawArea(std::int16_t areaLeft, std::int16_t areaBottom, std::int16_t areaRight,
                          std::int16_t areaTop) {
    if (!CanDraw()) {
        return;
    }
    const std::int16_t h = FontHeight();
    drawContext->ClearRectangle(surface, areaLeft, areaBottom, areaRight, areaTop);
    if (text != nullptr) {
        drawContext->DrawStringAt(surface, text,
                                  static_cast<std::int16_t>(2 * BoxHalf(h) + textGap),
                                  static_cast<std::int16_t>((ymax - h + 1) / 2));
    }
    // Comes after the text so that the grey of a disabled box covers the text too.
    DrawFace();
}

void CheckBox::DrawFace() {
    if (!CanDraw()) {
        return;
    }
    const std::int16_t f = BoxHalf(FontHeight());
    const auto side = static_cast<std::int16_t>(2 * f);
    // With ymax 19 and f 4 the middle is 10, and the box runs from 6 to 14.
    const auto middle = static_cast<std::int16_t>((ymax + 1) / 2);
    const auto b = static_cast<std::int16_t>(middle - f);
    const auto t = static_cast<std::int16_t>(middle + f);
    drawContext->DrawRectangle(surface, 0, b, side, t);
    // Repaints the interior, because DrawFace may run without a cleared background and an earlier
    // cross or inner outline would remain.
    invertedContext->FillRectangle(surface, 1, static_cast<std::int16_t>(b + 1),
                                   static_cast<std::int16_t>(side - 1),
                                   static_cast<std::int16_t>(t - 1));
    if (hit != 0) {
        drawContext->DrawRectangle(surface, 1, static_cast<std::int16_t>(b + 1),
                                   static_cast<std::int16_t>(side - 1),
                                   static_cast<std::int16_t>(t - 1));
    }
    if (chosen != 0) {
        drawContext->DrawLine(surface, 0, b, side, t);
        drawContext->DrawLine(surface, 0, t, side, b);
    }
    if (enabled == 0) {
        // Covers the whole widget and must come last, over box and cross.
        greyContext->FillRectangle(surface, 0, 0, xmax, ymax);
    }
}
