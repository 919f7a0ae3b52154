// UndoLog: the edits of a window's text since it was read, as steps that
// undo and redo take back and give again, and where the text stood when it
// last matched its file.
#ifndef CORVEX_EXAMPLES_EDLITE_UNDOLOG_H
#define CORVEX_EXAMPLES_EDLITE_UNDOLOG_H

#include <cstddef>
#include <string>
#include <vector>

// One insertion or deletion, with the text it put in or took out and the
// CR-LF flags of that text's newlines (see LineEnds).
struct TextChange {
    bool inserted;           // true: text was put in at position; false: taken out from it
    std::size_t position;    // where the text starts
    std::string text;        // the characters
    std::vector<bool> ends;  // per newline of text: CR-LF
};

// A step is what one undo takes back: every change of one command, and a
// run of typing merged into one (characters typed one after another at the
// caret, up to and including a newline) as is a run of deletions in one
// direction. Any other command seals the step, so the next change starts a
// new one. Recording a step after an undo drops the steps that redo would
// have given.
class UndoLog {
  public:
    UndoLog() = default;

    // Forgets everything; the text is its file's (after reading a file).
    void Clear();
    // The next change begins a command: it may join the open step only as
    // part of a typing or deleting run.
    void BeginCommand() { firstOfCommand = true; }
    // No later change joins the present step.
    void Seal() { sealed = true; }

    // A change made through the editor. Ignored while replaying.
    void Inserted(std::size_t position, std::string text, std::vector<bool> ends);
    void Deleted(std::size_t position, std::string text, std::vector<bool> ends);

    bool CanUndo() const { return applied > 0; }
    bool CanRedo() const { return applied < steps.size(); }
    // The step to take back, its changes in the order they were made (undo
    // reverses them, last first), and one step fewer applied; null when
    // there is none. Seals.
    const std::vector<TextChange>* Undo();
    // The step to give again, in order; null when there is none. Seals.
    const std::vector<TextChange>* Redo();
    // While set, Inserted and Deleted record nothing: the changes are the
    // log's own, replayed.
    void SetReplaying(bool on) { replaying = on; }

    // The text now matches its file (after a save); seals.
    void MarkSaved();
    // The text differs from what its file held when it was read or saved.
    bool Modified() const { return applied != savedAt; }

  private:
    // Appends change to the open step or starts a new one.
    void Record(TextChange change);

    std::vector<std::vector<TextChange>> steps;  // the oldest first
    std::size_t applied = 0;                     // steps in effect; later ones are for redo
    // The value of applied when the text matched its file; past every step
    // when that state can no longer be reached.
    std::size_t savedAt = 0;
    bool sealed = true;
    bool firstOfCommand = true;
    bool replaying = false;
};

#endif
