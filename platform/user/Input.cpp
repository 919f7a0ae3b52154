// Input: the system queue and the routing of its events to windows when they
// are read, capture, activation, the keyboard focus and the key state.
#include <algorithm>
#include <cstdlib>

#include "kernel/Clock.h"
#include "user/Display.h"
#include "user/User.h"
#include "user/UserState.h"
#include "utf8.h"

namespace platform::user {

namespace {

// Carries input from the display to the windows. The Inject calls update the pointer and the async
// key table at once and queue an event; TakeInput later has Route turn it into a message for the
// window that should get it at that moment. Taking a message out, unlike peeking, also applies its
// effects, such as activation by a click and the cursor for a move. There are two key tables:
// async follows injection, sync follows what the program has read. Activation and focus changes
// send messages whose handlers may destroy windows, so handles are looked up again after them.
constexpr std::size_t systemQueueSize = 512;  // events beyond this are dropped, as a full
                                              // Windows system queue drops them
constexpr DWORD doubleClickTime = 500;        // GetDoubleClickTime's default

constexpr BYTE keyDown = 0x80;
constexpr BYTE keyPressed = 0x01;  // async: pressed since the last query

// Buttons are numbered left 0, middle 1, right 2, which is not the order of the VK codes.
int ButtonKey(int button) {
    return button == 0 ? VK_LBUTTON : (button == 1 ? VK_MBUTTON : VK_RBUTTON);
}

// Taken from the async table at injection, so an event carries the buttons and keys held when it
// happened, not when it is read.
WORD KeyFlags(const UserState& s) {
    WORD f = 0;
    if (s.asyncKeys[VK_LBUTTON] & keyDown) {
        f |= MK_LBUTTON;
    }
    if (s.asyncKeys[VK_RBUTTON] & keyDown) {
        f |= MK_RBUTTON;
    }
    if (s.asyncKeys[VK_MBUTTON] & keyDown) {
        f |= MK_MBUTTON;
    }
    if (s.asyncKeys[VK_SHIFT] & keyDown) {
        f |= MK_SHIFT;
    }
    if (s.asyncKeys[VK_CONTROL] & keyDown) {
        f |= MK_CONTROL;
    }
    return f;
}

// The code of code page 1252 for a Unicode character, or 0 when it has none.
BYTE AnsiCode(char32_t c) {
    // 0 stands for no code, so U+0000 and a character outside the code page look the same to
    // callers.
    const int b = utf8::ToCp1252(c);
    return b < 0 ? 0 : static_cast<BYTE>(b);
}

void Push(const InputEvent& e) {
    UserState& s = State();
    // Tested before the size check, so a full queue that ends in a move still takes the newest
    // position. Moves on both sides of a button press are kept apart, so the press keeps its place
    // between them.
    if (e.kind == InputEvent::Kind::Move && !s.input.empty() &&
        s.input.back().kind == InputEvent::Kind::Move) {
        s.input.back() = e;  // consecutive moves keep only the last
        return;
    }
    if (s.input.size() >= systemQueueSize) {
        return;
    }
    s.input.push_back(e);
}

// The message an event becomes for the windows of this moment, or false when
// no window takes it (keys with no focus and no active window).
bool Route(const InputEvent& e, MSG* m, INT* hitOut) {
    // The state is read but not changed here, so TakeInput can route the same event again on later
    // peeks, perhaps to another window.
    UserState& s = State();
    *m = MSG{};
    m->time = e.time;
    m->pt = e.pt;
    *hitOut = HTCLIENT;
    if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
        Window* target = FindWindow(s.focus);
        bool sys = e.alt || e.virtualKey == VK_F10;
        // With no focus the active window gets the key, and as a system key message even when Alt
        // is up.
        if (target == nullptr) {
            target = FindWindow(s.active);
            sys = true;
        }
        if (target == nullptr) {
            return false;
        }
        bool up = e.kind == InputEvent::Kind::KeyUp;
        m->hwnd = target->handle;
        m->message = sys ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
        m->wParam = static_cast<WPARAM>(e.virtualKey);
        // A key without a virtual key has its character's ANSI code for a
        // scan code, 0 when the code page has none (WM_UNICHAR's keys).
        DWORD scan = e.virtualKey == 0 ? AnsiCode(e.character) : static_cast<DWORD>(e.virtualKey);
        // Bits 0 to 15 are the repeat count, 1, and the scan code starts at bit 16. Virtual key
        // 0x41 going down gives 0x00410001, and its release gives 0xC0410001 with bits 30 and 31
        // set.
        DWORD lp = 1 | (scan << 16);
        if (e.alt) {
            lp |= 1u << 29;
        }
        // Bit 30 says the key was down before. The sync table answers that, so a repeated press
        // has the bit once the earlier press was read.
        if (up || (s.syncKeys[e.virtualKey & 0xFF] & keyDown)) {
            lp |= 1u << 30;
        }
        if (up) {
            lp |= 1u << 31;
        }
        m->lParam = static_cast<LPARAM>(lp);
        return true;
    }
    // A window with the capture gets the pointer wherever it is, and the hit stays HTCLIENT. Its
    // client coordinates may then be negative or past its edges.
    Window* target = FindWindow(s.capture);
    INT hit = HTCLIENT;
    if (target == nullptr) {
        target = FindWindow(WindowFromPoint(e.pt));
        if (target == nullptr) {
            return false;
        }
        hit = HitTest(*target, e.pt);
    }
    *hitOut = hit;
    m->hwnd = target->handle;
    if (e.kind == InputEvent::Kind::Wheel) {
        // Screen coordinates, and the window under the pointer even over its frame.
        *hitOut = HTCLIENT;
        m->message = e.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
        // The cast keeps the sign of the delta, and InjectWheel has already limited it to 16 bits.
        m->wParam = static_cast<WPARAM>(static_cast<std::int16_t>(e.delta));
        m->lParam = MAKELPARAM(static_cast<WORD>(e.pt.x), static_cast<WORD>(e.pt.y));
        return true;
    }
    bool client = hit == HTCLIENT;
    UINT base = 0;
    switch (e.kind) {
        case InputEvent::Kind::Move:
            m->message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
            break;
        case InputEvent::Kind::ButtonDown:
        case InputEvent::Kind::ButtonUp: {
            bool down = e.kind == InputEvent::Kind::ButtonDown;
            // For each button, Windows numbers the down, up and double click messages in a row, so
            // adding 1 or 2 to the down message picks the other two.
            base =
                e.button == 0 ? WM_LBUTTONDOWN : (e.button == 1 ? WM_MBUTTONDOWN : WM_RBUTTONDOWN);
            m->message = down ? base : static_cast<UINT>(base + 1);
            bool dbl = false;
            if (down && e.button == 0) {
                // The frame gives double clicks for any window, the client area only when its
                // class asks for them.
                bool allowed = !client || (target->windowClass->style & CS_DBLCLKS);
                // A press that was itself a double click cannot start another, so four quick
                // presses give down, double, down, double. The signed time difference holds across
                // the clock's wrap: from 0xFFFFFF00 to 0x10 is 272 ms. A second press exactly 500
                // ms later still counts.
                dbl = allowed && !s.lastPressDouble && s.lastPressWindow == target->handle &&
                      static_cast<std::int32_t>(e.time - s.lastPressTime) <=
                          static_cast<std::int32_t>(doubleClickTime) &&
                      std::abs(e.pt.x - s.lastPressPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                      std::abs(e.pt.y - s.lastPressPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
            }
            if (dbl) {
                m->message = static_cast<UINT>(base + 2);
            }
            if (!client) {
                // The frame messages stand in the same order as the client ones, so shifting the
                // base is enough: WM_LBUTTONDOWN 0x201 becomes 0x201 - 0x200 + 0xA0 = 0xA1,
                // WM_NCLBUTTONDOWN.
                m->message = static_cast<UINT>(m->message - WM_MOUSEFIRST + WM_NCMOUSEMOVE);
            }
            break;
        }
        default:
            return false;
    }
    // Client messages carry the key flags and client coordinates. Frame messages carry the hit
    // code instead of the flags and stay in screen coordinates.
    if (client) {
        POINT p = e.pt;
        ScreenToClient(target->handle, &p);
        m->wParam = e.keyFlags;
        m->lParam = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    } else {
        m->wParam = static_cast<WPARAM>(hit);
        m->lParam = MAKELPARAM(static_cast<WORD>(e.pt.x), static_cast<WORD>(e.pt.y));
    }
    return true;
}

// LoadCursor returns the same handle for an id each time, so moving along one border does not tell
// the display of a change again.
HCURSOR FrameCursor(INT hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT:
            return LoadCursor(HINSTANCE(), IDC_SIZEWE);
        case HTTOP:
        case HTBOTTOM:
            return LoadCursor(HINSTANCE(), IDC_SIZENS);
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
            return LoadCursor(HINSTANCE(), IDC_SIZENWSE);
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            return LoadCursor(HINSTANCE(), IDC_SIZENESW);
        default:
            return LoadCursor(HINSTANCE(), IDC_ARROW);
    }
}

}  // namespace

// Looks from the oldest event on for the first whose message passes the filter; those that do not
// pass keep their place in the queue. A peek leaves the found event queued and applies none of the
// effects below, though events no window can take are dropped even then.
bool TakeInput(MSG* message, HWND filter, UINT first, UINT last, bool remove) {
    UserState& s = State();
    for (std::size_t i = 0; i < s.input.size(); ++i) {
        MSG m;
        INT hit = HTCLIENT;
        // A copy, because the entry is erased further down while the event is still needed.
        InputEvent e = s.input[i];
        if (!Route(e, &m, &hit)) {
            // Nothing can take it now; a key typed with no window active is lost.
            s.input.erase(s.input.begin() + static_cast<std::ptrdiff_t>(i));
            // The next event has moved into this place, so the loop must visit i again. At 0 the
            // unsigned index wraps and the loop's ++i brings it back to 0.
            --i;
            continue;
        }
        if (!MatchesFilter(m, filter, first, last)) {
            continue;
        }
        if (!remove) {
            *message = m;
            return true;
        }
        s.input.erase(s.input.begin() + static_cast<std::ptrdiff_t>(i));
        // Such a key's message has 0 for both the virtual key and the scan code, so the character
        // would be lost. It is kept beside the message's time and lParam, by which that message
        // can be recognized.
        if (e.kind == InputEvent::Kind::KeyDown && e.virtualKey == 0 &&
            AnsiCode(e.character) == 0) {
            s.unicodeKeyTime = m.time;
            s.unicodeKeyParam = m.lParam;
            s.unicodeKey = e.character;
        }
        Window* target = FindWindow(m.hwnd);
        if (e.kind == InputEvent::Kind::ButtonDown) {
            bool dbl = m.message == WM_LBUTTONDBLCLK || m.message == WM_NCLBUTTONDBLCLK;
            // Route compares the next left press with these values. They are stored before the
            // activation below, whose handlers may read more input.
            if (e.button == 0) {
                s.lastPressTime = e.time;
                s.lastPressPoint = e.pt;
                s.lastPressWindow = m.hwnd;
                s.lastPressDouble = dbl;
            }
            Window* top = TopLevelOf(target);
            // A click does not activate while a window holds the capture. If the window is already
            // active, or the capture stands in the way, the click still raises it when it is not
            // in front.
            if (top && top != s.desktop && s.active != top->handle && s.capture == HWND()) {
                Activate(top, WA_CLICKACTIVE);
            } else if (top && top != s.desktop && top != s.desktop->children.front()) {
                BringWindowToTop(top->handle);
            }
            // A handler run by the activation may have destroyed the clicked window. The press is
            // already out of the queue, so the search starts over with what is left.
            if (FindWindow(m.hwnd) == nullptr) {
                return TakeInput(message, filter, first, last, remove);
            }
        }
        // A class without a cursor leaves the present one alone, so a program can set its own.
        // During capture the hit is HTCLIENT, so the capturing window's class decides.
        if (e.kind == InputEvent::Kind::Move && target) {
            if (hit != HTCLIENT) {
                SetCursor(FrameCursor(hit));
            } else if (target->windowClass && target->windowClass->cursor) {
                SetCursor(target->windowClass->cursor);
            }
        }
        *message = m;
        return true;
    }
    return false;
}

// Hands out the oldest event unrouted, waiting until there is one; false means the wait itself
// gave up. No message is made for UpdateSyncKeys to work from, so button changes are entered in
// the sync table here.
bool NextRawInput(InputEvent* event) {
    UserState& s = State();
    while (s.input.empty()) {
        if (!WaitForInput(true)) {
            return false;
        }
    }
    *event = s.input.front();
    s.input.pop_front();
    if (event->kind == InputEvent::Kind::ButtonDown || event->kind == InputEvent::Kind::ButtonUp) {
        int vk = ButtonKey(event->button);
        s.syncKeys[vk] = event->kind == InputEvent::Kind::ButtonDown ? keyDown : 0;
    }
    return true;
}

// Keeps the table behind GetKeyState in step with the messages rather than with the keys
// themselves: a key released since still counts as down until its release message gets here.
void UpdateSyncKeys(const MSG& m) {
    UserState& s = State();
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            s.syncKeys[m.wParam & 0xFF] = keyDown;
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            s.syncKeys[m.wParam & 0xFF] = 0;
            break;
        default:
            if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
                s.syncKeys[VK_LBUTTON] = (m.wParam & MK_LBUTTON) ? keyDown : 0;
                s.syncKeys[VK_MBUTTON] = (m.wParam & MK_MBUTTON) ? keyDown : 0;
                s.syncKeys[VK_RBUTTON] = (m.wParam & MK_RBUTTON) ? keyDown : 0;
            }
            break;
    }
}

