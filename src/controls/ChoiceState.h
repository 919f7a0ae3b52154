// ChoiceState: the value a group of controls and the code waiting for them
// share; storing a different value tells every attached control.
#ifndef CORVEX_CONTROLS_CHOICESTATE_H
#define CORVEX_CONTROLS_CHOICESTATE_H

#include <cstdint>

#include "controls/Observable.h"

// The value is pointer-wide, so that a value that holds an address survives;
// the 16-bit and 32-bit forms are sign-extended. A new ChoiceState holds one
// reference, its creator's.
class ChoiceState : public Observable {
  public:
    ChoiceState();
    explicit ChoiceState(std::int16_t initial);
    explicit ChoiceState(std::int32_t initial);
    explicit ChoiceState(std::intptr_t initial);
    ~ChoiceState() override;

    // Stores the value and notifies the observers, unless it is the value
    // already held.
    void SetValue(std::int16_t newValue);
    void SetValue(std::int32_t newValue);
    void SetValue(std::intptr_t newValue);
    void SetValue(const ChoiceState& other);

    // The low 16 bits, the low 32 bits, or the whole value.
    void GetValue(std::int16_t& out) const;
    void GetValue(std::int32_t& out) const;
    void GetValue(std::intptr_t& out) const;
    std::intptr_t Value() const { return value; }

  private:
    void Store(std::intptr_t newValue);

    std::intptr_t value = 0;
};

#endif
