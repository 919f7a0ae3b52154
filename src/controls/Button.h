// Button: the clickable control that stands for a value of a shared
// ChoiceState, with click tracking, enabling and the buttons that depend on
// it; the drawn kinds derive from it through TextButton.
#ifndef CORVEX_CONTROLS_BUTTON_H
#define CORVEX_CONTROLS_BUTTON_H

#include <cstdint>

#include "core/Widget.h"

class Button;
class ChoiceState;

// One entry of a button's dependents: a plain record, freed by the button.
struct ButtonNode {
    Button* dependent;  // not owned
    ButtonNode* next;
};

// A button is attached to its state for its whole life and shows itself as
// chosen exactly while the state holds its value. Without a state it is never
// chosen and a click only redraws its face.
class Button : public Widget {
  public:
    // A null state gives a button that is attached to nothing.
    Button(ChoiceState* state, std::int32_t value);
    Button(const char* instanceName, ChoiceState* state, std::int32_t value);
    Button(ChoiceState* state, std::int32_t value, DrawContext* context);
    // Leaves the state and frees the dependents list; the dependent buttons
    // themselves are not touched.
    ~Button() override;

    // Click tracking: a press on this button runs an inner loop until the
    // pointer button is released, and a release inside triggers the button.
    void HandleEvent(Event& event) override;
    // The state changed: chosen follows whether it holds this button's value.
    void Refresh() override;

    // Slot 15: what a click does; here the state takes the button's value.
    virtual void Trigger();
    // Slot 16: draws the part of the button that shows hit, chosen and
    // enabled. Nothing here.
    virtual void DrawFace();

    // Both redraw the whole button when the flag changes and it has a window.
    void Enable();
    void Disable();
    // Set or clear chosen; an enabled button then redraws its face and
    // enables (or disables) its dependents.
    void MarkChosen();
    void MarkUnchosen();
    // dependent is enabled only while this button is chosen, starting now.
    // A null dependent is ignored; adding one twice keeps two entries.
    void AddDependent(Button* dependent);
    // Forgets the most recently added entry for dependent, if any.
    void RemoveDependent(Button* dependent);

    std::int32_t value;                // the value this button stands for (a check box's on-value)
    ChoiceState* state;                // not owned; this button is one of its observers
    ButtonNode* dependents = nullptr;  // most recently added first
    std::int16_t enabled = 1;          // a disabled button ignores clicks and is greyed
    std::int16_t chosen = 0;           // the state holds this button's value
    std::int16_t hit = 0;              // pressed with the pointer inside, during tracking

  private:
    void Construct(ChoiceState* newState, std::int32_t newValue);
};

#endif
