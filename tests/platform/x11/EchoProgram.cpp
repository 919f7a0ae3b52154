// A small Windows program for the live display's tests: a framed window with
// a box and a caption, the typed characters echoed with TextOut, a mark where
// each button is pressed (black left, red right, blue middle). Escape ends
// it, and so does closing the window (WM_CLOSE, answered by DefWindowProc,
// whose WM_DESTROY ends the loop). Each character (WM_UNICHAR's too) and
// press is also written to standard output, so tests read what arrived. "poll" on the command line
// makes a left press wait in a loop of GetAsyncKeyState until the button is
// let go, and report where the pointer then is, from GetCursorPos. "states"
// makes it report activation and sizes ("active 1", "size KIND W H") and act
// on its own window on the keys M (move and size it), I (minimize it), X
// (maximize it), R (restore it) and L (lower it below the others); "states
// maximized" shows it maximized from the start.
#include <cstdio>
#include <cstring>
#include <string>

#include "windows.h"

namespace {

constexpr int textTop = 60;  // of the echoed line in the client area
bool polling = false;
bool reporting = false;
std::string typed;

void DrawTyped(HDC dc) {
    TextOut(dc, 14, textTop, typed.c_str(), static_cast<INT>(typed.size()));
}

void Mark(HWND w, LPARAM lp, COLORREF color) {
    INT x = static_cast<INT>(static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lp))));
    INT y = static_cast<INT>(static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lp))));
    HDC dc = GetDC(w);
    HBRUSH brush = CreateSolidBrush(color);
    RECT r{static_cast<INT>(x - 3), static_cast<INT>(y - 3), static_cast<INT>(x + 3),
           static_cast<INT>(y + 3)};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(w, dc);
    std::printf("press %d %d\n", x, y);
    std::fflush(stdout);
}

LRESULT Procedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(w, &ps);
            HBRUSH box = CreateSolidBrush(RGB(255, 255, 160));
            HGDIOBJ old = SelectObject(dc, box);
            Rectangle(dc, 10, 10, 200, 40);
            SelectObject(dc, old);
            DeleteObject(box);
            TextOut(dc, 14, 16, "Type here:", 10);
            DrawTyped(dc);
            EndPaint(w, &ps);
            return 0;
        }
        case WM_ACTIVATE:
            if (reporting) {
                std::printf("active %d\n", LOWORD(static_cast<DWORD>(wp)) != WA_INACTIVE ? 1 : 0);
                std::fflush(stdout);
            }
            return DefWindowProc(w, m, wp, lp);
        case WM_SIZE:
            if (reporting) {
                std::printf("size %d %d %d\n", static_cast<int>(wp),
                            static_cast<int>(LOWORD(static_cast<DWORD>(lp))),
                            static_cast<int>(HIWORD(static_cast<DWORD>(lp))));
                std::fflush(stdout);
            }
            return 0;
        case WM_CHAR: {
            auto c = static_cast<unsigned char>(wp);
            if (c == 27) {
                PostQuitMessage(0);
                return 0;
            }
            if (reporting && c == 'M') {
                MoveWindow(w, 200, 150, 300, 180, TRUE);
                return 0;
            }
            if (reporting && c == 'I') {
                ShowWindow(w, SW_MINIMIZE);
                return 0;
            }
            if (reporting && (c == 'X' || c == 'R')) {
                SendMessage(w, WM_SYSCOMMAND, c == 'X' ? SC_MAXIMIZE : SC_RESTORE, 0);
                return 0;
            }
            if (reporting && c == 'L') {
                SetWindowPos(w, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                return 0;
            }
            std::printf("char %u\n", static_cast<unsigned>(c));
            std::fflush(stdout);
            if (c >= 32 && typed.size() < 60) {
                typed += static_cast<char>(c);
                HDC dc = GetDC(w);
                DrawTyped(dc);
                ReleaseDC(w, dc);
            }
            return 0;
        }
        case WM_UNICHAR:
            std::printf("unichar %lu\n", static_cast<unsigned long>(lp));
            std::fflush(stdout);
            return 0;
        case WM_LBUTTONDOWN:
            Mark(w, lp, RGB(0, 0, 0));
            if (polling) {
                while (GetAsyncKeyState(VK_LBUTTON) < 0) {
                }
                POINT p;
                GetCursorPos(&p);
                std::printf("released at %d %d\n", static_cast<int>(p.x), static_cast<int>(p.y));
                std::fflush(stdout);
            }
            return 0;
        case WM_RBUTTONDOWN:
            Mark(w, lp, RGB(255, 0, 0));
            return 0;
        case WM_MBUTTONDOWN:
            Mark(w, lp, RGB(0, 0, 255));
            return 0;
        case WM_CLOSE:
            std::printf("close\n");
            std::fflush(stdout);
            return DefWindowProc(w, m, wp, lp);
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(w, m, wp, lp);
    }
}

}  // namespace

INT WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, INT show) {
    polling = std::strcmp(commandLine, "poll") == 0;
    reporting = std::strncmp(commandLine, "states", 6) == 0;
    if (std::strcmp(commandLine, "states maximized") == 0) {
        show = SW_SHOWMAXIMIZED;
    }
    WNDCLASS c{};
    c.style = CS_HREDRAW | CS_VREDRAW;
    c.lpfnWndProc = Procedure;
    c.hCursor = LoadCursor(HINSTANCE(), IDC_IBEAM);
    c.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
    c.lpszClassName = "EchoMain";
    RegisterClass(&c);
    HWND w = CreateWindow("EchoMain", "Echo", WS_OVERLAPPEDWINDOW, 40, 40, 360, 200, HWND(),
                          HMENU(), instance, nullptr);
    ShowWindow(w, show);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<INT>(msg.wParam);
}
