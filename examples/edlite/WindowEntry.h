// WindowEntry: the window manager's record of one editor window ever
// opened, kept until the program ends.
#ifndef CORVEX_EXAMPLES_EDLITE_WINDOWENTRY_H
#define CORVEX_EXAMPLES_EDLITE_WINDOWENTRY_H

#include <cstdint>

class EditorWindow;

struct WindowEntry {
    EditorWindow* window = nullptr;  // owned
    std::int16_t closed = 0;         // 1: closed, not on the desktop
    std::int16_t x = 0;              // the window's bottom-left corner on the screen,
    std::int16_t y = 0;              // where it comes back and the next one goes
    WindowEntry* next = nullptr;     // the window opened before this one
};

#endif
