// Clipboard: text to and from the platform's clipboard and primary selection,
// with the toolkit's single newlines.
#ifndef CORVEX_SHELL_CLIPBOARD_H
#define CORVEX_SHELL_CLIPBOARD_H

#include <cstddef>
#include <string>

class Clipboard {
  public:
    Clipboard() = delete;

    // The clipboard of copy and paste, or the primary selection (what was
    // last selected, which X programs paste with the middle button).
    enum class Which { Clipboard, Primary };
    // How the bytes of a text are read: code page 1252, or UTF-8.
    enum class Encoding { Cp1252, Utf8 };

    // Puts count bytes of text there (the program's hidden window owning
    // them), each newline as CR-LF. The clipboard's text ends at a NUL, so
    // one in the text ends what is put; a null text is an empty one. False
    // when the clipboard is busy or memory ran out; what it held is kept
    // then.
    static bool Put(Which which, const char* text, std::size_t count, Encoding encoding);
    // The text there in the given encoding (a character code page 1252
    // lacks comes as '?'), each CR-LF as a newline. False when it holds no
    // text or is busy; text is then empty.
    static bool Take(Which which, Encoding encoding, std::string* text);
};

#endif
