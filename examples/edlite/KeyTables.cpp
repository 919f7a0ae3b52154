// The key tables: control keys and prefixed keys bound to command texts and
// prompts; every other character is inserted.
#include "KeyTables.h"

#include "winuser.h"

namespace {

// A control key's value is its letter's code less 64: A is 65 and gives 1, X is 88 and gives 24,
// and the underscore is 95 and gives 31. So backspace, tab, newline and carriage return are also
// control-H, I, J and M.
constexpr unsigned char controlA = 1;
constexpr unsigned char controlB = 2;
constexpr unsigned char controlC = 3;
constexpr unsigned char controlD = 4;
constexpr unsigned char controlE = 5;
constexpr unsigned char controlF = 6;
constexpr unsigned char controlG = 7;
constexpr unsigned char backspace = 8;
constexpr unsigned char tab = 9;
constexpr unsigned char newline = 10;
constexpr unsigned char carriageReturn = 13;
constexpr unsigned char controlN = 14;
constexpr unsigned char controlP = 16;
constexpr unsigned char controlR = 18;
constexpr unsigned char controlS = 19;
constexpr unsigned char controlUnderscore = 31;  // control-_ (and control-/ on many terminals)
constexpr unsigned char controlV = 22;
constexpr unsigned char controlW = 23;
constexpr unsigned char controlX = 24;
constexpr unsigned char controlY = 25;
constexpr unsigned char escape = 27;
constexpr unsigned char rubout = 127;

// The binding keeps the pointer and not a copy, so text must outlive it; the tables pass string
// literals.
KeyBinding Run(const char* text) {
    return {KeyAction::Execute, text, 0, 0, 0};
}

// The offsets count characters of text. Equal ones place a caret without selecting: "goto " with
// 5, 5 puts it after the space.
KeyBinding Ask(const char* text, std::int16_t start, std::int16_t end) {
    return {KeyAction::Prompt, text, start, end, 0};
}

// The command text is the same for every character; the one to insert travels in the binding's
// last field.
KeyBinding Put(unsigned char c) {
    return {KeyAction::Insert, "insert-character", 0, 0, c};
}

}  // namespace

// Keys with a meaning of their own are matched first. What falls through is refused below 32 and
// inserted otherwise, so bytes 128 to 255 go in as typed.
KeyBinding KeyTables::Plain(unsigned char c) {
    switch (c) {
        case controlA:
            return Run("beginning-of-line");
        case controlB:
            return Run("backward-character 1");
        case controlD:
            return Run("delete-character 1");
        case controlE:
            return Run("end-of-line");
        case controlF:
            return Run("forward-character 1");
        case controlG:
            return Run("complain");
        case backspace:
        // Rubout is 127, above the control range, so without its case it would be inserted as a
        // character.
        case rubout:
            return Run("delete-character -1");
        case tab:
            return Put(tab);
        // The Enter key's carriage return goes in as a newline, the single character that ends a
        // line in the text; whether it is saved as CR-LF is decided by the line-end record.
        case carriageReturn:
            return Put(newline);
        case controlN:
            return Run("forward-line 1");
        case controlP:
            return Run("backward-line 1");
        case controlR:
            return Ask("search-backward ", 16, 16);
        case controlS:
            return Ask("search ", 7, 7);
        case controlV:
            return Run("forward-page 1");
        case controlUnderscore:
            return Run("undo");
        case controlW:
            return Run("cut");
        case controlY:
            return Run("paste");
        // The prefixes carry no command. The caller has to remember the action and look the next
        // key up in AfterControlX or AfterEscape.
        case controlX:
            return {KeyAction::ControlXPrefix, "", 0, 0, 0};
        case escape:
            return {KeyAction::EscapePrefix, "", 0, 0, 0};
        default:
            break;
    }
    if (c < 32) {
        return Run("complain");
    }
    return Put(c);
}

// Letters are matched by exact case, so 'V' complains where 'v' pages back. Nothing is inserted
// from this table.
KeyBinding KeyTables::AfterEscape(unsigned char c) {
    switch (c) {
        case carriageReturn:
            return Run("");
        case '<':
            return Run("beginning-of-text");
        case '=':
            return Ask("goto ", 5, 5);
        case '>':
            return Run("end-of-text");
        case 'v':
            return Run("backward-page 1");
        case 'w':
            return Run("copy");
        case 'x':
            return Ask("", 0, 0);
        case '_':
            return Run("redo");
        case '%':
            return Ask("replace ", 8, 8);
        default:
            return Run("complain");
    }
}

KeyBinding KeyTables::AfterControlX(unsigned char c) {
    switch (c) {
        // The whole preset is selected, 0 to 4 over "quit", so typing replaces it, while "file "
        // and "visit " leave the caret after their space for a name.
        case controlC:
            return Ask("quit", 0, 4);
        case controlF:
            return Ask("file ", 5, 5);
        case controlV:
            return Ask("visit ", 6, 6);
        // A plain letter here, not its control key: control-K would be 11 and complains.
        case 'k':
            return Ask("close", 0, 5);
        case controlS:
            return Run("save");
        case controlW:
            // Built without Ask, which always gives the Prompt action. Both offsets are 6, the
            // length of "write ", where the name will begin; the table does not know the name's
            // length.
            return {KeyAction::PromptWithName, "write ", 6, 6, 0};
        case 'u':
            return Run("undo");
        default:
            return Run("complain");
    }
}

// The caller must test for null before using the result. Control matters only for Home, End and
// Insert, and where both modifiers are held with Insert, control wins.
const char* KeyTables::EditKey(int virtualKey, bool shift, bool control) {
    switch (virtualKey) {
        case VK_LEFT:
            return "backward-character 1";
        case VK_RIGHT:
            return "forward-character 1";
        case VK_UP:
            return "previous-line 1";
        case VK_DOWN:
            return "next-line 1";
        case VK_HOME:
            return control ? "beginning-of-text" : "beginning-of-line";
        case VK_END:
            return control ? "end-of-text" : "end-of-line";
        case VK_PRIOR:
            return "backward-page 1";
        case VK_NEXT:
            return "forward-page 1";
        case VK_DELETE:
            return shift ? "cut" : "delete-character 1";
        case VK_INSERT:
            // The keys of other desktops' editors; the middle button keeps
            // its grab scrolling, so Shift-Insert is how PRIMARY is pasted.
            return control ? "copy" : (shift ? "paste-primary" : nullptr);
        default:
            return nullptr;
    }
}
