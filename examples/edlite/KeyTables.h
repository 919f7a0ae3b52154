// KeyTables: the editor's three key tables, the plain one and the two read
// after the escape and control-X prefix keys, each giving what a typed
// character does.
#ifndef CORVEX_EXAMPLES_EDLITE_KEYTABLES_H
#define CORVEX_EXAMPLES_EDLITE_KEYTABLES_H

#include <cstdint>

enum class KeyAction {
    Execute,         // execute text
    Insert,          // execute "insert-character" with character as the pending character
    Prompt,          // edit text in the prompt, with start..end selected
    PromptWithName,  // edit text followed by the window's file name, the name selected
    EscapePrefix,    // the next key comes from the escape table
    ControlXPrefix   // the next key comes from the control-X table
};

struct KeyBinding {
    KeyAction action;
    const char* text;         // the command text, or the prompt's preset text
    std::int16_t start;       // the prompt's selection
    std::int16_t end;         //
    unsigned char character;  // what Insert inserts
};

class KeyTables {
  public:
    KeyTables() = delete;

    // Characters are bytes 0..255; 128..255 are Latin-1 letters and signs.
    static KeyBinding Plain(unsigned char c);
    static KeyBinding AfterEscape(unsigned char c);
    static KeyBinding AfterControlX(unsigned char c);
    // A key that types no character, by its virtual key (VK_LEFT, ...), with
    // shift and control held or not: its command, or null for none. Shift
    // chooses only among Insert's and Delete's commands: with a motion key
    // it extends the selection (the window does that around the command).
    static const char* EditKey(int virtualKey, bool shift, bool control);
};

#endif
