// What the toolkit's in-process tests set up the same way: the graphics
// defaults a widget needs, and a shown window behind a mapped Surface to
// draw on.
#ifndef CORVEX_TESTS_SUPPORT_TOOLKITFIXTURE_H
#define CORVEX_TESTS_SUPPORT_TOOLKITFIXTURE_H

#include <cstdint>
#include <cstdio>

#include "graphics/Color.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/Surface.h"
#include "windows.h"

namespace testsupport {

// The predefined colours, the standard font and the default draw context,
// made once for the process.
inline void MakeGraphicsDefaults() {
    CreatePredefinedColors();
    CreateStandardFont();
    if (defaultDrawContext == nullptr) {
        defaultDrawContext = new DrawContext();
        defaultDrawContext->Reference();
    }
}

// A mapped Surface of width x height on a shown white popup at (x, y), of a
// class of its own (the Surface unregisters a top-level window's class with
// the window); the caller deletes it.
inline Surface* ShownSurface(const char* title, std::int16_t x, std::int16_t y, std::int16_t width,
                             std::int16_t height) {
    static int windows = 0;
    char name[40];
    std::snprintf(name, sizeof name, "TestWindow%d", ++windows);
    WNDCLASS c{};
    c.lpfnWndProc = DefWindowProc;
    c.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    c.lpszClassName = name;
    RegisterClass(&c);
    const HWND handle = CreateWindow(name, title, WS_POPUP, x, y, width, height, HWND(), HMENU(),
                                     HINSTANCE(), nullptr);
    ShowWindow(handle, SW_SHOW);
    auto* surface = new Surface(handle);
    surface->SetSize(width, height);
    surface->SetState(Surface::Mapped);
    return surface;
}

// A window for a test to draw on: the Surface of ShownSurface, deleted with
// it.
class ShownWindow {
  public:
    ShownWindow(const char* title, std::int16_t x, std::int16_t y, std::int16_t width,
                std::int16_t height)
        : surface(ShownSurface(title, x, y, width, height)) {}
    ~ShownWindow() { delete surface; }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    Surface* surface;
};

}  // namespace testsupport

#endif
