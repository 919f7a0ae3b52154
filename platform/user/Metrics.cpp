// GetSystemMetrics: the values of Windows 3.1 on a VGA screen, with the
// screen size of this display, and no frames when the host draws them.
#include "user/User.h"
#include "winuser.h"

INT GetSystemMetrics(INT index) {
    // With own windows the host's window manager draws the frames and
    // captions: a top-level window of USER has none.
    if (platform::user::OwnWindows()) {
        switch (index) {
            case SM_CXFRAME:
            case SM_CYFRAME:
            case SM_CXDLGFRAME:
            case SM_CYDLGFRAME:
            case SM_CYCAPTION:
                return 0;
            case SM_CYFULLSCREEN:
                return static_cast<INT>(platform::user::ScreenHeight());
            default:
                break;
        }
    }
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
            return static_cast<INT>(platform::user::ScreenWidth());
        case SM_CYSCREEN:
            return static_cast<INT>(platform::user::ScreenHeight());
        case SM_CYFULLSCREEN:  // the screen less a caption
            return static_cast<INT>(platform::user::ScreenHeight() - 20);
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return 17;
        case SM_CYCAPTION:
            return 20;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
        case SM_CXFRAME:
        case SM_CYFRAME:
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CYMENU:
        case SM_CXSIZE:
        case SM_CYSIZE:
            return 18;
        case SM_MOUSEPRESENT:
            return 1;
        case SM_CXMIN:
        case SM_CXMINTRACK:
            return 100;
        case SM_CYMIN:
        case SM_CYMINTRACK:
            return 27;
        case SM_CXICONSPACING:
        case SM_CYICONSPACING:
            return 64;
        default:  // SM_DEBUG, SM_SWAPBUTTON, SM_PENWINDOWS, SM_DBCSENABLED, unknown
            return 0;
    }
}
