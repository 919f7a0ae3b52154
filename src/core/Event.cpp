// The event record: its message buffer, copying and the pointer position in
// Desktop coordinates.
#include "core/Event.h"

#include <functional>

#include "core/Widget.h"
#include "windows.h"

Event::Event()
    : target(nullptr),
      time(0),
      kind(Motion),
      x(0),
      y(0),
      control(0),
      meta(0),
      shift(0),
      shiftLock(0),
      leftDown(0),
      middleDown(0),
      rightDown(0),
      code(0),
      length(0),
      text(textBuffer),
      desktop(nullptr),
      screenX(0),
      screenY(0),
      delta(0),
      character(0),
      textBuffer{0, 0},
      message(new MSG{}) {}

Event::~Event() {
    delete message;
}

void Event::CopyFrom(const Event& other) {
    if (&other == this) {
        return;
    }
    target = other.target;
    time = other.time;
    kind = other.kind;
    x = other.x;
    y = other.y;
    control = other.control;
    meta = other.meta;
    shift = other.shift;
    shiftLock = other.shiftLock;
    leftDown = other.leftDown;
    middleDown = other.middleDown;
    rightDown = other.rightDown;
    code = other.code;
    length = other.length;
    desktop = other.desktop;
    screenX = other.screenX;
    screenY = other.screenY;
    delta = other.delta;
    character = other.character;
    textBuffer[0] = other.textBuffer[0];
    textBuffer[1] = other.textBuffer[1];
    // A text in the other event's own buffer would dangle once that event is
    // gone, so it moves into ours.
    std::less<const char*> before;
    if (!before(other.text, other.textBuffer) &&
        before(other.text, other.textBuffer + sizeof other.textBuffer)) {
        text = textBuffer + (other.text - other.textBuffer);
    } else {
        text = other.text;
    }
}

void Event::DesktopPosition(std::int16_t& outX, std::int16_t& outY) const {
    Widget* root = nullptr;
    DesktopPosition(root, outX, outY);
}

void Event::DesktopPosition(Widget*& root, std::int16_t& outX, std::int16_t& outY) const {
    if (root == nullptr && target != nullptr) {
        root = target->Root();
    }
    outX = screenX;
    if (root == nullptr) {
        outY = screenY;
        return;
    }
    // The desktop's height is ymax + 1, so this is ymax - screenY.
    outY = static_cast<std::int16_t>(root->ymax - screenY);
}

void Event::SetText(char c) {
    textBuffer[0] = c;
    textBuffer[1] = 0;
    text = textBuffer;
    length = c != 0 ? 1 : 0;
}
