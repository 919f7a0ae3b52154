// The keys of an X server in the platform's terms: the virtual key, or the
// Unicode character, that a keysym stands for once the server's keyboard
// mapping and the modifiers have chosen it.
#ifndef CORVEX_PLATFORM_DISPLAY_X11_X11KEYS_H
#define CORVEX_PLATFORM_DISPLAY_X11_X11KEYS_H

#include <cstddef>
#include <cstdint>

namespace platform::x11 {

// What a key press means to USER: virtualKey as for InjectKey (0 for a
// character that has no key on a US keyboard, then given in character as a
// Unicode code point).
struct HostKey {
    int virtualKey = 0;
    char32_t character = 0;
};

// The key a keysym becomes. shiftHeld and controlHeld are the platform's own
// key state: a character typed with the shift state a US keyboard needs for
// it becomes that key, so TranslateMessage makes the character again;
// otherwise (another layout, Caps Lock) it becomes the character itself.
// Every keysym that names a character is that character: Latin-1 (160 to
// 255), the Unicode keysyms and the older keysyms of other scripts (Cyrillic,
// Greek, ...). False for a keysym that makes nothing here (a control
// character, dead keys, unknown keys).
bool KeyForKeysym(unsigned long keysym, bool shiftHeld, bool controlHeld, HostKey* key);

// The character a keysym names, 0 for none.
char32_t KeysymCharacter(unsigned long keysym);

// The older keysyms of characters (X11KeysymTable.cpp), sorted by keysym.
struct LegacyKeysym {
    std::uint16_t keysym;
    std::uint16_t character;
};
extern const LegacyKeysym legacyKeysyms[];
extern const std::size_t legacyKeysymCount;

// A keysym that names a letter or digit of a US keyboard, for shortcuts
// typed on a layout of another script (control+S on a Cyrillic layout).
bool IsLatinLetterOrDigit(unsigned long keysym);

}  // namespace platform::x11

#endif
