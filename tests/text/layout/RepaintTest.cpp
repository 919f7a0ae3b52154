// Incremental repainting, pixel by pixel: before each operation the box is
// tinted, so that afterwards the pixels a copy moved (still tinted) can be
// told from those drawn afresh (plain); the window's damage record says which
// pixels were written at all. Each case then checks the screen against a
// full redraw of the same content.
#include <string>
#include <vector>

#include "LayoutFixture.h"

namespace {

using layouttest::Box;
using layouttest::LayoutTest;
using layouttest::Window;

// All four edges belong to the box, and y grows upwards, so bottom is the smaller value. An empty
// list contains no pixel, which is how a case says that nothing was drawn or moved.
bool Inside(const std::vector<Box>& boxes, int x, int y) {
    for (const Box& b : boxes) {
        if (x >= b.left && x <= b.right && y >= b.bottom && y <= b.top) {
            return true;
        }
    }
    return false;
}

// A case builds its box and lines, calls Start, performs one operation and then calls
// ExpectRepaint. Whatever is drawn between Start and the operation would count as the operation's
// own.
class RepaintTest : public LayoutTest {
  protected:
    // A box exactly rows lines high, so that no line is cut by its edges.
    void MakeRows(int rows) {
        // The font is measured on its own first, because the box height depends on it before the
        // layout is made. Both uses must name the same font.
        Font probe("ANSI_FIXED_FONT");
        Make(240, static_cast<std::int16_t>(rows * probe.Height() + 8), 4, "ANSI_FIXED_FONT");
        // A caret drawn or erased by an operation would add written pixels that the cases do not
        // list.
        layout->SetCaretShape(TextLayout::NoCaret);
    }
    // Calling this again in the same test starts a new measurement. Tinting must not itself enter
    // the damage record, or a case that expects no written pixels could not pass.
    void Start() {
        window->ForgetDamage();
        window->Tint(box);
    }
    // The pixels written are exactly fresh and moved; fresh ones were drawn,
    // moved ones came through a copy; and the result is a full redraw's.
    void ExpectRepaint(const std::vector<Box>& fresh, const std::vector<Box>& moved) {
        const std::vector<bool> damage = window->Damage();
        const int width = window->surface->Width();
        int written = 0;
        int expectedWritten = 0;
        int wrongDamage = 0;
        int freshTinted = 0;
        int movedPlain = 0;
        for (int y = 0; y < window->Height(); ++y) {
            for (int x = 0; x < width; ++x) {
                const bool isFresh = Inside(fresh, x, y);
                const bool isMoved = Inside(moved, x, y);
                // The damage record is indexed row by row, width entries to a row.
                const bool wasWritten = damage[static_cast<std::size_t>(y) * width + x];
                written += wasWritten ? 1 : 0;
                expectedWritten += isFresh || isMoved ? 1 : 0;
                // This counts errors of both kinds, a pixel written outside the expected areas and
                // an expected one left alone. The two totals alone could agree by chance when the
                // areas are misplaced.
                wrongDamage += wasWritten != (isFresh || isMoved) ? 1 : 0;
                const bool tinted = Window::IsTinted(window->At(x, y));
                freshTinted += isFresh && tinted ? 1 : 0;
                // Where a fresh and a moved box overlap, the pixel is treated as fresh, so it need
                // not carry the tint.
                movedPlain += isMoved && !isFresh && !tinted ? 1 : 0;
                // The tint comes off every pixel once it has been tested. Without this the
                // comparison with a full redraw below would fail on the copied and untouched ones.
                window->Set(x, y, Window::Untint(window->At(x, y)));
            }
        }
        EXPECT_EQ(written, expectedWritten) << "pixels written";
        EXPECT_EQ(wrongDamage, 0) << "pixels written outside the expected areas, or missed";
        EXPECT_EQ(freshTinted, 0) << "pixels that should have been drawn afresh";
        EXPECT_EQ(movedPlain, 0) << "pixels that should have been moved, not drawn";
        EXPECT_TRUE(MatchesFullRedraw());
    }
    // The box covers the full height of the line, with both x values included. It uses the
    // position the line has at the time of the call, which in the cases is mostly after the
    // operation.
    Box Band(std::int16_t line, int left, int right) const {
        return {left, layout->LineBottom(line), right, layout->LineTop(line)};
    }
};

TEST_F(RepaintTest, InsertingACharacterDrawsItAndMovesTheRestOfItsLineWithOneCopy) {
    MakeRows(4);
    Lines({"first", "hello world", "last"});
    Start();
    // Both edges are taken before the insertion. The six characters from column 5 to column 10
    // then have to appear one cell further right, and the X fills the cell they left.
    const int left = layout->CharLeft(1, 5);
    const int right = layout->CharRight(1, 10);
    layout->InsertText(1, 5, "X", 1);
    EXPECT_EQ(Text(1), "helloX world");
    ExpectRepaint({Band(1, left, left + cell - 1)}, {Band(1, left + cell, right + cell)});
}

TEST_F(RepaintTest, InsertingAtTheEndOfALineDrawsOnlyTheNewCharacters) {
    MakeRows(4);
    Lines({"hello"});
    Start();
    const int left = layout->CharLeft(0, 5);
    layout->InsertText(0, 5, "!?", 2);
    ExpectRepaint({Band(0, left, left + 2 * cell - 1)}, {});
}

TEST_F(RepaintTest, DeletingMovesTheRestLeftAndPaintsTheVacatedEnd) {
    MakeRows(4);
    Lines({"hello world"});
    Start();
    const int base = layout->CharLeft(0, 0);
    layout->DeleteText(0, 0, 1);
    EXPECT_EQ(Text(0), "ello world");
    // The ten remaining characters are copied to columns 0 to 9. Painting starts at column 10,
    // where the last character used to be, and goes on to the edge of the box.
    ExpectRepaint({Band(0, base + 10 * cell, box.right)}, {Band(0, base, base + 10 * cell - 1)});
}

// Text behind a tab does not simply shift by the width of what was inserted, so nothing is copied
// and the line is drawn from the insertion to the edge of the box.
TEST_F(RepaintTest, ATabAfterTheChangeRedrawsTheRestOfTheLine) {
    MakeRows(4);
    layout->SetTabWidth(static_cast<std::int16_t>(8 * cell));
    Lines({"ab\tcd"});
    Start();
    const int left = layout->CharLeft(0, 1);
    layout->InsertText(0, 1, "X", 1);
    ExpectRepaint({Band(0, left, box.right)}, {});
}

TEST_F(RepaintTest, ScrollingByOneLineCopiesTheRestAndDrawsOneLine) {
    MakeRows(4);
    std::vector<std::string> text;
    for (int i = 0; i < 10; ++i) {
        text.push_back("line " + std::to_string(i));
    }
    Lines(text);
    Start();
    layout->ScrollTo(1, static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.top));
    EXPECT_EQ(layout->TopLine(), 1);
    EXPECT_EQ(layout->BottomLine(), 4);
    ExpectRepaint({Band(4, box.left, box.right)},
                  {{box.left, box.bottom + lineHeight, box.right, box.top}});

