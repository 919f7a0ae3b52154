// What the layout draws: lines cut by the box drawn blank, styles across
// lines and their edge areas, tabs, each caret shape, growing to fit, and bad
// input (NUL and Latin-1 bytes, very long lines, scrolling far past either
// end) that must neither crash nor draw outside the box.
#include <string>
#include <vector>

#include "LayoutFixture.h"

namespace {

using layouttest::black;
using layouttest::LayoutTest;
using layouttest::margin;
using layouttest::white;

// Draws text through a layout into the test window and reads the pixels back, so each expectation
// concerns what is on the screen rather than the layout's own records. The fixture supplies a
// fixed-width font, which lets tests compute where a column lies as a multiple of the cell width,
// and helpers that check a rectangle for one colour and the margin for stray writes. Most tests
// fill lines, change one thing, then compare pixels with a colour or with a full redraw. Caret
// drawing is usually switched off first, because its black pixels would spoil the colour checks. A
// second fixture uses a proportional font, where a stale character width would show.
class DrawingTest : public LayoutTest {
  protected:
    void SetUp() override {
        LayoutTest::SetUp();
        Make(200, 120, 5, "ANSI_FIXED_FONT");
    }
    // Every pixel of the rectangle has this colour.
    bool All(int left, int bottom, int right, int top, std::uint32_t pixel) const {
        // All four edges are inclusive and y grows upwards, so bottom must not exceed top. An
        // empty rectangle returns true without reading a pixel, so callers that compute their
        // edges must make sure there is something to check.
        for (int y = bottom; y <= top; ++y) {
            for (int x = left; x <= right; ++x) {
                if (window->At(x, y) != pixel) {
                    return false;
                }
            }
        }
        return true;
    }
    // Scans the whole surface and skips the box, whose edges count as inside. Any pixel beyond it
    // that has lost the margin colour means that something was drawn without being clipped.
    bool MarginUntouched() const {
        const int w = window->surface->Width();
        const int h = window->Height();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool inside =
                    x >= box.left && x <= box.right && y >= box.bottom && y <= box.top;
                if (!inside && window->At(x, y) != margin) {
                    return false;
                }
            }
        }
        return true;
    }
    // Passes exactly the box, so nothing outside it is asked for. The casts are needed because the
    // layout takes 16-bit coordinates.
    void RedrawAll() {
        layout->Redraw(static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.bottom),
                       static_cast<std::int16_t>(box.right), static_cast<std::int16_t>(box.top));
    }
};

TEST_F(DrawingTest, LinesCutByTheBoxAreBlank) {
    layout->SetCaretShape(TextLayout::NoCaret);
    std::vector<std::string> text(12, "ooooooooooooooo");
    Lines(text);
    // A third of a line above the box, and what is left of the last line
    // below it.
    layout->ScrollTo(2, static_cast<std::int16_t>(box.left),
                     static_cast<std::int16_t>(box.top - lineHeight / 3));
    const int top = layout->LineTop(layout->TopLine());
    const int bottom = layout->LineBottom(layout->BottomLine());
    // Both strips must have some height for the checks that follow to mean anything: if top
    // equalled box.top, the rectangle from top + 1 to box.top would be empty and would pass
    // unseen.
    ASSERT_LT(top, box.top);
    ASSERT_GT(bottom, box.bottom);
    EXPECT_TRUE(All(box.left, top + 1, box.right, box.top, white)) << "the line cut at the top";
    EXPECT_TRUE(All(box.left, box.bottom, box.right, bottom - 1, white)) << "cut at the bottom";
    EXPECT_FALSE(All(box.left, bottom, box.right, top, white)) << "whole lines show text";
    EXPECT_TRUE(MarginUntouched());
}

