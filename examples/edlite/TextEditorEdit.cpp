// The text editor's text changes and its selection: every change reaches the
// buffer first, then only the layout lines it touched are refreshed, and the
// caret and selection change through SelectRange alone.
#include "TextEditor.h"

#include "TextChangeListener.h"
#include "text/EditBuffer.h"
#include "text/TextLayout.h"

namespace {

using Position = TextEditor::Position;

Position Min(Position a, Position b) {
    return a < b ? a : b;
}

Position Max(Position a, Position b) {
    return a > b ? a : b;
}

// The layout keeps at most this many lines; an edit that would take the
// window past it fills the window anew instead.
constexpr std::int64_t mostHeld = 20000;

}  // namespace

Position TextEditor::ClampPosition(Position p) const {
    const Position length = buffer != nullptr ? buffer->Length() : 0;
    if (p < 0) {
        return 0;
    }
    return p > length ? length : p;
}

void TextEditor::InsertCharacters(const char* chars, Position count) {
    if (buffer == nullptr || chars == nullptr || count < 1) {
        return;
    }
    // A selection is unmarked first: the text it covered moves, and lines
    // refreshed from the buffer lose their styles, so the old range would no
    // longer name the highlighted characters.
    if (caret != mark) {
        SelectRange(caret, caret);
    }
    const Position accepted = buffer->Insert(caret, chars, count);
    if (accepted > 0 && changeListener != nullptr) {
        changeListener->Inserted(static_cast<std::size_t>(caret),
                                 static_cast<std::size_t>(accepted));
    }
    if (accepted > 0) {
        const std::int64_t a = buffer->LineNumberOf(caret);
        const std::int64_t b = buffer->LineNumberOf(caret + accepted);
        NoteLineLength(caret);
        NoteLineLength(caret + accepted);
        const std::int16_t la = LayoutLineOf(a);
        if (a < base) {
            // Above the window: new lines move what the view shows, so the
            // window is filled again once the totals follow.
            held = a != b ? 0 : held;
        } else if (la >= 0 && a == b) {
            Layout().InsertText(la, buffer->ColumnOf(caret), buffer->Span(caret, accepted),
                                accepted);
        } else if (la >= 0 && held + (b - a) <= mostHeld) {
            TextLayout& l = Layout();
            l.InsertLinesAfter(la, static_cast<std::int16_t>(b - a));
            held += b - a;
            for (std::int64_t n = a; n <= b; ++n) {
                const Position start = buffer->PositionOfLine(n);
                const Position end = buffer->LineEnd(start);
                l.ReplaceLine(static_cast<std::int16_t>(n - base), buffer->Span(start, end - start),
                              end - start);
            }
        } else if (la >= 0) {
            // Too many new lines to hold: after the move below, the window is
            // filled again around the view.
            held = 0;
        }
        UpdateTotals();
        if (held == 0) {
            Rebuild(TopBufferLine());
        }
    }
    Select(caret + accepted);
}

void TextEditor::DeleteCharacters(Position count) {
    if (buffer == nullptr) {
        return;
    }
    const Position a = count > 0 ? caret : ClampPosition(caret + count);
    const Position b = count > 0 ? ClampPosition(caret + count) : caret;
    if (a < b) {
        // Unmarked first, for the same reason as in InsertCharacters.
        if (caret != mark) {
            SelectRange(caret, caret);
        }
        if (changeListener != nullptr) {
            changeListener->Deleting(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
        }
        const std::int64_t la = buffer->LineNumberOf(a);
        const std::int64_t lb = buffer->LineNumberOf(b);
        buffer->Delete(a, b - a);
        NoteLineLength(a);
        bool refill = false;
        if (la >= base + held || (lb < base && la == lb)) {
            // Below the window, or above it within one line: nothing held
            // changed, nor what the view shows.
        } else if (la < base || lb >= base + held) {
            refill = true;  // above the window or across an edge of it
        } else {
            TextLayout& l = Layout();
            const std::int16_t first = LayoutLineOf(la);
            if (la == lb) {
                l.DeleteText(first, buffer->ColumnOf(a), b - a);
            } else {
                l.DeleteLinesAfter(first, static_cast<std::int16_t>(lb - la));
                held -= lb - la;
                const Position start = buffer->LineStart(a);
                const Position end = buffer->LineEnd(start);
                l.ReplaceLine(first, buffer->Span(start, end - start), end - start);
            }
        }
        // A text now short enough is held whole again.
        if (buffer->LineCount() <= wholeTextLines && (base != 0 || held != buffer->LineCount())) {
            refill = true;
        }
        UpdateTotals();
        if (refill) {
            Rebuild(TopBufferLine());
        }
    }
    Select(a);
}

void TextEditor::DeleteSelection() {
    if (mark != caret) {
        DeleteCharacters(mark - caret);
    }
}

void TextEditor::Select(Position position) {
    SelectRange(position, position);
}

void TextEditor::ExtendSelection(Position position) {
    SelectRange(caret, position);
}

void TextEditor::SelectAll() {
    if (buffer != nullptr) {
        SelectRange(buffer->Length(), 0);
    }
}

void TextEditor::StyleStretch(Position p, Position q, bool on) {
    // Only the part on the lines the layout holds.
    if (held == 0) {
        return;
    }
    p = Max(p, buffer->PositionOfLine(base));
    q = Min(q, buffer->LineEnd(buffer->PositionOfLine(base + held - 1)) + 1);
    if (p >= q) {
        return;
    }
    const Position last = q - 1;
    const std::int16_t line1 = LayoutLineOf(buffer->LineNumberOf(p));
    const Position column1 = buffer->ColumnOf(p);
    const std::int16_t line2 = LayoutLineOf(buffer->LineNumberOf(last));
    const Position column2 = buffer->ColumnOf(last);
    if (on) {
        Layout().AddStyle(line1, column1, line2, column2, highlight);
    } else {
        Layout().RemoveStyle(line1, column1, line2, column2, highlight);
    }
}

void TextEditor::SelectRange(Position newCaret, Position newMark) {
    if (buffer == nullptr) {
        return;
    }
    newCaret = ClampPosition(newCaret);
    newMark = ClampPosition(newMark);
    const Position oldStart = Min(caret, mark);
    const Position oldEnd = Max(caret, mark);
    const Position newStart = Min(newCaret, newMark);
    const Position newEnd = Max(newCaret, newMark);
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
        l.SetCaret(LayoutLineOf(buffer->LineNumberOf(newCaret)), buffer->ColumnOf(newCaret));
    }
    caret = newCaret;
    mark = newMark;
}
