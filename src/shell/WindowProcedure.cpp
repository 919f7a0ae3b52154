// The window procedure of the toolkit classes.
#include "shell/WindowProcedure.h"

#include <cstring>

#include "core/Widget.h"
#include "graphics/ColorPalette.h"
#include "shell/DisplayConnection.h"
#include "shell/EventReader.h"
#include "shell/Surface.h"
#include "wingdi.h"

namespace {

// By class, not by the current display: the connection stops being current
// before it destroys its tick window.
bool IsTickWindow(HWND window) {
    // One byte more than "DummyClass" and its zero need, so a longer class name with that
    // beginning is cut to 11 characters and still compares unequal.
    char name[sizeof "DummyClass" + 1] = {};
    GetClassName(window, name, sizeof name);
    return std::strcmp(name, DisplayConnection::tickClassName) == 0;
}

// Takes every queued message of one kind for window out of the queue without
// letting the display run, so nothing new comes in meanwhile.
void DropQueued(HWND window, UINT kind) {
    MSG dropped{};
    while (PeekMessage(&dropped, window, kind, kind, PM_REMOVE | PM_NOYIELD)) {
    }
}

LRESULT EraseBackground(HWND window, HDC dc) {
    const Widget* widget = WidgetForWindow(window);
    RECT update{};
    // FALSE keeps GetUpdateRect from sending WM_ERASEBKGND itself, which would re-enter this
    // function. The 0 returned here tells the system that the background is still unerased.
    if (widget == nullptr || widget->surface == nullptr || !GetUpdateRect(window, &update, FALSE)) {
        return 0;
    }
    const HBRUSH brush = widget->surface->BackgroundBrush();
    // Resets the brush origin, so a patterned brush is aligned afresh when selected; this has to
    // happen while the brush is not selected into a DC.
    UnrealizeObject(brush);
    const HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, update.left, update.top, static_cast<INT>(update.right - update.left),
           static_cast<INT>(update.bottom - update.top), PATCOPY);
    SelectObject(dc, old);
    return 1;
}

void RealizeToolkitPalette(HWND window) {
    const HDC dc = GetDC(window);
    const HPALETTE old = SelectPalette(dc, ColorPalette::Toolkit().Handle(), FALSE);
    RealizePalette(dc);
    // Remaps the pixels already on screen to the changed system palette, which saves a repaint.
    UpdateColors(dc);
    SelectPalette(dc, old, FALSE);
    ReleaseDC(window, dc);
}

}  // namespace

LRESULT QKWINDOWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            if (IsTickWindow(window)) {
                PostQuitMessage(0);
            }
            return 0;
        case WM_SIZE:
            DropQueued(window, WM_SIZE);
            DropQueued(window, WM_MOVE);
            PostMessage(window, message, wParam, lParam);
            return 0;
        case WM_MOVE:
            DropQueued(window, WM_MOVE);
            PostMessage(window, message, wParam, lParam);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_CLOSE:  // a close asked for from outside: read in order, answered by the reader
        case WM_PAINT:
        case WM_SHOWWINDOW:
            PostMessage(window, message, wParam, lParam);
            return 0;
        case WM_ERASEBKGND:
            return EraseBackground(window, HDC(static_cast<std::uint16_t>(wParam)));
        case WM_PALETTECHANGED:
            if (HWND(wParam) != window) {
                RealizeToolkitPalette(window);
            }
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}
