// The dialog: its modal loop and its showing as a dependent window.
#include "controls/Dialog.h"

#include "controls/ChoiceState.h"
#include "core/Desktop.h"
#include "core/Event.h"

// Runs a modal loop that ends when a shared state holds a choice. PostAndRun finds the desktop
// under the event's target, inserts the dialog there, calls RunUntilChosen and removes the dialog
// again. The loop itself sets no choice: the handlers it dispatches to must change the state.
Dialog::Dialog(ChoiceState* newState, Widget* newChild, std::int16_t newPlacement) {
    Construct(newState, newChild, newPlacement);
}

Dialog::Dialog(const char* instanceName, ChoiceState* newState, Widget* newChild,
               std::int16_t newPlacement) {
    SetInstanceName(instanceName);
    Construct(newState, newChild, newPlacement);
}

void Dialog::Construct(ChoiceState* newState, Widget* newChild, std::int16_t newPlacement) {
    SetClassName("Dialog");
    state = newState;
    placement = newPlacement;
    if (newChild != nullptr) {
        Insert(newChild);
    }
}

std::int16_t Dialog::CurrentChoice() const {
    std::int16_t choice = 0;
    if (state != nullptr) {
        state->GetValue(choice);
    }
    return choice;
}

std::int16_t Dialog::RunUntilChosen() {
    if (state == nullptr) {
        return 0;
    }
    // Clears the answer of an earlier run, which would otherwise end the loop at once.
    state->SetValue(static_cast<std::int32_t>(NoChoice));
    Event event;
    std::int32_t choice = NoChoice;
    while (choice == NoChoice) {
        NextEvent(event);
        if (event.target != nullptr) {
            event.target->HandleEvent(event);
        }
        // Read again after each event, since any handler may have stored a choice.
        state->GetValue(choice);
    }
    // A choice of 2 ends the loop as 1 does, but gives 0.
    return choice == Accepted ? 1 : 0;
}

std::int16_t Dialog::PostAndRun(Event& event, std::int16_t atPointer) {
    Widget* root = nullptr;
    std::int16_t x = 0;
    std::int16_t y = 0;
    event.DesktopPosition(root, x, y);
    // The root is the Desktop only when the event's target is on one.
    auto* desktop = dynamic_cast<Desktop*>(root);
    if (desktop == nullptr || event.target == nullptr) {
        return 0;
    }
    if (atPointer != 0) {
        desktop->InsertDependentAt(this, event.target, x, y, placement);
    } else {
        desktop->InsertDependent(this, event.target);
    }
    const std::int16_t result = RunUntilChosen();
    // The dialog stays inserted until the loop has ended, whatever the choice.
    desktop->Remove(this);
    return result;
}
