// PushButton: centred text inside a rounded outline, filled while it is
// pressed or chosen.
#ifndef CORVEX_CONTROLS_PUSHBUTTON_H
#define CORVEX_CONTROLS_PUSHBUTTON_H

#include <cstdint>

#include "controls/TextButton.h"

class PushButton : public TextButton {
  public:
    PushButton(const char* text, ChoiceState* state, std::int16_t value);
    PushButton(const char* text, ChoiceState* state, std::int32_t value);
    PushButton(const char* instanceName, const char* text, ChoiceState* state, std::int16_t value);
    PushButton(const char* instanceName, const char* text, ChoiceState* state, std::int32_t value);
    PushButton(const char* text, ChoiceState* state, std::int16_t value, DrawContext* context);
    PushButton(const char* text, ChoiceState* state, std::int32_t value, DrawContext* context);

    // The text, four blanks wide more and 8 pixels higher; a size given
    // before configuration is kept.
    void ApplyProperties() override;
    void RedrawArea(std::int16_t left, std::int16_t bottom, std::int16_t right,
                    std::int16_t top) override;
    void DrawFace() override;

    // The corner radius of a w x h button: min(10, min(w, h) / 6).
    static std::int16_t CornerRadius(std::int16_t width, std::int16_t height);
};

#endif
