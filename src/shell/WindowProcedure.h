// The window procedure of every toolkit window class: it re-posts the
// messages the event reader wants to see in order and erases backgrounds.
#ifndef CORVEX_SHELL_WINDOWPROCEDURE_H
#define CORVEX_SHELL_WINDOWPROCEDURE_H

#include "winuser.h"

// FIXME: only the default handling so far; the re-posting of sizes, moves,
// paints and focus changes, the erasing and the quit on the tick window's
// destruction belong with the event reader.
LRESULT QKWINDOWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
