// The button base: attachment to the state, click tracking, triggering,
// enabling and the dependents that follow the chosen flag.
#include "controls/Button.h"

#include "controls/ChoiceState.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "core/EventLoop.h"
#include "shell/EventReader.h"
#include "winuser.h"

namespace {

// While a press is tracked the button's filter runs a timer, so that the
// inner loop wakes up even when the release went to no widget at all (it is
// retargeted to the focus window, which may want no input) and can see that
// the pointer button is up.
constexpr std::int16_t releaseCheckMilliseconds = 200;

bool AnyPointerButtonDown() {
    return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 ||
           (GetAsyncKeyState(VK_MBUTTON) & 0x8000) != 0 ||
           (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
}

}  // namespace

Button::Button(ChoiceState* newState, std::int32_t newValue) {
    Construct(newState, newValue);
}

Button::Button(const char* instanceName, ChoiceState* newState, std::int32_t newValue)
    : Widget(instanceName) {
    Construct(newState, newValue);
}

Button::Button(ChoiceState* newState, std::int32_t newValue, DrawContext* context)
    : Widget(nullptr, context) {
    Construct(newState, newValue);
}

void Button::Construct(ChoiceState* newState, std::int32_t newValue) {
    SetClassName("Button");
    value = newValue;
    state = newState;
    if (state != nullptr) {
        state->AddObserver(this);
    }
    Refresh();
    CreateStandardFilters();
    Release(inputFilter);
    // The copy starts with the one reference the widget holds.
    inputFilter = new EventFilter(*ButtonFilter);
    inputFilter->Accept(Enter);
    inputFilter->Accept(Leave);
}

Button::~Button() {
    if (state != nullptr) {
        state->RemoveObserver(this);
    }
    while (dependents != nullptr) {
        ButtonNode* node = dependents;
        dependents = node->next;
        delete node;
    }
}

void Button::HandleEvent(Event& event) {
    if (event.kind != ButtonDown || event.target != this) {
        return;
    }
    // Whether the reader holds the pointer for this press: then the release
    // it reads clears the capture wherever the release is delivered.
    const bool captured = CaptureButton() != 0;
    if (inputFilter != nullptr) {
        inputFilter->SetTimeout(0, releaseCheckMilliseconds);
    }
    std::int16_t inside = 1;
    const Event* current = &event;
    Event next;
    for (;;) {
        if (enabled != 0 && current->target == this) {
            if (current->kind == Enter) {
                inside = 1;
            } else if (current->kind == Leave) {
                inside = 0;
            }
            if (inside != 0 && hit == 0) {
                hit = 1;
                DrawFace();
            } else if (inside == 0 && hit != 0) {
                hit = 0;
                DrawFace();
            }
        }
        NextEvent(next);
        current = &next;
        if (next.kind == ButtonUp) {
            break;
        }
        // The release was read but reached another widget or none.
        if (captured && CaptureButton() == 0) {
            break;
        }
        if (next.kind == Timer && next.target == this) {
            // Otherwise the timer would fire again at once: it waits for the
            // next quiet spell instead.
            EventLoop::ResetTimer();
            if (!captured && !AnyPointerButtonDown()) {
                break;
            }
        }
    }
    if (inputFilter != nullptr) {
        inputFilter->Refuse(Timer);
    }
    if (hit != 0) {
        hit = 0;
        DrawFace();
    }
    if (enabled != 0 && inside != 0) {
        Trigger();
    }
}

void Button::Refresh() {
    if (state == nullptr) {
        return;
    }
    std::int32_t v = 0;
    state->GetValue(v);
    if (chosen == 0 && v == value) {
        MarkChosen();
    } else if (chosen != 0 && v != value) {
        MarkUnchosen();
    }
}

void Button::Trigger() {
    if (state != nullptr) {
        state->SetValue(value);
    } else {
        DrawFace();
    }
}

void Button::DrawFace() {}

void Button::Enable() {
    if (enabled != 0) {
        return;
    }
    enabled = 1;
    if (surface != nullptr) {
        DrawWhole();
    }
}

void Button::Disable() {
    if (enabled == 0) {
        return;
    }
    enabled = 0;
    if (surface != nullptr) {
        DrawWhole();
    }
}

void Button::MarkChosen() {
    if (chosen != 0) {
        return;
    }
    chosen = 1;
    if (enabled == 0) {
        return;
    }
    if (surface != nullptr) {
        DrawFace();
    }
    for (ButtonNode* node = dependents; node != nullptr; node = node->next) {
        node->dependent->Enable();
    }
}

void Button::MarkUnchosen() {
    if (chosen == 0) {
        return;
    }
    chosen = 0;
    if (enabled == 0) {
        return;
    }
    if (surface != nullptr) {
        DrawFace();
    }
    for (ButtonNode* node = dependents; node != nullptr; node = node->next) {
        node->dependent->Disable();
    }
}

void Button::AddDependent(Button* dependent) {
    if (dependent == nullptr) {
        return;
    }
    dependents = new ButtonNode{dependent, dependents};
    if (chosen != 0) {
        dependent->Enable();
    } else {
        dependent->Disable();
    }
}

void Button::RemoveDependent(Button* dependent) {
    for (ButtonNode** link = &dependents; *link != nullptr; link = &(*link)->next) {
        if ((*link)->dependent == dependent) {
            ButtonNode* node = *link;
            *link = node->next;
            delete node;
            return;
        }
    }
}