void Activate(Window* w, WPARAM how) {
    UserState& s = State();
    if (w == nullptr || w->destroyed || !w->IsTopLevel()) {
        return;
    }
    // The window is raised even when it is already active. Its screen area is marked for
    // repainting only if the order changed.
    if (ToTopOf(s.desktop->children, w)) {
        AddScreenDamage(w->rect);
    }
    Window* old = FindWindow(s.active);
    if (old == w) {
        return;
    }
    // Set before any message goes out, so handlers that ask for the active window get the new one,
    // and a nested call for the same window stops at the test above.
    s.active = w->handle;
    if (old) {
        DrawNonClient(old);
        Send(old, WM_ACTIVATE, WA_INACTIVE,
             MAKELPARAM(w->handle.value, old->IsMinimized() ? 1 : 0));
    }
    // The old window's handler may have destroyed w or activated another window. Going on would
    // tell w that it is active when it is not.
    if (w->destroyed || s.active != w->handle) {
        return;
    }
    DrawNonClient(w);
    Send(w, WM_ACTIVATE, how, MAKELPARAM(old ? old->handle.value : 0, w->IsMinimized() ? 1 : 0));
    // A focus left behind in the window that lost activation goes with it.
    Window* f = FindWindow(s.focus);
    // Both are looked up after the WM_ACTIVATE handlers ran, so a focus that a handler set inside
    // the active window is kept.
    Window* a = FindWindow(s.active);
    if (f && a && TopLevelOf(f) != a) {
        SetFocus(HWND());
    }
}

