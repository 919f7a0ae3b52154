// A small Windows program with a plain window procedure, run by the USER
// tests under scripts. "show" opens a framed window with a child and runs
// until 'q' is typed; "order" logs the messages it reads and those sent to
// it, around a queue filled with every kind of message at once.
#include <cstdio>
#include <cstring>

#include "windows.h"

namespace {

bool logging = false;
HWND mainWindow;
HWND childWindow;

const char* Name(UINT m) {
    switch (m) {
        case WM_CREATE:
            return "WM_CREATE";
        case WM_SIZE:
            return "WM_SIZE";
        case WM_MOVE:
            return "WM_MOVE";
        case WM_PAINT:
            return "WM_PAINT";
        case WM_TIMER:
            return "WM_TIMER";
        case WM_MOUSEMOVE:
            return "WM_MOUSEMOVE";
        case WM_LBUTTONDOWN:
            return "WM_LBUTTONDOWN";
        case WM_LBUTTONUP:
            return "WM_LBUTTONUP";
        case WM_KEYDOWN:
            return "WM_KEYDOWN";
        case WM_KEYUP:
            return "WM_KEYUP";
        case WM_CHAR:
            return "WM_CHAR";
        case WM_USER:
            return "WM_USER";
        default:
            return nullptr;
    }
}

void Log(const char* how, HWND w, UINT m, WPARAM wp, LPARAM lp) {
    const char* name = Name(m);
    if (!logging || name == nullptr) {
        return;
    }
    std::printf("%s %s %s %u %d,%d\n", how, name, w == mainWindow ? "main" : "child", wp,
                static_cast<INT>(LOWORD(static_cast<DWORD>(lp))),
                static_cast<INT>(HIWORD(static_cast<DWORD>(lp))));
}

LRESULT Procedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    Log("sent", w, m, wp, lp);
    if (!logging && (m == WM_SIZE || m == WM_MOVE)) {
        // As the toolkit does: keep only the last of a burst, in queue order.
        // Emptying the queue with PM_NOYIELD must not let the script run.
        MSG old;
        while (PeekMessage(&old, w, m, m, PM_REMOVE | PM_NOYIELD)) {
        }
        PostMessage(w, m, wp, lp);
        return 0;
    }
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        const char* text = w == childWindow ? "child" : "Hello probe";
        TextOut(dc, 4, w == childWindow ? 4 : 100, text, static_cast<INT>(std::strlen(text)));
        EndPaint(w, &ps);
        return 0;
    }
    return DefWindowProc(w, m, wp, lp);
}

void Register(const char* name, COLORREF background) {
    WNDCLASS c{};
    c.style = CS_HREDRAW | CS_VREDRAW;
    c.lpfnWndProc = Procedure;
    c.hbrBackground = CreateSolidBrush(background);
    c.lpszClassName = name;
    RegisterClass(&c);
}

}  // namespace

INT WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, INT) {
    bool order = std::strncmp(commandLine, "order", 5) == 0;
    logging = order;
    Register("ProbeMain", RGB(255, 255, 255));
    Register("ProbeChild", RGB(160, 200, 255));
    mainWindow = CreateWindow("ProbeMain", "Probe", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
                              300, 200, HWND(), HMENU(), instance, nullptr);
    childWindow = CreateWindow("ProbeChild", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10,
                               100, 50, mainWindow, HMENU(), instance, nullptr);
    ShowWindow(mainWindow, SW_SHOW);
    MSG msg;
    if (order) {
        std::printf("MoveWindow\n");
        MoveWindow(childWindow, 20, 20, 120, 60, TRUE);
        std::printf("MoveWindow done\n");
        SetTimer(mainWindow, 1, 1, nullptr);
        PostMessage(mainWindow, WM_USER, 7, 0);
        // Three polls that find nothing: the script's three moves come in
        // and the clock passes the timer's time.
        for (int i = 0; i < 3; ++i) {
            PeekMessage(&msg, mainWindow, WM_USER + 9, WM_USER + 9, PM_REMOVE);
        }
        while (GetMessage(&msg, HWND(), 0, 0)) {
            Log("read", msg.hwnd, msg.message, msg.wParam, msg.lParam);
            if (msg.message == WM_TIMER) {
                return 0;
            }
            DispatchMessage(&msg);
        }
        return 0;
    }
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        if (msg.message == WM_CHAR && msg.wParam == 'q') {
            return 0;
        }
        // Size and move come back from the procedure itself; reading them is
        // all the program does with them, as the toolkit's reader.
        if (msg.message != WM_SIZE && msg.message != WM_MOVE) {
            DispatchMessage(&msg);
        }
    }
    return 0;
}
