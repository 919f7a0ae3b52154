// The shared choice value: stored, compared and told to the attached controls
// only when it changes.
#include "controls/ChoiceState.h"

// Keeps one pointer-wide value for several controls: every SetValue form widens its argument and
// ends in Store, the one place that compares, assigns and notifies.
ChoiceState::ChoiceState() {
    Reference();
}

ChoiceState::ChoiceState(std::int16_t initial) : value(initial) {
    Reference();
}

ChoiceState::ChoiceState(std::int32_t initial) : value(initial) {
    Reference();
}

ChoiceState::ChoiceState(std::intptr_t initial) : value(initial) {
    Reference();
}

ChoiceState::~ChoiceState() = default;

void ChoiceState::SetValue(std::int16_t newValue) {
    Store(newValue);
}

void ChoiceState::SetValue(std::int32_t newValue) {
    Store(newValue);
}

void ChoiceState::SetValue(std::intptr_t newValue) {
    Store(newValue);
}

void ChoiceState::SetValue(const ChoiceState& other) {
    Store(other.value);
}

void ChoiceState::GetValue(std::int16_t& out) const {
    out = static_cast<std::int16_t>(value);
}

void ChoiceState::GetValue(std::int32_t& out) const {
    out = static_cast<std::int32_t>(value);
}

void ChoiceState::GetValue(std::intptr_t& out) const {
    out = value;
}

void ChoiceState::Store(std::intptr_t newValue) {
    // An observer that stores the same value again during a notification stops here, so no endless
    // round starts.
    if (newValue == value) {
        return;
    }
    // Assigned before notifying, because observers such as CheckBox::Refresh read the value back.
    value = newValue;
    NotifyObservers();
}
