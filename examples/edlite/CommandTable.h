// CommandTable: the names of the editor's commands and the command each
// name stands for.
#ifndef CORVEX_EXAMPLES_EDLITE_COMMANDTABLE_H
#define CORVEX_EXAMPLES_EDLITE_COMMANDTABLE_H

#include <string>

enum class EditorCommand {
    BackwardPage,       // n pages up
    ForwardPage,        // n pages down
    BackwardCharacter,  // n characters left
    ForwardCharacter,   // n characters right
    BackwardLine,       // to the start of the n-th line up
    ForwardLine,        // to the start of the n-th line down
    PreviousLine,       // n lines up, at the goal column
    NextLine,           // n lines down, at the goal column
    BeginningOfText,
    EndOfText,
    BeginningOfLine,
    EndOfLine,
    DeleteCharacter,  // n after the caret, -n before it, or the selection
    InsertCharacter,  // the window's pending character, over the selection
    Quit,             // ends the program
    Close,            // takes this window off the desktop
    Visit,            // the file named by the argument, in a window of its own
    File,             // the file named by the argument, in this window
    Search,           // the argument as a pattern, from the caret, wrapping once
    SearchBackward,   // the same, backward from the caret, wrapping once from the end
    Replace,       // the argument as a pattern, the rest as its replacement, asking at each match
    Case,          // toggles matching without regard to case
    Goto,          // the start of line n, counted from 0
    Save,          // the text to its file
    Write,         // the text to the file named by the rest of the text; the window's from then
    Undo,          // takes back the last step of edits
    Redo,          // gives the last undone step again
    Revert,        // reads the file again, dropping the changes
    Encoding,      // reads the text's bytes in the encoding the argument names
    Copy,          // the selection to the clipboard
    Cut,           // the selection to the clipboard, and out of the text
    Paste,         // the clipboard's text over the selection
    PastePrimary,  // the primary selection's text (what was last selected) over the selection
    Complain,      // any other word, "complain" among them
};

class CommandTable {
  public:
    CommandTable() = delete;

    // The command a word names exactly ("forward-line", "search", ...);
    // Complain for any other word, the empty one included.
    static EditorCommand Find(const std::string& word);
    // The name of a command ("complain" for Complain).
    static const char* Name(EditorCommand command);
};

#endif