TEST_F(DrawingTest, StylingAcrossLinesCoversEdgesAndWholeLinesBetween) {
    layout->SetCaretShape(TextLayout::NoCaret);
    Lines({"oooo", "oooo", "oooo", "oooo", "oooo", "oooo"});
    // Column 0 a few cells in, so that the area left of it shows.
    const int base = box.left + 3 * cell;
    layout->ScrollTo(0, static_cast<std::int16_t>(base), static_cast<std::int16_t>(box.top));
    layout->SetStyle(2, 3, 4, 0, DrawContext::Inverse);
    // The top row of each cell is background: white plain, black inverted.
    auto row = [this](std::int16_t n) { return layout->LineTop(n); };
    EXPECT_TRUE(All(box.left, row(2), base + 3 * cell - 1, row(2), white)) << "line 2 before col 3";
    EXPECT_TRUE(All(base + 3 * cell, row(2), box.right, row(2), black)) << "line 2 to the edge";
    EXPECT_TRUE(All(box.left, layout->LineBottom(3), box.right, layout->LineTop(3), black) ||
                All(box.left, row(3), box.right, row(3), black))
        << "all of line 3, edge to edge";
    EXPECT_TRUE(All(box.left, row(4), base + cell - 1, row(4), black)) << "left area and col 0";
    EXPECT_TRUE(All(base + cell, row(4), box.right, row(4), white)) << "the rest of line 4";
    EXPECT_TRUE(All(box.left, row(1), box.right, row(1), white));
    EXPECT_TRUE(All(box.left, row(5), box.right, row(5), white));
    // The same after a full redraw, and after the style is taken away.
    RedrawAll();
    EXPECT_TRUE(All(base + 3 * cell, row(2), box.right, row(2), black));
    // Column -1 stands for the area left of column 0 and 10000 lies far beyond each line's four
    // characters, so the removal takes in both edge areas as well as the text.
    layout->RemoveStyle(0, -1, 5, 10000, DrawContext::Inverse);
    EXPECT_TRUE(All(box.left, row(0), box.right, row(5), white) ||
                All(box.left, row(3), box.right, row(3), white));
    EXPECT_TRUE(MarginUntouched());
}

TEST_F(DrawingTest, TabsOfNoWidthDrawNothingAndInvertedTabsAreSolid) {
    layout->SetCaretShape(TextLayout::NoCaret);
    Lines({"o\to", "oo"});
    const int y1 = layout->LineBottom(0);
    const int y2 = layout->LineBottom(1);
    // With a tab of no width "o\to" must look exactly like "oo", so the two lines are compared
    // pixel by pixel over their full height, including the blank space to the right.
    for (int dy = 0; dy < lineHeight; ++dy) {
        for (int x = box.left; x <= box.right; ++x) {
            ASSERT_EQ(window->At(x, y1 + dy), window->At(x, y2 + dy)) << "a tab of width 0";
        }
    }
    layout->SetTabWidth(40);
    Lines({"o\to"});
    // Only column 1, the tab, is styled. It reaches from the end of the first 'o' to the tab stop
    // at 40: with a cell of 8 pixels that would be x offsets 8 to 39. A tab has no glyph, so the
    // whole height is solid, unlike an inverted letter.
    layout->SetStyle(0, 1, 0, 1, DrawContext::Inverse);
    EXPECT_TRUE(All(box.left + cell, y1, box.left + 39, y1 + lineHeight - 1, black))
        << "the tab's 40 - width of 'o' pixels";
    EXPECT_TRUE(All(box.left + 40, layout->LineTop(0), box.left + 40 + cell - 1, layout->LineTop(0),
                    white));
}

TEST_F(DrawingTest, CaretShapes) {
    Lines({"o o"});
    // The caret stands on a blank, so any black found in this cell comes from the caret and not
    // from a glyph.
    const int left = layout->CharLeft(0, 1);  // the blank's cell
    const int right = layout->CharRight(0, 1);
    const int bottom = layout->LineBottom(0);
    const int top = layout->LineTop(0);
    // Each flag says whether that part of the cell is entirely black, and false is checked as
    // strictly as true. Shapes 1 and 2 look alike within the cell, and 5 shows nothing, just like
    // 0.
    const struct {
        std::int16_t shape;
        bool leftEdge, bottomBar, outline;
    } shapes[] = {
        {0, false, false, false}, {1, true, false, false}, {2, true, false, false},
        {3, false, true, false},  {4, true, false, true},  {5, false, false, false},
    };
    for (const auto& s : shapes) {
        layout->SetCaretShape(s.shape);
        layout->SetCaret(0, 1);
        EXPECT_EQ(All(left, bottom, left, top, black), s.leftEdge) << s.shape;
        // The bar is two rows high. Shape 4 is expected to fail this check although it has both
        // side edges, because its interior is white from the second row up or the two rows are not
        // both filled.
        EXPECT_EQ(All(left, bottom, right, bottom + 1, black), s.bottomBar) << s.shape;
        EXPECT_EQ(All(right, bottom, right, top, black), s.outline) << s.shape;
        EXPECT_EQ(All(left + 1, bottom + 2, right - 1, top - 1, white), true) << s.shape;
        // Hiding must restore the plain blank cell. The caret is shown again before the comparison
        // with a full redraw, so that the comparison covers the caret too.
        layout->HideCaret();
        EXPECT_TRUE(All(left, bottom, right, top, white)) << s.shape << " hidden";
        layout->ShowCaret();
        EXPECT_TRUE(MatchesFullRedraw()) << s.shape;
    }
}

