// EditorWindow: one editor window, the text editor with its scroll bar and
// movers over the prompt line, holding the file's buffer; it
// reads the keys and mouse buttons and executes the commands they stand for.
#ifndef CORVEX_EXAMPLES_EDLITE_EDITORWINDOW_H
#define CORVEX_EXAMPLES_EDLITE_EDITORWINDOW_H

#include <cstdint>
#include <memory>
#include <string>

#include "core/SingleContainer.h"
#include "dos.h"

class ChoiceState;
class EditBuffer;
class EditRecord;
class LineColumns;
class PositionField;
class RegexPattern;
class Event;
class StringEditor;
class TextEditor;
class WindowManager;
enum class EditorCommand;

// The widget tree, top to bottom: the editor between glue of 5 pixels at
// the sides and 3 above and below, a rule and a column of an up mover, the
// vertical scroller and a down mover at its right; a rule; the prompt line
// and the caret's line and column at its right end, between glue of 5
// pixels at the sides and 2 above and below.
class EditorWindow : public SingleContainer {
  public:
    // Builds the tree and loads the file named name (null is the empty
    // name) into it. manager is not owned.
    EditorWindow(WindowManager* windowManager, const char* name);
    // Marks its entry closed, frees the buffer, stops
    // observing the prompt's state, then the tree goes with the container.
    ~EditorWindow() override;

    // Slot 6: keys through the three key tables, and the mouse buttons:
    // the left one selects from the press to the release, the middle one
    // drags the text, the right one scrolls at a rate. A close request of
    // the window manager or the window's menu is the close command.
    void HandleEvent(Event& event) override;
    // Slot 8: the prompt ended; a return executes its text.
    void Refresh() override;

    // Replaces the text with the file at path, caret at the start; each
    // line end is kept as the file has it (see LineEnds), the undo log
    // starts empty and the file's stamp is kept for telling a change on
    // disk. The file is read whole. The prompt says "new file" when the file
    // cannot be opened, "file truncated" when memory ran out before its end
    // and "file truncated: no end ..." when it went on past its size and the
    // bound (LoadedFile); it is emptied otherwise. A text that is not its
    // whole file (truncated, or a file that is there but cannot be read) is
    // never written over it: see Partial.
    void LoadFile(const char* name);
    // Executes a command text (null is the empty text, which repeats the
    // previous command); see the command table in CommandTable.h. The
    // command buffers are shared by every window.
    void Execute(const char* commandText);
    // One typed character, through the key table the prefix keys chose.
    void TypeCharacter(unsigned char c);
    // One typed character that code page 1252 does not hold (a Unicode code
    // point): inserted in a UTF-8 text, refused with the bell in a cp1252
    // text; after a prefix key, a key the prefix does not bind.
    void TypeUnicode(char32_t c);
    // A key that types no character (an EditKey event's virtual key): its
    // command; with shift held a motion extends the selection from where
    // it was anchored.
    void PressEditKey(std::uint8_t virtualKey, bool shift, bool control);

    // Whether the position field follows the caret (on from the start);
    // off, it keeps what it showed last. For measuring what following costs.
    void ShowPositions(bool on) { positionShown = on; }

    const std::string& Path() const { return path; }
    // How the text's bytes are read: UTF-8, or one character of code page
    // 1252 each. Only the reading changes; the bytes stay as they are.
    enum class Encoding { Detected, Cp1252, Utf8 };
    Encoding GetEncoding() const { return encoding; }
    void SetEncoding(Encoding e);
    // "utf-8", "utf8", "cp1252" and "1252" in any case; Detected for others.
    static Encoding EncodingNamed(const std::string& name);
    // The encoding windows opened from now on take (Detected: each file's
    // own, UTF-8 when its bytes are valid UTF-8 with a sequence of two or
    // more bytes, else code page 1252).
    static void SetOpeningEncoding(Encoding e) { openingEncoding = e; }
    // The text differs from what its file held when read or last saved.
    bool Modified() const;
    TextEditor* Editor() const { return editor; }
    StringEditor* Prompt() const { return prompt; }
    EditBuffer* Buffer() const { return buffer.get(); }
    // The text is not the whole of its file (memory ran out, an endless
    // input stopped at its bound, or the file is there but unreadable): no
    // command may write it back over the file.
    bool IsPartial() const { return partial != Partial::Whole; }

    // The prompt's sample: its natural width is that of 20 spaces.
    static const char promptSample[];
    // Tab stops every this many character widths.
    static constexpr std::int16_t tabCharacters = 8;

