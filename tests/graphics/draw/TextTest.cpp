// Text through the draw context: the cell box at the current point and the
// advance, a transparent background, overstrike, the top rule, inverse video,
// and characters placed one by one under a scaling.
#include <set>
#include <utility>

#include "DrawFixture.h"
#include "graphics/Font.h"

namespace {

using drawtest::Picture;
using drawtest::Show;
using drawtest::Window;

using Pixels = std::set<std::pair<int, int>>;  // toolkit (x, y)

// Collects the toolkit positions of pixels that have exactly the given colour. The tests draw
// "abc" in the standard font and compare such sets instead of pictures, since the glyph shapes and
// sizes come from the font. The fixture measures the text before each test and sets black on red,
// so glyph pixels, cell background and untouched window can be told apart. Expected positions are
// then computed from the measured width w and height h.
Pixels Of(const Window& window, COLORREF color) {
    Pixels found;
    for (int y = 0; y < window.surface->Height(); ++y) {
        for (int x = 0; x < window.surface->Width(); ++x) {
            if (window.AtToolkit(x, y) == color) {
                found.insert({x, y});
            }
        }
    }
    return found;
}

class TextTest : public drawtest::DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        h = standardFont->Height();
        w = standardFont->Width("abc");
        // A failed assertion here keeps the test body from running; with a zero size the cell
        // would be empty and the checks on it would mean nothing.
        ASSERT_GT(h, 0);
        ASSERT_GT(w, 0);
        context->SetColors(black, red);
    }

    // The cell is half open: with x 10 and w 20 it covers columns 10 to 29. The defaults are the
    // point where the callers place the text.
    bool InCell(std::pair<int, int> p, int x = 10, int y = 20) const {
        return p.first >= x && p.first < x + w && p.second >= y && p.second < y + h;
    }

    std::int16_t h = 0;
    std::int16_t w = 0;
};

TEST_F(TextTest, TheCellsSitOnTheCurrentPointWhichAdvancesByTheWidth) {
    Window window(80, 40);
    context->SetCurrentPoint(10, 20);
    context->DrawString(window.surface, "abc");
    std::int16_t x = 0, y = 0;
    context->GetCurrentPoint(x, y);
    EXPECT_EQ(x, 10 + w);
    EXPECT_EQ(y, 20);
    const Pixels text = Of(window, RGB(0, 0, 0));
    const Pixels cell = Of(window, RGB(255, 0, 0));
    EXPECT_FALSE(text.empty());
    // The two sets cannot share a pixel, so their sizes add up to the box. The sum holds while the
    // text fits the window: 10 + w up to 80 and 20 + h up to 40.
    EXPECT_EQ(text.size() + cell.size(), std::size_t(w) * std::size_t(h))
        << "the whole cell box is text or background" << Show(window.Pixels());
    for (const auto& p : text) {
        EXPECT_TRUE(InCell(p)) << p.first << "," << p.second;
    }
    for (const auto& p : cell) {
        EXPECT_TRUE(InCell(p)) << p.first << "," << p.second;
    }

    context->DrawString(window.surface, "abc", 2);
    context->GetCurrentPoint(x, y);
    EXPECT_EQ(x, 10 + w + standardFont->Width("ab")) << "a given length";
}

