// The state USER keeps for the one task (windows, classes, queues, input,
// timers, cursors) and the helpers its files share. Nothing outside
// platform/user includes this; the display backends use User.h.
#ifndef CORVEX_PLATFORM_USER_USERSTATE_H
#define CORVEX_PLATFORM_USER_USERSTATE_H

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gdi/Framebuffer.h"
#include "gdi/Region.h"
#include "user/InputEvent.h"
#include "user/ObjectTable.h"
#include "user/Window.h"
#include "user/WindowClass.h"
#include "winuser.h"

namespace platform::user {

// A monochrome cursor or icon: AND and XOR planes, one bit a pixel, 4 bytes a
// row (32 pixels wide at most), top row first.
struct Picture {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<BYTE> andPlane;
    std::vector<BYTE> xorPlane;
    bool stock = false;  // never destroyed
};

struct Timer {
    HWND window;
    UINT id = 0;
    UINT elapse = 1;
    DWORD due = 0;  // the clock reading at which it is next due
    TIMERPROC procedure = nullptr;
};

// How far the frame reaches into a window on each side.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class UserState {
  public:
    ObjectTable<Window> windows;
    Window* desktop = nullptr;
    std::vector<std::unique_ptr<WindowClass>> classes;
    std::vector<std::unique_ptr<Window>> graveyard;  // destroyed while a procedure ran
    int sendDepth = 0;                               // window procedures running now

    HWND active;
    HWND focus;
    HWND capture;

    std::vector<MSG> posted;  // its room for the queue's size is kept: posting allocates nothing
    bool quitPending = false;
    INT quitCode = 0;
    std::deque<InputEvent> input;  // the system queue

    POINT pointer{0, 0};
    std::array<BYTE, 256> asyncKeys{};  // bit 7 down, bit 0 pressed since the last query
    std::array<BYTE, 256> syncKeys{};   // as of the last message read: bit 7 down
    // The last press, for double clicks on frames.
    DWORD lastPressTime = 0;
    POINT lastPressPoint{-100, -100};
    HWND lastPressWindow;
    bool lastPressDouble = false;
    // The last key-down read whose character code page 1252 does not hold,
    // for TranslateMessage (its lParam cannot carry the character).
    DWORD unicodeKeyTime = 0;
    LPARAM unicodeKeyParam = 0;
    char32_t unicodeKey = 0;

    std::vector<Timer> timers;
    UINT nextTimerId = 1;  // for timers of no window

    ObjectTable<Picture> cursors;
    ObjectTable<Picture> icons;
    HCURSOR cursor;  // shown now

    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<Region::Box> screenDamage;  // screen boxes to compose again
    // Counts the changes to the window tree that can change what part of a
    // store a window may draw in: places, sizes, styles, the z-order, stores.
    std::uint64_t treeChanges = 1;
    // Each top-level window is shown by a host window of its own, whose
    // window manager draws the frame: USER's top-level windows have none.
    bool ownWindows = false;
    bool outlineShown = false;  // a move or size outline is on the screen
    Region::Box outline{0, 0, 0, 0};
    int cascade = 0;  // the next CW_USEDEFAULT position
};

UserState& State();

