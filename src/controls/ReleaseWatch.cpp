// The release watch shared by the scrollers' and adjusters' inner loops.
#include "controls/ReleaseWatch.h"

#include <initializer_list>

#include "core/Event.h"
#include "shell/EventReader.h"
#include "winuser.h"

namespace {

// Whether a button's release is waiting in the platform queue, without
// letting anything else run.
bool ReleaseWaiting() {
    MSG message{};
    for (const UINT up : {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP}) {
        if (PeekMessage(&message, HWND(), up, up, PM_NOREMOVE | PM_NOYIELD)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool AnyButtonHeld(const Event& event) {
    return event.leftDown != 0 || event.middleDown != 0 || event.rightDown != 0;
}

bool ButtonsLetGo(Widget* widget) {
    Event now;
    PollPointer(widget, now);
    return !AnyButtonHeld(now) && !ReleaseWaiting();
}