TEST_F(TextTest, DrawStringAtLeavesTheCurrentPoint) {
    Window window(80, 40);
    context->SetCurrentPoint(3, 4);
    context->DrawStringAt(window.surface, "abc", 10, 20);
    std::int16_t x = 0, y = 0;
    context->GetCurrentPoint(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    for (const auto& p : Of(window, RGB(0, 0, 0))) {
        EXPECT_TRUE(InCell(p)) << p.first << "," << p.second;
    }
}

TEST_F(TextTest, StylesChangeWhatIsDrawn) {
    // The same text plainly, on a transparent background.
    Window plainWindow(80, 40);
    // The setting lasts through the cases below, which therefore compare glyph pixels without any
    // cell background.
    context->SetFillBackground(false);
    context->DrawStringAt(plainWindow.surface, "abc", 10, 20);
    const Pixels plain = Of(plainWindow, RGB(0, 0, 0));
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(Of(plainWindow, RGB(255, 0, 0)).empty()) << "no cell background";

    Pixels overstruck = plain;
    // Overstrike must give the union of the glyphs and the same glyphs one column to the left; the
    // set merges pixels that fall on each other.
    for (const auto& p : plain) {
        overstruck.insert({p.first - 1, p.second});
    }
    Pixels ruled = plain;
    for (int x = 10; x < 10 + w; ++x) {
        ruled.insert({x, 20 + h - 1});
    }
    const struct {
        const char* what;
        std::int16_t style;
        Pixels expected;
    } cases[] = {
        {"overstrike draws again one pixel left", DrawContext::Overstrike, overstruck},
        {"the top rule runs along the top row", DrawContext::TopRule, ruled},
        {"other bits do nothing", 8 | 16 | 256, plain},
    };
    for (const auto& c : cases) {
        Window window(80, 40);
        context->SetTextStyle(c.style);
        context->DrawStringAt(window.surface, "abc", 10, 20);
        EXPECT_EQ(Of(window, RGB(0, 0, 0)), c.expected) << c.what << Show(window.Pixels());
    }
}

TEST_F(TextTest, InverseSwapsTheColoursForTheTextOnly) {
    Window window(80, 40);
    context->DrawStringAt(window.surface, "abc", 10, 20);
    const Pixels glyphs = Of(window, RGB(0, 0, 0));
    context->SetTextStyle(DrawContext::Inverse);
    // This is drawn over the first text, so the red cell must be repainted black: any red left
    // from before would appear in the set beside the glyphs.
    context->DrawStringAt(window.surface, "abc", 10, 20);
    EXPECT_EQ(Of(window, RGB(255, 0, 0)), glyphs) << "red glyphs on black" << Show(window.Pixels());
    EXPECT_EQ(context->GetForeground(), black);
    EXPECT_EQ(context->GetBackground(), red);
}

TEST_F(TextTest, AScalingPlacesTheCharactersApartWithoutScalingThem) {
    Window plainWindow(80, 40);
    context->DrawStringAt(plainWindow.surface, "abc", 5, 20);
    const Pixels plain = Of(plainWindow, RGB(0, 0, 0));

    Window window(80, 40);
    context->Scale(2, 1);
    context->DrawStringAt(window.surface, "abc", 5, 20);
    const Pixels glyphs = Of(window, RGB(0, 0, 0));
    EXPECT_EQ(glyphs.size(), plain.size()) << "the glyphs keep their size" << Show(window.Pixels());
    // Each character's cell is cleared through the scaling, its right edge
    // included: together they reach from 10 to 2 * (5 + w).
    int left = 999, right = -1;
    for (const auto& p : Of(window, RGB(255, 0, 0))) {
        left = std::min(left, p.first);
        right = std::max(right, p.first);
    }
    EXPECT_EQ(left, 10);
    EXPECT_EQ(right, 2 * (5 + w));
    // The second character starts at twice its unscaled place.
    const int secondAt = 2 * (5 + standardFont->Width("a"));
    int firstOfSecond = 999;
    // The glyph of the first character lies left of this column, so the leftmost pixel from here
    // on belongs to the second. If "a" is 7 wide, the second starts at 12 unscaled and at 24
    // scaled.
    for (const auto& p : glyphs) {
        if (p.first >= secondAt) {
            firstOfSecond = std::min(firstOfSecond, p.first);
        }
    }
    int plainFirstOfSecond = 999;
    for (const auto& p : plain) {
        if (p.first >= 5 + standardFont->Width("a")) {
            plainFirstOfSecond = std::min(plainFirstOfSecond, p.first);
        }
    }
    // The gap between the cell's start and its first glyph pixel must be the same in both windows;
    // scaling the glyph as well would stretch any gap that is not 0.
    EXPECT_EQ(firstOfSecond - secondAt, plainFirstOfSecond - (5 + standardFont->Width("a")));
}

}  // namespace
