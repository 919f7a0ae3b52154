// The input script of the headless display, read whole before the program
// starts so that a bad line stops the run before anything is written.
#ifndef CORVEX_PLATFORM_DISPLAY_HEADLESSSCRIPT_H
#define CORVEX_PLATFORM_DISPLAY_HEADLESSSCRIPT_H

#include <string>
#include <vector>

#include "display/KeyNames.h"

namespace platform {

struct ScriptCommand {
    enum class Kind {
        Move,           // x1 y1
        Press,          // button
        Release,        // button
        Click,          // x1 y1 button
        Drag,           // x1 y1 x2 y2 button
        Key,            // keys[0]
        KeyDown,        // keys[0]
        KeyUp,          // keys[0]
        Type,           // typed
        Wait,           // milliseconds
        Screenshot,     // file
        Windows,        // file
        Text,           // file
        Expect,         // text
        Close,          // a close request of the host for the active window
        Wheel,          // notches (in x2), at x1 y1 when moveFirst
        SetSelection,   // text, on the primary selection when primary, else the clipboard
        DumpSelection,  // file, of the primary selection when primary, else the clipboard
        Bells,          // the times the bell has rung so far (in x2)
    };
    Kind kind = Kind::Move;
    int line = 0;  // counted from 1
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int button = 0;          // 0 left, 1 middle, 2 right
    bool moveFirst = false;  // wheel: the pointer goes to x1 y1 first
    bool primary = false;    // set-primary, primary: the primary selection
    long milliseconds = 0;
    std::vector<KeyStroke> keys;  // of key, keydown and keyup
    // The characters of type (escapes read), each checked to have a key, in
    // UTF-8, so that a long type line costs about its length.
    std::string typed;
    std::string file;  // "-" for standard output
    std::string text;

    // The character of typed at byte at, and in *next the byte after it.
    char32_t TypedAt(std::size_t at, std::size_t* next) const;
    // The keys of a type command, one a character.
    std::vector<KeyStroke> TypedKeys() const;
};

// The bounds of a script, so that a device or a runaway file cannot fill the
// memory: its size and the length of each line, line end excluded.
constexpr std::size_t mostScriptBytes = 16 * 1024 * 1024;
constexpr std::size_t mostScriptLineBytes = 1024 * 1024;

class HeadlessScript {
  public:
    // Reads a script for a screen of the given size. False with error set to
    // "line N: ..." when a line is bad or longer than mostScriptLineBytes.
    bool Parse(const std::string& source, int screenWidth, int screenHeight);

    const std::vector<ScriptCommand>& Commands() const { return commands; }
    // Hands the commands over, leaving none.
    std::vector<ScriptCommand> TakeCommands() { return std::move(commands); }
    const std::string& Error() const { return error; }

  private:
    bool Fail(int line, const std::string& message);

    std::vector<ScriptCommand> commands;
    std::string error;
};

}  // namespace platform

#endif
