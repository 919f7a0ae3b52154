// Event filters: the interest bits and code masks, the timer length, the test
// of a platform message (which also turns it into the event's fields) and the
// four standard filters.
#include "core/EventFilter.h"

#include <cstring>
#include <initializer_list>

#include "core/Event.h"
#include "core/Widget.h"
#include "shell/DisplayConnection.h"
#include "shell/EventReader.h"
#include "windows.h"
#include "winkernel.h"

// Decides whether a platform message is wanted and, if so, turns it into the fields of an Event.
// Each filter works on two levels: an interest bit opens a kind of event, and for buttons and
// characters a code mask must also hold the code. Accept and Refuse change both levels together,
// and Wants reads them against the message the event already carries. One process-wide variable
// links a press to its release across filters. The four shared filters stay null until
// CreateStandardFilters has run.
EventFilter* AllEventsFilter = nullptr;
EventFilter* EnterLeaveFilter = nullptr;
EventFilter* ButtonFilter = nullptr;
EventFilter* NoEventsFilter = nullptr;

namespace {

// The filter that wanted the last press and also wants its release; only
// compared with null.
const EventFilter* rememberedPress = nullptr;

// Buttons and characters share downMask, so these three bits are kept for the buttons: accepting
// or refusing all keys leaves them alone, and HasKeyCode does not count them.
constexpr std::uint16_t buttonBits = 0x0007;  // codes 0 to 2 in word 0

// A mask is a row of 16-bit words: 'A' (0x41) is word 4, bit 1. The & 7 keeps the index within
// eight words, so a code from 128 up shares the bit of the code 128 below it: 0xC8 and 0x48 are
// both word 4, bit 8.
int WordOf(std::uint8_t code) {
    return (code >> 4) & 7;
}

std::uint16_t BitOf(std::uint8_t code) {
    return static_cast<std::uint16_t>(1u << (code & 15));
}

void SetCode(std::uint16_t (&mask)[EventFilter::maskWords], std::uint8_t code) {
    mask[WordOf(code)] |= BitOf(code);
}

void ClearCode(std::uint16_t (&mask)[EventFilter::maskWords], std::uint8_t code) {
    mask[WordOf(code)] &= static_cast<std::uint16_t>(~BitOf(code));
}

bool HasButton(const std::uint16_t (&mask)[EventFilter::maskWords]) {
    return (mask[0] & buttonBits) != 0;
}

bool HasKeyCode(const std::uint16_t (&mask)[EventFilter::maskWords]) {
    if ((mask[0] & static_cast<std::uint16_t>(~buttonBits)) != 0) {
        return true;
    }
    for (int word = 1; word < EventFilter::maskWords; ++word) {
        if (mask[word] != 0) {
            return true;
        }
    }
    return false;
}

// In word 0 only codes 3 to 15 change (bits 0xFFF8), so switching the keys on or off does not
// disturb the buttons accepted in the same mask.
void SetKeyCodes(std::uint16_t (&mask)[EventFilter::maskWords], bool on) {
    for (int word = 0; word < EventFilter::maskWords; ++word) {
        std::uint16_t bits = word == 0 ? static_cast<std::uint16_t>(~buttonBits) : 0xFFFF;
        if (on) {
            mask[word] |= bits;
        } else {
            mask[word] &= static_cast<std::uint16_t>(~bits);
        }
    }
}

void SetButtons(std::uint16_t (&mask)[EventFilter::maskWords], bool on) {
    if (on) {
        mask[0] |= buttonBits;
    } else {
        mask[0] &= static_cast<std::uint16_t>(~buttonBits);
    }
}

// The cast to a signed 16-bit value matters: a point left of or above the client area, as can
// arrive while the mouse is captured, comes as 0xFFFF for -1 and must not turn into 65535.
std::int16_t Low(LPARAM value) {
    return static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(value)));
}

std::int16_t High(LPARAM value) {
    return static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(value)));
}

