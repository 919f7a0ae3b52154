// The backend in this process on an Xvfb of the test's own: what a change of
// the screen costs on the connection. Only the rectangle a character covers
// is sent, once, on the connection; a large change goes through shared
// memory when the server offers it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "XServer.h"
#include "display/x11/X11Display.h"
#include "windows.h"

namespace {

using platform::X11Display;

struct UpdateCase {
    std::vector<std::string> server;  // Xvfb's arguments
    const char* scale;
    bool shared;  // updates go through MIT-SHM
};

class Updates : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(Updates, ACharacterSendsOnlyItsCell) {
    if (!XServer::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    }
    const UpdateCase& p = GetParam();
    XServer server;
    std::string why;
    ASSERT_TRUE(server.Start(p.server, &why)) << why;
    setenv("CORVEX_SCALE", p.scale, 1);
    std::unique_ptr<X11Display> display = X11Display::Open(server.Name(), &why);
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
    DestroyWindow(w);
}

INSTANTIATE_TEST_SUITE_P(Servers, Updates,
                         ::testing::Values(UpdateCase{{}, "1", true},
                                           UpdateCase{{"-extension", "MIT-SHM"}, "2", false}));

}  // namespace