TEST_F(DrawingTest, ACaretBeforeCharactersOfNoWidthIsHiddenAndRedrawn) {
    layout->SetCaretShape(TextLayout::LineCaret);
    const char text[] = {'\0', '\0', 'o', 'o'};
    layout->ReplaceLine(0, text, 4);
    layout->SetCaret(0, 0);
    // The two NUL characters take no width, so columns 0, 1 and 2 share this x. The caret must
    // survive the drawing of the characters that begin at the same place.
    const int x = layout->CharLeft(0, 0);
    EXPECT_TRUE(All(x, layout->LineBottom(0), x, layout->LineTop(0), black));
    RedrawAll();
    EXPECT_TRUE(All(x, layout->LineBottom(0), x, layout->LineTop(0), black))
        << "a full redraw shows it too";
    // Column 4 is the end of the line, two visible cells further right, so the old caret must be
    // gone from x.
    layout->SetCaret(0, 4);
    EXPECT_FALSE(All(x, layout->LineBottom(0), x, layout->LineTop(0), black));
    EXPECT_TRUE(MatchesFullRedraw());
}

// A line replaced by one that begins the same keeps those characters on the
// screen untouched, unless their styles or the area left of them change, and
// shows as a full redraw of the new line would.
TEST_F(DrawingTest, AReplacedLineRedrawsFromItsFirstChange) {
    // A kept count of 0 means that nothing is expected to stay, as when the start was styled or
    // the line scrolled. Counts are in bytes, so in UTF-8 text they must fall between characters:
    // "a\xC3\xA9" to "a\xC3\xA8" shares two bytes but keeps only 1.
    const struct {
        const char* name;
        std::string before, after;
        std::int64_t kept;  // characters whose cells are not written again
        void (*prepare)(TextLayout& l);
        bool utf8;
    } cases[] = {
        {"cut short", "hello world", "hello", 5, nullptr, false},
        {"made longer", "hello", "hello world", 5, nullptr, false},
        {"changed in the middle", "abcdef", "abXdef", 2, nullptr, false},
        {"the same", "abcdef", "abcdef", 6, nullptr, false},
        {"a tab before the change", "a\tbc", "a\tbd", 3, nullptr, false},
        {"its start styled", "abcdef", "abcdef", 0,
         [](TextLayout& l) { l.SetStyle(0, 0, 0, 1, DrawContext::Inverse); }, false},
        {"the area left of it styled", "abcdef", "abcdef", 0,
         [](TextLayout& l) { l.SetStyle(0, -1, 0, -1, DrawContext::Inverse); }, false},
        {"scrolled sideways", "hello world", "hello there", 0,
         [](TextLayout& l) { l.ScrollTo(0, -13, l.LineTop(0)); }, false},
        // The mark belongs to the e before it, which is drawn again with it.
        {"a mark added to the last kept letter", "abe", "abe\xCC\x81", 2, nullptr, true},
        {"a two-byte letter changed", "a\xC3\xA9", "a\xC3\xA8", 1, nullptr, true},
    };
    layout->SetCaretShape(TextLayout::NoCaret);
    layout->SetTabWidth(30);
    for (const auto& c : cases) {
        layout->SetUtf8(c.utf8);
        // Undoes the sideways scroll a previous case may have left, so the order of the cases does
        // not matter.
        layout->ScrollTo(0, static_cast<std::int16_t>(box.left), layout->LineTop(0));
        Lines({c.before, "below"});
        if (c.prepare != nullptr) {
            c.prepare(*layout);
        }
        // Forgets what the setup wrote, so that the damage read later belongs to the replacement.
        // This has to come after prepare, which may draw as well.
        window->ForgetDamage();
        layout->ReplaceLine(0, c.after.data(), static_cast<std::int64_t>(c.after.size()));
        EXPECT_TRUE(MatchesFullRedraw()) << c.name;
        const std::vector<bool> damage = window->Damage();
        // The boundary is the left edge of the first character not kept. For "abcdef" becoming
        // "abXdef" that is column 2: the cells of a and b must not be written, while something
        // from X onwards must be.
        const int keptRight = c.kept > 0 ? layout->CharLeft(0, c.kept) : box.left;
        bool keptWritten = false;
        bool restWritten = false;
        for (int y = layout->LineBottom(0); y <= layout->LineTop(0); ++y) {
            for (int x = box.left; x <= box.right; ++x) {
                const bool written =
                    damage[static_cast<std::size_t>(y) * window->surface->Width() + x];
                (x < keptRight ? keptWritten : restWritten) |= written;
            }
        }
        EXPECT_FALSE(keptWritten) << c.name;
        // Only the case with equal texts and no preparation expects no writing at all. The styled
        // cases also have equal texts, yet their look changes and they must be drawn again.
        EXPECT_EQ(restWritten, c.before != c.after || c.prepare != nullptr) << c.name;
    }
}

