// The text editor widget in-process, on a Desktop so that it has a window:
// motions and edits checked against a plain model of the buffer, the
// layout kept line for line equal to the buffer with the highlight exactly
// on the selection, scrolling that keeps the caret in view, the ViewExtent's
// totals and notifications, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EditorHolder.h"
#include "TextEditor.h"
#include "controls/ViewExtent.h"
#include "core/Container.h"
#include "core/Desktop.h"
#include "core/SizeSpec.h"
#include "shell/NativeWindow.h"
#include "shell/Surface.h"
#include "text/EditBuffer.h"
#include "text/LayoutLine.h"
#include "text/TextLayout.h"
#include "windows.h"

namespace {

// Counts notifications of the ViewExtent it observes.
class Watcher : public Widget {
  public:
    // Adds one for each Refresh, so a test takes the count before an operation and compares it
    // afterwards; the count may already be above 0 once Open has returned.
    void Refresh() override { ++count; }
    int count = 0;
};

using Holder = EditorHolder;

// One Desktop shared by the tests of this program; it is created on the first suite setup and kept
// from then on.
Desktop* desktop = nullptr;

class TextEditorTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The check keeps the existing Desktop when the suite is set up again, as happens when
        // gtest repeats the tests.
        if (desktop == nullptr) {
            desktop = new Desktop("TextEditorTest");
        }
    }

    // An editor of width x height pixels on the Desktop showing text in a
    // buffer of capacity characters (one byte more of storage).
    void Open(const std::string& text, std::int64_t capacity = 2000, std::int16_t width = 320,
              std::int16_t height = 160) {
        storage.assign(static_cast<std::size_t>(capacity) + 1, 0);
        std::copy(text.begin(), text.end(), storage.begin());
        buffer = new EditBuffer(storage.data(), static_cast<std::int64_t>(text.size()), capacity);
        editor = new TextEditor("editor", 24, 80, 8, 4);
        holder = new Holder(editor, width, height);
        desktop->InsertDependentAt(holder, nullptr, 10, 10, BottomLeft);
        editor->viewExtent->AddObserver(&watcher);
        editor->SetBuffer(buffer, 0);
        model = text;
    }

    void TearDown() override {
        // holder is null when a test never called Open, or when it tore down by hand and cleared
        // the pointer. Otherwise the order matters: the observer leaves while the editor still
        // exists, the holder then deletes the editor, and the buffer goes last, after the widget
        // that shows it.
        if (holder != nullptr) {
            editor->viewExtent->RemoveObserver(&watcher);
            desktop->Remove(holder);
            delete holder;
            delete buffer;
        }
    }

    // Built from a pointer and a length, so NUL bytes inside the text are kept instead of ending
    // the string.
    std::string BufferText() const { return std::string(buffer->TextAt(0), buffer->Length()); }

    std::vector<std::string> ModelLines() const {
        // Starting with one empty line makes an empty text count as one line, and gives a text
        // ending in a newline an empty last line: "a\n" becomes "a" and "".
        std::vector<std::string> lines(1);
        for (char c : model) {
            if (c == '\n') {
                lines.emplace_back();
            } else {
                lines.back() += c;
            }
        }
        return lines;
    }

    // The three views of the text agree: buffer, model and layout, line by
    // line over the lines the layout holds (all of a short text, a window
    // around the view of a long one); the highlight lies exactly on the
    // selection; the caret shows only without one.
    void ExpectConsistent(const std::string& where) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(BufferText() == model);
        const TextLayout& l = *editor->GetLayout();
        const std::vector<std::string> lines = ModelLines();
        const std::int64_t base = editor->LayoutBase();
        ASSERT_EQ(l.FirstLine(), 0);
        if (lines.size() <= TextEditor::wholeTextLines) {
            ASSERT_EQ(base, 0);
            ASSERT_EQ(l.LastLine() + 1, static_cast<int>(lines.size()));
        }
        ASSERT_LE(base + l.LastLine() + 1, static_cast<std::int64_t>(lines.size()));
        const std::int64_t start = editor->SelectionStart();
        const std::int64_t end = editor->SelectionEnd();
        std::int64_t position = buffer->PositionOfLine(base);
        for (std::size_t n = static_cast<std::size_t>(base);
             n < static_cast<std::size_t>(base + l.LastLine() + 1); ++n) {
            const LayoutLine* line = l.GetLine(static_cast<std::int16_t>(n - base));
            const std::string shown =
                line != nullptr ? std::string(line->chars, line->Length()) : std::string();
            ASSERT_EQ(shown, lines[n]) << "line " << n;
            for (std::size_t c = 0; c < lines[n].size(); ++c, ++position) {
                const bool selected = position >= start && position < end;
                ASSERT_EQ((line->styles[c] & 4) != 0, selected) << "position " << position;
            }
            if (n + 1 < lines.size()) {
                // The newline shows as the area right of the line.
                const bool selected = position >= start && position < end;
                const bool styled = line != nullptr && (line->rightStyle & 4) != 0;
                ASSERT_EQ(styled, selected) << "newline at " << position;
                ++position;
            }
        }
        if (start == end) {
            EXPECT_NE(l.GetCaretShape(), TextLayout::NoCaret);
            const std::int64_t caretLine = LineOf(start);
            if (caretLine >= base && caretLine <= base + l.LastLine()) {
                EXPECT_EQ(l.CaretLine(), caretLine - base);
            }
            EXPECT_EQ(l.CaretColumn(), start - LineStartOf(start));
        } else {
            EXPECT_EQ(l.GetCaretShape(), TextLayout::NoCaret);
        }
        // Unscaled at any height.
        const ViewExtent& e = *editor->viewExtent;
        EXPECT_EQ(e.totalHeight, static_cast<std::int64_t>(lines.size()) * editor->LineHeight());
    }

    // Random edits, motions, selections and scrolls on text, each step
    // checked against a plain model of the text and the selection.
    // reach bounds the selections (0: anywhere); windowed counts the steps
    // at which the layout held only part of the text.
    void RandomOperations(const std::string& text, std::int64_t capacity, int steps, int reach,
                          int& windowed);

    std::int64_t LineOf(std::int64_t p) const {
        return std::count(model.begin(), model.begin() + p, '\n');
    }
    std::int64_t LineStartOf(std::int64_t p) const {
        const std::size_t nl =
            p > 0 ? model.rfind('\n', static_cast<std::size_t>(p - 1)) : std::string::npos;
        return nl == std::string::npos ? 0 : static_cast<std::int64_t>(nl) + 1;
    }

    std::vector<char> storage;
    EditBuffer* buffer = nullptr;
    TextEditor* editor = nullptr;
    Holder* holder = nullptr;
    Watcher watcher;
    // The text the buffer is expected to hold. Each edit made through the editor has to be
    // repeated here before the next ExpectConsistent.
    std::string model;
};