void ClearModifiers(Event& event) {
    event.control = 0;
    event.meta = 0;
    event.shift = 0;
    event.shiftLock = 0;
    event.leftDown = 0;
    event.middleDown = 0;
    event.rightDown = 0;
}

// Clearing first also zeroes meta and shiftLock, for which these key flags have no bit. On a press
// the flags already include the button that went down; on a release they no longer include the one
// that came up.
void ModifiersFrom(Event& event, WPARAM keys) {
    ClearModifiers(event);
    event.control = (keys & MK_CONTROL) != 0;
    event.shift = (keys & MK_SHIFT) != 0;
    event.leftDown = (keys & MK_LBUTTON) != 0;
    event.middleDown = (keys & MK_MBUTTON) != 0;
    event.rightDown = (keys & MK_RBUTTON) != 0;
}

// A mouse message: the point in lParam is the window's client point.
void FromClientPoint(Event& event) {
    const MSG& message = *event.message;
    event.time = message.time;
    event.x = Low(message.lParam);
    event.y = High(message.lParam);
    // ClientToScreen changes the point in place, so a copy is converted and event.x and event.y
    // keep the client position.
    POINT point{event.x, event.y};
    ClientToScreen(message.hwnd, &point);
    event.screenX = point.x;
    event.screenY = point.y;
    ModifiersFrom(event, message.wParam);
}

// A message that carries only the pointer's screen position.
void FromScreenPoint(Event& event) {
    const MSG& message = *event.message;
    event.time = message.time;
    event.screenX = message.pt.x;
    event.screenY = message.pt.y;
    POINT point = message.pt;
    ScreenToClient(message.hwnd, &point);
    event.x = point.x;
    event.y = point.y;
    // The message is not asked for modifiers here, so they all end up 0. A caller that knows them
    // has to set them after this call, as the character, wheel and edit key cases of Wants do.
    ClearModifiers(event);
}

// Leaves desktop null when there is no display connection or the message's window belongs to no
// known widget.
void SetDesktop(Event& event) {
    DisplayConnection* display = DisplayConnection::Current();
    Widget* owner = display != nullptr ? display->FindWidget(event.message->hwnd) : nullptr;
    event.desktop = owner != nullptr ? owner->MappedRoot() : nullptr;
}

// The -1 never reaches the casts to an unsigned code in Wants, since only the button messages lead
// to those calls.
std::int16_t ButtonOf(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            return LeftButton;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            return MiddleButton;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return RightButton;
        default:
            return -1;
    }
}

EventFilter* MakeStandard(std::initializer_list<std::int16_t> kinds) {
    auto* filter = new EventFilter();
    for (std::int16_t kind : kinds) {
        filter->Accept(kind);
    }
    return filter;
}

}  // namespace

EventFilter::EventFilter()
    : interests(0),
      downMask{},
      upMask{},
      timerOn(0),
      timerTicks(0),
      timerSeconds(0),
      timerMilliseconds(0) {
    Reference();
}

// The reference count belongs to each object, so the base is built afresh rather than copied, and
// the copy takes a reference of its own just as a new filter does.
EventFilter::EventFilter(const EventFilter& other)
    : RefCounted(),
      interests(other.interests),
      timerOn(other.timerOn),
      timerTicks(other.timerTicks),
      timerSeconds(other.timerSeconds),
      timerMilliseconds(other.timerMilliseconds) {
    std::memcpy(downMask, other.downMask, sizeof downMask);
    std::memcpy(upMask, other.upMask, sizeof upMask);
    Reference();
}

EventFilter::~EventFilter() {
    // Without this, a press remembered for a deleted filter would still make a later release
    // wanted, because Wants only checks that the pointer is not null.
    if (rememberedPress == this) {
        rememberedPress = nullptr;
    }
}

