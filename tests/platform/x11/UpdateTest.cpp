// The backend in this process on an Xvfb of the test's own: what a change of
// the screen costs on the connection, in the whole-screen window and in a
// window of its own. Only the rectangle a character covers is sent, once, on
// the connection; a large change goes through shared memory when the server
// offers it; a scroll is moved by the server.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "display/x11/X11Display.h"
#include "gdi/Framebuffer.h"
#include "support/CaseName.h"
#include "support/XServer.h"
#include "user/User.h"
#include "windows.h"

// After GoogleTest, whose names Xlib's macros would replace.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using platform::X11Display;

struct UpdateCase {
    std::vector<std::string> server;  // Xvfb's arguments
    const char* scale;
    bool shared;  // updates go through MIT-SHM
    bool own;     // the window an X window of its own, not the whole screen
};

class Updates : public ::testing::TestWithParam<UpdateCase> {};

// Where the host window, read back from the server, differs from the
// composed screen within box (screen coordinates; the window's top-left
// pixel shows the screen's at origin); empty when it does not. The server
// may still be drawing: read until they agree, for a second.
std::string WindowDifference(const std::string& server, unsigned long window, int scale,
                             const RECT& box, POINT origin) {
    ::Display* d = XOpenDisplay(server.c_str());
    if (d == nullptr) {
        return "cannot connect";
    }
    std::string difference = "not read";
    std::unique_ptr<platform::Framebuffer> screen = platform::user::ScreenPicture();
    for (int attempt = 0; attempt < 100 && !difference.empty(); ++attempt) {
        XImage* image =
            XGetImage(d, window, (box.left - origin.x) * scale, (box.top - origin.y) * scale,
                      static_cast<unsigned>((box.right - box.left) * scale),
                      static_cast<unsigned>((box.bottom - box.top) * scale), AllPlanes, ZPixmap);
        if (image == nullptr) {
            break;
        }
        difference.clear();
        for (int y = box.top; y < box.bottom && difference.empty(); ++y) {
            for (int x = box.left; x < box.right; ++x) {
                unsigned long shown =
                    XGetPixel(image, (x - box.left) * scale, (y - box.top) * scale) & 0xFFFFFF;
                if (shown != screen->Pixel(x, y)) {
                    difference = "at " + std::to_string(x) + "," + std::to_string(y);
                    break;
                }
            }
        }
        XDestroyImage(image);
        if (!difference.empty()) {
            usleep(10000);
        }
    }
    XCloseDisplay(d);
    return difference;
}