// The plain model of the motions: the same rules, written over a string.
struct Model {
    std::string text;
    int caret = 0;
    int mark = 0;

    int Length() const { return static_cast<int>(text.size()); }
    // Positions outside the text count as non-word, so callers can look one character before the
    // start or after the end. Only ASCII letters and digits form words; bytes from 128 up separate
    // them, whatever the locale.
    bool Word(int i) const {
        if (i < 0 || i >= Length()) {
            return false;
        }
        const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    // Position 0 counts as a word start whatever stands there, which guarantees that the loops
    // stepping backwards to a word start come to an end.
    bool WordStartAt(int p) const { return p == 0 || (!Word(p - 1) && Word(p)); }
    // The mirror image of WordStartAt: the end of the text counts as a word end, so a forward
    // search stops there at the latest.
    bool WordEndAt(int p) const { return p == Length() || (Word(p - 1) && !Word(p)); }
    char At(int i) const { return text[static_cast<std::size_t>(i)]; }
    // A newline belongs to the line before it: in the sample text position 10 gives 0 and position
    // 11 gives 11.
    int LineStart(int p) const {
        while (p > 0 && At(p - 1) != '\n') {
            --p;
        }
        return p;
    }
    // Gives the position of the line's newline, or the length of the text on the last line.
    int LineEnd(int p) const {
        while (p < Length() && At(p) != '\n') {
            ++p;
        }
        return p;
    }
    // On the last line there is no newline to step over, so the result is the end of the text:
    // from 3 it is 11, from 20 it is 31.
    int NextLine(int p) const { return LineEnd(p) < Length() ? LineEnd(p) + 1 : Length(); }
    int PreviousLine(int p) const {
        // Finds the newline that ends the previous line, then the start of that line. From 13 the
        // newline is at 10 and the result 0; from 18 it is at 17, which is an empty line's own
        // newline, so the result is 17. On the first line q runs to -1 and the result is 0.
        int q = p - 1;
        while (q >= 0 && At(q) != '\n') {
            --q;
        }
        return LineStart(q < 0 ? 0 : q);
    }
    int NextWord(int p) const {
        // Starting at p + 1 makes a position already on a word start move on to the next one.
        for (int i = p + 1; i < Length(); ++i) {
            if (WordStartAt(i)) {
                return i;
            }
        }
        return Length();
    }
    int PreviousWord(int p) const {
        // Goes back to the end of an earlier word, then to that word's start, so the word the
        // caret is in is skipped. From 8, inside "beta", the word end found is 5 and the result is
        // 0, not 6.
        int i = p - 1;
        while (i > 0 && !WordEndAt(i)) {
            --i;
        }
        // From position 0 the search begins at -1; it is lifted to 0, where the loop below stops
        // at once.
        i = i < 0 ? 0 : i;
        while (!WordStartAt(i)) {
            --i;
        }
        return i;
    }
    // Applies one step n times from the caret. A count of 0 or less leaves the position where it
    // is.
    int Repeat(int n, int (Model::*step)(int) const) const {
        int p = caret;
        for (int i = 0; i < n; ++i) {
            p = (this->*step)(p);
        }
        return p;
    }
    // With a selection the target is dropped and both ends go to the later position; without one
    // they go to the target. From caret 8 and mark 2, moving forward by 5 gives 8, not 13.
    void Forward(int target) { caret = mark = caret != mark ? std::max(caret, mark) : target; }
    // As Forward, but a selection collapses to its earlier end.
    void Backward(int target) { caret = mark = caret != mark ? std::min(caret, mark) : target; }
};

// The random test draws from 0 to ToEnd, so ToEnd has to stay last and both Apply functions need a
// case for every value. Failure messages show an operation by its number here.
enum Op {
    ForwardChar,
    BackwardChar,
    ForwardLine,
    BackwardLine,
    ForwardWord,
    BackwardWord,
    LineBegin,
    LineEnd,
    WordBegin,
    WordEnd,
    TextBegin,
    TextEnd,
    ToStart,
    ToEnd
};

// Operations without a count ignore n, so the tables pass 0 for them.
void Apply(TextEditor& ed, Op op, std::int16_t n) {
    switch (op) {
        case ForwardChar:
            ed.ForwardCharacter(n);
            break;
        case BackwardChar:
            ed.BackwardCharacter(n);
            break;
        case ForwardLine:
            ed.ForwardLine(n);
            break;
        case BackwardLine:
            ed.BackwardLine(n);
            break;
        case ForwardWord:
            ed.ForwardWordStart(n);
            break;
        case BackwardWord:
            ed.BackwardWordStart(n);
            break;
        case LineBegin:
            ed.BeginningOfLine();
            break;
        case LineEnd:
            ed.EndOfLine();
            break;
        case WordBegin:
            ed.ToWordStart();
            break;
        case WordEnd:
            ed.ToWordEnd();
            break;
        case TextBegin:
            ed.BeginningOfText();
            break;
        case TextEnd:
            ed.EndOfText();
            break;
        case ToStart:
            ed.CollapseToStart();
            break;
        case ToEnd:
            ed.CollapseToEnd();
            break;
    }
}

// The counterpart on the model. Targets are worked out even when there is a selection; Forward and
// Backward then discard them.
void Apply(Model& m, Op op, int n) {
    switch (op) {
        case ForwardChar:
            // A negative count acts as 0, and the result stops at the end of the text: from 3 by
            // 100 gives min(103, 31) = 31.
            m.Forward(std::min(m.caret + std::max(n, 0), m.Length()));
            break;
        case BackwardChar:
            m.Backward(std::max(m.caret - std::max(n, 0), 0));
            break;
        case ForwardLine:
            m.Forward(m.Repeat(n, &Model::NextLine));
            break;
        case BackwardLine:
            m.Backward(m.Repeat(n, &Model::PreviousLine));
            break;
        case ForwardWord:
            m.Forward(m.Repeat(n, &Model::NextWord));
            break;
        case BackwardWord:
            m.Backward(m.Repeat(n, &Model::PreviousWord));
            break;
        case LineBegin:
            m.Backward(m.LineStart(m.caret));
            break;
        case LineEnd:
            m.Forward(m.LineEnd(m.caret));
            break;
        case WordBegin: {
            int p = m.caret;
            // Stops at 0 at the latest. A caret already on a word start stays.
            while (!m.WordStartAt(p)) {
                --p;
            }
            m.Backward(p);
            break;
        }
        case WordEnd: {
            int p = m.caret;
            while (!m.WordEndAt(p)) {
                ++p;
            }
            m.Forward(p);
            break;
        }
        case TextBegin:
            // Set directly, not through Backward, because a selection must not hold the caret back
            // here: from 5/9 the result is 0, not 5.
            m.caret = m.mark = 0;
            break;
        case TextEnd:
            m.caret = m.mark = m.Length();
            break;
        case ToStart:
            m.caret = m.mark = std::min(m.caret, m.mark);
            break;
        case ToEnd:
            m.caret = m.mark = std::max(m.caret, m.mark);
            break;
    }
}

// "alpha beta" 0-9, newline 10; "gamma" 11-15, newline 16; an empty line,
// newline 17; "delta epsilon" 18-30; length 31.
const char* const sampleText = "alpha beta\ngamma\n\ndelta epsilon";

TEST_F(TextEditorTest, ShowsTheBufferLineForLine) {
    Open(sampleText);
    ExpectConsistent("open");
    EXPECT_EQ(editor->Caret(), 0);
    EXPECT_EQ(editor->Mark(), 0);
}

TEST_F(TextEditorTest, MotionsMoveTheCaretOrOnlyCollapseTheSelection) {
    struct Case {
        Op op;
        std::int16_t n;
        std::int16_t caret, mark;  // before
        std::int16_t expected;     // caret and mark after
    };
    const Case cases[] = {
        {ForwardChar, 1, 3, 3, 4},     {ForwardChar, 100, 3, 3, 31},  {ForwardChar, 5, 2, 8, 8},
        {ForwardChar, 5, 8, 2, 8},  // only collapses, to the end
        {ForwardChar, 0, 3, 3, 3},     {ForwardChar, -4, 3, 3, 3},    {BackwardChar, 1, 0, 0, 0},
        {BackwardChar, 2, 12, 12, 10}, {BackwardChar, 3, 2, 8, 2},    {BackwardChar, 3, 8, 2, 2},
        {ForwardLine, 1, 3, 3, 11},    {ForwardLine, 1, 20, 20, 31},  // last line: the end
        {ForwardLine, 2, 3, 3, 17},    {ForwardLine, 9, 3, 3, 31},    {ForwardLine, 1, 3, 9, 9},
        {BackwardLine, 1, 13, 13, 0},  // previous line's start
        {BackwardLine, 1, 3, 3, 0},    {BackwardLine, 1, 11, 11, 0},  {BackwardLine, 2, 20, 20, 11},
        {BackwardLine, 1, 18, 18, 17}, {BackwardLine, 1, 20, 14, 14}, {ForwardWord, 1, 0, 0, 6},
        {ForwardWord, 2, 0, 0, 11},    {ForwardWord, 1, 25, 25, 31},  {BackwardWord, 1, 8, 8, 0},
        {BackwardWord, 1, 28, 28, 18}, {BackwardWord, 2, 28, 28, 11}, {LineBegin, 0, 14, 14, 11},
        {LineBegin, 0, 14, 12, 12},    {LineEnd, 0, 12, 12, 16},      {LineEnd, 0, 31, 31, 31},
        {LineEnd, 0, 12, 14, 14},      {WordBegin, 0, 8, 8, 6},       {WordEnd, 0, 7, 7, 10},
        {WordEnd, 0, 17, 17, 23},      {TextBegin, 0, 5, 9, 0},  // ignores the selection
        {TextEnd, 0, 9, 5, 31},        {ToStart, 0, 9, 3, 3},         {ToEnd, 0, 3, 9, 9},
        {ToStart, 0, 4, 4, 4},
    };
    Open(sampleText);
    for (const Case& c : cases) {
        const std::string where = "op " + std::to_string(c.op) + " n " + std::to_string(c.n) +
                                  " from " + std::to_string(c.caret) + "/" + std::to_string(c.mark);
        // Each case sets its own starting selection, so one window serves the whole table and the
        // order of the cases does not matter.
        editor->SelectRange(c.caret, c.mark);
        Model m{model, c.caret, c.mark};
        Apply(*editor, c.op, c.n);
        Apply(m, c.op, c.n);
        EXPECT_EQ(editor->Caret(), c.expected) << where;
        EXPECT_EQ(editor->Mark(), c.expected) << where;
        // The model is checked against the hand-written result as well, which is what lets the
        // random test use it as its reference.
        EXPECT_EQ(m.caret, c.expected) << where << " (model)";
        ExpectConsistent(where);
    }
}

TEST_F(TextEditorTest, EditsReachTheBufferAndOnlyTheLinesTheyTouch) {
    struct Case {
        const char* name;
        std::int16_t caret, mark;
        const char* insert;  // null: delete
        std::int16_t count;  // characters to insert, or to delete (negative: backwards)
        std::string expected;
        std::int16_t caretAfter;
    };
    const Case cases[] = {
        {"insert in a line", 3, 3, "XY", 2, "alpXYha beta\ngamma\n\ndelta epsilon", 5},
        {"newline splits a line", 13, 13, "\n", 1, "alpha beta\nga\nmma\n\ndelta epsilon", 14},
        {"several lines", 3, 3, "1\n2\n3", 5, "alp1\n2\n3ha beta\ngamma\n\ndelta epsilon", 8},
        {"at the end", 31, 31, "!\n", 2, "alpha beta\ngamma\n\ndelta epsilon!\n", 33},
        {"NUL and high bytes", 2, 2, "\0\xff\x80", 3,
         std::string("al\0\xff\x80pha beta\ngamma\n\ndelta epsilon", 31 + 3), 5},
        {"with a selection: at the caret", 2, 8, "Z", 1, "alZpha beta\ngamma\n\ndelta epsilon", 3},
        {"delete forward", 1, 1, nullptr, 2, "aha beta\ngamma\n\ndelta epsilon", 1},
        {"a newline joins lines", 10, 10, nullptr, 1, "alpha betagamma\n\ndelta epsilon", 10},
        {"backwards at 0", 0, 0, nullptr, -1, sampleText, 0},
        {"backwards joins", 11, 11, nullptr, -1, "alpha betagamma\n\ndelta epsilon", 10},
        {"forward past the end", 25, 25, nullptr, 100, "alpha beta\ngamma\n\ndelta e", 25},
        {"backward past 0", 5, 5, nullptr, -100, " beta\ngamma\n\ndelta epsilon", 0},
        {"over two newlines", 20, 20, nullptr, -8, "alpha beta\nglta epsilon", 12},
        {"with a selection: at the caret", 5, 10, nullptr, -2, "alp beta\ngamma\n\ndelta epsilon",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Edits change the text, so unlike the motions every case starts with a new window and
        // buffer.
        Open(sampleText);
        editor->SelectRange(c.caret, c.mark);
        ExpectConsistent("selected");
        if (c.insert != nullptr) {
            editor->InsertCharacters(c.insert, c.count);
        } else {
            editor->DeleteCharacters(c.count);
        }
        // Changed only after the edit: the check before it still needs the unedited text. Deleting
        // 8 characters back from 20 removes 12 to 19, leaving "g" joined to "lta epsilon" and the
        // caret at 12.
        model = c.expected;
        EXPECT_EQ(editor->Caret(), c.caretAfter);
        EXPECT_EQ(editor->Mark(), c.caretAfter);
        ExpectConsistent("after");
        TearDown();
        // Keeps the fixture's own TearDown, which runs after the last case, from deleting the same
        // objects again.
        holder = nullptr;
    }
}

// n lines "line 0" ... "line n-1".
std::string Lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        // The newline goes before each line but the first, so the text does not end in one and has
        // exactly n lines.
        text += (i > 0 ? "\n" : "") + ("line " + std::to_string(i));
    }
    return text;
}

