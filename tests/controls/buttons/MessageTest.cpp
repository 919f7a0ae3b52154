// Message labels: their size around the text, their properties, where the
// text lands for an alignment, and the highlighted look drawn only on a
// change.
#include <gtest/gtest.h>

#include <string>

#include "ScriptFixture.h"
#include "controls/Message.h"
#include "core/PropertyStore.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"

namespace {

// Checks labels without any script: each test puts Message widgets on a Board, calls Show so that
// they are configured and painted, and then reads their sizes, pixels or draw count. Properties
// have to be defined before Show, because that is when the labels pick them up. CountingMessage
// counts calls of RedrawArea and passes them on, so its pixels stay true while a test sees how
// often it drew.
class CountingMessage : public Message {
  public:
    using Message::Message;
    void RedrawArea(std::int16_t l, std::int16_t b, std::int16_t r, std::int16_t t) override {
        ++draws;
        Message::RedrawArea(l, b, r, t);
    }
    int draws = 0;
};

class MessageTest : public ScriptTest {
  protected:
    static void Define(const char* path, const char* value) {
        PropertyStore& store = PropertyStore::Instance();
        // Defined at the root of the one shared store, and nothing in these tests takes a
        // definition back out, so give each test widget names of its own.
        store.Define(store.Root(), path, value, 1);
    }

    // The leftmost column holding a dark pixel, or -1.
    int LeftmostInk(Widget* widget) {
        // Columns are the outer loop, so the first dark pixel met is in the leftmost column that
        // has one.
        for (std::int16_t x = 0; x <= widget->xmax; ++x) {
            for (std::int16_t y = 0; y <= widget->ymax; ++y) {
                if (IsDark(widget, x, y)) {
                    return x;
                }
            }
        }
        return -1;
    }
};

TEST_F(MessageTest, SizeIsTheTextWithPaddingAndShrinksBackToTheText) {
    auto* board = new Board("board", 300, 100);
    auto* m = new Message("m", "Hello", Center, 3, 5, -2);
    board->Put(m, 0, 0);
    Show(board);
    const Font* font = m->drawContext->GetFont();
    const SizeSpec& s = *m->naturalSize;
    // The padding of 3 counts on both sides, hence 6, and the same 6 may be shrunk away again
    // until just the text is left.
    EXPECT_EQ(s.width, font->Width("Hello") + 6);
    EXPECT_EQ(s.height, font->Height() + 6);
    EXPECT_EQ(s.hshrink, 6);
    EXPECT_EQ(s.vshrink, 6);
    EXPECT_EQ(s.hstretch, 5);
    EXPECT_EQ(s.vstretch, -2) << "sign-extended";
}

TEST_F(MessageTest, PropertiesReplaceTheTextAndThePadding) {
    struct Case {
        const char* name;
        const char* padding;
        std::int16_t expected;
    };
    // Leading digits count and the rest is dropped, so "4x" gives 4. A negative number or a word
    // gives 0, not the padding of 1 passed to the constructor, and 99999 is held at the maximum.
    const Case cases[] = {
        {"digitThenLetter", "4x", 4},
        {"plain", "12", 12},
        {"negative", "-3", 0},  // not a wrapped 15-bit value
        {"huge", "99999", Message::maxPadding},
        {"notANumber", "wide", 0},
    };
    auto* board = new Board("board", 400, 300);
    std::int16_t y = 0;
    for (const Case& c : cases) {
        Define((std::string("*") + c.name + ".padding").c_str(), c.padding);
        board->Put(new Message(c.name, "Pad", Left, 1, 0, 0), 0, y);
        y = static_cast<std::int16_t>(y + 40);
    }
    Define("*renamed.text", "Other words");
    auto* renamed = new Message("renamed", "Words", Left, 0, 0, 0);
    board->Put(renamed, 0, y);
    Show(board);
    for (const Case& c : cases) {
        auto* m = static_cast<Message*>(Find(c.name));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->padding, c.expected) << c.name;
        // The padding is added twice, so a huge one must not push the width past its range and
        // turn it negative.
        EXPECT_GT(m->naturalSize->width, 0) << c.name << ": the size stays positive";
    }
    EXPECT_STREQ(renamed->text, "Other words");
    EXPECT_EQ(renamed->naturalSize->width, renamed->drawContext->GetFont()->Width("Other words"));
}

TEST_F(MessageTest, AlignmentPlacesTheTextWithTheOddPixelToTheRight) {
    auto* board = new Board("board", 300, 100);
    auto* left = new Message("left", "Hi", Left, 0, 0, 0);
    auto* centre = new Message("centre", "Hi", Center, 0, 0, 0);
    auto* right = new Message("right", "Hi", CenterRight, 0, 0, 0);
    // The explicit 100 by 30 overrides the natural size and leaves spare room for the alignment to
    // share out.
    board->Put(left, 0, 0, 100, 30);
    board->Put(centre, 0, 35, 100, 30);
    board->Put(right, 0, 70, 100, 30);
    Show(board);
    ASSERT_EQ(centre->xmax, 99);
    // Half the slack goes to the left, rounded down: of 15 spare pixels, 7 go left and 8 right.
    const int slack = 100 - centre->naturalSize->width;
    // The letter may not start at column 0, so the ink of the left-aligned label serves as the
    // base for the other two.
    const int ink = LeftmostInk(left);
    ASSERT_GE(ink, 0);
    EXPECT_EQ(LeftmostInk(centre), ink + slack / 2);
    EXPECT_EQ(LeftmostInk(right), ink + slack);

    centre->SetAlignment(Left);
    EXPECT_EQ(LeftmostInk(centre), ink) << "drawn again at once";
}

TEST_F(MessageTest, HighlightingDrawsOnlyWhenTheFlagChanges) {
    auto* board = new Board("board", 200, 60);
    auto* m = new CountingMessage("m", "Lit", Left, 2, 0, 0);
    board->Put(m, 0, 0);
    Show(board);
    // Show has painted the label already, so counting starts afresh here.
    m->draws = 0;
    EXPECT_FALSE(IsDark(m, 0, 0));

    m->SetHighlight(1);
    // Any nonzero value means highlighted, so 5 after 1 is no change and draws nothing.
    m->SetHighlight(5);
    EXPECT_EQ(m->draws, 1);
    EXPECT_TRUE(IsDark(m, 0, 0)) << "the background in the foreground colour";
    m->SetHighlight(0);
    m->SetHighlight(0);
    EXPECT_EQ(m->draws, 2);
    EXPECT_FALSE(IsDark(m, 0, 0));
    EXPECT_TRUE(m->drawContext->GetForeground() != m->drawContext->GetBackground());
}

}  // namespace
