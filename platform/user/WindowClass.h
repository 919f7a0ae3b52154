// A registered window class: what every window of the class shares.
#ifndef CORVEX_PLATFORM_USER_WINDOWCLASS_H
#define CORVEX_PLATFORM_USER_WINDOWCLASS_H

#include <string>

#include "winuser.h"

namespace platform::user {

struct WindowClass {
    std::string name;  // as registered; found ignoring case
    UINT style = 0;    // CS_*
    WNDPROC procedure = nullptr;
    HINSTANCE instance;
    HICON icon;           // null: the application icon when minimized
    HCURSOR cursor;       // null: DefWindowProc leaves the cursor alone
    HBRUSH background;    // null: DefWindowProc erases nothing
    int windowCount = 0;  // live windows of the class; it cannot go while any remain
};

}  // namespace platform::user

#endif