// The top of the text lies where the ViewExtent says, and the caret's cell
// is inside the widget.
void ExpectViewAgrees(const TextEditor& ed) {
    const TextLayout& l = *ed.GetLayout();
    const ViewExtent& e = *ed.viewExtent;
    // Layout line 0 is buffer line LayoutBase().
    EXPECT_EQ(l.LineTop(0),
              ed.ymax + e.totalHeight - e.viewY - e.viewHeight - ed.LayoutBase() * ed.LineHeight());
    EXPECT_EQ(l.CharLeft(0, 0), -e.viewX);
}

void ExpectCaretInView(TextEditor& ed) {
    const TextLayout& l = *ed.GetLayout();
    EditBuffer& b = *ed.GetBuffer();
    const std::int64_t bufferLine = b.LineNumberOf(ed.Caret());
    const std::int64_t inLayout = bufferLine - ed.LayoutBase();
    ASSERT_GE(inLayout, 0) << "caret line " << bufferLine << " is held";
    ASSERT_LE(inLayout, l.LastLine()) << "caret line " << bufferLine << " is held";
    const auto line = static_cast<std::int16_t>(inLayout);
    EXPECT_GE(l.LineBottom(line), 0) << "caret line " << line;
    EXPECT_LE(l.LineTop(line), ed.ymax) << "caret line " << line;
    const std::int64_t x = l.CharLeft(line, b.ColumnOf(ed.Caret()));
    EXPECT_GE(x, 0) << "caret line " << line;
    EXPECT_LE(x, ed.xmax) << "caret line " << line;
}

