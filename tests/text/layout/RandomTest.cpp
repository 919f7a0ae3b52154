// Thousands of random operations on a layout whose box cuts through line
// slots, with tabs, NUL and Latin-1 bytes, styles, every caret shape and
// scrolling both ways and far past the ends. After each one the screen must
// equal a full redraw of the same content, pixel for pixel, and nothing may
// have been drawn outside the box.
#include <random>
#include <string>
#include <vector>

#include "LayoutFixture.h"

namespace {

using layouttest::LayoutTest;

// One run of the test. The font name is also the suffix of the test's name, so it must be unique
// in the list and consist of letters, digits and underscores.
struct RandomCase {
    const char* font;
    unsigned seed;
};

// The operations share one generator, so an added, removed or reordered Pick changes everything
// drawn after it and gives the same seed another run.
class RandomTest : public LayoutTest, public ::testing::WithParamInterface<RandomCase> {
  protected:
    std::mt19937 random;
    // Both bounds are inclusive and low must not exceed high. The standard leaves the
    // distribution's algorithm open, so another library may draw other numbers from the same seed.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    // The result may contain NUL, so callers pass data() with size() and never rely on a
    // terminator.
    std::string Chars(int count) {
        static const char alphabet[] = {'a',
                                        'm',
                                        'W',
                                        'i',
                                        ' ',
                                        '.',
                                        '\t',
                                        '\0',
                                        'q',
                                        'Z',
                                        '7',
                                        static_cast<char>(0xE9),
                                        static_cast<char>(0xFC),
                                        static_cast<char>(0xC6)};
        std::string text;
        for (int i = 0; i < count; ++i) {
            // The array is filled from single characters and has no terminator: sizeof is 14, so
            // the indexes run from 0 to 13 and the last byte can be drawn too.
            text += alphabet[Pick(0, sizeof alphabet - 1)];
        }
        return text;
    }
    std::int16_t Line() { return static_cast<std::int16_t>(Pick(-3, 14)); }
    std::int16_t Style() {
        // Includes 0, so the style calls are also made with no bits set.
        static const std::int16_t styles[] = {0, DrawContext::Inverse, DrawContext::TopRule,
                                              DrawContext::Inverse | DrawContext::TopRule};
        return styles[Pick(0, 3)];
    }