// Opens a kind for all its codes: ButtonDown and ButtonUp set the three button bits, Key sets
// every other bit of downMask. An unknown kind is ignored.
void EventFilter::Accept(std::int16_t kind) {
    switch (kind) {
        case Motion:
            interests |= MotionInterest;
            break;
        case Enter:
            interests |= EnterInterest;
            break;
        case Leave:
            interests |= LeaveInterest;
            break;
        case ButtonDown:
            interests |= DownInterest;
            SetButtons(downMask, true);
            break;
        case ButtonUp:
            interests |= UpInterest;
            SetButtons(upMask, true);
            break;
        case Key:
            interests |= KeyInterest;
            SetKeyCodes(downMask, true);
            break;
        case Timer:
            timerOn = 1;
            timerSeconds = 0;
            timerMilliseconds = 0;
            break;
        // Both directions share one interest bit, so accepting or refusing either of them does the
        // same for the other.
        case FocusIn:
        case FocusOut:
            interests |= FocusInterest;
            break;
        case CloseRequest:
            interests |= CloseInterest;
            break;
        case EditKey:
            interests |= EditKeyInterest;
            break;
        case Wheel:
            interests |= WheelInterest;
            break;
        case UnicodeKey:
            interests |= UnicodeKeyInterest;
            break;
        default:
            break;
    }
}

// Adds a single code and leaves the others as they are. On a new filter, AcceptCode(Key, 'a') sets
// KeyInterest and bit 1 of word 6, so that other letters are still refused. Kinds without codes
// are ignored; they go through Accept.
void EventFilter::AcceptCode(std::int16_t kind, std::uint8_t code) {
    switch (kind) {
        case ButtonDown:
            interests |= DownInterest;
            SetCode(downMask, code);
            break;
        case ButtonUp:
            interests |= UpInterest;
            SetCode(upMask, code);
            break;
        case Key:
            interests |= KeyInterest;
            SetCode(downMask, code);
            break;
        default:
            break;
    }
}

void EventFilter::Refuse(std::int16_t kind) {
    switch (kind) {
        case Motion:
            interests &= static_cast<std::uint16_t>(~MotionInterest);
            break;
        case Enter:
            interests &= static_cast<std::uint16_t>(~EnterInterest);
            break;
        case Leave:
            interests &= static_cast<std::uint16_t>(~LeaveInterest);
            break;
        case ButtonDown:
            SetButtons(downMask, false);
            // DownInterest stays while upMask still holds a button. Presses are refused all the
            // same, because Wants also needs the button in downMask.
            if (!HasButton(upMask)) {
                interests &= static_cast<std::uint16_t>(~DownInterest);
            }
            break;
        case ButtonUp:
            SetButtons(upMask, false);
            // UpInterest stays while presses are still accepted. Wants can then take a release
            // whose button is missing from upMask, provided that a press is remembered.
            if (!HasButton(downMask)) {
                interests &= static_cast<std::uint16_t>(~UpInterest);
            }
            break;
        case Key:
            SetKeyCodes(downMask, false);
            interests &= static_cast<std::uint16_t>(~KeyInterest);
            break;
        case Timer:
            timerOn = 0;
            break;
        case FocusIn:
        case FocusOut:
            interests &= static_cast<std::uint16_t>(~FocusInterest);
            break;
        case EditKey:
            interests &= static_cast<std::uint16_t>(~EditKeyInterest);
            break;
        case Wheel:
            interests &= static_cast<std::uint16_t>(~WheelInterest);
            break;
        case UnicodeKey:
            interests &= static_cast<std::uint16_t>(~UnicodeKeyInterest);
            break;
        case CloseRequest:
            interests &= static_cast<std::uint16_t>(~CloseInterest);
            break;
        default:
            break;
    }
}