TEST_F(TextEditorTest, TheEndOfTheTextComesToTheMiddleAndNoLower) {
    // A view of 20 lines on a text of 100.
    Open(Lines(100), 2000, 320, 1);
    const std::int16_t h = editor->LineHeight();
    // The line height is known only once the editor exists, so the window is opened 1 pixel high
    // and the editor is then given its size directly. ymax is the last row inside the widget,
    // hence the 1 taken off for a height of 20 lines.
    editor->ymax = static_cast<std::int16_t>(20 * h - 1);
    editor->Resized();
    // Asks for the largest 16-bit value and relies on the clamp to land at the top of the text,
    // 100h - 20h = 80h.
    editor->ScrollViewTo(0, 32767);
    const ViewExtent& e = *editor->viewExtent;
    EXPECT_EQ(e.totalHeight, 100 * h);
    EXPECT_EQ(e.viewHeight, 20 * h);
    EXPECT_EQ(e.viewY, 80 * h);  // the top of the text
    EXPECT_EQ(e.stepY, h);
    // A page is one line less than the view, so one line stays visible from one page to the next.
    EXPECT_EQ(e.pageY, 19 * h);
    editor->EndOfText();
    editor->ScrollToCaret(0);
    // The caret's line (99) sits in the middle of the view.
    const TextLayout& l = *editor->GetLayout();
    // Half of the 19 lines left over lies below the caret's line. As this is the last line, the
    // space under it is empty and viewY goes below 0.
    EXPECT_EQ(l.LineBottom(99), (20 * h - h) / 2);
    EXPECT_LT(e.viewY, 0);
    ExpectViewAgrees(*editor);
    editor->ScrollViewTo(0, -32768);
    // The lower limit is half a view below the bottom of the text, 10 of the 20 lines.
    EXPECT_EQ(e.viewY, -(10 * h));
    editor->ScrollViewTo(0, 32767);
    EXPECT_EQ(e.viewY, 80 * h);
    ExpectViewAgrees(*editor);
    // A caret in view does not move the view unless forced.
    editor->Select(static_cast<std::int16_t>(model.find("line 3")));
    editor->ScrollToCaret(0);
    EXPECT_EQ(e.viewY, 80 * h);
    editor->ScrollToCaret(1);
    EXPECT_EQ(e.viewY, 80 * h);  // clamped: line 3 cannot come to the middle
    editor->Select(static_cast<std::int16_t>(model.find("line 50")));
    editor->ScrollToCaret(1);
    EXPECT_EQ(l.LineBottom(50), (20 * h - h) / 2);
    ExpectViewAgrees(*editor);
}

