// What USER offers the display backends: input from the devices, the composed
// screen, the clock's next deadline, and the dumps of windows and text.
#ifndef CORVEX_PLATFORM_USER_USER_H
#define CORVEX_PLATFORM_USER_USER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/Framebuffer.h"
#include "gdi/Region.h"
#include "user/Display.h"
#include "wintypes.h"

namespace platform::user {

// Device input. The pointer is kept on the screen; buttons are 0 left,
// 1 middle, 2 right. A key with virtualKey 0 stands for a character that has
// no key on a US keyboard (a Latin-1 or Cyrillic letter from a live
// keyboard), given as its Unicode code point: TranslateMessage makes WM_CHAR
// of it when code page 1252 holds it, WM_UNICHAR when not.
void InjectPointer(int x, int y);
void InjectButton(int button, bool down);
// A turn of the wheel at the pointer: delta WHEEL_DELTA a notch, positive up
// (or right, horizontal).
void InjectWheel(int delta, bool horizontal);
void InjectKey(int virtualKey, bool down, char32_t character = 0);
POINT PointerPosition();
bool KeyIsDown(int virtualKey);

int ScreenWidth();
int ScreenHeight();
// The screen boxes that changed since the last call: inside the screen, not
// overlapping.
std::vector<Region::Box> TakeScreenDamage();
// The same for a display that can move what it shows: first the moves, in
// order (the pixels of `from` go to `from` offset by dx, dy; each lies, from
// and to, where its window is on top and on the screen, and nothing above
// it changed since), then the boxes to compose again, those the moves leave
// stale among them. Taken together they bring a display that showed the
// screen as it was at the last call to the screen as it is.
struct ScreenChanges {
    std::vector<Framebuffer::Move> moves;
    std::vector<Region::Box> damage;
};
ScreenChanges TakeScreenChanges();
// Composes box of the screen (the part of it inside the screen) into pixels,
// its top-left pixel at pixels[0], stride pixels a row.
void ComposeScreen(const Region::Box& box, std::uint32_t* pixels, std::size_t stride);
// The whole screen, composed into a picture of its own.
std::unique_ptr<Framebuffer> ScreenPicture();
// Something outside USER lost what it showed of box (screen coordinates):
// the next TakeScreenDamage or TakeScreenChanges names it again.
void DamageScreen(const Region::Box& box);

// The cursor shown now, for a live display to show as a host cursor: planes
// of 4 bytes a row, top row first, bit 7 of a byte the leftmost pixel (AND 1
// XOR 0 transparent, AND 0 XOR 0 black, AND 0 XOR 1 white, AND 1 XOR 1
// inverted). False when no cursor is shown.
struct CursorImage {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    std::vector<unsigned char> andPlane, xorPlane;
};
bool CurrentCursorImage(CursorImage* image);

// A close request of the host (a window manager's close, a script's
// `close`): WM_CLOSE is sent to window, or, given none, to the active
// top-level window, else the topmost visible one; nothing when there is
// none. What the program answers decides; DefWindowProc destroys the window.
void RequestClose(HWND window = HWND());

// Own windows: a live display that shows each top-level window in a host
// window of its own turns this on before the first window is made. USER
// then draws no frames or captions (a top-level window is all client area,
// and the frame metrics are 0), and a minimized window keeps its place.
void UseOwnWindows(bool on);
bool OwnWindows();
// A top-level window as a display of own windows shows it, with what
// changed in its store since the last call (coordinates of the window: its
// top-left pixel is 0, 0).
struct TopLevelWindow {
    HWND handle;
    HWND owner;          // none, or the top-level window it belongs to (a dialog's)
    Region::Box rect;    // on the screen
    bool shown = false;  // it and its parent visible, not destroyed
    bool minimized = false;
    bool maximized = false;
    bool popup = false;  // no caption: a dialog, a message, a floating window
    // Its least and greatest size (CorvexSetSizeLimits); 0: no limit of its own.
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    // What the program asked of the window manager since the last take: to
    // maximize the window, to restore it from maximized, to lower it below
    // the others.
    bool maximizeAsked = false;
    bool restoreAsked = false;
    bool lowered = false;
    std::string text;
    ScreenChanges changes;
};
// Every top-level window, the top of the z-order first. The changes of each
// are taken, as TakeScreenChanges takes the screen's.
std::vector<TopLevelWindow> TakeTopLevels();
// Composes box of the window (its coordinates) from its store alone; what
// lies outside the store is white.
void ComposeWindow(HWND window, const Region::Box& box, std::uint32_t* pixels, std::size_t stride);
// The icon of the window's class (the application icon without one).
bool WindowIcon(HWND window, CursorImage* image);
// What the host's window manager did to a window, reaching it as the same
// act inside the desktop would: placed it (rect on the screen, maximized or
// not: WM_MOVE, WM_SIZE with its kind), minimized or restored it, gave the
// keyboard to it (none: to another program, which deactivates the active
// window), put it on top of the others without activating it (the pointer
// is over it).
void HostPlaced(HWND window, const Region::Box& rect, bool maximized);
void HostMinimized(HWND window, bool minimized);
void HostActivated(HWND window);
void HostRaised(HWND window);
// The active top-level window, as GetActiveWindow answers; none when no
// window of the program has the keyboard.
HWND ActiveWindow();

// Another program (or the headless script) took the selection: what the
// program put there is dropped, its owner told with WM_DESTROYCLIPBOARD, and
// from now on GetClipboardData reads the host's text through the display.
void HostTookSelection(Selection which);

// The earliest time a timer is due; false when there are no timers.
bool NextTimerDue(DWORD* due);

// The window tree as JSON lines, parents before children, each line ending
// in a newline.
std::string WindowTreeJson();
// The text on the screen: per visible top-level window from the top of the
// z-order, "== " and its text, then its runs as lines.
std::string ScreenText();

}  // namespace platform::user

#endif