TEST_P(Updates, SendOnlyWhatChangedAndLeaveScrollsToTheServer) {
    if (!XServer::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    }
    const UpdateCase& p = GetParam();
    XServer server;
    std::string why;
    ASSERT_TRUE(server.Start(p.server, &why)) << why;
    setenv("CORVEX_SCALE", p.scale, 1);
    std::unique_ptr<X11Display> display = X11Display::Open(
        server.Name(), &why, p.own ? X11Display::Mode::OwnWindows : X11Display::Mode::Desktop);
    unsetenv("CORVEX_SCALE");
    ASSERT_TRUE(display) << why;
    EXPECT_EQ(display->SharedMemory(), p.shared);
    int scale = display->Scale();
    ASSERT_EQ(scale, std::atoi(p.scale));

    WNDCLASS c{};
    c.lpfnWndProc = DefWindowProc;
    c.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
    c.lpszClassName = p.shared ? "UpdateShared" : "UpdatePlain";
    RegisterClass(&c);
    HWND w = CreateWindow(c.lpszClassName, "Updates", WS_OVERLAPPEDWINDOW, 40, 40, 600, 150, HWND(),
                          HMENU(), HINSTANCE(), nullptr);
    ShowWindow(w, SW_SHOW);
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
    // An own window is mapped at the first Present and drawn whole at its
    // first Expose, which comes when the server gets to it.
    const std::uint64_t unexposed = display->Sent().updates;
    // (Thirty seconds at most: a loaded machine may keep the server waiting.)
    for (int i = 0; p.own && i < 7500 && display->Sent().updates == unexposed; ++i) {
        display->Pump();
        usleep(4000);
    }
    display->Present();

    X11Display::Traffic before = display->Sent();
    HDC dc = GetDC(w);
    DWORD extent = GetTextExtent(dc, "x", 1);
    TextOut(dc, 10, 10, "x", 1);
    ReleaseDC(w, dc);
    display->Present();
    X11Display::Traffic after = display->Sent();
    std::uint64_t cell = std::uint64_t{LOWORD(extent)} * HIWORD(extent) * scale * scale * 4;
    EXPECT_EQ(after.updates - before.updates, 1u);
    EXPECT_EQ(after.imageBytes - before.imageBytes, cell);
    EXPECT_EQ(after.sharedUpdates, before.sharedUpdates) << "a cell is too small to share";
    EXPECT_GT(after.requestBytes - before.requestBytes, cell);

    display->Present();
    EXPECT_EQ(display->Sent().updates, after.updates) << "nothing changed, nothing is sent";

    // A change of the whole window goes beside the connection when it can.
    RECT all;
    GetClientRect(w, &all);
    dc = GetDC(w);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(w, dc);
    display->Present();
    X11Display::Traffic filled = display->Sent();
    std::uint64_t area = std::uint64_t(all.right) * all.bottom * scale * scale * 4;
    EXPECT_EQ(filled.imageBytes - after.imageBytes, area);
    EXPECT_EQ(filled.sharedUpdates > after.sharedUpdates, p.shared);
    EXPECT_EQ(filled.requestBytes - after.requestBytes > area, !p.shared);

    // A scroll done as the toolkit does it, through a bitmap, is moved by
    // the server: no pixels sent, and the window shows the screen.
    dc = GetDC(w);
    RECT mark{20, 20, 60, 40};
    FillRect(dc, &mark, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(w, dc);
    display->Present();
    X11Display::Traffic marked = display->Sent();
    dc = GetDC(w);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bits =
        CreateCompatibleBitmap(dc, static_cast<INT>(all.right), static_cast<INT>(all.bottom - 10));
    HGDIOBJ old = SelectObject(memory, bits);
    BitBlt(memory, 0, 0, all.right, all.bottom - 10, dc, 0, 0, SRCCOPY);
    BitBlt(dc, 0, 10, all.right, all.bottom - 10, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bits);
    DeleteDC(memory);
    ReleaseDC(w, dc);
    display->Pump();
    X11Display::Traffic scrolled = display->Sent();
    EXPECT_EQ(scrolled.copies - marked.copies, 1u);
    EXPECT_EQ(scrolled.imageBytes, marked.imageBytes);
    RECT onScreen;
    GetWindowRect(w, &onScreen);
    POINT origin{0, 0};
    if (p.own) {
        origin = {onScreen.left, onScreen.top};
        // The window manager draws frame and caption: the window is all
        // client area, and the metrics the toolkit adds for a frame are 0.
        EXPECT_EQ(onScreen.right - onScreen.left, all.right);
        EXPECT_EQ(onScreen.bottom - onScreen.top, all.bottom);
        for (INT metric : {SM_CXFRAME, SM_CYFRAME, SM_CYCAPTION}) {
            EXPECT_EQ(GetSystemMetrics(metric), 0) << metric;
        }
    }
    EXPECT_EQ(WindowDifference(server.Name(), display->HostWindow(), scale, onScreen, origin), "");
    DestroyWindow(w);
}

INSTANTIATE_TEST_SUITE_P(Servers, Updates,
                         ::testing::Values(UpdateCase{{}, "1", true, false},
                                           UpdateCase{{"-extension", "MIT-SHM"}, "2", false, false},
                                           // Last: own windows stay on for the process.
                                           UpdateCase{{}, "1", true, true},
                                           UpdateCase{{"-extension", "MIT-SHM"}, "2", false, true}),
                         [](const auto& testCase) {
                             const UpdateCase& c = testCase.param;
                             return testsupport::CaseName(
                                 {c.shared ? "SharedMemory" : "PlainImages",
                                  std::string("Scale") + c.scale,
                                  c.own ? "OwnWindow" : "WholeScreen"});
                         });

}  // namespace
