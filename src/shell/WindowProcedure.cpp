// The window procedure of the toolkit classes.
#include "shell/WindowProcedure.h"

LRESULT QKWINDOWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}