// Climbs from the focus window through its parents and acts only if it meets w. The focus then
// goes to the top-level window above w if that is active, otherwise to none, as it also does when
// w is top-level itself.
void DropFocusWithin(Window* w) {
    UserState& s = State();
    for (Window* a = FindWindow(s.focus); a; a = a->parent) {
        if (a == w) {
            Window* top = TopLevelOf(w);
            if (top != w && s.active == top->handle) {
                SetFocus(top->handle);
            } else {
                SetFocus(HWND());
            }
            return;
        }
    }
}

void InjectPointer(int x, int y) {
    UserState& s = State();
    // Own windows may reach past the screen's edges, and the pointer with them.
    const int low = s.ownWindows ? -32768 : 0;
    // On a screen 640 wide, x = 700 becomes 639. With own windows the limits are those of a signed
    // 16-bit word, since Route packs each coordinate into one.
    x = std::clamp(x, low, s.ownWindows ? 32767 : s.screenWidth - 1);
    y = std::clamp(y, low, s.ownWindows ? 32767 : s.screenHeight - 1);
    // The position changes at once, while the move may still wait in the queue. Buttons, wheel and
    // keys injected next take this point.
    s.pointer = {static_cast<INT>(x), static_cast<INT>(y)};
    InputEvent e;
    e.kind = InputEvent::Kind::Move;
    e.pt = s.pointer;
    e.keyFlags = KeyFlags(s);
    e.time = NowMilliseconds();
    Push(e);
}

