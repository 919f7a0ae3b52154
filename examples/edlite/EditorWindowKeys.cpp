// The keys that type no character (arrows, Home, End, Page Up and Down,
// Delete), the line motions that keep a column and the caret's line and
// column shown.
#include "CommandTable.h"
#include "EditRecord.h"
#include "EditorWindow.h"
#include "KeyTables.h"
#include "LineColumns.h"
#include "PositionField.h"
#include "TextEditor.h"
#include "text/EditBuffer.h"
#include "winuser.h"

namespace {

bool IsMotion(std::uint8_t virtualKey) {
    return virtualKey != VK_DELETE && virtualKey != VK_INSERT;
}

}  // namespace

void EditorWindow::PressEditKey(std::uint8_t virtualKey, bool shift, bool control) {
    const char* command = KeyTables::EditKey(virtualKey, shift, control);
    if (command == nullptr) {
        return;
    }
    escapePending = 0;
    ctrlXPending = 0;
    if (!shift || !IsMotion(virtualKey)) {
        Execute(command);
        return;
    }
    // The selection keeps its fixed end (the mark) and the caret moves as
    // the motion alone would move it.
    const TextEditor::Position anchor = editor->Mark();
    editor->Select(editor->Caret());
    Execute(command);
    editor->SelectRange(editor->Caret(), anchor);
}

LineColumns EditorWindow::Columns() const {
    return LineColumns(*buffer, editor->IsUtf8(), tabCharacters);
}

void EditorWindow::ShowPosition() {
    if (buffer == nullptr || !positionShown) {
        return;
    }
    // The line from the buffer's newline counts; the column from the last
    // one shown while the text before that place is unchanged and the caret
    // is on its line, else from the line's start. So what a key costs does
    // not grow with the text, nor with a long line's length.
    const std::int64_t caret = editor->Caret();
    const std::int64_t lineStart = buffer->LineStart(caret);
    const std::size_t changed = record->TakeLowestChange();
    const LineColumns columns = Columns();
    ColumnMark& known = columnMark;
    const bool valid = known.position >= 0 && changed >= static_cast<std::size_t>(known.position) &&
                       known.lineStart == lineStart;
    std::int64_t column = -1;
    if (valid && caret >= known.position) {
        column = columns.ColumnAfter(known.position, known.column, caret);
    } else if (valid && caret == lineStart) {
        column = 0;
    } else if (valid) {
        const std::int64_t width = columns.WidthWithoutTabs(caret, known.position);
        column = width >= 0 ? known.column - width : -1;
    }
    if (column < 0) {
        column = columns.ColumnOf(caret);
    }
    known = ColumnMark{caret, lineStart, column};
    position->Show(buffer->LineNumberOf(caret) + 1, column + 1);
}

void EditorWindow::MoveLines(std::int64_t n, bool startsRun) {
    TextEditor& ed = *editor;
    TextEditor::Position from = n < 0 ? ed.SelectionStart() : ed.SelectionEnd();
    if (startsRun) {
        goalColumn = Columns().ColumnOf(from);
    }
    std::int64_t lineStart = buffer->LineStart(from);
    for (std::int64_t i = 0; i < n && buffer->LineEnd(lineStart) < buffer->Length(); ++i) {
        lineStart = buffer->NextLineStart(lineStart);
    }
    for (std::int64_t i = 0; i > n && lineStart > 0; --i) {
        lineStart = buffer->LineStart(lineStart - 1);
    }
    ed.Select(ed.SnapBackward(Columns().PositionAt(lineStart, goalColumn)));
}
