// The live display under Xvfb: a typed character, from the key event the
// server delivers to the update of its damaged rectangle being sent, and a
// scroll by one line, with the bytes each costs. Runs with MIT-SHM and with
// plain image requests (a server started without the extension), at scales
// 1 and 2.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "display/x11/X11Display.h"
#include "support/XServer.h"
#include "windows.h"

namespace {

// The bytes this process has written so far, sockets included.
std::uint64_t BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "wchar:") {
            return value;
        }
    }
    return 0;
}

int column = 0;  // where the next echoed character goes

LRESULT Echo(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_CHAR) {
        char c = static_cast<char>(wp);
        HDC dc = GetDC(w);
        TextOut(dc, static_cast<INT>(8 + (column % 40) * 8), 20, &c, 1);
        ReleaseDC(w, dc);
        ++column;
        return 0;
    }
    return DefWindowProc(w, m, wp, lp);
}

// The live display on a server of its own, with one window of the class
// made and shown; nothing is open when Start fails (the reason is given).
struct Session {
    XServer server;
    platform::X11Display* display = nullptr;
    HWND window;

    bool Start(benchmark::State& state, WNDPROC procedure, const char* className, int width,
               int height) {
        std::vector<std::string> extra;
        if (state.range(0) == 0) {
            extra = {"-extension", "MIT-SHM"};  // plain image requests
        }
        std::string why;
        if (!server.Start(extra, &why)) {
            state.SkipWithError(why.c_str());
            return false;
        }
        setenv("CORVEX_SCALE", std::to_string(state.range(1)).c_str(), 1);
        std::string error;
        std::unique_ptr<platform::X11Display> owned =
            platform::X11Display::Open(server.Name(), &error);
        if (!owned) {
            state.SkipWithError(error.c_str());
            return false;
        }
        display = owned.get();
        platform::SetCurrentDisplay(std::move(owned));
        WNDCLASS c{};
        c.lpfnWndProc = procedure;
        c.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
        c.lpszClassName = className;
        RegisterClass(&c);  // again for a later run: refused, and the class stays
        window = CreateWindow(className, "Bench", WS_OVERLAPPEDWINDOW, 40, 40, width, height,
                              HWND(), HMENU(), HINSTANCE(), nullptr);
        ShowWindow(window, SW_SHOW);
        Drain();
        display->Present();
        return true;
    }
    void Drain() {
        MSG msg;
        while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    ~Session() {
        if (display == nullptr) {
            return;
        }
        DestroyWindow(window);
        Drain();
        platform::SetCurrentDisplay(nullptr);
    }
};

void Count(benchmark::State& state, const platform::X11Display& display,
           const platform::X11Display::Traffic& before, std::uint64_t written) {
    const platform::X11Display::Traffic& after = display.Sent();
    auto perIteration = [&](std::uint64_t n) {
        return benchmark::Counter(static_cast<double>(n) / static_cast<double>(state.iterations()));
    };
    state.counters["updates"] = perIteration(after.updates - before.updates);
    state.counters["copies"] = perIteration(after.copies - before.copies);
    state.counters["request_bytes"] = perIteration(after.requestBytes - before.requestBytes);
    state.counters["image_bytes"] = perIteration(after.imageBytes - before.imageBytes);
    state.counters["socket_bytes"] = perIteration(BytesWritten() - written);
    state.SetLabel(display.SharedMemory() ? "MIT-SHM" : "PutImage");
}

void TypedCharacter(benchmark::State& state) {
    Session session;
    if (!session.Start(state, Echo, "BenchEcho", 400, 200)) {
        return;
    }
    platform::X11Display* display = session.display;

    // A second client types, as a keyboard would, into the host window.
    ::Display* typist = XOpenDisplay(session.server.Name().c_str());
    XEvent key{};
    key.xkey.type = KeyPress;
    key.xkey.display = typist;
    key.xkey.window = display->HostWindow();
    key.xkey.root = DefaultRootWindow(typist);
    key.xkey.keycode = XKeysymToKeycode(typist, XK_a);
    key.xkey.same_screen = True;
    XEvent release = key;
    release.xkey.type = KeyRelease;

    platform::X11Display::Traffic before = display->Sent();
    std::uint64_t written = BytesWritten();
    MSG msg;
    for (auto _ : state) {
        std::uint64_t updates = display->Sent().updates;
        XSendEvent(typist, key.xkey.window, True, KeyPressMask, &key);
        XSendEvent(typist, key.xkey.window, True, KeyReleaseMask, &release);
        XFlush(typist);
        while (display->Sent().updates == updates) {
            if (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    // Both clients' writes: the typist's two SendEvent requests are 88 bytes.
    Count(state, *display, before, written);
    XCloseDisplay(typist);
}
BENCHMARK(TypedCharacter)
    ->ArgNames({"shm", "scale"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 2})
    ->Args({0, 2})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// A window of text scrolled by one line as the toolkit scrolls (the rest
// copied out to a bitmap and back one line lower) and the uncovered line
// drawn, until the update is on the connection: the server moves the rest.
void ScrolledLine(benchmark::State& state) {
    Session session;
    if (!session.Start(state, DefWindowProc, "BenchScroll", 800, 600)) {
        return;
    }
    platform::X11Display* display = session.display;
    RECT client;
    GetClientRect(session.window, &client);
    const INT width = client.right, line = 16, rest = client.bottom - line;
    HDC dc = GetDC(session.window);
    for (INT y = 0; y < client.bottom; y += line) {
        TextOut(dc, 4, y, "a line of text that fills part of the window", 44);
    }
    ReleaseDC(session.window, dc);
    display->Pump();

    platform::X11Display::Traffic before = display->Sent();
    std::uint64_t written = BytesWritten();
    for (auto _ : state) {
        dc = GetDC(session.window);
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bits = CreateCompatibleBitmap(dc, width, rest);
        HGDIOBJ old = SelectObject(memory, bits);
        BitBlt(memory, 0, 0, width, rest, dc, 0, 0, SRCCOPY);
        BitBlt(dc, 0, line, width, rest, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bits);
        DeleteDC(memory);
        RECT uncovered{0, 0, width, line};
        FillRect(dc, &uncovered, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        TextOut(dc, 4, 0, "a new line of text at the top of the window", 43);
        ReleaseDC(session.window, dc);
        display->Pump();
    }
    Count(state, *display, before, written);
}
BENCHMARK(ScrolledLine)
    ->ArgNames({"shm", "scale"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