TEST_F(DrawingTest, BadInputNeverDrawsOutsideTheBox) {
    std::string bytes;
    for (int c = 0; c < 256; ++c) {
        bytes += static_cast<char>(c);
    }
    std::string longLine;
    // Cycles through 50 consecutive characters from 'A', so neighbouring cells differ and a line
    // drawn at a wrong offset does not look right by chance.
    for (int i = 0; i < 3000; ++i) {
        longLine += static_cast<char>('A' + i % 50);
    }
    layout->SetTabWidth(3);
    layout->ReplaceLine(0, bytes.data(), static_cast<std::int16_t>(bytes.size()));
    layout->ReplaceLine(1, longLine.data(), static_cast<std::int16_t>(longLine.size()));
    layout->InsertText(1, 1500, bytes.data(), 256);
    layout->SetStyle(0, -5, 1, 5000, DrawContext::Inverse);
    // 3000 characters plus the 256 inserted in their middle: the zero byte among them must not end
    // the text early.
    EXPECT_EQ(layout->LineLength(1), 3256);
    EXPECT_TRUE(MarginUntouched());
    // The values lie at or near the ends of the 16-bit range, where adding a line height or a text
    // width would overflow if it were done in 16 bits.
    const struct {
        std::int16_t line, x, y;
    } scrolls[] = {
        {30000, 0, 0},
        {-30000, 0, 0},
        {0, -32768, 32767},
        {0, 32767, -32768},
        {32767, 32767, 32767},
        {-32768, -32768, -32768},
        {0, static_cast<std::int16_t>(-20000), 60},
    };
    for (const auto& s : scrolls) {
        layout->ScrollTo(s.line, s.x, s.y);
        layout->InsertText(1, 2000, "xyz", 3);
        layout->DeleteText(1, 10, 2);
        layout->InsertLinesAfter(0, 2);
        layout->DeleteLinesAfter(0, 2);
        EXPECT_TRUE(MarginUntouched()) << s.line << " " << s.x << " " << s.y;
        EXPECT_TRUE(MatchesFullRedraw()) << s.line << " " << s.x << " " << s.y;
    }
    // An untouched margin would also be found if nothing were drawn any more, so the text is
    // brought back into the box to show that the layout still works after the extreme scrolls.
    layout->ScrollTo(0, static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.top));
    EXPECT_FALSE(All(box.left, layout->LineBottom(0), box.right, layout->LineTop(0), white))
        << "the bytes line shows again";
    layout->Redraw(-32768, -32768, 32767, 32767);
    EXPECT_TRUE(MarginUntouched()) << "a Redraw larger than the box";
}

