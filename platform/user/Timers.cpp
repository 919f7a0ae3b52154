// Timers on the platform's clock: WM_TIMER when due, once per timer however
// late, after every other kind of message.
#include <algorithm>

#include "kernel/Clock.h"
#include "user/User.h"
#include "user/UserState.h"

namespace platform::user {

namespace {

// The signed difference keeps the order right when the clock wraps: with due 0xFFFFFFF0 and now
// 0x10, now - due is 0x20, so the time is reached. It holds while the two lie less than 2^31 ms
// apart.
bool Reached(DWORD due, DWORD now) {
    return static_cast<std::int32_t>(now - due) >= 0;
}

}  // namespace

bool TakeTimer(MSG* message, HWND filter, UINT first, UINT last, bool remove) {
    UserState& s = State();
    // A range of 0 to 0 means no filter; any other range must include WM_TIMER.
    if (!(first == 0 && last == 0) && !(first <= WM_TIMER && WM_TIMER <= last)) {
        return false;
    }
    DWORD now = NowMilliseconds();
    Timer* best = nullptr;
    for (Timer& t : s.timers) {
        if (filter && t.window != filter) {
            continue;
        }
        if (!Reached(t.due, now)) {
            continue;
        }
        // The longest overdue timer wins; the strict comparison lets the earlier entry in the list
        // win a tie.
        if (best == nullptr || static_cast<std::int32_t>(t.due - best->due) < 0) {
            best = &t;
        }
    }
    if (best == nullptr) {
        return false;
    }
    *message = MSG{best->window, WM_TIMER, static_cast<WPARAM>(best->id), best->procedure ? 1 : 0,
                   now,          s.pointer};
    if (remove) {
        // Stepping from due, not from now, keeps the rate steady: due 100, elapse 50, taken at
        // 120, gives 150. Taken at 170 instead, 150 has passed too, so the next is 220.
        best->due += best->elapse;
        if (Reached(best->due, now)) {
            best->due = now + best->elapse;  // late: one message, then the normal rate
        }
    }
    return true;
}

void DropTimers(HWND window) {
    auto& t = State().timers;
    t.erase(
        std::remove_if(t.begin(), t.end(), [window](const Timer& x) { return x.window == window; }),
        t.end());
}

bool NextTimerDue(DWORD* due) {
    UserState& s = State();
    if (s.timers.empty()) {
        return false;
    }
    DWORD now = NowMilliseconds();
    DWORD best = s.timers.front().due;
    for (const Timer& t : s.timers) {
        // Compare relative to now so that the wrap of the clock does not matter.
        if (static_cast<std::int32_t>((t.due - now) - (best - now)) < 0) {
            best = t.due;
        }
    }
    *due = best;
    return true;
}

}  // namespace platform::user

using namespace platform::user;

UINT SetTimer(HWND window, UINT id, UINT elapse, TIMERPROC procedure) {
    UserState& s = State();
    if (window && FindWindow(window) == nullptr) {
        return 0;
    }
    // A timer of no window ignores the caller's id and takes one from the counter, which skips 0
    // because 0 reports failure.
    if (!window) {
        id = s.nextTimerId++;
        if (s.nextTimerId == 0) {
            s.nextTimerId = 1;
        }
    }
    // An elapse of 0 would leave the timer due again at once, every time.
    UINT every = std::max<UINT>(elapse, 1);
    DWORD now = NowMilliseconds();
    // The same window and id restart the existing timer, so no second one is added.
    for (Timer& t : s.timers) {
        if (t.window == window && t.id == id) {
            t.elapse = every;
            t.due = now + every;
            t.procedure = procedure;
            return window ? TRUE : id;
        }
    }
    s.timers.push_back(Timer{window, id, every, now + every, procedure});
    return window ? TRUE : id;
}

BOOL KillTimer(HWND window, UINT id) {
    auto& t = State().timers;
    auto it = std::find_if(t.begin(), t.end(),
                           [&](const Timer& x) { return x.window == window && x.id == id; });
    if (it == t.end()) {
        return FALSE;
    }
    t.erase(it);
    return TRUE;
}