void InjectButton(int button, bool down) {
    UserState& s = State();
    button = std::clamp(button, 0, 2);
    BYTE& k = s.asyncKeys[ButtonKey(button)];
    // A press stores 0x81. The release drops the down bit but keeps the pressed bit, so a click
    // that begins and ends between two queries still shows in GetAsyncKeyState.
    k = down ? static_cast<BYTE>(keyDown | keyPressed) : static_cast<BYTE>(k & keyPressed);
    InputEvent e;
    e.kind = down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    e.pt = s.pointer;
    e.button = button;
    // Computed after the key table changed, so a press includes its own button in the flags and a
    // release does not.
    e.keyFlags = KeyFlags(s);
    e.time = NowMilliseconds();
    Push(e);
}

void InjectWheel(int delta, bool horizontal) {
    UserState& s = State();
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    e.pt = s.pointer;
    e.delta = std::clamp(delta, -32768, 32767);
    e.horizontal = horizontal;
    e.keyFlags = KeyFlags(s);
    e.time = NowMilliseconds();
    Push(e);
}

void InjectKey(int virtualKey, bool down, char32_t character) {
    UserState& s = State();
    virtualKey &= 0xFF;
    BYTE& k = s.asyncKeys[virtualKey];
    k = down ? static_cast<BYTE>(keyDown | keyPressed) : static_cast<BYTE>(k & keyPressed);
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.pt = s.pointer;
    e.virtualKey = virtualKey;
    e.character = character;
    e.keyFlags = KeyFlags(s);
    // The Alt key's own press and release are not marked as made with Alt held.
    e.alt = (s.asyncKeys[VK_MENU] & keyDown) != 0 && virtualKey != VK_MENU;
    e.time = NowMilliseconds();
    Push(e);
}

