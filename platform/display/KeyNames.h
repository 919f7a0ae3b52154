// The names of keys in scripts ("a", "ctrl+x", "shift+Tab", "Return", "F1")
// and the key that types each character on a US keyboard.
#ifndef CORVEX_PLATFORM_DISPLAY_KEYNAMES_H
#define CORVEX_PLATFORM_DISPLAY_KEYNAMES_H

#include <string>

namespace platform {

struct KeyStroke {
    int virtualKey = 0;      // VK_*, 0 for a character without a key
    char32_t character = 0;  // with virtualKey 0: the character, a Unicode code point
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// A key name with optional "ctrl+", "shift+" and "alt+" in front. False for
// a name no key has.
bool ParseKeyName(const std::string& name, KeyStroke* stroke);
// The key for one character of typed text, a Unicode code point: a key of a
// US keyboard, or for any other character but a control character (C0, C1)
// or a surrogate a key without a virtual key that types it; false when no
// key types it.
bool KeyForCharacter(unsigned int character, KeyStroke* stroke);

}  // namespace platform

#endif
