// The window procedure of every toolkit window class. It sees only the
// messages the window system sends directly, and puts back into the queue
// the ones the event reader needs, so that size, move, focus, show and paint
// changes reach widgets in the order of the input around them.
#ifndef CORVEX_SHELL_WINDOWPROCEDURE_H
#define CORVEX_SHELL_WINDOWPROCEDURE_H

#include "winuser.h"

// WM_SIZE and WM_MOVE are posted again after every queued size and move of
// the same window has been taken out, so the reader sees only the last of a
// burst. WM_SETFOCUS, WM_KILLFOCUS, WM_PAINT and WM_SHOWWINDOW are posted
// again unchanged. WM_ERASEBKGND erases a widget's window with its surface's
// brush. The destruction of the tick window posts the quit message.
LRESULT QKWINDOWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
