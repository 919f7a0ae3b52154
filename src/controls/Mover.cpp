// Mover: one step of the view in the mover's direction.
#include "controls/Mover.h"

#include "controls/ViewExtent.h"
#include "core/Event.h"

// Turns one adjuster step into a request for a shifted view. The constructors record the
// direction; AdjustStep takes an extent from LoadWorkView, changes one coordinate of its origin
// and hands it to the scrolled widget's AdjustView.
Mover::Mover(Widget* scrolled, std::int16_t repeatDelay, std::int16_t moveDirection)
    : Adjuster(scrolled, repeatDelay), direction(moveDirection) {
    SetClassName("Mover");
}

Mover::Mover(const char* instanceName, Widget* scrolled, std::int16_t repeatDelay,
             std::int16_t moveDirection)
    : Adjuster(instanceName, scrolled, repeatDelay), direction(moveDirection) {
    SetClassName("Mover");
}

Mover::Mover(Widget* scrolled, std::int16_t repeatDelay, std::int16_t moveDirection,
             DrawContext* context)
    : Adjuster(scrolled, repeatDelay, context), direction(moveDirection) {
    SetClassName("Mover");
}

void Mover::AdjustStep(const Event& event) {
    // direction is a plain 16-bit number, so it can hold values outside the enum. Without this
    // test the default branch below would treat 7 as MoveDown.
    if (direction < MoveLeft || direction > MoveDown) {
        return;
    }
    ViewExtent* request = LoadWorkView();
    if (request == nullptr) {
        return;
    }
    const std::int64_t dx = event.shift != 0 ? request->pageX : request->stepX;
    const std::int64_t dy = event.shift != 0 ? request->pageY : request->stepY;
    // With viewY 100 and stepY 10, MoveUp asks for 110 and MoveDown for 90.
    switch (direction) {
        case MoveLeft:
            request->viewX -= dx;
            break;
        case MoveRight:
            request->viewX += dx;
            break;
        case MoveUp:
            request->viewY += dy;
            break;
        default:
            request->viewY -= dy;
            break;
    }
    scrolledWidget->AdjustView(*request);
}