TEST_F(TextEditorTest, PagesGoByTheLinesTheViewHolds) {
    Open(Lines(100), 2000, 320, 1);
    const std::int16_t h = editor->LineHeight();
    editor->ymax = static_cast<std::int16_t>(10 * h + h / 2);  // 10.5 lines: 10 a page
    editor->Resized();
    editor->ForwardPage(1);
    EXPECT_EQ(editor->Caret(), model.find("line 10"));
    editor->ForwardPage(2);
    EXPECT_EQ(editor->Caret(), model.find("line 30"));
    editor->BackwardPage(1);
    EXPECT_EQ(editor->Caret(), model.find("line 20"));
    // Far more pages than the text has: the caret stops at the end of the text.
    editor->ForwardPage(100);
    EXPECT_EQ(editor->Caret(), model.size());
}

TEST_F(TextEditorTest, TheCaretStaysInViewThroughMotionsAndEdits) {
    std::string text = Lines(60);
    // The last line is 304 characters long and thus wider than the 200 pixel window, so reaching
    // its end needs sideways scrolling as well.
    text += "\n" + std::string(300, 'w') + " end";
    Open(text, 4000, 200, 100);
    struct Step {
        Op op;
        std::int16_t n;
    };
    const Step steps[] = {{TextEnd, 0},      {TextBegin, 0},     {ForwardLine, 30}, {LineEnd, 0},
                          {BackwardLine, 7}, {ForwardLine, 100}, {LineEnd, 0},      {LineBegin, 0},
                          {BackwardChar, 1}, {ForwardChar, 1},   {ForwardWord, 1},  {TextBegin, 0}};
    // The steps build on each other: each starts from the caret and view the one before left, so
    // their order decides which scrolls are tried.
    for (const Step& step : steps) {
        SCOPED_TRACE("op " + std::to_string(step.op));
        Apply(*editor, step.op, step.n);
        editor->ScrollToCaret(0);
        ExpectCaretInView(*editor);
        ExpectViewAgrees(*editor);
    }
    // Typing at the end of the long line scrolls sideways with it.
    editor->EndOfText();
    for (int i = 0; i < 50; ++i) {
        editor->InsertCharacters("x", 1);
        editor->ScrollToCaret(0);
        ExpectCaretInView(*editor);
    }
    EXPECT_GT(editor->viewExtent->viewX, 0);
    ExpectViewAgrees(*editor);
}

TEST_F(TextEditorTest, ACaretCellWiderThanTheViewShowsTheCaret) {
    // A view narrower than a tab: the caret at a tab stands at the cell's
    // left edge, which must be in view, the rest of the cell cut off.
    Open("\t\tx\n" + std::string(200, 'w') + "\n\tend", 2000, 320, 100);
    const std::int16_t w = editor->GetLayout()->CharRight(0, 0);  // the first tab's width
    ASSERT_GT(w, 8);
    editor->xmax = static_cast<std::int16_t>(w / 2);
    editor->Resized();
    for (const Op op : {ForwardLine, LineEnd, TextBegin, ForwardChar, TextEnd, LineBegin}) {
        SCOPED_TRACE("op " + std::to_string(op));
        Apply(*editor, op, 1);
        editor->ScrollToCaret(0);
        ExpectCaretInView(*editor);
        ExpectViewAgrees(*editor);
    }
}

TEST_F(TextEditorTest, TotalsFollowTheTextAndTheTopStaysPut) {
    Open(Lines(20), 2000, 320, 80);
    const ViewExtent& e = *editor->viewExtent;
    const std::int16_t h = editor->LineHeight();
    // The counts below are relative to this one, and each expected value includes the
    // notifications of the steps before it.
    const int before = watcher.count;
    const std::int16_t viewY = e.viewY;
    const TextLayout& l = *editor->GetLayout();
    const std::int16_t top = l.LineTop(0);

    editor->Select(3);
    editor->InsertCharacters("x", 1);  // "linex 0" is no wider than "line 10"
    // Neither the number of lines nor the greatest width has changed, so the observers are not
    // told.
    EXPECT_EQ(watcher.count, before);
    editor->InsertCharacters("\n\n", 2);
    // Two new lines from one insertion make one notification, not two.
    EXPECT_EQ(watcher.count, before + 1);
    EXPECT_EQ(e.totalHeight, 22 * h);
    // viewY is measured from the bottom of the text. Text that grows by two lines needs a viewY
    // larger by 2h for the same first line to stay where it is.
    EXPECT_EQ(e.viewY, viewY + 2 * h);  // the view stays at the top
    EXPECT_EQ(l.LineTop(0), top);
    // The caret stands behind the two newlines just inserted, so deleting backwards removes
    // exactly these.
    editor->DeleteCharacters(-2);
    EXPECT_EQ(watcher.count, before + 2);
    EXPECT_EQ(e.viewY, viewY);
    const std::int16_t width = e.totalWidth;
    editor->EndOfLine();
    editor->InsertCharacters("a wider line than any", 21);
    EXPECT_GT(e.totalWidth, width);
    // EndOfLine adds nothing to the count; the one new notification comes from the greater width.
    EXPECT_EQ(watcher.count, before + 3);
    ExpectViewAgrees(*editor);
}

