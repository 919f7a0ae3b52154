// The plain windows the platform's tests draw in: a white class whose
// painting only validates, so what a case drew stays as it drew it.
#ifndef CORVEX_TESTS_SUPPORT_PLAINWINDOW_H
#define CORVEX_TESTS_SUPPORT_PLAINWINDOW_H

#include "windows.h"

namespace testsupport {

// A window procedure that paints nothing: WM_PAINT only validates.
inline LRESULT Plain(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(w, &ps);
        EndPaint(w, &ps);
        return 0;
    }
    return DefWindowProc(w, m, wp, lp);
}

// Dispatches every message waiting.
inline void Pump() {
    MSG m;
    while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {
        DispatchMessage(&m);
    }
}

// Registers className as a plain white class (again is harmless) and makes
// a visible top-level window of it at (10, 10).
inline HWND PlainWindow(const char* className, const char* title, DWORD style, int width,
                        int height) {
    WNDCLASS c{};
    c.lpfnWndProc = Plain;
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    c.lpszClassName = className;
    RegisterClass(&c);
    return CreateWindow(className, title, style | WS_VISIBLE, 10, 10, static_cast<INT>(width),
                        static_cast<INT>(height), HWND(), HMENU(), HINSTANCE(), nullptr);
}

}  // namespace testsupport

#endif