    // One random operation; returns what it was, for failure messages.
    std::string Step() {
        const std::int16_t n = Line();
        // Read before the operation, since it bounds the columns drawn below. It must be at least
        // -1, or the range of DeleteText would have its low bound above its high one.
        const std::int16_t length = layout->LineLength(n);
        // Repeated labels act as weights: of 14 values, three insert text, two delete it, two
        // change styles, and 12 and 13 fall to the default, which scrolls.
        switch (Pick(0, 13)) {
            case 0:
            case 1:
            case 2: {
                const std::string text = Chars(Pick(1, 4));
                // One column before the start up to one past the end, so refused or clamped
                // positions are tried along with valid ones.
                const std::int16_t at = static_cast<std::int16_t>(Pick(-1, length + 1));
                layout->InsertText(n, at, text.data(), static_cast<std::int16_t>(text.size()));
                return "InsertText " + std::to_string(n) + " " + std::to_string(at);
            }
            case 3:
            case 4: {
                const std::int16_t at = static_cast<std::int16_t>(Pick(-1, length));
                // Covers a negative count, zero, and counts that run past the end of a short line.
                const std::int16_t count = static_cast<std::int16_t>(Pick(-1, 5));
                layout->DeleteText(n, at, count);
                return "DeleteText " + std::to_string(n) + " " + std::to_string(at) + " " +
                       std::to_string(count);
            }
            case 5: {
                // Either a short text, possibly empty, or a long one; nothing between 31 and 59
                // characters is drawn.
                const std::string text = Chars(Pick(0, 1) == 0 ? Pick(0, 30) : Pick(60, 300));
                layout->ReplaceLine(n, text.data(), static_cast<std::int16_t>(text.size()));
                return "ReplaceLine " + std::to_string(n);
            }
            case 6: {
                const std::int16_t count = static_cast<std::int16_t>(Pick(1, 3));
                if (Pick(0, 1) == 0) {
                    layout->InsertLinesAfter(n, count);
                    return "InsertLinesAfter " + std::to_string(n);
                }
                layout->InsertLinesBefore(n, count);
                return "InsertLinesBefore " + std::to_string(n);
            }
            case 7: {
                const std::int16_t count = static_cast<std::int16_t>(Pick(1, 3));
                if (Pick(0, 1) == 0) {
                    layout->DeleteLinesAfter(n, count);
                    return "DeleteLinesAfter " + std::to_string(n);
                }
                layout->DeleteLinesBefore(n, count);
                return "DeleteLinesBefore " + std::to_string(n);
            }
            case 8:
            case 9: {
                // The last line is never above the first, but the columns are independent: with n2
                // equal to n, c1 = 20 and c2 = -2 give a reversed range.
                const std::int16_t n2 = static_cast<std::int16_t>(n + Pick(0, 3));
                const std::int16_t c1 = static_cast<std::int16_t>(Pick(-2, 20));
                const std::int16_t c2 = static_cast<std::int16_t>(Pick(-2, 40));
                const std::int16_t style = Style();
                const int how = Pick(0, 2);
                if (how == 0) {
                    layout->SetStyle(n, c1, n2, c2, style);
                } else if (how == 1) {
                    layout->AddStyle(n, c1, n2, c2, style);
                } else {
                    layout->RemoveStyle(n, c1, n2, c2, style);
                }
                return "Style " + std::to_string(how) + " " + std::to_string(n) + "," +
                       std::to_string(c1) + " " + std::to_string(n2) + "," + std::to_string(c2);
            }
            case 10: {
                const std::int16_t at = static_cast<std::int16_t>(Pick(-1, length + 2));
                layout->SetCaret(n, at);
                return "SetCaret " + std::to_string(n) + " " + std::to_string(at);
            }
            case 11: {
                const std::int16_t shape = static_cast<std::int16_t>(Pick(0, 5));
                layout->SetCaretShape(shape);
                return "SetCaretShape " + std::to_string(shape);
            }
            default: {
                std::int16_t line = static_cast<std::int16_t>(Pick(-4, 16));
                // One scroll in 21 goes near the limits of 16 bits, where sums with line numbers
                // could overflow. That is about one step in 147, or some 20 in a run of 3000.
                if (Pick(0, 20) == 0) {
                    line = static_cast<std::int16_t>(Pick(0, 1) == 0 ? -30000 : 30000);
                }
                // The pick is subtracted, so x runs from 120 left of the box's edge to 20 right of
                // it.
                const std::int16_t x = static_cast<std::int16_t>(box.left - Pick(-20, 120));
                const std::int16_t y = static_cast<std::int16_t>(box.top + Pick(-12, 12));
                layout->ScrollTo(line, x, y);
                return "ScrollTo " + std::to_string(line) + " " + std::to_string(x) + " " +
                       std::to_string(y);
            }
        }
    }
};

TEST_P(RandomTest, EveryStepLeavesWhatAFullRedrawWouldShow) {
    // Must come before the first Chars call, so that the starting content depends on the seed as
    // well.
    random.seed(GetParam().seed);
    Make(260, 131, 6, GetParam().font);
    // The extra 1 keeps tab stops from falling on whole multiples of cell.
    layout->SetTabWidth(static_cast<std::int16_t>(3 * cell + 1));
    for (std::int16_t n = 0; n < 12; ++n) {
        const std::string text = Chars(Pick(0, 40));
        layout->ReplaceLine(n, text.data(), static_cast<std::int16_t>(text.size()));
    }
    const std::int16_t left = static_cast<std::int16_t>(box.left);
    const std::int16_t bottom = static_cast<std::int16_t>(box.bottom);
    const std::int16_t right = static_cast<std::int16_t>(box.right);
    const std::int16_t top = static_cast<std::int16_t>(box.top);
    std::string history;
    for (int step = 0; step < 3000; ++step) {
        const std::string what = Step();
        history += what + "\n";
        // Keeps the last 2000 characters, so the oldest line shown may be cut in the middle.
        if (history.size() > 2000) {
            history.erase(0, history.size() - 2000);
        }
        // Copied before Redraw, which paints into the same window. The next step then starts from
        // the redrawn picture, so a mismatch belongs to the step just made.
        const std::vector<std::uint32_t> shown = window->Pixels();
        layout->Redraw(left, bottom, right, top);
        const std::vector<std::uint32_t> redrawn = window->Pixels();
        // Stops at the first mismatch, which leaves the failing operation as the last line of the
        // history.
        ASSERT_EQ(shown, redrawn) << "step " << step << " " << what << ":"
                                  << Describe(shown, redrawn) << "\nafter\n"
                                  << history;
        // Runs after steps 0, 250 and so on up to 2750; the check behind the loop covers the state
        // after step 2999.
        if (step % 250 == 0) {
            ASSERT_TRUE(MatchesFullRedraw()) << "step " << step << "\n" << history;
        }
    }
    ASSERT_TRUE(MatchesFullRedraw());
}

INSTANTIATE_TEST_SUITE_P(Fonts, RandomTest,
                         ::testing::Values(RandomCase{"ANSI_FIXED_FONT", 1},
                                           RandomCase{"ANSI_VAR_FONT", 2},
                                           RandomCase{"SYSTEM_FONT", 3}),
                         [](const auto& testCase) { return std::string(testCase.param.font); });

}  // namespace