TEST_F(TextEditorTest, AResizeKeepsTheFirstLineShown) {
    Open(Lines(50), 2000, 320, 160);
    const std::int16_t h = editor->LineHeight();
    editor->Select(static_cast<std::int16_t>(model.find("line 25")));
    editor->ScrollToCaret(1);
    const TextLayout& l = *editor->GetLayout();
    const std::int16_t first = l.LineAtY(editor->ymax);
    // The first line may be partly cut off, so its distance from the upper edge is kept as well as
    // its number.
    const std::int16_t offset = static_cast<std::int16_t>(editor->ymax - l.LineTop(first));
    // One height smaller than the 160 pixels at the start, one larger, and one a whole number of
    // lines. Each resize starts from the result of the one before.
    for (std::int16_t height : {std::int16_t(100), std::int16_t(300), std::int16_t(7 * h)}) {
        editor->ymax = static_cast<std::int16_t>(height - 1);
        editor->Resized();
        EXPECT_EQ(l.LineAtY(editor->ymax), first) << height;
        EXPECT_EQ(editor->ymax - l.LineTop(first), offset) << height;
        EXPECT_EQ(editor->viewExtent->viewHeight, height);
        ExpectViewAgrees(*editor);
    }
}

TEST_F(TextEditorTest, ViewRequestsAreScaledClampedAndAnswered) {
    Open(Lines(100), 2000, 320, 160);
    ViewExtent& e = *editor->viewExtent;
    const std::int64_t total = e.totalHeight;
    struct Case {
        std::int64_t requestedTotal, requestedY;
        std::int64_t expectedY;
    };
    const Case cases[] = {
        {total, 100, 100},
        {total / 2, 100, 200},                 // a scroller of half the units
        {0, 300, 300},                         // a total of 0 scales by 1
        {total, 32000, total - e.viewHeight},  // not above the top
        {total, -32000, -(e.viewHeight / 2)},  // nor below half a view
    };
    for (const Case& c : cases) {
        ViewExtent request(e);
        request.totalHeight = c.requestedTotal;
        request.viewY = c.requestedY;
        const int before = watcher.count;
        editor->AdjustView(request);
        EXPECT_EQ(e.viewY, c.expectedY) << c.requestedTotal << " " << c.requestedY;
        EXPECT_TRUE(request == e);  // the request now holds the editor's own view
        EXPECT_EQ(watcher.count, before + 1);
        ExpectViewAgrees(*editor);
    }
}

