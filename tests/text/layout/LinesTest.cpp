// The line array and the lines in it: growth steps of a line's arrays, lines
// inserted and deleted on either side of a line, and text operations on
// columns and counts out of range.
#include <string>
#include <vector>

#include "LayoutFixture.h"

namespace {

using layouttest::LayoutTest;

// Reserve takes an index, not a count, so the room must exceed it: 27 still fits in 28, while 28
// needs the next step, 124. Past 1020 a new line gets exactly index + 1.
TEST(LayoutLineTest, ArraysGrowInStepsThenToWhatIsAsked) {
    const struct {
        std::int64_t index;
        std::int64_t allocated;
    } steps[] = {{0, 28},        {27, 28},       {28, 124},     {123, 124},
                 {124, 1020},    {1019, 1020},   {1020, 1021},  {1500, 1501},
                 {32766, 32767}, {32767, 32768}, {70000, 70001}};
    for (const auto& s : steps) {
        // A new line for each step, because growth also depends on the room already there: a line
        // that has reached 1020 grows by half, as the long line test below shows.
        LayoutLine line;
        EXPECT_EQ(line.allocated, 28) << "a new line has room for index 0";
        EXPECT_TRUE(line.Reserve(s.index)) << s.index;
        EXPECT_EQ(line.allocated, s.allocated) << s.index;
        EXPECT_EQ(line.chars[s.index], '\0');
        EXPECT_EQ(line.styles[s.index], 0);
    }
    LayoutLine line;
    line.chars[3] = 'x';
    line.styles[3] = 4;
    // Index 200 lies past 124, so the arrays go to 1020, the size the checks below expect to stay.
    EXPECT_TRUE(line.Reserve(200));
    EXPECT_EQ(line.chars[3], 'x') << "contents survive growth";
    EXPECT_EQ(line.styles[3], 4);
    EXPECT_TRUE(line.Reserve(10)) << "room that is there already";
    EXPECT_EQ(line.allocated, 1020);
    // The highest index that can be asked for is below maxLength. A refused request leaves the
    // arrays as they were.
    for (std::int64_t bad : {std::int64_t{-1}, LayoutLine::maxLength}) {
        EXPECT_FALSE(line.Reserve(bad)) << bad;
        EXPECT_EQ(line.allocated, 1020);
    }
}

class LinesTest : public LayoutTest {
  protected:
    void SetUp() override {
        LayoutTest::SetUp();
        Make(300, 120, 4, "ANSI_FIXED_FONT");
        Lines({"a", "b", "c", "d"});
    }
    // The texts of lines first ... last, "-" for a line without text.
    std::vector<std::string> Shown(std::int16_t first, std::int16_t last) const {
        std::vector<std::string> all;
        for (std::int32_t n = first; n <= last; ++n) {
            const LayoutLine* line = layout->GetLine(static_cast<std::int16_t>(n));
            // Text gives an empty string for a missing line too, so the pointer is checked here to
            // tell the two apart.
            all.push_back(line == nullptr ? "-" : Text(static_cast<std::int16_t>(n)));
        }
        return all;
    }
};

using Texts = std::vector<std::string>;

TEST_F(LinesTest, InsertingAndDeletingAfterALine) {
    // Lines up to the given one keep their numbers and those after it move up by the count: c goes
    // from 2 to 4, and 2 and 3 have no text.
    layout->InsertLinesAfter(1, 2);
    EXPECT_EQ(Shown(0, 5), (Texts{"a", "b", "-", "-", "c", "d"}));
    EXPECT_EQ(layout->LastLine(), 5);
    layout->DeleteLinesAfter(1, 2);
    EXPECT_EQ(Shown(0, 3), (Texts{"a", "b", "c", "d"}));
    layout->DeleteLinesAfter(1, 100);  // only as many as there are
    EXPECT_EQ(layout->LastLine(), 1);
    EXPECT_EQ(Shown(0, 1), (Texts{"a", "b"}));
    layout->DeleteLinesAfter(1, 5);
    layout->InsertLinesAfter(0, 0);
    layout->InsertLinesAfter(0, -3);
    EXPECT_EQ(layout->LastLine(), 1) << "nothing to delete, nothing to insert";
    layout->InsertLinesAfter(6, 2);  // beyond the last line
    EXPECT_EQ(layout->LastLine(), 8);
    EXPECT_EQ(Shown(0, 8), (Texts{"a", "b", "-", "-", "-", "-", "-", "-", "-"}));
}

TEST_F(LinesTest, InsertingAndDeletingBeforeALine) {
    layout->InsertLinesBefore(2, 1);
    EXPECT_EQ(layout->FirstLine(), -1);
    EXPECT_EQ(Shown(-1, 3), (Texts{"a", "b", "-", "c", "d"}));
    layout->DeleteLinesBefore(2, 1);
    EXPECT_EQ(layout->FirstLine(), 0);
    EXPECT_EQ(Shown(0, 3), (Texts{"a", "b", "c", "d"}));
    layout->SetStyle(0, 0, 0, 0, 4);
    layout->DeleteLinesBefore(3, 2);  // b and c go; a moves down beside d
    EXPECT_EQ(layout->FirstLine(), 2);
    EXPECT_EQ(Shown(2, 3), (Texts{"a", "d"}));
    EXPECT_EQ(layout->GetLine(2)->styles[0], 4) << "a moved line keeps its styles";
    layout->DeleteLinesBefore(3, 9);
    EXPECT_EQ(Shown(3, 3), (Texts{"d"}));
    EXPECT_EQ(layout->FirstLine(), 3);
}

TEST_F(LinesTest, TheArrayGrowsPastItsSpareEntriesInBothDirections) {
    layout->InsertLinesAfter(3, 300);
    layout->ReplaceLine(304, "z", 1);
    layout->InsertLinesBefore(0, 250);
    EXPECT_EQ(layout->FirstLine(), -250);
    EXPECT_EQ(layout->LastLine(), 304);
    EXPECT_EQ(Shown(0, 3), (Texts{"a", "b", "c", "d"}));
    EXPECT_EQ(Text(304), "z");
    layout->ReplaceLine(-4000, "far", 3);  // writing far before the first line
    EXPECT_EQ(layout->FirstLine(), -4000);
    EXPECT_EQ(Text(-4000), "far");
    EXPECT_EQ(Text(2), "c");
}

TEST_F(LinesTest, TextOperationsClampColumnsAndCounts) {
    const struct {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers and get the
        // layout as an argument.
        void (*change)(TextLayout&);
        const char* result;
    } cases[] = {
        {"insert in the middle", [](TextLayout& l) { l.InsertText(0, 2, "XY", 2); }, "abXYcd"},
        {"insert left of column 0", [](TextLayout& l) { l.InsertText(0, -5, "X", 1); }, "Xabcd"},
        {"insert past the end", [](TextLayout& l) { l.InsertText(0, 99, "X", 1); }, "abcdX"},
        {"insert nothing", [](TextLayout& l) { l.InsertText(0, 1, "X", 0); }, "abcd"},
        {"insert null", [](TextLayout& l) { l.InsertText(0, 1, nullptr, 3); }, "abcd"},
        {"delete inside", [](TextLayout& l) { l.DeleteText(0, 1, 2); }, "ad"},
        {"delete past the end", [](TextLayout& l) { l.DeleteText(0, 2, 50); }, "ab"},
        {"delete a negative count", [](TextLayout& l) { l.DeleteText(0, 1, -2); }, "abcd"},
        {"delete beyond the end", [](TextLayout& l) { l.DeleteText(0, 9, 2); }, "abcd"},
        {"replace", [](TextLayout& l) { l.ReplaceLine(0, "xyz", 2); }, "xy"},
        {"replace with nothing", [](TextLayout& l) { l.ReplaceLine(0, "xyz", -1); }, ""},
    };
    for (const auto& c : cases) {
        // Puts back the same four characters, so that no case depends on the one before it.
        layout->ReplaceLine(0, "abcd", 4);
        c.change(*layout);
        EXPECT_EQ(Text(0), c.result) << c.what;
        const LayoutLine* line = layout->GetLine(0);
        // Looks at the whole array behind the text: after "abcd" becomes "ad", the old c and d
        // must not linger in entries 2 and 3.
        for (std::int16_t i = line->Length(); i < line->allocated; ++i) {
            ASSERT_EQ(line->chars[i], '\0') << c.what << ": freed bytes are cleared";
        }
    }
}

TEST_F(LinesTest, InsertedTextHasStyleZeroAndMovesTheStylesAfterIt) {
    layout->ReplaceLine(0, "abcd", 4);
    // Styles b and c. The insertion at column 2 falls between them, so the new characters stay
    // plain inside a styled run and c takes its 4 along to column 4.
    layout->SetStyle(0, 1, 0, 2, 4);
    layout->InsertText(0, 2, "XY", 2);
    const LayoutLine* line = layout->GetLine(0);
    const std::uint8_t expected[] = {0, 4, 0, 0, 4, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(line->styles[i], expected[i]) << i;
    }
    layout->ReplaceLine(0, "abcd", 4);
    EXPECT_EQ(layout->GetLine(0)->styles[1], 0) << "a replaced line starts plain";
}

TEST_F(LinesTest, LongLinesGrowByHalfAgainAndHaveNoCap) {
    layout->ReplaceLine(0, "", 0);
    for (int i = 0; i < 1100; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        layout->InsertText(0, static_cast<std::int16_t>(i), &c, 1);
    }
    const LayoutLine* line = layout->GetLine(0);
    EXPECT_EQ(line->Length(), 1100);
    EXPECT_EQ(line->allocated, 1530);  // 1020 and half again: not a copy per character
    EXPECT_EQ(line->chars[1099], 'a' + 1099 % 26);

    // Lines hold far more than 16-bit counts: every character of an insertion
    // goes in, at the end of a long line too.
    const std::string huge(30000, 'q');
    // More than a 16-bit count can hold, whose limit is 32767, so a narrowed count anywhere on the
    // way would lose characters.
    const std::string more(40000, 'r');
    layout->ReplaceLine(1, huge.data(), static_cast<std::int64_t>(huge.size()));
    layout->InsertText(1, 5, more.data(), static_cast<std::int64_t>(more.size()));
    EXPECT_EQ(layout->LineLength(1), 70000);
    layout->InsertText(1, 0, "x", 1);
    layout->InsertText(1, 70001, "y", 1);
    EXPECT_EQ(layout->LineLength(1), 70002);
    // After both single insertions x is at 0, five q at 1 to 5, the r run at 6 to 40005, the other
    // 29995 q at 40006 to 70000 and y at 70001.
    EXPECT_EQ(Text(1).substr(0, 7), "xqqqqqr");
    EXPECT_EQ(Text(1).substr(40005, 3), "rqq");
    EXPECT_EQ(Text(1).substr(69999), "qqy");
}

TEST_F(LinesTest, StylesCoverCharactersAndEdgesAcrossLines) {
    layout->SetStyle(1, 0, 3, 0, 4);
    EXPECT_EQ(layout->GetLine(1)->leftStyle, 0) << "column 0 onwards";
    EXPECT_EQ(layout->GetLine(1)->rightStyle, 4);
    EXPECT_EQ(layout->GetLine(2)->leftStyle, 4) << "between the ends: edge to edge";
    EXPECT_EQ(layout->GetLine(2)->rightStyle, 4);
    EXPECT_EQ(layout->GetLine(3)->leftStyle, 4);
    EXPECT_EQ(layout->GetLine(3)->styles[0], 4);
    EXPECT_EQ(layout->GetLine(3)->rightStyle, 0) << "up to column 0 only";
    // Adding keeps the bits already set, so 4 becomes 6; removing 4 afterwards leaves 2. Column
    // 10000 lies past the end and so takes in the right edge, as -1 takes in the left.
    layout->AddStyle(0, 0, 3, 10000, 2);
    EXPECT_EQ(layout->GetLine(2)->styles[0], 6);
    layout->RemoveStyle(0, -1, 3, 10000, 4);
    EXPECT_EQ(layout->GetLine(2)->styles[0], 2);
    EXPECT_EQ(layout->GetLine(3)->leftStyle, 2);
    layout->SetStyle(3, 0, 1, 0, 4);  // backwards: nothing
    EXPECT_EQ(layout->GetLine(2)->styles[0], 2);
    layout->SetStyle(-32768, 0, 32767, 0, 4);  // more lines than can be held
    EXPECT_EQ(layout->GetLine(2)->styles[0], 4) << "the lines there are are styled";
}

}  // namespace
