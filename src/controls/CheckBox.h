// CheckBox: a square box followed by text that shows a cross while checked,
// toggling its state between an on-value and an off-value.
#ifndef CORVEX_CONTROLS_CHECKBOX_H
#define CORVEX_CONTROLS_CHECKBOX_H

#include <cstdint>

#include "controls/TextButton.h"

// The inherited value is the on-value. Any value of the state other than the
// off-value checks the box and becomes the on-value, so unchecking and
// checking again restores what the state held.
class CheckBox : public TextButton {
  public:
    CheckBox(const char* text, ChoiceState* state, std::int16_t onValue, std::int16_t offValue);
    CheckBox(const char* text, ChoiceState* state, std::int32_t onValue, std::int32_t offValue);
    CheckBox(const char* instanceName, const char* text, ChoiceState* state, std::int16_t onValue,
             std::int16_t offValue);
    CheckBox(const char* instanceName, const char* text, ChoiceState* state, std::int32_t onValue,
             std::int32_t offValue);
    CheckBox(const char* text, ChoiceState* state, std::int16_t onValue, std::int16_t offValue,
             DrawContext* context);
    CheckBox(const char* text, ChoiceState* state, std::int32_t onValue, std::int32_t offValue,
             DrawContext* context);

    // The text, then its height and 3 more wide; then the look follows the
    // state whether or not the size was computed.
    void ApplyProperties() override;
    // Checked exactly while the state does not hold the off-value.
    void Refresh() override;
    void RedrawArea(std::int16_t left, std::int16_t bottom, std::int16_t right,
                    std::int16_t top) override;
    // Toggles: a checked box keeps the state's value as its on-value and
    // stores the off-value; an unchecked one stores the on-value.
    void Trigger() override;
    void DrawFace() override;

    // Half the box's side for a font h high: Round(0.4 h).
    static std::int16_t BoxHalf(std::int16_t fontHeight);

    std::int32_t offValue;
};

#endif
