// The event reader: one platform message at a time turned into an Event for
// the widget that owns its window, with window bookkeeping (size, position,
// visibility, painting, cursor) handled on the way, and pointer entry and
// exit synthesised by polling. Widget::ReadPlatformEvent (slot 14) is
// defined with it.
#ifndef CORVEX_SHELL_EVENTREADER_H
#define CORVEX_SHELL_EVENTREADER_H

#include <cstdint>

#include "winmsg.h"

class Cursor;
class Event;
class Widget;

// The toolkit's own messages, posted (never sent) by TrackPointer.
constexpr UINT PointerEnteredMessage = WM_USER;   // wParam: the window the pointer came from, or 0
constexpr UINT PointerLeftMessage = WM_USER + 1;  // wParam: the window the pointer went to
// A key-down of a key that types no character (an arrow, Home, End, Page Up,
// Page Down, Insert, Delete), made from WM_KEYDOWN by the reader: wParam the
// virtual key, lParam MK_SHIFT and MK_CONTROL as held when it was pressed.
constexpr UINT EditKeyMessage = WM_USER + 2;

// The widget of window in the current display's window map, or null.
Widget* WidgetForWindow(HWND window);

// Compares the window under the pointer with the one there at the last
// check and posts pointer-left and pointer-entered messages for the change,
// only to windows that belong to a widget. Entering a child from its parent
// tells only the child; so does going back.
void TrackPointer();

// Forgets the window that held the pointer, so that the next TrackPointer
// reports the window under it afresh (after every move, size and visibility
// change).
void ForgetPointerWindow();

// Fills event with the pointer as it is now: screenX and screenY; x and y in
// widget's coordinates (the event's target when widget is null; unchanged
// when neither has a window); desktop; and the control, shift and button
// flags from the keys' present state. With every button up and a release
// still waiting in the queue, the position is where the release was made,
// preferring a button the event had down when passed in (the drag's), so
// that a drag ends there even when the pointer has moved on, or clicked
// elsewhere, since.
void PollPointer(Event& event);
void PollPointer(Widget* widget, Event& event);

// Converts the point (x, y) in widget's coordinates into other's, or into
// the Desktop's when other is null.
void TranslateTo(const Widget* widget, std::int16_t& x, std::int16_t& y, const Widget* other);

// Shows cursor, or the standard cursor when cursor is null.
void ApplyCursor(Cursor* cursor);

// Records where the widget's window now is (x, y: the client area's top-left
// corner in the parent window's coordinates, or on the screen for a
// top-level window) and, when its size changed, the new size, calling
// Resized.
void SetPlacement(Widget* widget, std::int16_t x, std::int16_t y, std::int16_t width,
                  std::int16_t height);

// The top-left corner of the widget's client area in its parent window's
// coordinates, or on the screen for a top-level window. Unchanged without a
// window.
void ClientOrigin(const Widget* widget, std::int16_t& x, std::int16_t& y);

// The window keys go to: the window under the pointer when it lies inside
// the focus window, else the focus window (null when nothing has the focus).
HWND KeyboardTarget();

// The button whose press holds the capture: 0 none, 1 left, 2 middle, 3
// right.
std::int16_t CaptureButton();

// Forgets the pointer window and the capture; for a fresh start.
void ResetEventReader();

#endif
