// Text layout geometry: line slots and the scroll offset, widths with tabs of
// every kind, hit testing on both sides of a line, visible lines of boxes cut
// through a slot, and what a layout without a draw context measures.
#include "LayoutFixture.h"

namespace {

using layouttest::LayoutTest;

class GeometryTest : public LayoutTest {
  protected:
    void SetUp() override {
        LayoutTest::SetUp();
        Make(200, 100, 0, "ANSI_FIXED_FONT");
    }
};

TEST_F(GeometryTest, LineSlotsFollowTheBoxAndTheScrollPosition) {
    TextLayout bare(0);
    bare.SetLineHeight(10);
    bare.SetBounds(0, 0, 99, 49);
    const struct {
        std::int16_t line;
        std::int16_t top, bottom;
    } slots[] = {{0, 49, 40}, {1, 39, 30}, {4, 9, 0}, {5, -1, -10}, {-1, 59, 50}};
    for (const auto& s : slots) {
        EXPECT_EQ(bare.LineTop(s.line), s.top) << s.line;
        EXPECT_EQ(bare.LineBottom(s.line), s.bottom) << s.line;
        EXPECT_EQ(bare.LineAtY(s.top), s.line) << s.line;
        EXPECT_EQ(bare.LineAtY(s.bottom), s.line) << s.line;
    }
    EXPECT_EQ(bare.TopLine(), 0);
    EXPECT_EQ(bare.BottomLine(), 4);

    bare.ScrollTo(3, 0, 49);  // no surface: nothing drawn, only the numbers
    EXPECT_EQ(bare.TopLine(), 3);
    EXPECT_EQ(bare.BottomLine(), 7);
    EXPECT_EQ(bare.LineTop(3), 49);
    EXPECT_EQ(bare.LineAtY(50), 2);
    EXPECT_EQ(bare.LineAtY(-1), 8) << "rows below the box round towards minus infinity";

    // A y between slots names the line whose top lands in the top slot.
    bare.ScrollTo(0, 0, 75);
    EXPECT_EQ(bare.TopLine(), 3);
    EXPECT_EQ(bare.LineTop(3), 45);
    EXPECT_EQ(bare.BottomLine(), 6) << "line 7 is cut by the bottom edge";
}

TEST_F(GeometryTest, ALineHeightBelowOneIsOne) {
    TextLayout bare(0);
    for (std::int16_t h : {0, -5}) {
        bare.SetLineHeight(h);
        EXPECT_EQ(bare.LineHeight(), 1) << h;
    }
    bare.SetBounds(0, 0, 9, 9);
    EXPECT_EQ(bare.BottomLine(), 9);
    EXPECT_EQ(bare.LineAtY(-3), 12);
}

TEST_F(GeometryTest, TabsRunToTheNextStopOrTakeNoRoom) {
    const struct {
        std::int16_t tabWidth;
        const char* text;
        int before;  // characters before the tab
    } cases[] = {
        {40, "\tx", 0},   {40, "a\tx", 1}, {40, "abc\tx", 3}, {40, "abcde\tx", 5},
        {0, "abc\tx", 3}, {0, "\tx", 0},   {7, "abcd\tx", 4},
    };
    for (const auto& c : cases) {
        layout->SetTabWidth(c.tabWidth);
        Lines({c.text});
        const int start = c.before * cell;
        const int expected = c.tabWidth > 0 ? c.tabWidth - start % c.tabWidth : 0;
        const std::int16_t tab = static_cast<std::int16_t>(c.before);
        EXPECT_EQ(layout->CharLeft(0, tab), box.left + start) << c.text;
        EXPECT_EQ(layout->CharLeft(0, static_cast<std::int16_t>(tab + 1)),
                  box.left + start + expected)
            << c.tabWidth << " " << c.text;
        EXPECT_EQ(layout->CharRight(0, static_cast<std::int16_t>(tab + 1)),
                  box.left + start + expected + cell - 1);
    }
    // Two tabs in a row: the second one is a whole stop.
    layout->SetTabWidth(40);
    Lines({"a\t\tb"});
    EXPECT_EQ(layout->CharLeft(0, 3), box.left + 80);
}

TEST_F(GeometryTest, ColumnsAreClampedToTheLine) {
    Lines({"abcd"});
    EXPECT_EQ(layout->CharLeft(0, -3), box.left);
    EXPECT_EQ(layout->CharLeft(0, 4), box.left + 4 * cell);
    EXPECT_EQ(layout->CharLeft(0, 500), box.left + 4 * cell);
    EXPECT_EQ(layout->CharRight(0, 0), box.left + cell - 1);
    EXPECT_EQ(layout->CharRight(0, 500), box.left + 4 * cell - 1);
    EXPECT_EQ(layout->CharRight(7, 2), box.left) << "a line with no text";
    EXPECT_EQ(layout->CharLeft(7, 2), box.left);
}

TEST_F(GeometryTest, HitTestingLeftOfTheLineInsideAndPastTheEnd) {
    // Two tabs of 50 make a line exactly 100 pixels wide.
    layout->SetTabWidth(50);
    Lines({"\t\t"});
    layout->ScrollTo(0, 20, static_cast<std::int16_t>(box.top));  // column 0 at x = 20
    const struct {
        int x;  // relative to column 0's left edge
        std::int16_t nearest, plain;
    } cases[] = {
        {-1, 0, -1}, {-20, 0, -1}, {0, 0, 0},  {24, 0, 0}, {25, 0, 0},  {26, 1, 0},  {49, 1, 0},
        {50, 1, 1},  {75, 1, 1},   {76, 2, 1}, {99, 2, 1}, {100, 2, 2}, {101, 2, 3}, {150, 2, 3},
    };
    for (const auto& c : cases) {
        const std::int16_t x = static_cast<std::int16_t>(20 + c.x);
        EXPECT_EQ(layout->ColumnAtX(0, x, 1), c.nearest) << c.x;
        EXPECT_EQ(layout->ColumnAtX(0, x, 0), c.plain) << c.x;
    }
    EXPECT_EQ(layout->ColumnAtX(3, 40, 0), 0) << "a line with no text";
    EXPECT_EQ(layout->ColumnAtX(3, 40, 1), 0);
}

TEST_F(GeometryTest, HitTestingCharactersSplitsEachAtItsMiddle) {
    Lines({"abc"});
    const int half = cell / 2;
    EXPECT_EQ(layout->ColumnAtX(0, static_cast<std::int16_t>(box.left + cell + half), 1), 1);
    EXPECT_EQ(layout->ColumnAtX(0, static_cast<std::int16_t>(box.left + cell + half + 1), 1), 2);
    EXPECT_EQ(layout->ColumnAtX(0, static_cast<std::int16_t>(box.left + cell + half + 1), 0), 1);
    EXPECT_EQ(layout->ColumnAtX(0, static_cast<std::int16_t>(box.left + 3 * cell - 1), 1), 3);
}

TEST_F(GeometryTest, NulAndHighBytesMeasureLikeTheFontSays) {
    const char text[] = {'a', '\0', 'b', static_cast<char>(0xE9), static_cast<char>(0xFF)};
    layout->ReplaceLine(0, text, 5);
    EXPECT_EQ(layout->LineLength(0), 5);
    EXPECT_EQ(layout->CharLeft(0, 2), box.left + cell) << "a NUL takes no room";
    EXPECT_EQ(layout->CharLeft(0, 5), box.left + 4 * cell) << "Latin-1 letters are cells";
    EXPECT_EQ(layout->ColumnAtX(0, static_cast<std::int16_t>(box.left + cell), 0), 2);
}

TEST_F(GeometryTest, WithoutADrawContextEveryWidthIsZero) {
    TextLayout bare(0);
    bare.SetBounds(5, 0, 99, 49);
    bare.SetTabWidth(40);
    bare.ReplaceLine(0, "ab\tc", 4);
    EXPECT_EQ(bare.CharLeft(0, 3), 5);
    EXPECT_EQ(bare.ColumnAtX(0, 50, 0), 0);
    EXPECT_EQ(bare.ColumnAtX(0, 2, 0), -1);
    EXPECT_EQ(bare.ContentWidth(), -1) << "not measured without a context";
}

TEST_F(GeometryTest, TheWidestLineIsCachedAndForgottenWhenItNarrows) {
    Lines({"ab", "abcdef", "abcd"});
    EXPECT_EQ(layout->ContentWidth(), 6 * cell);
    EXPECT_EQ(layout->WidestLine(), 1);
    layout->InsertText(2, 4, "xyz", 3);
    EXPECT_EQ(layout->ContentWidth(), 7 * cell);
    EXPECT_EQ(layout->WidestLine(), 2);
    layout->DeleteText(2, 6, 1);  // the widest loses its last character
    EXPECT_EQ(layout->ContentWidth(), 6 * cell) << "measured again over all lines";
    layout->DeleteLinesAfter(0, 2);  // the widest line goes
    EXPECT_EQ(layout->ContentWidth(), 2 * cell);
    EXPECT_EQ(layout->ContentHeight(), lineHeight);
    layout->InsertLinesBefore(0, 2);
    layout->ReplaceLine(-2, "abc", 3);
    EXPECT_EQ(layout->ContentWidth(), 3 * cell);
    EXPECT_EQ(layout->WidestLine(), -2);
    EXPECT_EQ(layout->ContentHeight(), 3 * lineHeight);
}

// Each line keeps its width between edits, so when the widest narrows only
// changed lines are measured again: the kept widths must follow every edit,
// a new tab width and a new font.
TEST_F(GeometryTest, KeptLineWidthsFollowEditsTabsAndTheFont) {
    layout->SetTabWidth(static_cast<std::int16_t>(4 * cell));
    Lines({"abcdefgh", "abc", "a\tb"});
    EXPECT_EQ(layout->ContentWidth(), 8 * cell);
    layout->InsertText(1, 3, "defg", 4);  // not the widest
    layout->DeleteText(0, 0, 4);          // the widest narrows
    EXPECT_EQ(layout->ContentWidth(), 7 * cell) << "line 1 as edited";
    EXPECT_EQ(layout->WidestLine(), 1);
    layout->ReplaceLine(2, "ab\tc", 4);
    layout->DeleteText(1, 0, 7);
    EXPECT_EQ(layout->ContentWidth(), 5 * cell) << "line 2 as replaced";
    EXPECT_EQ(layout->WidestLine(), 2);

    layout->SetTabWidth(static_cast<std::int16_t>(16 * cell));
    layout->InsertLinesBefore(0, 1);  // moved lines keep their widths
    layout->ReplaceLine(-1, "abcdefghijklmnopqrstuvwxyz", 26);
    EXPECT_EQ(layout->ContentWidth(), 26 * cell);
    layout->DeleteLinesAfter(-2, 1);  // and the lines after it move up
    EXPECT_EQ(layout->ContentWidth(), 17 * cell) << "the tab of \"ab\\tc\" at the new width";
    EXPECT_EQ(layout->WidestLine(), 1);

    Font* other = new Font("SYSTEM_FONT");
    ASSERT_NE(other->Width("c"), cell) << "the check needs a font of other widths";
    layout->ReplaceLine(2, "abcdefghijklmnopqrstuvwxyz", 26);
    EXPECT_EQ(layout->ContentWidth(), 26 * cell);
    context->SetFont(other);
    layout->DeleteLinesAfter(1, 1);
    EXPECT_EQ(layout->ContentWidth(), 16 * cell + other->Width("c"))
        << "\"ab\\tc\" measured in the new font";
    EXPECT_EQ(layout->WidestLine(), 1);
    context->SetFont(font);
}

TEST_F(GeometryTest, FarScrollPositionsDoNotWrapIntoTheView) {
    // 5000 lines of 16 pixels lie far beyond 16-bit pixel offsets.
    layout->ScrollTo(5000, static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.top));
    EXPECT_EQ(layout->TopLine(), 5000);
    EXPECT_EQ(layout->LineTop(5000), box.top);
    EXPECT_EQ(layout->LineAtY(static_cast<std::int16_t>(box.top)), 5000);
    EXPECT_EQ(layout->LineTop(0), 32767) << "a line far above is far above";
    // Past the last and the first line number: the nearest there is.
    layout->ScrollTo(32767, static_cast<std::int16_t>(box.left), 32767);
    EXPECT_EQ(layout->TopLine(), 32767);
    EXPECT_EQ(layout->LineTop(32767), box.top);
    layout->ScrollTo(-32768, 32767, -32768);
    EXPECT_EQ(layout->TopLine(), -32768);
    EXPECT_EQ(layout->XOffset(), 32767 - box.left);
}

}  // namespace