// Removes a single code and closes the kind once nothing is left to want. For the buttons both
// masks must be empty of buttons before the interest bit goes.
void EventFilter::RefuseCode(std::int16_t kind, std::uint8_t code) {
    switch (kind) {
        case ButtonDown:
            ClearCode(downMask, code);
            if (!HasButton(downMask) && !HasButton(upMask)) {
                interests &= static_cast<std::uint16_t>(~DownInterest);
            }
            break;
        case ButtonUp:
            ClearCode(upMask, code);
            if (!HasButton(upMask) && !HasButton(downMask)) {
                interests &= static_cast<std::uint16_t>(~UpInterest);
            }
            break;
        case Key:
            ClearCode(downMask, code);
            // KeyInterest is worked out again from the mask: after all keys were accepted,
            // refusing 'a' leaves it set, while refusing the only accepted key clears it.
            if (HasKeyCode(downMask)) {
                interests |= KeyInterest;
            } else {
                interests &= static_cast<std::uint16_t>(~KeyInterest);
            }
            break;
        default:
            break;
    }
}

void EventFilter::SetTimeout(std::int16_t seconds, std::int16_t milliseconds) {
    timerOn = 1;
    timerSeconds = seconds;
    timerMilliseconds = milliseconds;
    // In floating point, as the 18.2 rate has no exact integer form; 64 bits
    // would not overflow for any 16-bit inputs either way.
    double ticks = seconds * CorvexClocksPerSecond + milliseconds * CorvexClocksPerSecond / 1000.0;
    // The fraction is cut off. At 18.2 ticks a second, 2 seconds and 500 milliseconds make 45.5
    // ticks, stored as 45; 50 milliseconds make 0.91, stored as 0.
    timerTicks = static_cast<std::int32_t>(ticks);
}

std::int16_t EventFilter::HasCode(const std::uint16_t (&mask)[maskWords], std::uint8_t code) {
    return (mask[WordOf(code)] & BitOf(code)) != 0 ? 1 : 0;
}

const EventFilter* EventFilter::RememberedPress() {
    return rememberedPress;
}

