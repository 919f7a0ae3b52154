// The application queue and the reading of messages in Windows order: posted
// messages, the quit, input, WM_PAINT, WM_TIMER; and the keyboard
// translation of a US layout.
#include <algorithm>
#include <chrono>
#include <thread>

#include "kernel/Clock.h"
#include "kernel/Kernel.h"
#include "user/Display.h"
#include "user/User.h"
#include "user/UserState.h"

namespace platform::user {

namespace {

// Tries the sources in a fixed order, and the first that has a match wins. GetMessage asks with
// remove true; PeekMessage passes its PM_REMOVE flag on.
bool Peek(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    UserState& s = State();
    // Destroyed windows may be let go of only while no procedure runs, since one further up the
    // stack can still hold a pointer to them.
    if (s.sendDepth == 0) {
        s.graveyard.clear();
    }
    for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
        if (MatchesFilter(*it, filter, first, last)) {
            *out = *it;
            if (remove) {
                // Erasing invalidates the iterator, so the message is copied first and the loop
                // left at once.
                s.posted.erase(it);
            }
            return true;
        }
    }
    // The quit is a flag, not a queued message, so matching posted messages come out before it. It
    // ignores the window filter and heeds only the range.
    if (s.quitPending && ((first == 0 && last == 0) || (first <= WM_QUIT && WM_QUIT <= last))) {
        *out =
            MSG{HWND(), WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, NowMilliseconds(), s.pointer};
        if (remove) {
            s.quitPending = false;
        }
        return true;
    }
    if (TakeInput(out, filter, first, last, remove)) {
        // Only a key that is really taken out changes the key state; a mere look leaves it alone.
        if (remove) {
            UpdateSyncKeys(*out);
        }
        return true;
    }
    // No remove flag here: as in Windows, a WM_PAINT goes away when the window is validated, not
    // when the message is read.
    if (TakePaint(out, filter, first, last)) {
        return true;
    }
    return TakeTimer(out, filter, first, last, remove);
}

// The character a key makes on a US keyboard, or 0.
BYTE CharacterOf(int vk, bool shift, bool control, BYTE scan) {
    // A key without a virtual key carries its character in the scan code byte of lParam, which
    // TranslateMessage passes in as scan.
    if (vk == 0) {
        return control ? 0 : scan;
    }
    if (vk >= 'A' && vk <= 'Z') {
        if (control) {
            // Control with a letter gives 1 to 26: 'C' is 67, so 67 - 65 + 1 = 3.
            return static_cast<BYTE>(vk - 'A' + 1);
        }
        return static_cast<BYTE>(shift ? vk : vk - 'A' + 'a');
    }
    switch (vk) {
        case VK_RETURN:
            return control ? 10 : 13;
        case VK_TAB:
            return control ? 0 : 9;
        case VK_BACK:
            return control ? 127 : 8;
        case VK_ESCAPE:
            return 27;
        case VK_SPACE:
            return ' ';
        default:
            break;
    }
    // Control is settled here, so that the tables below see only plain and shifted keys.
    if (control) {
        switch (vk) {
            case VK_OEM_4:
                return 27;
            case VK_OEM_5:
                return 28;
            case VK_OEM_6:
                return 29;
            case VK_OEM_MINUS:  // control-_ with or without shift, as the US layout gives
                return 31;
            default:
                return 0;
        }
    }
    if (vk >= '0' && vk <= '9') {
        // Indexed by the digit: shift with 2 picks '@'.
        static const char shifted[] = ")!@#$%^&*(";
        return static_cast<BYTE>(shift ? shifted[vk - '0'] : vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
        return static_cast<BYTE>('0' + vk - VK_NUMPAD0);
    }
    struct Pair {
        int vk;
        char plain, shifted;
    };
    static const Pair table[] = {
        {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
        {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
        {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
        {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},     {VK_MULTIPLY, '*', '*'},
        {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},   {VK_DECIMAL, '.', '.'},
        {VK_DIVIDE, '/', '/'},
    };
    for (const Pair& p : table) {
        if (p.vk == vk) {
            return static_cast<BYTE>(shift ? p.shifted : p.plain);
        }
    }
    return 0;
}

}  // namespace

// A null filter lets through messages of every window and those without one. The range 0, 0 means
// all messages; otherwise both ends belong to it.
bool MatchesFilter(const MSG& m, HWND filter, UINT first, UINT last) {
    if (filter && m.hwnd != filter) {
        return false;
    }
    if (first == 0 && last == 0) {
        return true;
    }
    return m.message >= first && m.message <= last;
}

// False means that nothing can come any more: no display and no timer. True does not promise a
// message, so the caller has to look again.
bool WaitForInput(bool blocking) {
    if (Display* d = CurrentDisplay()) {
        d->WaitForInput(blocking);
        return true;
    }
    // No display (a test of the platform alone): only timers can still come.
    DWORD due = 0;
    if (!NextTimerDue(&due)) {
        return false;
    }
    DWORD now = NowMilliseconds();
    // The signed difference stays right when the millisecond count wraps: due 5 and now 0xFFFFFFFB
    // give 10. A timer already due gives 0 or less, and no wait.
    std::int32_t ahead = static_cast<std::int32_t>(due - now);
    if (!blocking) {
        // A program that polls gives up one millisecond at most, even when the next timer is far
        // off.
        ahead = std::min<std::int32_t>(ahead, 1);
    }
    if (ahead > 0) {
        if (UsingVirtualClock()) {
            AdvanceVirtualClock(static_cast<DWORD>(ahead));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(ahead));
        }
    }
    return true;
}

}  // namespace platform::user

using namespace platform::user;

BOOL GetMessage(LPMSG message, HWND window, UINT first, UINT last) {
    if (message == nullptr) {
        return FALSE;
    }
    // FALSE would read as WM_QUIT and end the program's message loop, hence TRUE with an empty
    // message.
    if (window && FindWindow(window) == nullptr) {
        // Windows waits forever for a window that is gone; a null message is kinder.
        *message = MSG{};
        return TRUE;
    }
    for (;;) {
        if (Peek(message, window, first, last, true)) {
            return message->message == WM_QUIT ? FALSE : TRUE;
        }
        if (!WaitForInput(true)) {
            // Nothing can ever arrive: answer WM_NULL instead of hanging.
            *message = MSG{HWND(), WM_NULL, 0, 0, NowMilliseconds(), State().pointer};
            return TRUE;
        }
    }
}

BOOL PeekMessage(LPMSG message, HWND window, UINT first, UINT last, UINT flags) {
    if (message == nullptr) {
        return FALSE;
    }
    if (Peek(message, window, first, last, (flags & PM_REMOVE) != 0)) {
        return TRUE;
    }
    // Without PM_NOYIELD the program lets others run: the user, or the
    // script's next command. With it (the loops that empty the queue of a
    // kind of message), nothing else happens.
    if (!(flags & PM_NOYIELD)) {
        // The queue is not searched again after the wait: what arrives now is found by the next
        // call.
        WaitForInput(false);
    }
    return FALSE;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    UserState& s = State();
    if (window && FindWindow(window) == nullptr) {
        return FALSE;
    }
    // Counted against at least 1, so a capacity of 0 still lets one message in. A full queue
    // refuses the new message and keeps the old ones.
    if (s.posted.size() >= static_cast<std::size_t>(std::max(MessageQueueCapacity(), 1))) {
        return FALSE;
    }
    // Room for the whole capacity is reserved at once, so the queue does not reallocate while it
    // fills.
    if (s.posted.capacity() < static_cast<std::size_t>(MessageQueueCapacity())) {
        s.posted.reserve(static_cast<std::size_t>(MessageQueueCapacity()));
    }
    s.posted.push_back(MSG{window, message, wParam, lParam, NowMilliseconds(), s.pointer});
    return TRUE;
}

void PostQuitMessage(INT exitCode) {
    UserState& s = State();
    // Sets a flag instead of posting, so a full queue cannot lose the quit. A second call before
    // it is read replaces the exit code.
    s.quitPending = true;
    s.quitCode = exitCode;
}

BOOL TranslateMessage(const MSG* message) {
    if (message == nullptr ||
        (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    // Bits 16 to 23 of lParam are the scan code.
    BYTE scan = static_cast<BYTE>((static_cast<DWORD>(message->lParam) >> 16) & 0xFF);
    BYTE c = CharacterOf(message->wParam, shift, control, scan);
    if (c == 0 && message->wParam == 0 && scan == 0 && !control && message->message == WM_KEYDOWN) {
        // A character code page 1252 does not hold: the key-down read last
        // of such keys says which.
        UserState& s = State();
        // Time and lParam must both match the remembered key; otherwise the character belongs to
        // another key-down.
        if (s.unicodeKey == 0 || s.unicodeKeyTime != message->time ||
            s.unicodeKeyParam != message->lParam) {
            return FALSE;
        }
        return PostMessage(message->hwnd, WM_UNICHAR, 0, static_cast<LPARAM>(s.unicodeKey));
    }
    // Control-Shift-2 makes the character 0 itself, so for this one key a 0 is posted and not
    // taken for "no character".
    if (c == 0 && !(message->wParam == '2' && control && shift)) {
        return FALSE;
    }
    UINT m = message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    return PostMessage(message->hwnd, m, c, message->lParam);
}

LRESULT DispatchMessage(const MSG* message) {
    if (message == nullptr) {
        return 0;
    }
    UserState& s = State();
    if (message->message == WM_TIMER && message->lParam != 0) {
        // The procedure is taken from the timer list, not from lParam, so a message left over from
        // a timer that is gone does nothing.
        for (const Timer& t : s.timers) {
            if (t.window == message->hwnd && t.id == message->wParam && t.procedure) {
                t.procedure(message->hwnd, WM_TIMER, t.id, message->time);
                // Returns without another step of the loop, because the procedure may have set or
                // killed timers and so changed the list.
                return 0;
            }
        }
        return 0;
    }
    Window* w = FindWindow(message->hwnd);
    if (w == nullptr) {
        return 0;
    }
    if (message->message == WM_PAINT && w->windowClass->procedure == nullptr) {
        // With no procedure to paint it, the window would stay invalid and its WM_PAINT would come
        // again and again.
        ValidateRect(message->hwnd, nullptr);
        return 0;
    }
    return Send(w, message->message, message->wParam, message->lParam);
}
