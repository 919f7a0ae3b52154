// The text editor's text changes and its selection: every change reaches the
// buffer first, then only the layout lines it touched are refreshed, and the
// caret and selection change through SelectRange alone.
#include "TextEditor.h"

#include "TextChangeListener.h"
#include "text/EditBuffer.h"
#include "text/TextLayout.h"

namespace {

std::int16_t Min(std::int16_t a, std::int16_t b) {
    return a < b ? a : b;
}

std::int16_t Max(std::int16_t a, std::int16_t b) {
    return a > b ? a : b;
}

}  // namespace

std::int16_t TextEditor::ClampPosition(std::int32_t p) const {
    const std::int32_t length = buffer != nullptr ? buffer->Length() : 0;
    if (p < 0) {
        return 0;
    }
    return static_cast<std::int16_t>(p > length ? length : p);
}

void TextEditor::InsertCharacters(const char* chars, std::int16_t count) {
    if (buffer == nullptr || chars == nullptr || count < 1) {
        return;
    }
    // A selection is unmarked first: the text it covered moves, and lines
    // refreshed from the buffer lose their styles, so the old range would no
    // longer name the highlighted characters.
    if (caret != mark) {
        SelectRange(caret, caret);
    }
    const std::int16_t accepted = buffer->Insert(caret, chars, count);
    if (accepted > 0 && changeListener != nullptr) {
        changeListener->Inserted(static_cast<std::size_t>(caret),
                                 static_cast<std::size_t>(accepted));
    }
    if (accepted > 0) {
        TextLayout& l = Layout();
        const std::int16_t a = buffer->LineNumberOf(caret);
        const std::int16_t b = buffer->LineNumberOf(static_cast<std::int16_t>(caret + accepted));
        if (a == b) {
            l.InsertText(a, buffer->ColumnOf(caret), buffer->TextAt(caret), accepted);
        } else {
            l.InsertLinesAfter(a, static_cast<std::int16_t>(b - a));
            for (std::int32_t n = a; n <= b; ++n) {
                const std::int16_t start = buffer->PositionOfLine(static_cast<std::int16_t>(n));
                l.ReplaceLine(static_cast<std::int16_t>(n), buffer->TextAt(start),
                              static_cast<std::int16_t>(buffer->LineEnd(start) - start));
            }
        }
        UpdateTotals();
    }
    Select(static_cast<std::int16_t>(caret + accepted));
}

void TextEditor::DeleteCharacters(std::int16_t count) {
    if (buffer == nullptr) {
        return;
    }
    const std::int16_t a =
        count > 0 ? caret : ClampPosition(static_cast<std::int32_t>(caret) + count);
    const std::int16_t b =
        count > 0 ? ClampPosition(static_cast<std::int32_t>(caret) + count) : caret;
    if (a < b) {
        // Unmarked first, for the same reason as in InsertCharacters.
        if (caret != mark) {
            SelectRange(caret, caret);
        }
        if (changeListener != nullptr) {
            changeListener->Deleting(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
        }
        const std::int16_t la = buffer->LineNumberOf(a);
        const std::int16_t lb = buffer->LineNumberOf(b);
        buffer->Delete(a, static_cast<std::int16_t>(b - a));
        TextLayout& l = Layout();
        if (la == lb) {
            l.DeleteText(la, buffer->ColumnOf(a), static_cast<std::int16_t>(b - a));
        } else {
            l.DeleteLinesAfter(la, static_cast<std::int16_t>(lb - la));
            const std::int16_t start = buffer->LineStart(a);
            l.ReplaceLine(la, buffer->TextAt(start),
                          static_cast<std::int16_t>(buffer->LineEnd(start) - start));
        }
        UpdateTotals();
    }
    Select(a);
}

void TextEditor::DeleteSelection() {
    if (mark != caret) {
        DeleteCharacters(static_cast<std::int16_t>(mark - caret));
    }
}

void TextEditor::Select(std::int16_t position) {
    SelectRange(position, position);
}

void TextEditor::ExtendSelection(std::int16_t position) {
    SelectRange(caret, position);
}

void TextEditor::SelectAll() {
    if (buffer != nullptr) {
        SelectRange(buffer->Length(), 0);
    }
}

void TextEditor::StyleStretch(std::int16_t p, std::int16_t q, bool on) {
    if (p >= q) {
        return;
    }
    const auto last = static_cast<std::int16_t>(q - 1);
    const std::int16_t line1 = buffer->LineNumberOf(p);
    const std::int16_t column1 = buffer->ColumnOf(p);
    const std::int16_t line2 = buffer->LineNumberOf(last);
    const std::int16_t column2 = buffer->ColumnOf(last);
    if (on) {
        Layout().AddStyle(line1, column1, line2, column2, highlight);
    } else {
        Layout().RemoveStyle(line1, column1, line2, column2, highlight);
    }
}

void TextEditor::SelectRange(std::int16_t newCaret, std::int16_t newMark) {
    if (buffer == nullptr) {
        return;
    }
    newCaret = ClampPosition(newCaret);
    newMark = ClampPosition(newMark);
    const std::int16_t oldStart = Min(caret, mark);
    const std::int16_t oldEnd = Max(caret, mark);
    const std::int16_t newStart = Min(newCaret, newMark);
    const std::int16_t newEnd = Max(newCaret, newMark);
    const bool oldEmpty = oldStart == oldEnd;
    const bool newEmpty = newStart == newEnd;
    TextLayout& l = Layout();
    if (oldEmpty && !newEmpty) {
        l.SetCaretShape(TextLayout::NoCaret);
    }
    if (oldEmpty || newEmpty || newEnd <= oldStart || oldEnd <= newStart) {
        StyleStretch(oldStart, oldEnd, false);
        StyleStretch(newStart, newEnd, true);
    } else {
        // Only the stretches between the old and the new ends change.
        if (newStart < oldStart) {
            StyleStretch(newStart, oldStart, true);
        } else {
            StyleStretch(oldStart, newStart, false);
        }
        if (newEnd > oldEnd) {
            StyleStretch(oldEnd, newEnd, true);
        } else {
            StyleStretch(newEnd, oldEnd, false);
        }
    }
    if (!oldEmpty && newEmpty) {
        l.SetCaretShape(TextLayout::BarCaret);
    }
    if (newEmpty) {
        l.SetCaret(buffer->LineNumberOf(newCaret), buffer->ColumnOf(newCaret));
    }
    caret = newCaret;
    mark = newMark;
}