// Tries the given window, then the active one, then the next that can be activated. WM_CLOSE is
// sent straight to the window, not through the input queue, and its procedure decides what
// happens.
void RequestClose(HWND window) {
    UserState& s = State();
    Window* w = FindWindow(window);
    if (w == nullptr) {
        w = FindWindow(s.active);
    }
    if (w == nullptr) {
        w = NextActivatable(nullptr);
    }
    if (w != nullptr && w != s.desktop) {
        Send(w, WM_CLOSE, 0, 0);
    }
}

POINT PointerPosition() {
    return State().pointer;
}

// Unlike GetAsyncKeyState, leaves the pressed bit alone and does not let the display wait or pump.
bool KeyIsDown(int virtualKey) {
    return (State().asyncKeys[virtualKey & 0xFF] & keyDown) != 0;
}

int ScreenWidth() {
    return State().screenWidth;
}

int ScreenHeight() {
    return State().screenHeight;
}

}  // namespace platform::user

using namespace platform::user;

HWND SetCapture(HWND window) {
    UserState& s = State();
    HWND old = s.capture;
    // An unknown or null window leaves the capture as it was, so ReleaseCapture is the way to end
    // it.
    if (FindWindow(window)) {
        s.capture = window;
    }
    return old;
}

void ReleaseCapture() {
    State().capture = HWND();
}

