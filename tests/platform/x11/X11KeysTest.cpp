// Keysyms to the keys USER takes: the key a US keyboard would press when the
// shift state agrees, the character itself (its Unicode code point) when it
// does not or when it has no US key, and nothing for keysyms of no character.
#include <gtest/gtest.h>

#include <cstdio>

// After GoogleTest, whose names Xlib's macros would replace.
#include <X11/keysym.h>

#include <X11/Xlib.h>

#include "display/x11/X11Keys.h"
#include "support/CaseName.h"
#include "winuser.h"

namespace {

using platform::x11::HostKey;
using platform::x11::KeyForKeysym;

struct KeyCase {
    unsigned long keysym;
    bool shift, control;
    bool known;
    int virtualKey;
    char32_t character;
};

class KeysymTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeysymTable, BecomesTheKeyOrCharacter) {
    const KeyCase& c = GetParam();
    HostKey k;
    ASSERT_EQ(KeyForKeysym(c.keysym, c.shift, c.control, &k), c.known);
    if (c.known) {
        EXPECT_EQ(k.virtualKey, c.virtualKey);
        EXPECT_EQ(k.character, c.character);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysymTable,
    ::testing::Values(
        // Letters and punctuation typed as on a US keyboard keep their key.
        KeyCase{XK_a, false, false, true, 'A', 0}, KeyCase{XK_A, true, false, true, 'A', 0},
        KeyCase{XK_slash, false, false, true, VK_OEM_2, 0},
        KeyCase{XK_question, true, false, true, VK_OEM_2, 0},
        // The shift state disagrees: Caps Lock, a German '/' (shift+7), a
        // French digit (shift): the character goes as itself.
        KeyCase{XK_A, false, false, true, 0, 'A'}, KeyCase{XK_slash, true, false, true, 0, '/'},
        KeyCase{XK_2, true, false, true, 0, '2'},
        // With control the key counts, whatever shift says: control+A is 1.
        KeyCase{XK_A, false, true, true, 'A', 0}, KeyCase{XK_x, true, true, true, 'X', 0},
        // Latin-1 letters are characters; they have no US key.
        KeyCase{XK_adiaeresis, false, false, true, 0, 228},
        KeyCase{XK_ssharp, false, false, true, 0, 223},
        KeyCase{XK_yacute, true, false, true, 0, 253},
        KeyCase{XK_nobreakspace, false, false, true, 0, 160},
        // Keys that make no character, or whose character USER makes.
        KeyCase{XK_Return, false, false, true, VK_RETURN, 0},
        KeyCase{XK_KP_Enter, false, false, true, VK_RETURN, 0},
        KeyCase{XK_ISO_Left_Tab, true, false, true, VK_TAB, 0},
        KeyCase{XK_BackSpace, false, true, true, VK_BACK, 0},
        KeyCase{XK_space, true, false, true, VK_SPACE, 0},
        KeyCase{XK_Shift_R, false, false, true, VK_SHIFT, 0},
        KeyCase{XK_Control_L, false, false, true, VK_CONTROL, 0},
        KeyCase{XK_Alt_L, false, false, true, VK_MENU, 0},
        KeyCase{XK_KP_Left, false, false, true, VK_LEFT, 0},
        KeyCase{XK_Next, false, false, true, VK_NEXT, 0},
        KeyCase{XK_F1, false, false, true, VK_F1, 0},
        KeyCase{XK_F12, false, false, true, VK_F12, 0},
        KeyCase{XK_KP_7, false, false, true, VK_NUMPAD0 + 7, 0},
        KeyCase{XK_KP_Decimal, false, false, true, VK_DECIMAL, 0},
        // The rest of code page 1252: the Euro sign (AltGr+e), and a letter
        // by its older keysym and by its Unicode one.
        KeyCase{XK_EuroSign, false, false, true, 0, 0x20AC},
        KeyCase{XK_OE, true, false, true, 0, 0x152},
        KeyCase{0x1000161, false, false, true, 0, 0x161},
        // Other scripts by their older keysyms (the first and last of a
        // range, and one between) and by Unicode ones, beyond the first plane too.
        KeyCase{XK_Cyrillic_zhe, false, false, true, 0, 0x436},
        KeyCase{XK_Cyrillic_HARDSIGN, true, false, true, 0, 0x42A},
        KeyCase{XK_Serbian_dje, false, false, true, 0, 0x452},
        KeyCase{XK_Greek_alpha, false, false, true, 0, 0x3B1},
        KeyCase{XK_Greek_OMEGA, true, false, true, 0, 0x3A9},
        KeyCase{XK_hebrew_aleph, false, false, true, 0, 0x5D0},
        KeyCase{XK_Aogonek, true, false, true, 0, 0x104},
        KeyCase{0x1000416, false, false, true, 0, 0x416},
        KeyCase{0x101F600, false, false, true, 0, 0x1F600},
        // Nothing here: dead keys, no symbol, a keysym between the older
        // characters' that names none, control characters and surrogates by
        // Unicode keysyms.
        KeyCase{XK_dead_acute, false, false, false, 0, 0}, KeyCase{0, false, false, false, 0, 0},
        KeyCase{0x6A0, false, false, false, 0, 0}, KeyCase{0x1000085, false, false, false, 0, 0},
        KeyCase{0x100D800, false, false, false, 0, 0},
        KeyCase{XK_ISO_Level3_Shift, false, false, false, 0, 0}),
    [](const auto& testCase) {
        const KeyCase& c = testCase.param;
        // Xlib makes (and never frees) the names of Unicode keysyms.
        char unicode[16];
        std::snprintf(unicode, sizeof unicode, "U%04lX", c.keysym - 0x1000000);
        const char* symbol = c.keysym >= 0x1000000 ? unicode : XKeysymToString(c.keysym);
        char unnamed[32];
        std::snprintf(unnamed, sizeof unnamed, "Keysym%lX", c.keysym);
        return testsupport::CaseName({symbol != nullptr ? symbol : unnamed, c.shift ? "Shift" : "",
                                      c.control ? "Control" : ""});
    });

}  // namespace
