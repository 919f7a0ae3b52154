// Keysyms to virtual keys: the keys that make no character by table, the
// characters through the US key that types them.
#include "display/x11/X11Keys.h"

#include <X11/keysym.h>

#include "display/KeyNames.h"
#include "gdi/CodePage.h"
#include "winuser.h"

namespace platform::x11 {

namespace {

struct Named {
    unsigned long keysym;
    int virtualKey;
};

// Keys that make no character of their own, or whose character USER makes
// from the virtual key (Return, Tab, BackSpace, Escape, the keypad).
constexpr Named named[] = {
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Pause, VK_PAUSE},
    {XK_Print, VK_SNAPSHOT},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},  // shift+Tab on most layouts
    {XK_BackSpace, VK_BACK},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_KP_Space, VK_SPACE},
    {XK_Delete, VK_DELETE},
    {XK_KP_Delete, VK_DELETE},
    {XK_Insert, VK_INSERT},
    {XK_KP_Insert, VK_INSERT},
    {XK_Home, VK_HOME},
    {XK_KP_Home, VK_HOME},
    {XK_End, VK_END},
    {XK_KP_End, VK_END},
    {XK_Prior, VK_PRIOR},
    {XK_KP_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_KP_Next, VK_NEXT},
    {XK_Left, VK_LEFT},
    {XK_KP_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_KP_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_KP_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Begin, VK_CLEAR},
    {XK_Clear, VK_CLEAR},
    {XK_Help, VK_HELP},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Separator, VK_SEPARATOR},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
};

}  // namespace

bool KeyForKeysym(unsigned long keysym, bool shiftHeld, bool controlHeld, HostKey* key) {
    *key = HostKey{};
    for (const Named& n : named) {
        if (n.keysym == keysym) {
            key->virtualKey = n.virtualKey;
            return true;
        }
    }
    if (keysym >= XK_F1 && keysym <= XK_F16) {
        key->virtualKey = static_cast<int>(VK_F1 + (keysym - XK_F1));
        return true;
    }
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
        key->virtualKey = static_cast<int>(VK_NUMPAD0 + (keysym - XK_KP_0));
        return true;
    }
    if (keysym >= 0x21 && keysym <= 0x7E) {
        // Latin-1 keysyms are the characters' own codes.
        KeyStroke us;
        if (!KeyForCharacter(static_cast<unsigned int>(keysym), &us)) {
            return false;
        }
        if (controlHeld || us.shift == shiftHeld) {
            key->virtualKey = us.virtualKey;
        } else {
            key->character = static_cast<unsigned char>(keysym);
        }
        return true;
    }
    if (keysym >= 0xA0 && keysym <= 0xFF) {
        key->character = static_cast<unsigned char>(keysym);
        return true;
    }
    // The other characters of code page 1252: their Unicode keysyms, the
    // Euro sign's own, and the older keysyms of the letters 1252 adds.
    static const struct {
        unsigned long keysym;
        char32_t c;
    } older[] = {
        {0x20AC, 0x20AC}, {0x1A9, 0x0160},  {0x1B9, 0x0161},  {0x1AE, 0x017D},
        {0x1BE, 0x017E},  {0x13BC, 0x0152}, {0x13BD, 0x0153}, {0x13BE, 0x0178},
    };
    char32_t c = 0;
    if (keysym >= 0x1000080 && keysym <= 0x110FFFF) {
        c = static_cast<char32_t>(keysym - 0x1000000);
    }
    for (const auto& o : older) {
        if (o.keysym == keysym) {
            c = o.c;
        }
    }
    unsigned char byte = 0;
    if (c >= 0xA0 && c <= 0xFF) {
        byte = static_cast<unsigned char>(c);
    }
    for (unsigned b = 0x80; b < 0xA0 && c != 0 && byte == 0; ++b) {
        if (CodePageChar(static_cast<unsigned char>(b), false) == c) {
            byte = static_cast<unsigned char>(b);
        }
    }
    if (byte == 0) {
        return false;
    }
    key->character = byte;
    return true;
}

bool IsLatinLetterOrDigit(unsigned long keysym) {
    return (keysym >= XK_a && keysym <= XK_z) || (keysym >= XK_A && keysym <= XK_Z) ||
           (keysym >= XK_0 && keysym <= XK_9);
}

}  // namespace platform::x11