HWND GetCapture() {
    UserState& s = State();
    // The stored handle may outlive its window, and is then reported as no capture.
    // GetActiveWindow and GetFocus do the same.
    return FindWindow(s.capture) ? s.capture : HWND();
}

HWND GetActiveWindow() {
    UserState& s = State();
    return FindWindow(s.active) ? s.active : HWND();
}

HWND SetActiveWindow(HWND window) {
    HWND old = GetActiveWindow();
    Window* w = FindWindow(window);
    if (w && w->IsTopLevel()) {
        Activate(w, WA_ACTIVE);
    }
    return old;
}

HWND GetFocus() {
    UserState& s = State();
    return FindWindow(s.focus) ? s.focus : HWND();
}

HWND SetFocus(HWND window) {
    UserState& s = State();
    HWND old = GetFocus();
    Window* w = nullptr;
    if (window) {
        w = FindWindow(window);
        if (w == nullptr) {
            return HWND();
        }
        Window* top = TopLevelOf(w);
        // The top-level window must be active before its child gets the focus. Activation runs
        // handlers, which may destroy w or move the focus, hence the tests that follow.
        if (top != s.desktop && s.active != top->handle) {
            Activate(top, WA_ACTIVE);
            if (w->destroyed) {
                return old;
            }
        }
    }
    if (GetFocus() == window) {
        return old;
    }
    // Read again because activation may have changed the focus since old was taken. WM_KILLFOCUS
    // and WM_SETFOCUS must name the window that has it now, while the caller gets the one from
    // before the call.
    HWND previous = GetFocus();
    if (Window* p = FindWindow(previous)) {
        Send(p, WM_KILLFOCUS, window.value, 0);
    }
    // The WM_KILLFOCUS handler may have destroyed the window that was to get the focus.
    if (window && FindWindow(window) == nullptr) {
        return old;
    }
    s.focus = window;
    if (w) {
        Send(w, WM_SETFOCUS, previous.value, 0);
    }
    return old;
}

void MessageBeep(UINT /*type*/) {
    if (platform::Display* d = platform::CurrentDisplay()) {
        d->Beep();
    }
}

BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        return FALSE;
    }
    // Takes in waiting input first, so a loop that polls the position sees the pointer move even
    // if it reads no messages.
    if (platform::Display* d = platform::CurrentDisplay()) {
        d->Pump();
    }
    *point = State().pointer;
    return TRUE;
}

INT GetAsyncKeyState(INT virtualKey) {
    UserState& s = State();
    if (virtualKey < 0 || virtualKey > 255) {
        return 0;
    }
    if (virtualKey == VK_LBUTTON || virtualKey == VK_MBUTTON || virtualKey == VK_RBUTTON) {
        // A loop that polls the buttons is waiting for the user. One round of
        // a loop often reads all three, and counts as one poll: the display
        // waits when a button is read a second time since its last wait.
        static int polledSinceWait = 0;  // VK_* bits of the buttons read since
        // A loop that reads left, right and middle sets bits 1, 2 and 4 in its first round.
        // Reading left again in the second finds bit 1 set, waits once, and starts over with that
        // bit alone.
        int bit = 1 << virtualKey;
        if (polledSinceWait & bit) {
            WaitForInput(false);
            polledSinceWait = 0;
        }
        polledSinceWait |= bit;
    } else if (platform::Display* d = platform::CurrentDisplay()) {
        d->Pump();
    }
    BYTE& k = s.asyncKeys[virtualKey];
    // A key just pressed and still held gives 0x8001, and 0x8000 when asked again, because the
    // query clears the pressed bit. One pressed and released in between gives 1, then 0.
    INT r = static_cast<INT>(((k & keyDown) ? 0x8000 : 0) | ((k & keyPressed) ? 1 : 0));
    k = static_cast<BYTE>(k & keyDown);
    return r;
}

INT GetKeyState(INT virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) {
        return 0;
    }
    // Answers from the sync table, so the result fits the message being handled even if the key
    // has changed since.
    return (State().syncKeys[virtualKey] & keyDown) ? static_cast<INT>(0x8000) : 0;
}
