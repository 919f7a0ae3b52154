// The string browser without a window: its growing arrays, insertion and
// removal, the selection, the keys, scrolling to either end and past it,
// long lists, and AdjustView.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "StringsFixture.h"
#include "controls/ChoiceState.h"
#include "controls/ViewExtent.h"
#include "text/StringBrowser.h"
#include "text/StringEditor.h"
#include "text/TextLayout.h"

namespace {

class StringBrowserTest : public StringsTest {
  protected:
    // Appends "item first" ... "item first + n - 1".
    static void Fill(StringBrowser& browser, int n, int first = 0) {
        for (int i = first; i < first + n; ++i) {
            browser.Append(("item " + std::to_string(i)).c_str());
        }
    }
    static std::vector<int> Selected(const StringBrowser& browser) {
        std::vector<int> out;
        for (std::int16_t i = 0; i < browser.SelectionCount(); ++i) {
            out.push_back(browser.Selection(i));
        }
        return out;
    }
    // The list's lines wholly shown, from the layout.
    static std::pair<int, int> Shown(const StringBrowser& browser) {
        return {static_cast<int>(browser.TopShown()), static_cast<int>(browser.BottomShown())};
    }
};

TEST_F(StringBrowserTest, ArraysGrowToTwiceTheSlotNeeded) {
    StringBrowser browser(nullptr, 6, 20, 0, 4, StringEditorDone);
    // Pairs of string count and expected capacity. The array starts at 256 slots; the 257th string
    // needs slot 257 and gives 2 * 257 = 514, which lasts until the 515th gives 1030.
    const std::pair<int, int> steps[] = {{1, 256}, {256, 256}, {257, 514}, {300, 514}, {515, 1030}};
    int count = 0;
    for (auto [n, capacity] : steps) {
        // Appends only the strings still lacking, numbered from count, so one browser grows
        // through all the steps.
        Fill(browser, n - count, count);
        count = n;
        EXPECT_EQ(browser.StringsCapacity(), capacity) << n << " strings";
    }
    // The selection has its own array, which 515 unselected strings leave at its first size.
    // Selecting them all grows it by the same rule.
    EXPECT_EQ(browser.SelectionCapacity(), 256);
    browser.SelectAll();
    EXPECT_EQ(browser.SelectionCount(), 515);
    EXPECT_EQ(browser.SelectionCapacity(), 1030);
    // Indexes on both sides of the first growth, plus the two ends, show that the strings survived
    // the moves.
    for (int i : {0, 255, 256, 514}) {
        EXPECT_EQ(browser.StringAt(static_cast<std::int16_t>(i)), "item " + std::to_string(i));
    }
}

TEST_F(StringBrowserTest, InsertRemoveAndFindKeepListAndLayoutInStep) {
    StringBrowser browser(nullptr, 6, 20, 0, 4, StringEditorDone);
    Configure(browser, 200, 100);
    browser.Append("b");
    browser.Insert("a", 0);
    // An index equal to the count is a valid insertion at the end. The next insertion at 2 then
    // pushes "d" on to index 3.
    browser.Insert("d", 2);
    browser.Insert("c", 2);
    browser.Insert("e", -5);    // out of range: appended
    browser.Insert("f", 1000);  // so is this
    // A null string is stored as an empty one, hence the "" at index 6.
    browser.Insert(nullptr, 6);
    const char* expected[] = {"a", "b", "c", "d", "e", "f", ""};
    ASSERT_EQ(browser.Count(), 7);
    for (std::int16_t i = 0; i < 7; ++i) {
        EXPECT_STREQ(browser.StringAt(i), expected[i]);
        // The layout keeps a length for each line, so an insertion in the middle has to shift
        // those along with the strings.
        EXPECT_EQ(browser.GetLayout().LineLength(i),
                  static_cast<std::int16_t>(std::strlen(expected[i])));
    }
    EXPECT_EQ(browser.StringAt(-1), nullptr);
    EXPECT_EQ(browser.StringAt(7), nullptr);
    EXPECT_EQ(browser.IndexOf("d"), 3);
    EXPECT_EQ(browser.IndexOf("zz"), -1);
    EXPECT_EQ(browser.IndexOf(nullptr), -1);

    // The selection is now 4, 1. Removing string 1 drops its entry and moves the later strings
    // down one, so 4 must become 3 to go on naming "e".
    browser.Select(4);
    browser.Select(1);
    browser.Remove(1);  // selected: it leaves the selection too
    browser.Remove(-1);
    browser.Remove(100);
    EXPECT_EQ(browser.Count(), 6);
    EXPECT_STREQ(browser.StringAt(1), "c");
    EXPECT_EQ(Selected(browser), (std::vector<int>{3}));
    EXPECT_EQ(browser.GetLayout().LineLength(1), 1);
    // The view stays at the top of the list as it grows and shrinks.
    EXPECT_EQ(browser.ViewBottom(), 6 * browser.LineHeight() - 100);
    EXPECT_EQ(browser.viewExtent->totalHeight, 6 * browser.LineHeight());
    browser.Clear();
    EXPECT_EQ(browser.Count(), 0);
    EXPECT_EQ(browser.SelectionCount(), 0);
}

TEST_F(StringBrowserTest, SelectionKeepsItsOrderAndEachStringOnce) {
    StringBrowser browser(nullptr, 6, 20, 0, 4, StringEditorDone);
    Fill(browser, 6);
    // The second Select(3) neither repeats nor moves the entry, and -1 and 6 lie outside the six
    // strings, so 3, 1 remains.
    browser.Select(3);
    browser.Select(1);
    browser.Select(3);
    browser.Select(-1);
    browser.Select(6);
    EXPECT_EQ(Selected(browser), (std::vector<int>{3, 1}));
    // Strings already selected keep their places; the missing ones follow in list order.
    browser.SelectAll();
    EXPECT_EQ(Selected(browser), (std::vector<int>{3, 1, 0, 2, 4, 5}));
    // The ends of a range may come in either order: 4 to 2 removes 2, 3 and 4. The SelectRange
    // below adds only 4, as 5 is already there.
    browser.UnselectRange(4, 2);
    EXPECT_EQ(Selected(browser), (std::vector<int>{1, 0, 5}));
    browser.SelectRange(5, 4);
    EXPECT_EQ(Selected(browser), (std::vector<int>{1, 0, 5, 4}));
    // With four entries the valid positions are 0 to 3; others give -1.
    EXPECT_EQ(browser.Selection(4), -1);
    EXPECT_EQ(browser.Selection(-1), -1);
    browser.UnselectAll();
    EXPECT_EQ(browser.SelectionCount(), 0);
    EXPECT_EQ(browser.IsSelected(1), 0);
}

TEST_F(StringBrowserTest, KeysMoveTheViewAndTheSelection) {
    ChoiceState* state = new ChoiceState();  // its count of 1 is the test's
    {
        // The inner block destroys the browser before the test releases its own reference to the
        // state.
        StringBrowser browser(state, 6, 20, 0, 4, StringEditorDone);
        Configure(browser, 200, 100);
        Fill(browser, 40);
        const int h = browser.LineHeight();
        // Whole lines only. With a line height of 16, a page is 6 lines and top is 40 * 16 - 100 =
        // 540.
        const int page = 100 / h;
        const int top = 40 * h - 100;  // viewY showing the top
        struct Step {
            char key;
            int viewBottom;  // expected afterwards
            std::vector<int> selected;
        };
        const Step steps[] = {
            {'n', top, {0}},  // nothing selected: the first string
            {'n', top, {1}},
            {'p', top, {0}},
            {'p', top, {0}},  // not before the first
            {'j', top - h, {0}},
            {'k', top, {0}},
            {'k', top, {0}},  // not above the top
            {' ', top - page * h, {0}},
            {'b', top, {0}},
            {'d', top - page / 2 * h, {0}},
            {'u', top, {0}},
            {'>', top, {page - 1}},  // the last whole line
            {'<', top, {0}},
            {'a', top, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                        14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                        28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
            {'\b', top, {}},
            {'x', top, {}},  // nothing
        };
        for (const Step& s : steps) {
            // 0 means the key did not finish the browser's input; the done characters below return
            // 1.
            EXPECT_EQ(browser.HandleChar(s.key), 0) << s.key;
            EXPECT_EQ(browser.ViewBottom(), s.viewBottom) << "after " << s.key;
            EXPECT_EQ(Selected(browser), s.selected) << "after " << s.key;
        }
        // G shows the last string, g the first again.
        browser.HandleChar('G');
        auto [first, last] = Shown(browser);
        EXPECT_LE(first, 39);
        EXPECT_GE(last, 39);
        browser.HandleChar('g');
        EXPECT_EQ(Shown(browser).first, 0);
        // n at the last string stays there and keeps it in view.
        browser.HandleChar('G');
        // Leaves the last string as the only one selected, so n has nowhere further to go.
        browser.UnselectAll();
        browser.Select(39);
        browser.HandleChar('n');
        EXPECT_EQ(Selected(browser), (std::vector<int>{39}));
        EXPECT_GE(Shown(browser).second, 39);

        // Each done character must also store its own code in the state, so the owner can tell
        // which one ended the input.
        for (char done : {DoneAccept, DoneNextField, DoneCancel, DoneEscape}) {
            EXPECT_EQ(browser.HandleChar(done), 1);
            std::int16_t value = 0;
            state->GetValue(value);
            EXPECT_EQ(value, done);
        }
        EXPECT_EQ(browser.HandleChar('\0'), 0) << "the end of the set is no done character";
    }
    Release(state);
}

TEST_F(StringBrowserTest, UniqueSelectionRefusesSelectAll) {
    // The fourth argument is 1 here and 0 in the other tests; it limits the selection to one
    // string. That is why a selects nothing and the second n replaces string 0 with string 1.
    StringBrowser browser(nullptr, 6, 20, 1, 4, StringEditorDone);
    Configure(browser, 200, 100);
    Fill(browser, 5);
    browser.HandleChar('a');
    EXPECT_EQ(browser.SelectionCount(), 0);
    browser.HandleChar('n');
    browser.HandleChar('n');
    EXPECT_EQ(Selected(browser), (std::vector<int>{1}));
}

// Type-ahead matches a typed letter of either case against the first
// characters of the strings: the alphabets of Europe's languages, in UTF-8
// strings and in code page 1252 ones.
TEST_F(StringBrowserTest, TypeAheadMatchesLettersOfEitherCase) {
    const struct {
        const char* name;
        bool utf8;
        const char* string;  // after "x", the one string that may match
        std::u32string typed;
        bool matches;
    } cases[] = {
        {"ASCII", true, "Apple", U"ap", true},
        {"Latin-1", true, "\xC3\x89t\xC3\xA9", U"\u00E9T", true},
        {"Latin Extended-A, capital on an even code", true, "\xC5\xA0koda", U"\u0161k", true},
        {"Latin Extended-A, capital on an odd code", true,
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         U"\u0142", true},
        {"Z with caron, an odd pair", true, "\xC5\xBDi\xC5\xBEkov", U"\u017E", true},
        {"Y with diaeresis", true, "\xC5\xB8ves", U"\u00FF", true},
        {"dotted capital I", true, "\xC4\xB0stanbul", U"is", true},
        {"Greek, and the final sigma as a sigma", true, "\xCE\xA3\xCE\x9F", U"\u03C2\u03BF", true},
        {"Cyrillic", true, "\xD0\x96\xD1\x83\xD0\xBA", U"\u0436\u0423", true},
        {"Cyrillic Io", true, "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0", U"\u0451", true},
        {"a letter is not another", true, "\xCE\x94", U"d", false},
        {"a character, not its first byte", true, "\xC3\xA9", U"\u00C3", false},
        {"code page 1252: bytes are its characters", false,
         "\x8A"
         "a",
         U"\u0161", true},
        {"code page 1252: Latin-1", false, "\xC9T\xC9", U"\u00E9t\u00C9", true},
    };
    for (const auto& c : cases) {
        StringBrowser browser(nullptr, 6, 20, 1, 4, StringEditorDone);
        browser.SetUtf8(c.utf8);
        browser.SetTypeAhead(true);
        Configure(browser, 200, 100);
        browser.Append("x");
        browser.Append(c.string);
        bool chosen = false;
        for (const char32_t typed : c.typed) {
            chosen = browser.TypeAheadCharacter(typed, 0);
        }
        EXPECT_EQ(chosen, c.matches) << c.name;
        EXPECT_EQ(Selected(browser), c.matches ? std::vector<int>{1} : std::vector<int>{})
            << c.name;
    }
}

TEST_F(StringBrowserTest, ScrollingFarPastEitherEndStopsAtTheList) {
    struct Case {
        int strings;
        int height;
    };
    // Shorter than the widget, exactly a page, longer, and tens of thousands
    // (their pixels overflow 16 bits).
    const Case cases[] = {{0, 100}, {3, 100}, {6, 96}, {40, 100}, {30000, 100}, {32767, 50}};
    for (const Case& c : cases) {
        StringBrowser browser(nullptr, 6, 20, 0, 4, StringEditorDone);
        Configure(browser, 200, static_cast<std::int16_t>(c.height));
        Fill(browser, c.strings);
        const int h = browser.LineHeight();
        const std::int32_t top = static_cast<std::int32_t>(c.strings) * h - c.height;
        EXPECT_EQ(browser.ViewBottom(), top) << c.strings;
        for (std::int32_t far : {40000, 2000000, -40000, -2000000}) {
            browser.ScrollLines(far);
            std::int32_t lowest = top < 1 - h ? top : 1 - h;
            std::int32_t expected = far > 0 ? lowest : top;
            EXPECT_EQ(browser.ViewBottom(), expected) << c.strings << " lines by " << far;
            auto [first, last] = Shown(browser);
            EXPECT_GE(first, 0) << c.strings << " by " << far;
            if (c.strings > 0) {
                EXPECT_LE(first, c.strings - 1) << c.strings << " by " << far;
            }
            // The scrollers' copy is in 16 bits and stays consistent.
            const ViewExtent& e = *browser.viewExtent;
            EXPECT_GE(e.totalHeight, 0);
            EXPECT_LE(e.viewY, e.totalHeight - e.viewHeight + 1) << c.strings;
        }
        browser.HandleChar('G');
        if (c.strings > 0) {
            auto [first, last] = Shown(browser);
            EXPECT_LE(first, c.strings - 1) << c.strings;
            EXPECT_GE(last, c.strings - 1) << c.strings;
            EXPECT_STREQ(browser.StringAt(static_cast<std::int16_t>(c.strings - 1)),
                         ("item " + std::to_string(c.strings - 1)).c_str());
        }
        browser.HandleChar('g');
        EXPECT_EQ(Shown(browser).first, 0) << c.strings;
        if (c.strings == 32767) {
            browser.Append("one more");  // past what a 16-bit count holds
            EXPECT_EQ(browser.Count(), 32768);
            EXPECT_EQ(browser.IndexOf("one more"), 32767);
            browser.HandleChar('G');
            EXPECT_EQ(Shown(browser).second, 32767);
        }
    }
}

TEST_F(StringBrowserTest, AdjustViewScalesTheRequestToTheList) {
    StringBrowser browser(nullptr, 6, 20, 0, 4, StringEditorDone);
    Configure(browser, 200, 100);
    Fill(browser, 40);
    const int h = browser.LineHeight();
    // Starts from a copy of the browser's extent, so the total heights agree and the first request
    // is taken one to one.
    ViewExtent request(*browser.viewExtent);
    request.viewY = static_cast<std::int16_t>(5 * h);
    browser.AdjustView(request);
    EXPECT_EQ(browser.ViewBottom(), 5 * h);
    EXPECT_EQ(browser.viewExtent->viewY, 5 * h);
    // A request in units twice as fine.
    request.totalHeight = static_cast<std::int16_t>(80 * h);
    // The request's total is 80 * h against the list's 40 * h, so its offset is halved: 20 * h
    // becomes 10 * h.
    request.viewY = static_cast<std::int16_t>(20 * h);
    browser.AdjustView(request);
    EXPECT_EQ(browser.ViewBottom(), 10 * h);
    // Clamped like any scroll.
    request.viewY = 32000;
    // Halved, 32000 is 16000, still far above the offset that shows the top, so the view stops
    // there.
    browser.AdjustView(request);
    EXPECT_EQ(browser.ViewBottom(), 40 * h - 100);
    request.totalHeight = 0;  // no ratio: the offset as it is
    request.viewY = static_cast<std::int16_t>(3 * h);
    browser.AdjustView(request);
    EXPECT_EQ(browser.ViewBottom(), 3 * h);

    StringBrowser empty(nullptr, 6, 20, 0, 4, StringEditorDone);
    Configure(empty, 200, 100);
    ViewExtent asked(*empty.viewExtent);
    asked.totalHeight = 500;
    // With no lines the only allowed offset is 0 * h - 100 = -100, so -50 is pulled down to it.
    asked.viewY = -50;
    empty.AdjustView(asked);  // an empty list: the offset unscaled, then clamped
    EXPECT_EQ(empty.ViewBottom(), -100);
}

TEST_F(StringBrowserTest, ListsOfAnyLengthShowTheirLastEntriesWithoutBlankRows) {
    // Past what 16 bits count, and past what 16 bits of pixels hold.
    for (const int count : {40, 40000, 300000}) {
        StringBrowser browser(nullptr, 6, 20, 1, 4, StringEditorDone);
        Configure(browser, 200, 100);
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) {
            texts.push_back("item " + std::to_string(i));
        }
        browser.AppendAll(texts);
        ASSERT_EQ(browser.Count(), count);
        const int rowsShown = 100 / browser.LineHeight();
        browser.HandleChar('G');
        EXPECT_EQ(browser.BottomShown(), count - 1) << count;
        EXPECT_EQ(browser.BottomShown() - browser.TopShown() + 1, rowsShown) << count;
        // The layout's lines are the list's from FirstInLayout on.
        const std::int64_t last = count - 1 - browser.FirstInLayout();
        EXPECT_EQ(browser.GetLayout().LineLength(static_cast<std::int16_t>(last)),
                  static_cast<std::int16_t>(("item " + std::to_string(count - 1)).size()))
            << count;
        // The last entry can be chosen and stays chosen at the end.
        browser.Select(count - 1);
        browser.HandleChar('n');
        EXPECT_EQ(browser.Selection(0), count - 1) << count;
        EXPECT_STREQ(browser.StringAt(browser.Selection(0)),
                     ("item " + std::to_string(count - 1)).c_str());
        browser.HandleChar('g');
        EXPECT_EQ(browser.TopShown(), 0) << count;
        EXPECT_EQ(browser.FirstInLayout(), 0) << count;
    }
}

TEST_F(StringBrowserTest, AResizeKeepsTheViewWithinTheList) {
    const struct {
        int height;     // after the resize
        int topShown;   // the first line shown then
        bool atTheTop;  // the scrollers see the top of the list
    } cases[] = {
        {100, 34, false},  // unchanged
        {300, 22, false},  // taller: still the end in view
        {1000, 0, true},   // taller than the whole list: its top, no blank rows above
    };
    for (const auto& c : cases) {
        StringBrowser browser(nullptr, 6, 20, 1, 4, StringEditorDone);
        Configure(browser, 200, 100);
        Fill(browser, 40);
        const int h = browser.LineHeight();
        browser.HandleChar('G');
        Configure(browser, 200, static_cast<std::int16_t>(c.height));
        const std::int64_t highest = 40 * h - c.height;
        EXPECT_LE(browser.ViewBottom(), highest) << c.height;
        EXPECT_GE(browser.ViewBottom(), std::min<std::int64_t>(highest, 1 - h)) << c.height;
        if (h == 16) {  // the stock font
            EXPECT_EQ(browser.TopShown(), c.topShown) << c.height;
        }
        EXPECT_EQ(browser.BottomShown(), 39) << c.height;
        const ViewExtent& e = *browser.viewExtent;
        EXPECT_EQ(e.viewY == e.totalHeight - e.viewHeight, c.atTheTop) << c.height;
    }
}

TEST_F(StringBrowserTest, TheViewIsPublishedUnscaledSoAStepIsOneLineAtAnyLength) {
    // Past 2 047 lines the pixels pass 16 bits, where a scaled copy made the
    // arrows step several lines at once.
    for (const int count : {40, 3000, 40000, 300000}) {
        StringBrowser browser(nullptr, 6, 20, 1, 4, StringEditorDone);
        Configure(browser, 200, 100);
        browser.AppendAll(std::vector<std::string>(static_cast<std::size_t>(count), "x"));
        const int h = browser.LineHeight();
        const ViewExtent& e = *browser.viewExtent;
        EXPECT_EQ(e.totalHeight, static_cast<std::int64_t>(count) * h) << count;
        EXPECT_EQ(e.viewHeight, 100) << count;
        EXPECT_EQ(e.viewY, browser.ViewBottom()) << count;
        EXPECT_EQ(e.stepY, h) << count;
        EXPECT_EQ(e.pageY, 100) << count;
        // A mover's request: one step, then one page, towards the end.
        for (const std::int64_t step : {e.stepY, e.pageY}) {
            const std::int64_t before = browser.ViewBottom();
            ViewExtent request(e);
            request.viewY -= step;
            browser.AdjustView(request);
            EXPECT_EQ(before - browser.ViewBottom(), step) << count << " by " << step;
            EXPECT_EQ(e.viewY, browser.ViewBottom()) << count;
        }
    }
}

}  // namespace
