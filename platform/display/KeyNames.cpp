// Key names and the US keyboard: which virtual key and shift state make each
// character.
#include "display/KeyNames.h"

#include <strings.h>
#include <cctype>
#include <cstring>

#include "winuser.h"

namespace platform {

namespace {

struct Named {
    const char* name;
    int virtualKey;
};

// Searched without regard to case. Several names may share one key, and the left and right forms
// of a modifier give the same virtual key as the plain name.
const Named namedKeys[] = {
    {"Return", VK_RETURN},   {"Enter", VK_RETURN},      {"Tab", VK_TAB},
    {"Escape", VK_ESCAPE},   {"BackSpace", VK_BACK},    {"Delete", VK_DELETE},
    {"Insert", VK_INSERT},   {"Home", VK_HOME},         {"End", VK_END},
    {"Prior", VK_PRIOR},     {"Page_Up", VK_PRIOR},     {"Next", VK_NEXT},
    {"Page_Down", VK_NEXT},  {"Left", VK_LEFT},         {"Right", VK_RIGHT},
    {"Up", VK_UP},           {"Down", VK_DOWN},         {"space", VK_SPACE},
    {"Shift", VK_SHIFT},     {"Shift_L", VK_SHIFT},     {"Shift_R", VK_SHIFT},
    {"Control", VK_CONTROL}, {"Control_L", VK_CONTROL}, {"Control_R", VK_CONTROL},
    {"ctrl", VK_CONTROL},    {"Alt", VK_MENU},          {"Alt_L", VK_MENU},
    {"Alt_R", VK_MENU},      {"Pause", VK_PAUSE},       {"Caps_Lock", VK_CAPITAL},
};

struct Punctuation {
    char plain, shifted;
    int virtualKey;
};

// Each row is one key with its two characters. KeyForCharacter matches either and derives the
// shift state from which one it was.
const Punctuation punctuation[] = {
    {';', ':', VK_OEM_1},     {'=', '+', VK_OEM_PLUS},   {',', '<', VK_OEM_COMMA},
    {'-', '_', VK_OEM_MINUS}, {'.', '>', VK_OEM_PERIOD}, {'/', '?', VK_OEM_2},
    {'`', '~', VK_OEM_3},     {'[', '{', VK_OEM_4},      {'\\', '|', VK_OEM_5},
    {']', '}', VK_OEM_6},     {'\'', '"', VK_OEM_7},
};

// Works on a stroke that may already carry modifiers from ParseKeyName, so it sets the virtual key
// and may add shift, but never clears a flag.
bool SingleKey(const std::string& name, KeyStroke* k) {
    for (const Named& n : namedKeys) {
        if (strcasecmp(n.name, name.c_str()) == 0) {
            k->virtualKey = n.virtualKey;
            return true;
        }
    }
    // A lone "F" is too short for this and falls through to the single characters.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') &&
        std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = 0;
        for (std::size_t i = 1; i < name.size(); ++i) {
            // Testing n before it grows keeps it at 249 or less (24 * 10 + 9), so a long run of
            // digits cannot overflow. "F100" gets through the loop and fails the range test below.
            if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > 24) {
                return false;
            }
            n = n * 10 + (name[i] - '0');
        }
        if (n < 1 || n > 12) {
            return false;
        }
        k->virtualKey = VK_F1 + n - 1;
        return true;
    }
    if (name.size() == 1) {
        // A stroke of its own, because KeyForCharacter resets the one it is given and would wipe
        // control and alt.
        KeyStroke c;
        if (!KeyForCharacter(static_cast<unsigned char>(name[0]), &c)) {
            return false;
        }
        k->virtualKey = c.virtualKey;
        // Either source of shift is enough: "shift+1" has it from the modifier, "!" from the
        // character, and both give the key 1 with shift.
        k->shift = k->shift || c.shift;
        return true;
    }
    return false;
}

}  // namespace

// Resets *k first, so nothing the caller had in it survives, even when the answer is false.
bool KeyForCharacter(unsigned int c, KeyStroke* k) {
    *k = KeyStroke{};
    if (c >= 'a' && c <= 'z') {
        // Letter keys have the code of the capital, so 'a' and 'A' give the same key and differ
        // only in shift.
        k->virtualKey = static_cast<int>(c - 'a' + 'A');
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        k->virtualKey = static_cast<int>(c);
        k->shift = true;
        return true;
    }
    if (c >= '0' && c <= '9') {
        k->virtualKey = static_cast<int>(c);
        return true;
    }
    // The position is the digit: '@' stands at index 2 and becomes the key 2 with shift.
    static const char shiftedDigits[] = ")!@#$%^&*(";
    for (int i = 0; i < 10; ++i) {
        if (c == static_cast<unsigned char>(shiftedDigits[i])) {
            k->virtualKey = '0' + i;
            k->shift = true;
            return true;
        }
    }
    for (const Punctuation& p : punctuation) {
        if (c == static_cast<unsigned char>(p.plain) ||
            c == static_cast<unsigned char>(p.shifted)) {
            k->virtualKey = p.virtualKey;
            k->shift = c == static_cast<unsigned char>(p.shifted);
            return true;
        }
    }
    switch (c) {
        case ' ':
            k->virtualKey = VK_SPACE;
            return true;
        case '\n':
            k->virtualKey = VK_RETURN;
            return true;
        case '\t':
            k->virtualKey = VK_TAB;
            return true;
        default:
            break;
    }
    // All printable ASCII has been matched by now, so what is left below 0xA0 is control
    // characters.
    if (c < 0xA0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        return false;  // control characters, surrogates, beyond Unicode
    }
    // No US key makes this character, so the virtual key is 0 and the character itself is carried
    // instead.
    k->virtualKey = 0;
    k->character = static_cast<char32_t>(c);
    return true;
}

// Strips one modifier a round from the front, in any order: "ctrl+shift+a" sets control, then
// shift, and leaves "a" for SingleKey.
bool ParseKeyName(const std::string& name, KeyStroke* stroke) {
    *stroke = KeyStroke{};
    std::string rest = name;
    for (;;) {
        std::size_t plus = rest.find('+');
        // A plus sign at the start or the end is no separator. "ctrl++" gives up "ctrl" and leaves
        // "+", which is then looked up as a key.
        if (plus == std::string::npos || plus == 0 || plus + 1 >= rest.size()) {
            break;
        }
        std::string modifier = rest.substr(0, plus);
        if (strcasecmp(modifier.c_str(), "ctrl") == 0 ||
            strcasecmp(modifier.c_str(), "control") == 0) {
            stroke->control = true;
        } else if (strcasecmp(modifier.c_str(), "shift") == 0) {
            stroke->shift = true;
        } else if (strcasecmp(modifier.c_str(), "alt") == 0 ||
                   strcasecmp(modifier.c_str(), "meta") == 0) {
            stroke->alt = true;
        } else {
            return false;
        }
        rest = rest.substr(plus + 1);
    }
    return !rest.empty() && SingleKey(rest, stroke);
}

}  // namespace platform