TEST_F(DrawingTest, WithoutASurfaceNothingIsDrawn) {
    Lines({"oooo"});
    // The text is drawn once before the surface is taken away, and the damage is then forgotten,
    // so any pixel written afterwards comes from an edit made without a surface.
    layout->Attach(context, nullptr);
    window->ForgetDamage();
    layout->InsertText(0, 1, "xx", 2);
    layout->SetStyle(0, 0, 0, 10, DrawContext::Inverse);
    layout->ScrollTo(0, 0, 0);
    layout->InsertLinesAfter(0, 3);
    layout->SetCaret(0, 2);
    for (bool written : window->Damage()) {
        ASSERT_FALSE(written);
    }
    // The edits still reach the text even though none of them is drawn.
    EXPECT_EQ(Text(0), "oxxooo");
}

TEST_F(DrawingTest, GrowingToFitWidensAndLowersTheBox) {
    TextLayout grow(1);
    grow.SetLineHeight(lineHeight);
    // The box starts two cells wide and 21 pixel rows high, since both edges are inclusive. The
    // first line, of six characters, already needs more width than that.
    grow.SetBounds(static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.top - 20),
                   static_cast<std::int16_t>(box.left + 2 * cell - 1),
                   static_cast<std::int16_t>(box.top));
    grow.Attach(context, window->surface);
    grow.ReplaceLine(0, "oooooo", 6);
    std::int16_t l, b, r, t;
    grow.GetBounds(l, b, r, t);
    EXPECT_EQ(r, box.left + 6 * cell - 1) << "as wide as the text";
    grow.InsertText(0, 0, "oo", 2);
    grow.GetBounds(l, b, r, t);
    EXPECT_EQ(r, box.left + 8 * cell - 1);
    grow.InsertLinesAfter(0, 2);
    grow.GetBounds(l, b, r, t);
    EXPECT_EQ(b, grow.LineBottom(2)) << "down to the last line";
    EXPECT_EQ(grow.BottomLine(), 2);
    grow.InsertLinesBefore(0, 1);
    grow.GetBounds(l, b, r, t);
    EXPECT_EQ(t, grow.LineTop(-1)) << "up to the first line";
    EXPECT_EQ(grow.TopLine(), -1);
}

// A line is measured once per change and its measure kept for drawing: every
// change of its characters, of the tab width or of the offset measures it
// anew, and a line made where a deleted one was is not taken for it. In a
// proportional font each step must show what a fresh layout shows.
class MeasureTest : public LayoutTest {
  protected:
    void SetUp() override {
        LayoutTest::SetUp();
        Make(200, 60, 5, "ANSI_VAR_FONT");
    }
};

// The steps build on each other, each starting from the text, tab width and offset the last one
// left, so their order matters.
TEST_F(MeasureTest, EveryChangeIsMeasuredAnew) {
    struct Step {
        const char* name;
        void (*apply)(TextLayout& l);
    } steps[] = {
        {"narrow to wide, same length", [](TextLayout& l) { l.ReplaceLine(0, "WWWWmmmm", 8); }},
        {"a deletion then an insertion of as many",
         [](TextLayout& l) {
             // The length is 8 again after the insertion, so a measure checked by length alone
             // would still place the letters by the width of the four W's.
             l.DeleteText(0, 0, 4);
             l.InsertText(0, 0, "iiii", 4);
         }},
        {"the tab width", [](TextLayout& l) { l.SetTabWidth(13); }},
        {"the line deleted and another made in its place",
         [](TextLayout& l) {
             // The new line takes the number of the deleted one. Its text has a tab, so it depends
             // on both its own letter widths and the tab width set in the step before.
             l.DeleteLinesAfter(0, 1);
             l.InsertLinesAfter(0, 1);
             l.ReplaceLine(1, "W\tWi", 4);
         }},
        {"scrolled sideways", [](TextLayout& l) { l.ScrollTo(0, -7, l.LineTop(0)); }},
    };
    layout->SetTabWidth(30);
    layout->ReplaceLine(0, "iiii\tiiii", 9);
    layout->ReplaceLine(1, "il\tli", 5);
    // Draws both lines before the first step, so that there are measures from the old text which a
    // change could wrongly leave in use.
    layout->Redraw(0, 0, 199, 59);
    for (const Step& step : steps) {
        step.apply(*layout);
        layout->Redraw(0, 0, 199, 59);
        EXPECT_TRUE(MatchesFullRedraw()) << step.name;
    }
}

}  // namespace