TEST_F(TextEditorTest, PositionAtFindsTheNearestBoundaryOnTheLine) {
    Open(sampleText);
    const TextLayout& l = *editor->GetLayout();
    // The row halfway up line n, away from its edges, so that only x decides the result in the
    // cases that use it.
    const auto mid = [&](std::int16_t n) {
        return static_cast<std::int16_t>((l.LineTop(n) + l.LineBottom(n)) / 2);
    };
    const std::int16_t w = editor->CharWidth();
    struct Case {
        std::int16_t x, y, expected;
    };
    const Case cases[] = {
        {0, mid(0), 0},
        {static_cast<std::int16_t>(l.CharLeft(1, 2) + 1), mid(1), 13},
        {static_cast<std::int16_t>(l.CharRight(1, 2) - 1), mid(1), 14},  // nearer the right
        {-20, mid(1), 11},                                               // left of the line
        {300, mid(0), 10},                                               // past its end
        {300, mid(2), 17},                                               // the empty line
        {w, -500, 31},                                                   // below the text
        {w, 32000, 0},                                                   // above it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor->PositionAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST_F(TextEditorTest, OperationsBeforeABufferDoNothing) {
    // Built on its own, outside any holder, and never given a buffer, so there is no layout
    // either. Each call has to notice this and return; the fixture's holder stays null and
    // TearDown does nothing.
    TextEditor ed(24, 80, 8, 4);
    ed.InsertCharacters("x", 1);
    ed.DeleteCharacters(1);
    ed.ForwardLine(3);
    ed.SelectAll();
    ed.ScrollToCaret(1);
    ed.ScrollBy(5, 5);
    ed.RedrawArea(0, 0, 10, 10);
    ed.Resized();
    EXPECT_EQ(ed.PositionAt(3, 3), 0);
    EXPECT_EQ(ed.GetBuffer(), nullptr);
    EXPECT_EQ(ed.GetLayout(), nullptr);
    EXPECT_EQ(ed.Caret(), 0);
}

TEST_F(TextEditorTest, ANewBufferReplacesTheOldOneWithTheCaretInView) {
    Open(sampleText);
    editor->SelectRange(3, 20);
    std::string text = Lines(200);
    std::vector<char> other(text.size() + 1, 0);
    std::copy(text.begin(), text.end(), other.begin());
    // The capacity equals the length, so the buffer is full from the start and the insertion
    // further down has no room.
    EditBuffer second(other.data(), static_cast<std::int16_t>(text.size()),
                      static_cast<std::int16_t>(text.size()));
    const auto position = static_cast<std::int16_t>(text.find("line 150"));
    editor->SetBuffer(&second, position);
    EditBuffer* first = buffer;
    // ExpectConsistent reads the text through this pointer, so it has to follow the editor to the
    // second buffer.
    buffer = &second;
    model = text;
    EXPECT_EQ(editor->Caret(), position);
    ExpectConsistent("second buffer");
    ExpectCaretInView(*editor);
    ExpectViewAgrees(*editor);
    // Full: nothing more goes in.
    editor->InsertCharacters("abc", 3);
    EXPECT_EQ(editor->Caret(), position);
    ExpectConsistent("full");
    // The second buffer and its storage end with this function, so the editor must be given the
    // first one back before that. TearDown deletes what buffer points to, which has to be the one
    // Open allocated.
    editor->SetBuffer(first, 0);
    buffer = first;
}

// The window's pixels, row by row.
std::vector<COLORREF> Pixels(const Widget& w) {
    std::vector<COLORREF> pixels;
    // GetPixel takes client coordinates, and the editor fills the client area from 0,0, so its own
    // range of x and y can be used. The device context is given back below, as GetDC requires.
    HDC dc = GetDC(w.surface->Handle());
    for (int y = 0; y <= w.ymax; ++y) {
        for (int x = 0; x <= w.xmax; ++x) {
            pixels.push_back(GetPixel(dc, x, y));
        }
    }
    ReleaseDC(w.surface->Handle(), dc);
    return pixels;
}

// Random edits, motions, selections and scrolls on a text with tabs, NUL
// bytes and bytes 128 to 255, in a buffer that fills up: after each one the
// buffer equals the model, the layout mirrors it with the highlight exactly
// on the selection, and now and then the incrementally painted window equals
// a full redraw of it.
// A short text held whole, and one long enough that the layout holds only a
// window of it, filled anew as the view and the edits move about.
TEST_F(TextEditorTest, RandomOperationsKeepBufferLayoutScreenAndModelTogether) {
    struct Case {
        const char* name;
        std::string text;
        std::int64_t capacity;
        int steps;
        int reach;
        bool windowed;
    };
    const Case cases[] = {
        {"held whole", "start\n\tof the\ntext", 600, 4000, 0, false},
        {"held in a window", Lines(1500), 40000, 1500, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int windowed = 0;
        RandomOperations(c.text, c.capacity, c.steps, c.reach, windowed);
        if (HasFatalFailure()) {
            return;
        }
        if (c.windowed) {
            EXPECT_GT(windowed, c.steps * 9 / 10);
        } else {
            EXPECT_EQ(windowed, 0);
        }
        TearDown();
        holder = nullptr;
    }
}

void TextEditorTest::RandomOperations(const std::string& text, std::int64_t capacity, int steps,
                                      int reach, int& windowed) {
    Open(text, capacity, 240, 120);
    // The other end of a selection: anywhere, or within reach of its first end, so that
    // deleting selections leaves a long text long.
    const auto Near = [reach](int from, int anywhere, int length) {
        if (reach == 0) {
            return anywhere;
        }
        const int to = from - reach + anywhere % (2 * reach + 1);
        return to < 0 ? 0 : (to > length ? length : to);
    };
    windowed = 0;
    std::mt19937 random(20240611);
    const auto pick = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    const std::string alphabet = std::string("ab cd\n\n\t") + '\0' + "\x80\xe9\xff" + "xyz.,";
    Model m{model, 0, 0};
    for (int step = 0; step < steps; ++step) {
        const int what = pick(20);
        std::string where = "step " + std::to_string(step) + " kind " + std::to_string(what);
        if (what < 6) {
            std::string chars;
            for (int i = 1 + pick(pick(8) == 0 ? 12 : 3); i > 0; --i) {
                chars +=
                    alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
            }
            editor->InsertCharacters(chars.data(), static_cast<std::int16_t>(chars.size()));
            const std::size_t room = static_cast<std::size_t>(capacity) - m.text.size();
            chars.resize(std::min(chars.size(), room));
            m.text.insert(static_cast<std::size_t>(m.caret), chars);
            m.caret = m.mark = m.caret + static_cast<int>(chars.size());
        } else if (what < 9) {
            const int n = pick(11) - 5;
            editor->DeleteCharacters(static_cast<std::int16_t>(n));
            const int a = n > 0 ? m.caret : std::max(0, m.caret + n);
            const int b = n > 0 ? std::min(m.Length(), m.caret + n) : m.caret;
            m.text.erase(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
            m.caret = m.mark = a;
        } else if (what < 14) {
            const auto op = static_cast<Op>(pick(ToEnd + 1));
            const int n = pick(4);
            Apply(*editor, op, static_cast<std::int16_t>(n));
            Apply(m, op, n);
        } else if (what < 16) {
            const int c = pick(m.Length() + 1);
            const int k = Near(c, pick(m.Length() + 1), m.Length());
            editor->SelectRange(c, k);
            m.caret = c;
            m.mark = k;
        } else if (what == 16) {
            const int k = Near(m.caret, pick(m.Length() + 1), m.Length());
            editor->ExtendSelection(k);
            m.mark = k;
        } else if (what == 17) {
            editor->DeleteSelection();
            const int a = std::min(m.caret, m.mark);
            m.text.erase(static_cast<std::size_t>(a),
                         static_cast<std::size_t>(std::abs(m.caret - m.mark)));
            m.caret = m.mark = a;
        } else if (what == 18) {
            editor->ScrollBy(static_cast<std::int16_t>(pick(81) - 40),
                             static_cast<std::int16_t>(pick(161) - 80));
        } else {
            // A jump anywhere first, now and then, far out of the window.
            if (pick(4) == 0) {
                const int c = pick(m.Length() + 1);
                editor->Select(c);
                m.caret = m.mark = c;
            }
            editor->ScrollToCaret(static_cast<std::int16_t>(pick(2)));
            ExpectCaretInView(*editor);
        }
        model = m.text;
        ASSERT_EQ(editor->Caret(), m.caret) << where;
        ASSERT_EQ(editor->Mark(), m.mark) << where;
        ExpectConsistent(where);
        if (HasFatalFailure()) {
            return;
        }
        ExpectViewAgrees(*editor);
        if (editor->LayoutBase() > 0 ||
            editor->GetLayout()->LastLine() + 1 < editor->GetBuffer()->LineCount()) {
            ++windowed;
        }
        if (step % 250 == 249) {
            const std::vector<COLORREF> painted = Pixels(*editor);
            editor->RedrawArea(0, 0, editor->xmax, editor->ymax);
            ASSERT_EQ(painted, Pixels(*editor)) << where;
        }
    }
}

// Texts at the buffer's bounds, in full buffers: as many lines as a layout
// holds (32757), far taller than 16 bits of pixels, and one line of 32766
// characters.
// Texts past every 16-bit limit, made here: the end of the text, the end of
// the long line and a middle line are each brought into view with the caret
// shown there, and edits there keep the three views agreeing.
TEST_F(TextEditorTest, TextsBeyondSixteenBitSizes) {
    struct Case {
        const char* name;
        int lines;     // short lines first
        int longLine;  // then one line of this many characters
    } cases[] = {
        {"45 000 lines", 45000, 0},
        {"a line of 70 000 characters", 0, 70000},
        {"40 000 lines and a line of 100 000", 40000, 100000},
        {"a line of a million characters", 0, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.lines > 0 ? Lines(c.lines) + "\n" : "";
        text += std::string(static_cast<std::size_t>(c.longLine), 'm');
        Open(text, static_cast<std::int64_t>(text.size()) + 100, 320, 160);
        ExpectConsistent("opened");
        const ViewExtent& e = *editor->viewExtent;
        const std::int16_t h = editor->LineHeight();
        EXPECT_EQ(e.totalHeight, (c.lines + 1) * std::int64_t{h});
        EXPECT_EQ(e.stepY, h);  // one line, unscaled
        editor->EndOfText();
        editor->ScrollToCaret(0);
        ExpectCaretInView(*editor);
        EXPECT_GE(e.viewX + e.viewWidth, editor->GetLayout()->CharLeft(0, 0) + e.viewX);
        editor->InsertCharacters("xyz", 3);
        model += "xyz";
        editor->ScrollToCaret(0);
        ExpectCaretInView(*editor);
        ExpectConsistent("typed at the end");
        // The caret's cell is drawn where the view says.
        const std::int64_t right = editor->GetLayout()->CharLeft(
            static_cast<std::int16_t>(c.lines - editor->LayoutBase()), c.longLine + 3);
        EXPECT_GE(right, 0);
        EXPECT_LE(right, editor->xmax);
        // Back to the start, then the middle line by line number.
        editor->BeginningOfText();
        editor->ScrollToCaret(0);
        ExpectCaretInView(*editor);
        EXPECT_EQ(e.viewX, 0);
        const std::int64_t middle = buffer->PositionOfLine(c.lines / 2);
        editor->Select(middle);
        editor->ScrollToCaret(0);
        ExpectCaretInView(*editor);
        editor->InsertCharacters("\n", 1);
        model.insert(static_cast<std::size_t>(middle), 1, '\n');
        ExpectConsistent("a newline in the middle");
        editor->DeleteCharacters(-1);
        model.erase(static_cast<std::size_t>(middle), 1);
        ExpectConsistent("and gone again");
        TearDown();
        holder = nullptr;
    }
}

// Arrow and page steps move exactly one line and one page at any length;
// the first view here is far beyond 32767 pixels.
TEST_F(TextEditorTest, StepsAreOneLineAndOnePageInALongText) {
    Open(Lines(5000), 100000, 320, 160);
    ViewExtent& e = *editor->viewExtent;
    const std::int16_t h = editor->LineHeight();
    ASSERT_GT(5000 * h, 32767);
    EXPECT_EQ(e.totalHeight, 5000 * std::int64_t{h});
    EXPECT_EQ(e.stepY, h);
    EXPECT_EQ(e.pageY, e.viewHeight - h);
    struct Step {
        const char* name;
        std::int64_t by;  // a request moving the view by this much
    } steps[] = {
        {"one line down", -1}, {"one line up", 1}, {"one page down", -2}, {"one page up", 2}};
    for (const std::int64_t at : {std::int64_t{0}, std::int64_t{2500}, std::int64_t{4990}}) {
        editor->Select(buffer->PositionOfLine(at));
        editor->ScrollToCaret(1);
        for (const Step& s : steps) {
            const std::int64_t before = e.viewY;
            const std::int64_t delta =
                (s.by == 1 || s.by == -1 ? e.stepY : e.pageY) * s.by / (s.by < 0 ? -s.by : s.by);
            ViewExtent request(e);
            request.viewY = before + delta;
            editor->AdjustView(request);
            const std::int64_t highest = e.totalHeight - e.viewHeight;
            const std::int64_t lowest = -(e.viewHeight / 2);
            const std::int64_t expected =
                std::min(std::max(before + delta, std::min(lowest, highest)), highest);
            EXPECT_EQ(e.viewY, expected) << s.name << " at line " << at;
            ExpectViewAgrees(*editor);
            ExpectConsistent(s.name);
        }
    }
    // The page motions of the caret move by the lines the view holds.
    editor->Select(buffer->PositionOfLine(1000));
    const std::int64_t page = e.viewHeight / h;
    editor->ForwardPage(2);
    EXPECT_EQ(buffer->LineNumberOf(editor->Caret()), 1000 + 2 * page);
    editor->BackwardLine(3);
    EXPECT_EQ(buffer->LineNumberOf(editor->Caret()), 1000 + 2 * page - 3);
    editor->ForwardLine(1000000000);  // a count past the text stops at its end
    EXPECT_EQ(editor->Caret(), buffer->Length());
    editor->BackwardPage(std::int64_t{1} << 40);
    EXPECT_EQ(editor->Caret(), 0);
}

}  // namespace
