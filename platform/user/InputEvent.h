// One event of the system queue: what a device reported, before it is routed
// to a window (routing happens when the program reads it, as in Windows, so
// that capture and the windows of that moment decide).
#ifndef CORVEX_PLATFORM_USER_INPUTEVENT_H
#define CORVEX_PLATFORM_USER_INPUTEVENT_H

#include "wintypes.h"

namespace platform::user {

struct InputEvent {
    enum class Kind {
        Move,        // the pointer moved to pt
        ButtonDown,  // button pressed at pt
        ButtonUp,
        KeyDown,  // virtualKey pressed (character: the Unicode character for virtualKey 0)
        KeyUp,
        Wheel,  // the wheel turned by delta (WHEEL_DELTA a notch), sideways when horizontal
    };
    Kind kind = Kind::Move;
    POINT pt{0, 0};          // the pointer on the screen
    int button = 0;          // 0 left, 1 middle, 2 right
    int virtualKey = 0;      // VK_*, or 0 for a character that has no key on a US keyboard
    char32_t character = 0;  // with virtualKey 0: the character it makes, a Unicode code point
    WORD keyFlags = 0;       // MK_* at the moment of the event
    bool alt = false;        // Alt was held
    int delta = 0;           // Wheel: positive away from the user, or to the right
    bool horizontal = false;
    DWORD time = 0;
};

}  // namespace platform::user

#endif
