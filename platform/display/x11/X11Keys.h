// The keys of an X server in the platform's terms: the virtual key, or the
// ANSI character, that a keysym stands for once the server's keyboard mapping
// and the modifiers have chosen it.
#ifndef CORVEX_PLATFORM_DISPLAY_X11_X11KEYS_H
#define CORVEX_PLATFORM_DISPLAY_X11_X11KEYS_H

namespace platform::x11 {

// What a key press means to USER: virtualKey as for InjectKey (0 for a
// character that has no key on a US keyboard, then given in character).
struct HostKey {
    int virtualKey = 0;
    unsigned char character = 0;
};

// The key a keysym becomes. shiftHeld and controlHeld are the platform's own
// key state: a character typed with the shift state a US keyboard needs for
// it becomes that key, so TranslateMessage makes the character again;
// otherwise (another layout, Caps Lock) it becomes the character itself.
// Latin-1 characters (160 to 255) are characters; false for a keysym that
// makes nothing here (other scripts, dead keys, unknown keys).
bool KeyForKeysym(unsigned long keysym, bool shiftHeld, bool controlHeld, HostKey* key);

// A keysym that names a letter or digit of a US keyboard, for shortcuts
// typed on a layout of another script (control+S on a Cyrillic layout).
bool IsLatinLetterOrDigit(unsigned long keysym);

}  // namespace platform::x11

#endif
