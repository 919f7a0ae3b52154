// Keeping the line ends and the undo log in step with the editor's changes,
// and replaying steps through the editor.
#include "EditRecord.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "TextEditor.h"
#include "text/EditBuffer.h"

namespace {

// The count characters at position, as the buffer holds them now.
std::string TextAt(EditBuffer& buffer, std::size_t position, std::size_t count) {
    // Sized first because CopyOut writes into the string's own storage.
    std::string text(count, '\0');
    buffer.CopyOut(static_cast<EditBuffer::Position>(position), &text[0],
                   static_cast<EditBuffer::Position>(count));
    return text;
}

std::size_t Newlines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

EditRecord::EditRecord(TextEditor* textEditor) : editor(textEditor) {
    editor->SetChangeListener(this);
}

// Unhooks itself so that the editor doesn't call a destroyed listener; the editor must therefore
// still exist here.
EditRecord::~EditRecord() {
    editor->SetChangeListener(nullptr);
}

void EditRecord::Reset(const LineEnds& fileEnds) {
    ends = fileEnds;
    log.Clear();
    // Zero makes the next TakeLowestChange report the whole text as changed.
    lowestChange = 0;
}

std::size_t EditRecord::TakeLowestChange() {
    const std::size_t lowest = lowestChange;
    // SIZE_MAX is the neutral start for the std::min in Inserted and Deleting: whatever position
    // comes next replaces it.
    lowestChange = SIZE_MAX;
    return lowest;
}

void EditRecord::Inserted(std::size_t position, std::size_t count) {
    lowestChange = std::min(lowestChange, position);
    EditBuffer& buffer = *editor->GetBuffer();
    std::string text = TextAt(buffer, position, count);
    const auto line =
        static_cast<std::size_t>(buffer.LineNumberOf(static_cast<EditBuffer::Position>(position)));
    const std::size_t newlines = Newlines(text);
    ends.Inserted(line, newlines);
    log.Inserted(position, std::move(text), ends.Flags(line, newlines));
}

// Runs while the characters are still in the buffer, the last moment their text can be copied for
// undo.
void EditRecord::Deleting(std::size_t position, std::size_t count) {
    lowestChange = std::min(lowestChange, position);
    EditBuffer& buffer = *editor->GetBuffer();
    std::string text = TextAt(buffer, position, count);
    const auto line =
        static_cast<std::size_t>(buffer.LineNumberOf(static_cast<EditBuffer::Position>(position)));
    const std::size_t newlines = Newlines(text);
    // Read before ends.Deleted drops them; afterwards the flags of these lines would be lost to
    // the log.
    std::vector<bool> flags = ends.Flags(line, newlines);
    ends.Deleted(line, newlines);
    log.Deleted(position, std::move(text), std::move(flags));
}

void EditRecord::Apply(const TextChange& change, bool reverse) {
    const auto start = static_cast<TextEditor::Position>(change.position);
    const auto length = static_cast<TextEditor::Position>(change.text.size());
    // The caret moves only where it is not already: after typing, undo finds
    // it at the end of what it takes out, as typing left it.
    auto moveTo = [this](TextEditor::Position p) {
        if (editor->Caret() != p || editor->Mark() != p) {
            editor->Select(p);
        }
    };
    // True for redoing an insertion and for undoing a deletion, which both put text in; the other
    // two cases take it out.
    if (change.inserted != reverse) {
        moveTo(start);
        editor->InsertCharacters(change.text.data(), length);
        const auto line = static_cast<std::size_t>(
            editor->GetBuffer()->LineNumberOf(static_cast<EditBuffer::Position>(change.position)));
        // The insertion has already passed through Inserted, which made entries for the new lines;
        // only now can the recorded flags replace them.
        ends.SetFlags(line, change.ends);
    } else {
        // Deletes backward from the end: for "abc" at 10 the caret goes to 13 and -3 takes out 10
        // to 12.
        moveTo(start + length);
        editor->DeleteCharacters(-length);
    }
}

bool EditRecord::Undo() {
    const std::vector<TextChange>* step = log.Undo();
    if (step == nullptr) {
        return false;
    }
    // The replayed edits come back through Inserted and Deleting, which still update the line ends
    // and call the log; this flag marks them as replay, not new edits.
    log.SetReplaying(true);
    // Last change first, because each position counts in the text as it stood at that change.
    // After "ab" at 0 and "x" at 1, "x" must go before "ab" is whole again.
    for (auto change = step->rbegin(); change != step->rend(); ++change) {
        Apply(*change, true);
    }
    log.SetReplaying(false);
    return true;
}

bool EditRecord::Redo() {
    const std::vector<TextChange>* step = log.Redo();
    if (step == nullptr) {
        return false;
    }
    log.SetReplaying(true);
    // Forward, in the order the changes were first made, so each position fits the text again.
    for (const TextChange& change : *step) {
        Apply(change, false);
    }
    log.SetReplaying(false);
    return true;
}
