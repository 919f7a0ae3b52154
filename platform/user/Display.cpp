// The one display backend in use, as USER holds it.
#include "user/Display.h"

#include <memory>
#include <utility>

namespace platform {

namespace {

std::unique_ptr<Display>& Current() {
    static std::unique_ptr<Display> display;
    return display;
}

}  // namespace

Display* CurrentDisplay() {
    return Current().get();
}

void SetCurrentDisplay(std::unique_ptr<Display> display) {
    Current() = std::move(display);
}

}  // namespace platform
