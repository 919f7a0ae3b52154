// The names of keys in scripts ("a", "ctrl+x", "shift+Tab", "Return", "F1")
// and the key that types each character on a US keyboard.
#ifndef CORVEX_PLATFORM_DISPLAY_KEYNAMES_H
#define CORVEX_PLATFORM_DISPLAY_KEYNAMES_H

#include <string>

namespace platform {

struct KeyStroke {
    int virtualKey = 0;           // VK_*, 0 for a character without a key
    unsigned char character = 0;  // with virtualKey 0: the ANSI character
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// A key name with optional "ctrl+", "shift+" and "alt+" in front. False for
// a name no key has.
bool ParseKeyName(const std::string& name, KeyStroke* stroke);
// The key for one character of typed text (Latin-1 160..255 included); false
// when no key types it.
bool KeyForCharacter(unsigned int character, KeyStroke* stroke);

}  // namespace platform

#endif