// The caller must have put the platform message into event.message. A result of 0 leaves the
// event's fields untouched, since each case tests before it writes; a result of 1 means they are
// filled in. Even a refused call can have an effect, as a refused press clears rememberedPress.
std::int16_t EventFilter::Wants(Event& event) {
    const MSG& message = *event.message;
    switch (message.message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if ((interests & FocusInterest) == 0) {
                return 0;
            }
            // Only kind is written for a focus change; position, modifiers and text keep what the
            // event held before.
            event.kind = message.message == WM_SETFOCUS ? FocusIn : FocusOut;
            return 1;
        case WM_CLOSE:
            if ((interests & CloseInterest) == 0) {
                return 0;
            }
            event.kind = CloseRequest;
            event.code = 0;
            event.SetText('\0');
            SetDesktop(event);
            return 1;
        case WM_CHAR:
        case WM_SYSCHAR: {
            if ((interests & KeyInterest) == 0) {
                return 0;
            }
            auto code = static_cast<std::uint8_t>(LOBYTE(message.wParam));
            if (!HasCode(downMask, code)) {
                return 0;
            }
            event.kind = Key;
            FromScreenPoint(event);
            // This has to follow FromScreenPoint, which clears meta.
            event.meta = message.message == WM_SYSCHAR ? 1 : 0;  // typed with Alt held
            event.code = code;
            // The text carries ASCII only. For code 0xE9 it is empty with length 0, and the reader
            // of the event has to go by code.
            event.SetText(code < 128 ? static_cast<char>(code) : '\0');
            SetDesktop(event);
            return 1;
        }
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL: {
            if ((interests & WheelInterest) == 0) {
                return 0;
            }
            event.kind = Wheel;
            FromScreenPoint(event);
            // The modifiers come from the keyboard state, where a negative value means that the
            // key is down, and are set after FromScreenPoint has cleared them.
            event.shift = GetKeyState(VK_SHIFT) < 0 ? 1 : 0;
            event.control = GetKeyState(VK_CONTROL) < 0 ? 1 : 0;
            event.delta = static_cast<std::int16_t>(message.wParam);
            event.code = message.message == WM_MOUSEHWHEEL ? 1 : 0;
            event.SetText('\0');
            SetDesktop(event);
            return 1;
        }
        case WM_UNICHAR:
            if ((interests & UnicodeKeyInterest) == 0) {
                return 0;
            }
            event.kind = UnicodeKey;
            FromScreenPoint(event);
            event.code = 0;
            event.character = static_cast<char32_t>(message.lParam);
            // With code 0 and an empty text, character alone tells what was typed.
            event.SetText('\0');
            SetDesktop(event);
            return 1;
        case EditKeyMessage:
            if ((interests & EditKeyInterest) == 0) {
                return 0;
            }
            event.kind = EditKey;
            FromScreenPoint(event);
            event.code = static_cast<std::uint8_t>(message.wParam);
            // For this message the modifiers travel in lParam as MK_ flags, unlike the mouse
            // messages, which have them in wParam.
            event.shift = (message.lParam & MK_SHIFT) != 0 ? 1 : 0;
            event.control = (message.lParam & MK_CONTROL) != 0 ? 1 : 0;
            event.SetText('\0');
            SetDesktop(event);
            return 1;
        case WM_MOUSEMOVE:
            if ((interests & MotionInterest) == 0) {
                return 0;
            }
            event.kind = Motion;
            FromClientPoint(event);
            SetDesktop(event);
            return 1;
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            // A press this filter does not take forgets the last one, so a
            // stale press cannot make a later release wanted.
            auto button = static_cast<std::uint8_t>(ButtonOf(message.message));
            if ((interests & DownInterest) == 0 || !HasCode(downMask, button)) {
                rememberedPress = nullptr;
                return 0;
            }
            // The press is remembered only if this filter also accepts the release of the same
            // button. It stays remembered after the release, until another press is tested or the
            // filter is destroyed.
            rememberedPress = HasCode(upMask, button) ? this : nullptr;
            event.kind = ButtonDown;
            break;
        }
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
        case WM_RBUTTONUP: {
            if ((interests & UpInterest) == 0) {
                return 0;
            }
            auto button = static_cast<std::uint8_t>(ButtonOf(message.message));
            // A remembered press is enough even if another filter took it. So a drag that starts
            // in one widget and ends over another can still deliver its release there, as long as
            // the second filter has UpInterest.
            if (!HasCode(upMask, button) && rememberedPress == nullptr) {
                return 0;
            }
            event.kind = ButtonUp;
            break;
        }
        case PointerEnteredMessage:
        case PointerLeftMessage:
            if ((interests &
                 (message.message == PointerEnteredMessage ? EnterInterest : LeaveInterest)) == 0) {
                return 0;
            }
            event.kind = message.message == PointerEnteredMessage ? Enter : Leave;
            FromScreenPoint(event);
            SetDesktop(event);
            return 1;
        default:
            return 0;
    }
    // A press or release that is wanted.
    FromClientPoint(event);
    // Only the button cases leave the switch by break, so the message is sure to name a button
    // here.
    event.code = static_cast<std::uint8_t>(ButtonOf(message.message));
    event.SetText('\0');
    SetDesktop(event);
    return 1;
}

// The null checks make repeated calls harmless: filters that exist are kept, and pointers already
// handed out stay valid.
void CreateStandardFilters() {
    if (AllEventsFilter == nullptr) {
        // Despite its name, this filter takes just the six kinds listed. Focus changes, close
        // requests, edit keys, the wheel, UnicodeKey and the timer have to be accepted separately
        // by a widget that wants them.
        AllEventsFilter = MakeStandard({Motion, ButtonDown, ButtonUp, Key, Enter, Leave});
    }
    if (EnterLeaveFilter == nullptr) {
        EnterLeaveFilter = MakeStandard({Enter, Leave});
    }
    if (ButtonFilter == nullptr) {
        // As both presses and releases are accepted for all three buttons, each press this filter
        // takes is also remembered.
        ButtonFilter = MakeStandard({ButtonUp, ButtonDown});
    }
    if (NoEventsFilter == nullptr) {
        // An empty list leaves every interest bit clear, so Wants returns 0 for any message.
        NoEventsFilter = MakeStandard({});
    }
}