// Window tree (WindowTree.cpp).
Window* FindWindow(HWND handle);  // live windows and the desktop; null otherwise
Window* TopLevelOf(Window* w);    // w itself for a top-level window or the desktop
Insets NonClientInsets(const Window& w);
Region::Box ClientBox(const Window& w);  // in the coordinates of w's rect
Region::Box WindowBoxInStore(const Window& w);
Region::Box ClientBoxInStore(const Window& w);
POINT ClientOriginOnScreen(const Window& w);
Region::Box WindowBoxOnScreen(const Window& w);
bool IsShown(const Window& w);  // w and every ancestor visible
// Every change of the kind treeChanges counts calls this.
void TreeChanged();
// Puts w first in siblings (the top of their z-order) and tells the tree;
// false when it was first already.
bool ToTopOf(std::vector<Window*>& siblings, Window* w);
// Where w's client area may draw in its top-level store: nothing while w or an
// ancestor is hidden or the top-level window is minimized.
Region VisibleRegion(const Window& w);
// Gives the desktop its screen-sized store, filled with the desktop colour,
// when it has none yet; other windows have theirs from creation.
void MakeStore(Window* top);
// Something uncovered or changed area (store coordinates) of top's store:
// every window of the tree that shows there repaints it, and the frame is
// drawn again.
void Expose(Window* top, const Region& area);
// Calls w's procedure. The window may be destroyed meanwhile; the object
// stays valid (destroyed set) until no procedure runs.
LRESULT Send(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
void AddScreenDamage(const Region::Box& box);
// The next visible top-level window in z-order, skipping but, or null.
Window* NextActivatable(Window* but);
// The active window went (hidden or destroyed): none is active, then the
// next activatable one but `but` becomes so.
void ActivateNext(Window* but);

// Moves and sizes a window to next (a top-level window's on the screen, a
// child's in its parent's client coordinates), sending WM_MOVE and WM_SIZE
// with sizeKind when they change.
void Place(Window* w, const Region::Box& next, WPARAM sizeKind);

// The clipboard (Clipboard.cpp): a window going away closes the clipboard
// it had open and owns it no more.
void ClipboardWindowGone(HWND window);

// Activation, focus and input (Input.cpp).
void Activate(Window* w, WPARAM how);
void DropFocusWithin(Window* w);  // the window is going away or being hidden
// Takes the next routed input message matching the filter; false when none.
bool TakeInput(MSG* message, HWND filter, UINT first, UINT last, bool remove);
// Waits for the next raw event for a modal loop of the frame (moving, sizing).
bool NextRawInput(InputEvent* event);
void UpdateSyncKeys(const MSG& message);

// Painting (Painting.cpp).
bool TakePaint(MSG* message, HWND filter, UINT first, UINT last);
void InvalidateWhole(Window* w, bool children);
void RefreshContexts(Window* top);
void ReleaseContexts(Window* w);

// Timers (Timers.cpp).
bool TakeTimer(MSG* message, HWND filter, UINT first, UINT last, bool remove);
void DropTimers(HWND window);

// Frames (NonClient.cpp).
void DrawNonClient(Window* top);
INT HitTest(const Window& w, POINT screenPoint);
LRESULT DefaultNonClient(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
void Minimize(Window* w);
void Restore(Window* w);
// SC_MAXIMIZE and SW_SHOWMAXIMIZED: restored first when minimized; with own
// windows asked of the host's window manager, else covering the screen.
void MaximizeAsked(Window* w);
const Picture* PictureOfIcon(HICON icon);
const Picture* PictureOfCursor(HCURSOR cursor);

// Queue waits (MessageQueue.cpp): the display runs until something may have
// come in; false when nothing ever can (no display).
bool WaitForInput(bool blocking);
bool MatchesFilter(const MSG& m, HWND filter, UINT first, UINT last);

// Desktop and frame colours of Windows 3.1's default scheme (0x00RRGGBB).
constexpr std::uint32_t desktopColor = 0xC0C0C0;
constexpr std::uint32_t activeCaptionColor = 0x000080;
constexpr std::uint32_t inactiveCaptionColor = 0xFFFFFF;
constexpr std::uint32_t activeCaptionTextColor = 0xFFFFFF;
constexpr std::uint32_t inactiveCaptionTextColor = 0x000000;
constexpr std::uint32_t borderColor = 0xC0C0C0;
constexpr std::uint32_t frameColor = 0x000000;
constexpr std::uint32_t buttonFaceColor = 0xC0C0C0;
constexpr std::uint32_t buttonShadowColor = 0x808080;
constexpr std::uint32_t buttonHighlightColor = 0xFFFFFF;

}  // namespace platform::user

#endif
