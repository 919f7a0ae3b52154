// The text editor's caret motions. Each one first collapses a selection if
// there is one, and ends with Select, so only the caret's cell is redrawn.
#include "TextEditor.h"

#include "text/EditBuffer.h"

// Moves the caret by characters, words, lines and pages, and to the ends of words, lines and the
// text. Most motions work out a 32-bit target, directly or by running a step method through
// Repeat, and hand it to MoveBackward or MoveForward. Those two drop the target when there is a
// selection and go to its start or end instead. The step methods use the buffer unchecked, so the
// motions test for it before calling Repeat.
void TextEditor::MoveBackward(std::int32_t target) {
    if (buffer == nullptr) {
        return;
    }
    if (caret != mark) {
        CollapseToStart();
        return;
    }
    Select(ClampPosition(target));
}

void TextEditor::MoveForward(std::int32_t target) {
    if (buffer == nullptr) {
        return;
    }
    if (caret != mark) {
        CollapseToEnd();
        return;
    }
    Select(ClampPosition(target));
}

// Feeds each result into the next step, starting from the caret, and moves nothing itself. A count
// of zero or less returns the caret's own position.
std::int32_t TextEditor::Repeat(std::int32_t n,
                                std::int16_t (TextEditor::*step)(std::int16_t) const) const {
    std::int16_t p = caret;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int16_t next = (this->*step)(p);
        if (next == p) {
            break;  // at an end of the text: the rest of the steps stay there
        }
        p = next;
    }
    return p;
}

std::int16_t TextEditor::NextLine(std::int16_t p) const {
    return buffer->NextLineStart(p);
}

// Goes through the end of the previous line to reach its start, so the caret does not keep its
// column.
std::int16_t TextEditor::PreviousLine(std::int16_t p) const {
    return buffer->LineStart(buffer->PreviousLineEnd(p));
}

std::int16_t TextEditor::NextWord(std::int16_t p) const {
    return buffer->NextWordStart(p);
}

std::int16_t TextEditor::PreviousWord(std::int16_t p) const {
    return buffer->WordStart(buffer->PreviousWordEnd(p));
}

// Whole lines only: 100 rows with a step of 12 give 8. LineStep must not be zero.
std::int32_t TextEditor::PageLines() const {
    return viewRows / LineStep();
}

// A negative count is taken as 0, so the direction cannot reverse. The sum may pass 16 bits, as
// 32000 + 1000 does; MoveForward clamps it.
void TextEditor::ForwardCharacter(std::int16_t n) {
    MoveForward(static_cast<std::int32_t>(caret) + (n > 0 ? n : 0));
}

void TextEditor::BackwardCharacter(std::int16_t n) {
    MoveBackward(static_cast<std::int32_t>(caret) - (n > 0 ? n : 0));
}

void TextEditor::ForwardLine(std::int16_t n) {
    if (buffer != nullptr) {
        MoveForward(Repeat(n, &TextEditor::NextLine));
    }
}

void TextEditor::BackwardLine(std::int16_t n) {
    if (buffer != nullptr) {
        MoveBackward(Repeat(n, &TextEditor::PreviousLine));
    }
}

void TextEditor::ForwardWordStart(std::int16_t n) {
    if (buffer != nullptr) {
        MoveForward(Repeat(n, &TextEditor::NextWord));
    }
}

void TextEditor::BackwardWordStart(std::int16_t n) {
    if (buffer != nullptr) {
        MoveBackward(Repeat(n, &TextEditor::PreviousWord));
    }
}

void TextEditor::ForwardPage(std::int16_t n) {
    if (buffer != nullptr) {
        // In 32 bits: many pages of many lines need not fit in 16.
        MoveForward(Repeat(static_cast<std::int32_t>(n) * PageLines(), &TextEditor::NextLine));
    }
}

void TextEditor::BackwardPage(std::int16_t n) {
    if (buffer != nullptr) {
        MoveBackward(Repeat(static_cast<std::int32_t>(n) * PageLines(), &TextEditor::PreviousLine));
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
