// Buttons that record each face they draw and each trigger in the test log,
// as "name look" with the look "plain", "hit", "chosen" or "hit chosen" and
// " grey" when disabled, and an observer that records the state's values.
#ifndef CORVEX_TESTS_CONTROLS_BUTTONS_LOGGED_H
#define CORVEX_TESTS_CONTROLS_BUTTONS_LOGGED_H

#include <string>

#include "ScriptFixture.h"
#include "controls/Button.h"
#include "controls/ChoiceState.h"

inline std::string Look(const Button& b) {
    std::string look =
        b.hit != 0 ? (b.chosen != 0 ? "hit chosen" : "hit") : (b.chosen != 0 ? "chosen" : "plain");
    return b.enabled != 0 ? look : look + " grey";
}

template <class Base>
class Logged : public Base {
  public:
    using Base::Base;
    void DrawFace() override {
        if (this->surface != nullptr) {
            TestLog().push_back(std::string(this->InstanceName()) + " " + Look(*this));
        }
        Base::DrawFace();
    }
    void Trigger() override {
        TestLog().push_back(std::string(this->InstanceName()) + " trigger");
        Base::Trigger();
    }
};

// Attach it before the buttons: observers are told last attached first, so
// it records each value after the buttons have redrawn.
class StateLog : public Widget {
  public:
    explicit StateLog(ChoiceState* observed) : state(observed) { state->AddObserver(this); }
    ~StateLog() override { state->RemoveObserver(this); }
    void Refresh() override {
        std::int32_t v = 0;
        state->GetValue(v);
        TestLog().push_back("state " + std::to_string(v));
    }
    ChoiceState* state;
};

#endif
