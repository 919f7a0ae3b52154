// Keysyms to virtual keys: the keys that make no character by table, the
// characters through the US key that types them.
#include "display/x11/X11Keys.h"

#include <X11/keysym.h>

#include <algorithm>

#include "display/KeyNames.h"
#include "winuser.h"

namespace platform::x11 {

namespace {

// Turns a keysym into a virtual key or an ANSI character by trying sources in a fixed order: the
// table, the function keys, the keypad digits, printable ASCII through KeyForCharacter, then upper
// Latin-1. The first match ends the search. No state is kept, and the modifier flags the caller
// passes matter only for printable ASCII. IsLatinLetterOrDigit is a plain range test that stands
// apart from this path.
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
    const char32_t c = KeysymCharacter(keysym);
    if (c < 0xA0 || (c >= 0xD800 && c <= 0xDFFF)) {
        return false;  // none, a control character, or ASCII by a Unicode keysym
    }
    key->character = c;
    return true;
}

char32_t KeysymCharacter(unsigned long keysym) {
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) {
        return static_cast<char32_t>(keysym);  // Latin-1 keysyms are the characters' own codes
    }
    if (keysym >= 0x1000000 && keysym <= 0x110FFFF) {
        return static_cast<char32_t>(keysym - 0x1000000);
    }
    const LegacyKeysym* end = legacyKeysyms + legacyKeysymCount;
    const LegacyKeysym* found =
        std::lower_bound(legacyKeysyms, end, keysym,
                         [](const LegacyKeysym& l, unsigned long k) { return l.keysym < k; });
    return found != end && found->keysym == keysym ? found->character : 0;
}

// Keypad digits have keysyms of their own, outside these ranges, and give false.
bool IsLatinLetterOrDigit(unsigned long keysym) {
    return (keysym >= XK_a && keysym <= XK_z) || (keysym >= XK_A && keysym <= XK_Z) ||
           (keysym >= XK_0 && keysym <= XK_9);
}

}  // namespace platform::x11