  private:
    void SearchFor(const std::string& pattern);
    // Says "not found" (or "search too complex" when the matcher gave up)
    // and rings when found is negative; false when there is a match.
    bool SaidNoMatch(const RegexPattern& pattern, std::int64_t found);
    // Selects the last match that ends at or before the caret (the match's
    // start becomes the caret), else the last in the text.
    void SearchBackwardFor(const std::string& pattern);
    // The pattern's syntax error said and complained of; true when there was one.
    bool BadPattern(const std::string& pattern);
    // Query-replace from the caret to the end of the text: each match is
    // selected and the next key answers (y or space replaces, n or
    // backspace skips, ! replaces the rest, q, C-g, Return or escape stop;
    // any other key stops and is read as usual). All the replacements of
    // one command are one undo step.
    void StartReplace(const std::string& pattern, const std::string& text);
    void AnswerReplace(unsigned char c);
    void NextReplace();
    void ReplaceMatch();
    void EndReplace();
    // Case-insensitive matching for every search and replace from now on,
    // or back; true when it is now on. Shared by all windows.
    static bool ToggleCase();
    // n lines down (up when negative) from the caret, or from the
    // selection's end (start) when there is one, at the goal column: the
    // column the caret had when a run of these motions began.
    void MoveLines(std::int64_t n, bool startsRun);
    // The text's columns as the user sees them (see LineColumns).
    LineColumns Columns() const;
    // The caret's line and column in the position field.
    void ShowPosition();
    // The selection to the clipboard: false, said, when nothing is selected
    // or the clipboard took nothing.
    bool CopySelection();
    // The text of the clipboard (or the primary selection) over the
    // selection, in the text's encoding.
    void PasteFrom(bool primary);
    // A selection made with the mouse goes to the primary selection too.
    void OfferPrimary();
    // The commands that can lose or overwrite something; again is set when
    // the same command was refused just before, and the user insists.
    void Save(bool again);
    void WriteTo(const std::string& name, bool again);
    void CloseWindow(bool again);
    void Quit(bool again);
    // Replaces the text after asking when it has unsaved changes: revert
    // (the same file, caret kept) and file (another one).
    void Reload(const std::string& name, EditorCommand command, bool again);
    // Writes the text to name; on success the window belongs to name.
    void WriteFile(const std::string& name);
    // Whether a command that drops the text's changes may go on; if not,
    // the prompt says what would be lost and the same command given again
    // next goes on (target: the name a write or file command was given).
    bool MayDiscard(EditorCommand command, bool again, const char* verb, const std::string& target);
    // The title and the icon name: the path and its last part, with a
    // leading "*" while the text is modified. Only when the mark changed,
    // unless always.
    void ShowName(bool always);
    void Say(const std::string& text);
    // Why a text that is not its whole file is not written over name.
    std::string NotWhole(const std::string& name) const;
    // The last part of a path, which the prompt's messages name a file by:
    // the whole path shows in the title.
    static std::string ShortName(const std::string& name);
    // The last part of a host name as the prompt's messages name it: its
    // characters in the prompt's encoding. A name is UTF-8 when its bytes
    // read as UTF-8 with a character of two or more, else code page 1252, as
    // the title reads it; in a cp1252 prompt a character code page 1252
    // lacks is a question mark.
    std::string PromptName(const std::string& name) const;
    // A name (or any text of host bytes) read so, in the prompt's encoding.
    std::string InPromptEncoding(const std::string& name) const;
    // A character as the prompt names it: "U+0416".
    static std::string CodePointName(char32_t c);
    // Makes a press on the window a press on the editor, in its coordinates.
    void ToEditor(Event& event);
    // Left-button selection, from the press in event until the release.
    void DragSelection(Event& event);

    WindowManager* manager;           // not owned
    unsigned char pendingChar;        // what the next insert-character inserts
    bool charTyped = false;           // a key has set pendingChar; before, it inserts nothing
    char32_t pendingUnicode = 0;      // instead of pendingChar: a character outside 1252
    std::string path;                 // the file's name as the user gave it
    std::int16_t escapePending;       // 1: the next key is read from the escape table
    std::int16_t ctrlXPending;        // 1: the next key is read from the control-X table
    std::uint32_t lastClickTime = 0;  // the last left press, for double and triple clicks
    std::int16_t lastClickX = -100;
    std::int16_t lastClickY = -100;
    int clickCount = 0;         // 1, 2 or 3: the presses in a row there
    EditorCommand lastCommand;  // the one executed last, for runs of line motions
    // A query-replace under way.
    struct Replacing {
        bool active = false;
        std::string pattern;
        std::string text;           // the replacement, with \1..\9 and \& in it
        std::int64_t from = 0;      // where the next search starts
        std::int64_t start = 0;     // the match asked about
        std::int64_t end = 0;       //
        std::int64_t count = 0;     // replacements made
        std::int64_t lastEnd = -1;  // the end of the last match dealt with
    } replacing;
    std::int64_t goalColumn = 0;  // the column (LineColumns) a run of line motions keeps
    std::unique_ptr<EditBuffer> buffer;
    std::unique_ptr<EditRecord> record;  // line ends and the undo log, listening to the editor
    _dos_stamp_t diskStamp{};            // the file as read or last written
    // Whether the text is the whole of its file; if not, it is never written over it.
    enum class Partial { Whole, Truncated, Unreadable } partial = Partial::Whole;
    bool markShown = false;                // the title shows the modified mark
    Encoding encoding = Encoding::Cp1252;  // never Detected
    static Encoding openingEncoding;
    TextEditor* editor;         // in the tree, which owns it
    StringEditor* prompt;       // in the tree, which owns it
    PositionField* position;    // in the tree, which owns it
    bool positionShown = true;  // the field follows the caret
    // The caret's column as last shown, to count the next one from.
    struct ColumnMark {
        std::int64_t position = -1;  // -1: none
        std::int64_t lineStart = 0;
        std::int64_t column = 0;
    } columnMark;
    ChoiceState* promptState;  // one reference held; receives the prompt's done character
};

#endif
