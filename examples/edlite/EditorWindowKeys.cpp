// The keys that type no character (arrows, Home, End, Page Up and Down,
// Delete) and the line motions that keep a column.
#include <algorithm>

#include "CommandTable.h"
#include "EditorWindow.h"
#include "KeyTables.h"
#include "TextEditor.h"
#include "text/EditBuffer.h"
#include "winuser.h"

namespace {

constexpr std::int64_t tabStop = EditorWindow::tabCharacters;
constexpr std::int64_t chunk = 4096;  // characters read from the buffer at a time

bool IsMotion(std::uint8_t virtualKey) {
    return virtualKey != VK_DELETE && virtualKey != VK_INSERT;
}

std::int64_t NextColumn(std::int64_t column, char c) {
    return c == '\t' ? (column / tabStop + 1) * tabStop : column + 1;
}

}  // namespace

void EditorWindow::PressEditKey(std::uint8_t virtualKey, bool shift, bool control) {
    const char* command = KeyTables::EditKey(virtualKey, control);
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

std::int64_t EditorWindow::ColumnOnScreen(std::int64_t position) const {
    std::int64_t p = buffer->LineStart(position);
    std::int64_t column = 0;
    char text[chunk];
    while (p < position) {
        const std::int64_t got = buffer->CopyOut(p, text, std::min(chunk, position - p));
        if (got <= 0) {
            break;
        }
        for (std::int64_t i = 0; i < got; ++i) {
            column = NextColumn(column, text[i]);
        }
        p += got;
    }
    return column;
}

std::int64_t EditorWindow::AtColumnOnScreen(std::int64_t lineStart, std::int64_t column) const {
    const std::int64_t end = buffer->LineEnd(lineStart);
    std::int64_t p = lineStart;
    std::int64_t at = 0;
    char text[chunk];
    while (p < end) {
        const std::int64_t got = buffer->CopyOut(p, text, std::min(chunk, end - p));
        if (got <= 0) {
            break;
        }
        for (std::int64_t i = 0; i < got; ++i) {
            const std::int64_t next = NextColumn(at, text[i]);
            if (next > column) {
                return p + i;
            }
            at = next;
        }
        p += got;
    }
    return end;
}

void EditorWindow::MoveLines(std::int64_t n, bool startsRun) {
    TextEditor& ed = *editor;
    TextEditor::Position from = n < 0 ? ed.SelectionStart() : ed.SelectionEnd();
    if (startsRun) {
        goalColumn = ColumnOnScreen(from);
    }
    std::int64_t lineStart = buffer->LineStart(from);
    for (std::int64_t i = 0; i < n && buffer->LineEnd(lineStart) < buffer->Length(); ++i) {
        lineStart = buffer->NextLineStart(lineStart);
    }
    for (std::int64_t i = 0; i > n && lineStart > 0; --i) {
        lineStart = buffer->LineStart(lineStart - 1);
    }
    ed.Select(ed.SnapBackward(AtColumnOnScreen(lineStart, goalColumn)));
}
