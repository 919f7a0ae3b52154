// What USER offers the display backends: input from the devices, the composed
// screen, the clock's next deadline, and the dumps of windows and text.
#ifndef CORVEX_PLATFORM_USER_USER_H
#define CORVEX_PLATFORM_USER_USER_H

#include <string>
#include <vector>

#include "gdi/Region.h"
#include "gdi/Surface.h"
#include "wintypes.h"

namespace platform::user {

// Device input. The pointer is kept on the screen; buttons are 0 left,
// 1 middle, 2 right. A key with virtualKey 0 stands for a character that has
// no key on a US keyboard (a Latin-1 letter from a live keyboard).
void InjectPointer(int x, int y);
void InjectButton(int button, bool down);
void InjectKey(int virtualKey, bool down, unsigned char character = 0);
POINT PointerPosition();
bool KeyIsDown(int virtualKey);
bool HasQueuedInput();

int ScreenWidth();
int ScreenHeight();
// Composes what changed since the last call into the screen image; changed
// (if given) receives the screen boxes that were composed.
const Surface& ComposeScreen(std::vector<Region::Box>* changed);

// The cursor shown now, for a live display to show as a host cursor: planes
// of 4 bytes a row, top row first, bit 7 of a byte the leftmost pixel (AND 1
// XOR 0 transparent, AND 0 XOR 0 black, AND 0 XOR 1 white, AND 1 XOR 1
// inverted). False when no cursor is shown.
struct CursorImage {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    std::vector<unsigned char> andPlane, xorPlane;
};
bool CurrentCursorImage(CursorImage* image);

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
