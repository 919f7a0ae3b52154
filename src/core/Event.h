// Event: the record through which input reaches a widget, made from one
// platform message (or from the reading widget's filter timer).
#ifndef CORVEX_CORE_EVENT_H
#define CORVEX_CORE_EVENT_H

#include <cstdint>

#include "winmsg.h"

class Widget;
struct MSG;  // the platform message an event was made from

enum EventKind : std::int16_t {
    Motion = 0,      // pointer movement
    ButtonDown = 1,  // a mouse button pressed
    ButtonUp = 2,    // a mouse button released
    Key = 3,         // a character typed
    Enter = 4,       // the pointer entered the widget's window
    Leave = 5,       // the pointer left it
                     // 6 is reserved and never produced
    Timer = 7,       // the reading widget's filter timer ran out
    FocusIn = 8,     // the window received the keyboard focus
    FocusOut = 9,    // it lost the focus
    // The window manager or the window's own menu asks to close the
    // top-level window (WM_CLOSE). A top-level widget whose filter does not
    // want it leaves the platform's answer: the native window is destroyed.
    CloseRequest = 10,
    // A key that types no character: an arrow, Home, End, Page Up, Page
    // Down, Insert or Delete. code is its virtual key (VK_LEFT, ...); shift
    // and control tell the modifiers held with it.
    EditKey = 11,
    // A turn of the mouse wheel over the widget's window: delta tells how
    // far (120 a notch, positive away from the user), code 0 up and down,
    // 1 sideways (positive to the right); shift and control the modifiers.
    Wheel = 12,
    // A character typed that code page 1252 does not hold (a Cyrillic or
    // Greek letter, an emoji; those it holds come as Key): character is its
    // Unicode code point. A widget whose text cannot hold it refuses it.
    UnicodeKey = 13,
};

// The delta of one notch of the wheel.
constexpr std::int16_t WheelNotch = 120;

// The button codes of ButtonDown and ButtonUp events.
enum EventButton : std::uint8_t {
    LeftButton = 0,
    MiddleButton = 1,
    RightButton = 2,
};

// Not copyable by assignment: CopyFrom keeps each event's text pointing into
// its own buffer, and every event owns its message buffer.
class Event {
  public:
    // Everything zero, an empty text in the event's own buffer.
    Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event();

    // Every field but the message buffer. A text held in other's own buffer is
    // copied into this event's buffer; any other text pointer is shared.
    void CopyFrom(const Event& other);

    // The pointer in Desktop coordinates (origin bottom-left, y up), from the
    // screen position. The second form takes the desktop to measure against,
    // finds the outermost ancestor of target when it is null and hands it
    // back; without a target and without a desktop, x and y are the screen
    // position unchanged.
    void DesktopPosition(std::int16_t& x, std::int16_t& y) const;
    void DesktopPosition(Widget*& desktop, std::int16_t& x, std::int16_t& y) const;

    // Points text at the event's own buffer holding character c (length 1),
    // or at an empty text (length 0) when c is 0.
    void SetText(char c);

    Widget* target;      // null ends RunEventLoop
    std::uint32_t time;  // milliseconds since the system started
    std::int16_t kind;   // EventKind
    std::int16_t x;      // in the target's coordinates, y up
    std::int16_t y;
    std::uint16_t control : 1;
    std::uint16_t meta : 1;  // a Key typed with Alt held
    std::uint16_t shift : 1;
    std::uint16_t shiftLock : 1;  // never set on this platform
    std::uint16_t leftDown : 1;
    std::uint16_t middleDown : 1;
    std::uint16_t rightDown : 1;
    std::uint8_t
        code;  // EventButton for buttons, the character for Key, the virtual key for EditKey
    std::int16_t length;   // characters in text: 0 or 1
    const char* text;      // normally textBuffer
    Widget* desktop;       // the mapped root of the window's widget, or null
    std::int16_t screenX;  // on the screen, origin top-left, y down
    std::int16_t screenY;
    std::int16_t delta;  // Wheel: the turn, 120 a notch
    char32_t character;  // UnicodeKey: the character, a Unicode code point
    char textBuffer[2];  // the character and a zero
    MSG* message;        // owned: the platform message as read
};

#endif