    // The same position again copies nothing and draws nothing.
    Start();
    layout->ScrollTo(1, static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.top));
    ExpectRepaint({}, {});

    // Back down by one line: the top line is the one drawn.
    Start();
    layout->ScrollTo(0, static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.top));
    ExpectRepaint({Band(0, box.left, box.right)},
                  {{box.left, box.bottom, box.right, box.top - lineHeight}});
}

TEST_F(RepaintTest, ScrollingSidewaysCopiesTheRestAndDrawsTheExposedStrip) {
    MakeRows(3);
    Lines({"abcdefghijklmnopqrstuvwxyz0123456789", "short"});
    Start();
    // Moving x left by two cells shifts the picture left and exposes a strip of 2 * cell pixels at
    // the right. The + 1 is needed because both edges of a box are included.
    layout->ScrollTo(0, static_cast<std::int16_t>(box.left - 2 * cell),
                     static_cast<std::int16_t>(box.top));
    ExpectRepaint({{box.right - 2 * cell + 1, box.bottom, box.right, box.top}},
                  {{box.left, box.bottom, box.right - 2 * cell, box.top}});
    Start();
    layout->ScrollTo(0, static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.top));
    ExpectRepaint({{box.left, box.bottom, box.left + 2 * cell - 1, box.top}},
                  {{box.left + 2 * cell, box.bottom, box.right, box.top}});
}

TEST_F(RepaintTest, ScrollingByMoreThanTheBoxRedrawsItWhole) {
    MakeRows(3);
    Lines({"a", "b", "c", "d", "e", "f", "g"});
    Start();
    layout->ScrollTo(5, static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.top));
    ExpectRepaint({{box.left, box.bottom, box.right, box.top}}, {});
}

TEST_F(RepaintTest, InsertingLinesMovesTheLinesBelowAndDrawsTheNewOnes) {
    MakeRows(4);
    Lines({"zero", "one", "two", "three"});
    Start();
    const int bottom = layout->LineBottom(1);
    layout->InsertLinesAfter(1, 1);
    ExpectRepaint({Band(2, box.left, box.right)},
                  {{box.left, box.bottom, box.right, bottom - 1 - lineHeight}});

    Start();
    // The line "three" was pushed out of the box by the insertion, so there are no pixels of it to
    // copy back and its row must be drawn.
    layout->DeleteLinesAfter(1, 1);
    ExpectRepaint({Band(3, box.left, box.right)},
                  {{box.left, box.bottom + lineHeight, box.right, bottom - 1}});
}

TEST_F(RepaintTest, InsertingLinesBeforeMovesTheLinesAboveUp) {
    MakeRows(4);
    Lines({"zero", "one", "two", "three"});
    Start();
    layout->InsertLinesBefore(2, 1);
    // Lines 0 and 1 are now -1 and 0; the new line 1 is blank.
    ExpectRepaint({Band(1, box.left, box.right)},
                  {{box.left, layout->LineBottom(0), box.right, box.top}});
    EXPECT_EQ(Text(-1), "zero");
    Start();
    layout->DeleteLinesBefore(2, 1);
    // The moved box covers rows 0 and 1, as subtracting and adding lineHeight leaves LineTop(0).
    // Row 0 is listed as fresh too, which takes precedence, so only row 1, where "one" returns,
    // has to carry the tint.
    ExpectRepaint({Band(0, box.left, box.right)}, {{box.left, layout->LineBottom(1), box.right,
                                                    layout->LineTop(0) - lineHeight + lineHeight}});
}

TEST_F(RepaintTest, StylingRedrawsOnlyTheStyledCharacters) {
    MakeRows(4);
    Lines({"hello world"});
    Start();
    // The end column is included: columns 2 to 4 are the three characters "llo".
    layout->SetStyle(0, 2, 0, 4, DrawContext::Inverse);
    ExpectRepaint({Band(0, layout->CharLeft(0, 2), layout->CharRight(0, 4))}, {});
}

}  // namespace
