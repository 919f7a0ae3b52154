// Dialog: the one-child container that runs a modal loop, dispatching events
// until the ChoiceState it shares with its buttons holds a choice, shown as a
// dependent window of the widget whose event started it.
#ifndef CORVEX_CONTROLS_DIALOG_H
#define CORVEX_CONTROLS_DIALOG_H

#include <cstdint>

#include "core/SingleContainer.h"

class ChoiceState;

// The choices the default loop understands.
enum DialogChoice : std::int16_t {
    NoChoice = 0,  // keep running
    Accepted = 1,  // any other value ends without accepting
};

class Dialog : public SingleContainer {
  public:
    // The state is shared, not owned; a null child leaves the dialog empty.
    Dialog(ChoiceState* state, Widget* child, std::int16_t placement);
    Dialog(const char* instanceName, ChoiceState* state, Widget* child, std::int16_t placement);

    // Slot 22: resets the state to 0, then dispatches events until it holds
    // a choice; true when the choice is Accepted. Without a state there is
    // nothing to wait for: false at once.
    virtual std::int16_t RunUntilChosen();
    // Slot 23: shows the dialog as a dependent window of the event's target
    // (at the pointer, aligned by placement, when atPointer is set), runs
    // RunUntilChosen and takes the window down again. An event without a
    // target on a Desktop shows nothing and gives false.
    virtual std::int16_t PostAndRun(Event& event, std::int16_t atPointer);

    // The low 16 bits of the state's value; 0 without a state.
    std::int16_t CurrentChoice() const;

    ChoiceState* state;      // not owned
    std::int16_t placement;  // Alignment of the window around the pointer

  private:
    void Construct(ChoiceState* newState, Widget* newChild, std::int16_t newPlacement);
};

#endif
