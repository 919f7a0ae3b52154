// The text editor's caret motions. Each one first collapses a selection if
// there is one, and ends with Select, so only the caret's cell is redrawn.
#include "TextEditor.h"

#include "text/EditBuffer.h"
#include "utf8.h"

void TextEditor::MoveBackward(Position target) {
    if (buffer == nullptr) {
        return;
    }
    if (caret != mark) {
        CollapseToStart();
        return;
    }
    Select(SnapBackward(ClampPosition(target)));
}

void TextEditor::MoveForward(Position target) {
    if (buffer == nullptr) {
        return;
    }
    if (caret != mark) {
        CollapseToEnd();
        return;
    }
    Select(SnapForward(ClampPosition(target)));
}

TextEditor::Position TextEditor::Repeat(Position n,
                                        Position (TextEditor::*step)(Position) const) const {
    Position p = caret;
    for (Position i = 0; i < n; ++i) {
        const Position next = (this->*step)(p);
        if (next == p) {
            break;  // at an end of the text: the rest of the steps stay there
        }
        p = next;
    }
    return p;
}

TextEditor::Position TextEditor::NextWord(Position p) const {
    return buffer->NextWordStart(p);
}

TextEditor::Position TextEditor::PreviousWord(Position p) const {
    return buffer->WordStart(buffer->PreviousWordEnd(p));
}

TextEditor::Position TextEditor::LineFromCaret(std::int64_t n) const {
    // Found from the line numbers rather than step by step, so a count of
    // any size costs the same; a line past the last is the end of the text.
    const std::int64_t line = buffer->LineNumberOf(caret);
    const std::int64_t lines = buffer->LineCount();
    if (n > 0 && n >= lines - line) {
        return buffer->Length();
    }
    const std::int64_t target = n < 0 && -n > line ? 0 : line + n;
    return buffer->PositionOfLine(target);
}

std::int64_t TextEditor::PageLines() const {
    return viewRows / LineStep();
}

void TextEditor::ForwardCharacter(Position n) {
    if (buffer != nullptr) {
        MoveForward(n > 0 ? CharactersFrom(caret, n) : caret);
    }
}

void TextEditor::BackwardCharacter(Position n) {
    MoveBackward(n > 0 ? CharactersFrom(caret, -n) : caret);
}

void TextEditor::ForwardLine(Position n) {
    if (buffer != nullptr) {
        MoveForward(n > 0 ? LineFromCaret(n) : caret);
    }
}

void TextEditor::BackwardLine(Position n) {
    if (buffer != nullptr) {
        MoveBackward(n > 0 ? LineFromCaret(-n) : caret);
    }
}

void TextEditor::ForwardWordStart(Position n) {
    if (buffer != nullptr) {
        MoveForward(Repeat(n, &TextEditor::NextWord));
    }
}

void TextEditor::BackwardWordStart(Position n) {
    if (buffer != nullptr) {
        MoveBackward(Repeat(n, &TextEditor::PreviousWord));
    }
}

std::int64_t TextEditor::PagesOfLines(Position n) const {
    // The product saturates: a count of pages beyond the text is all of it.
    const std::int64_t page = PageLines();
    if (n <= 0 || page <= 0) {
        return 0;
    }
    return n > buffer->LineCount() / page ? buffer->LineCount() : n * page;
}

void TextEditor::ForwardPage(Position n) {
    if (buffer != nullptr) {
        const std::int64_t lines = PagesOfLines(n);
        MoveForward(lines > 0 ? LineFromCaret(lines) : caret);
    }
}

void TextEditor::BackwardPage(Position n) {
    if (buffer != nullptr) {
        const std::int64_t lines = PagesOfLines(n);
        MoveBackward(lines > 0 ? LineFromCaret(-lines) : caret);
    }
}

void TextEditor::BeginningOfLine() {
    if (buffer != nullptr) {
        MoveBackward(buffer->LineStart(caret));
    }
}

void TextEditor::EndOfLine() {
    if (buffer != nullptr) {
        MoveForward(buffer->LineEnd(caret));
    }
}

void TextEditor::ToWordStart() {
    if (buffer != nullptr) {
        MoveBackward(buffer->WordStart(caret));
    }
}

void TextEditor::ToWordEnd() {
    if (buffer != nullptr) {
        MoveForward(buffer->WordEnd(caret));
    }
}

// Unlike the other motions, goes to its target even when there is a selection, as does EndOfText.
void TextEditor::BeginningOfText() {
    Select(0);
}

void TextEditor::EndOfText() {
    if (buffer != nullptr) {
        Select(buffer->Length());
    }
}

void TextEditor::CollapseToStart() {
    Select(caret < mark ? caret : mark);
}

void TextEditor::CollapseToEnd() {
    Select(caret < mark ? mark : caret);
}
