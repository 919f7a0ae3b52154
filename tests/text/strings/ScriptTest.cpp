// End to end on the headless display: an editor above a browser in one
// window, driven by scripts; the program prints what changed after each
// event it hands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StringsFixture.h"
#include "support/HeadlessRun.h"

namespace {

// The window's client area is on the screen at x 100..299, y 100..219: the
// editor takes y 100..119 (typed into at 150, 110), the browser y 120..219
// (100 rows).
const std::vector<std::string> window = {"-geometry", "=200x120+100+100"};
constexpr int browserTop = 120;
constexpr int browserX = 150;
const std::string quit = "move 150 110\nkey Escape\n";

struct ProgramRun : testsupport::PrintedLines {
    int code = -1;
    std::string err;

    std::string All() const {
        std::string all;
        for (const std::string& l : lines) {
            all += l + "\n";
        }
        return all + err;
    }
};

class StringsScript : public StringsTest {
  protected:
    static ProgramRun Program(const std::string& script, std::vector<std::string> words = {}) {
        testsupport::HeadlessOptions options;
        options.arguments = window;
        options.arguments.insert(options.arguments.end(), words.begin(), words.end());
        options.script = script;
        const testsupport::HeadlessRun r = testsupport::RunHeadless(STRINGS_PROGRAM, options);
        return {{r.Lines()}, r.exitCode, r.err};
    }
    // The screen row in the middle of browser line i (while the top shows).
    static int LineY(int i) { return browserTop + i * FontHeight() + FontHeight() / 2; }
    static std::string At(int i) {
        return std::to_string(browserX) + " " + std::to_string(LineY(i));
    }
};

TEST_F(StringsScript, TheEditorTakesKeysAndReportsItsDoneCharacters) {
    const ProgramRun run = Program(
        "move 150 110\n"
        "type de\n"
        "key Return\n"
        "key ctrl+u\n"
        "type x\xC3\xA9\n"  // e acute, Latin-1 233
        "key Tab\n"
        "key BackSpace\n"
        "key ctrl+a\n"
        "type >\n"
        "key ctrl+g\n" +
        quit);
    ASSERT_EQ(run.code, 0) << run.All();
    EXPECT_EQ(run.lines[0].rfind("ready line ", 0), 0u) << run.All();
    // A done character is reported before the text it leaves.
    const std::vector<std::string> expected = {
        "editor done 13", "editor text 'abcde' selection 5..5",
        "editor done 9",  "editor text 'x\xE9' selection 2..2",
        "editor done 7",  "editor text '>x' selection 1..1",
        "editor done 27"};
    std::vector<std::string> editor;
    for (const std::string& l : run.lines) {
        if (l.rfind("editor ", 0) == 0 && l.rfind("editor origin", 0) != 0 &&
            l != "editor text 'abc' selection 3..3") {
            editor.push_back(l);
        }
    }
    EXPECT_EQ(editor, expected) << run.All();
}

TEST_F(StringsScript, TheEditorSelectsAndScrollsWithTheMouse) {
    // Left: from column 0 to past the end selects everything; typing
    // replaces it.
    const ProgramRun select = Program(
        "move 100 110\npress left\nmove 250 110\nrelease left\n"
        "type z\nkey Return\n" +
        quit);
    ASSERT_EQ(select.code, 0) << select.All();
    EXPECT_TRUE(select.Has("editor text 'z' selection 1..1")) << select.All();
    // A text three times the field's width, its end in view: the middle
    // button drags it right by the pointer's movement, never past column 0's
    // home; the right button runs it by the distance from the press point.
    const std::string wide(60, 'm');
    const int leftmost = 199 - 60 * CharWidth('m');  // the end at the right edge
    ASSERT_LT(leftmost, -400);
    const std::string sweep =
        "move 100 110\npress middle\nmove 299 110\nrelease middle\n"
        "key Return\n";
    const ProgramRun drag = Program(
        "move 200 110\npress middle\nmove 230 110\nrelease middle\n"
        "key Return\nmove 200 110\npress middle\nmove 299 110\n"
        "move 100 110\nmove 299 110\nrelease middle\nkey Return\n" +
            sweep + sweep + sweep + quit,
        {"sample", wide});
    ASSERT_EQ(drag.code, 0) << drag.All();
    std::vector<int> origins;
    for (const std::string& l : drag.lines) {
        if (l.rfind("editor origin ", 0) == 0) {
            origins.push_back(std::stoi(l.substr(14)));
        }
    }
    // Right 30; then right 99, left 199 (held at the end), right 199; then
    // three sweeps of 199 that stop at column 0's home.
    const int a = leftmost + 30, b = leftmost + 199, c = b + 199, d = c + 199;
    std::vector<int> expected = {a, b};
    for (int x : {c, d, 0}) {
        expected.push_back(x < 0 ? x : 0);
    }
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(origins, expected) << drag.All();
    // Right button held 80 pixels left of its press point: the text runs
    // right by 80 a poll until the button comes up, and stops at its home.
    const ProgramRun rate = Program(
        "move 200 110\npress right\nmove 120 110\nwait 10\n"
        "release right\nkey Return\n" +
            quit,
        {"sample", wide});
    ASSERT_EQ(rate.code, 0) << rate.All();
    const std::string last = rate.Last("editor origin ");
    ASSERT_FALSE(last.empty()) << rate.All();
    const int origin = std::stoi(last.substr(14));
    EXPECT_GT(origin, leftmost) << rate.All();
    EXPECT_LE(origin, 0) << rate.All();
    EXPECT_EQ((origin - leftmost) % 80 == 0 || origin == 0, true) << rate.All();
}

TEST_F(StringsScript, APressElsewhereEndsTheEditLoopAndReachesTheBrowser) {
    // Typed into the editor, then a click on line 2 of the browser: the
    // browser selects it, and the next key, typed over the browser, is the
    // browser's (n: the next line), not the editor's.
    const ProgramRun run = Program("move 150 110\ntype q\nclick " + At(2) + " left\n" + "type n\n" +
                                       "wait 400\nkey Escape\n" + quit,
                                   {"count", "10"});
    ASSERT_EQ(run.code, 0) << run.All();
    EXPECT_TRUE(run.Has("editor text 'abcq' selection 4..4")) << run.All();
    EXPECT_TRUE(run.Has("browser done 27")) << run.All();
    EXPECT_EQ(run.Last("browser selected"), "browser selected 3") << run.All();
    EXPECT_EQ(run.Last("editor text"), "editor text 'abcq' selection 4..4") << run.All();
}

TEST_F(StringsScript, DoubleClicksNeedTimeAndDistanceBothSmall) {
    struct Case {
        int waitMs;
        int dx, dy;
        const char* delayProperty;  // -xrm, or null
        bool doubleClick;
    };
    const Case cases[] = {
        {200, 2, 0, nullptr, true},
        {0, 0, 0, nullptr, true},
        {200, 3, 1, nullptr, false},
        {200, 0, 3, nullptr, true},
        {300, 0, 0, nullptr, false},
        {200, 0, 0, "*clickDelay: 100", false},
        {400, 0, 0, "*clickDelay: 500", true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"count", "10"};
        if (c.delayProperty != nullptr) {
            words.insert(words.begin(), {"-xrm", c.delayProperty});
        }
        const std::string second =
            std::to_string(browserX + c.dx) + " " + std::to_string(LineY(1) - c.dy);
        const ProgramRun run =
            Program("click " + At(1) + " left\nwait " + std::to_string(c.waitMs) + "\nclick " +
                        second + " left\n" + "wait 1000\n" + quit + quit,
                    words);
        ASSERT_EQ(run.code, 0) << run.All();
        EXPECT_EQ(run.Has("browser done 13"), c.doubleClick)
            << c.waitMs << " ms, " << c.dx << "," << c.dy << "\n"
            << run.All();
        EXPECT_TRUE(run.Has("browser selected 1")) << run.All();
    }
}

TEST_F(StringsScript, SingleClickModeEndsTheLoopAtEveryPress) {
    const ProgramRun run =
        Program("click " + At(2) + " left\nwait 1000\nclick " + At(4) + " left\n" + quit,
                {"-xrm", "*singleClick: on", "count", "10"});
    ASSERT_EQ(run.code, 0) << run.All();
    std::vector<std::string> browser;
    for (const std::string& l : run.lines) {
        if (l.rfind("browser done", 0) == 0 || l.rfind("browser selected ", 0) == 0) {
            browser.push_back(l);
        }
    }
    EXPECT_EQ(browser, (std::vector<std::string>{"browser done 13", "browser selected 2",
                                                 "browser done 13", "browser selected 4"}))
        << run.All();
}

TEST_F(StringsScript, ShiftClicksExtendAndTrimTheSelection) {
    struct Case {
        const char* mode;
        std::vector<std::string> after;  // the selection after each press
    };
    // Press 1, shift-press 3, shift-press 1, plain press 5.
    const Case cases[] = {
        {"multiple", {"1", "1 3", "3", "5"}},
        {"unique", {"1", "", "1", "5"}},
    };
    for (const Case& c : cases) {
        std::string script;
        const int lines[] = {1, 3, 1, 5};
        const bool shifted[] = {false, true, true, false};
        for (int k = 0; k < 4; ++k) {
            script += shifted[k] ? "keydown Shift\n" : "";
            script += "click " + At(lines[k]) + " left\n";
            script += shifted[k] ? "keyup Shift\n" : "";
            // Far apart in time, so that no two presses make a double click;
            // the Return ends the browse loop so that the program reports.
            script += "wait 600\nkey Return\n";
        }
        std::vector<std::string> words = {"count", "10"};
        if (std::string(c.mode) == "unique") {
            words.push_back("unique");
        }
        const ProgramRun run = Program(script + quit, words);
        ASSERT_EQ(run.code, 0) << run.All();
        std::vector<std::string> seen;
        for (const std::string& l : run.lines) {
            if (l.rfind("browser selected", 0) == 0 && l != "browser selected") {
                seen.push_back(l.substr(17));
            } else if (l == "browser selected" && !seen.empty()) {
                seen.push_back("");
            }
        }
        EXPECT_EQ(seen, c.after) << c.mode << "\n" << run.All();
    }
}

TEST_F(StringsScript, DraggingSelectsAndUnselectsARange) {
    // Down on line 1, over to 4, back to 2: lines that left the range go.
    // Then shift held on selected line 2 (of 1 2), down to 0: unselect mode.
    const ProgramRun run =
        Program("move " + At(1) + "\npress left\nmove " + At(4) + "\nmove " + At(2) +
                    "\nrelease left\nwait 600\nkey Return\n" + "wait 600\nmove " + At(2) +
                    "\nkeydown Shift\npress left\nmove " + At(0) +
                    "\nrelease left\nkeyup Shift\nwait 600\nkey Return\n" + "move " + At(0) +
                    "\npress left\nmove " + At(3) + "\nrelease left\nwait 600\nkey Return\n" + quit,
                {"count", "10"});
    ASSERT_EQ(run.code, 0) << run.All();
    std::vector<std::string> seen;
    for (const std::string& l : run.lines) {
        if (l.rfind("browser selected", 0) == 0) {
            seen.push_back(l);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"browser selected 1 2", "browser selected",
                                              "browser selected 0 1 2 3"}))
        << run.All();
}

TEST_F(StringsScript, MiddleDragFollowsThePointerAndRightDragScrollsByRate) {
    const int h = FontHeight();
    const int top = 40 * h - 100;
    // Middle: the pointer goes up three lines, so does the list.
    const std::string up = std::to_string(LineY(3) - 3 * h);
    const ProgramRun middle =
        Program("move " + At(3) + "\npress middle\nmove 150 " + up + "\nrelease middle\n" + quit,
                {"count", "40"});
    ASSERT_EQ(middle.code, 0) << middle.All();
    EXPECT_EQ(middle.Last("browser view"), "browser view " + std::to_string(top - 3 * h))
        << middle.All();
    // Right: held below the press point, the list runs towards its end and
    // stops there; held above, it runs back to the top.
    const ProgramRun right = Program("move " + At(1) + "\npress right\nmove " + At(5) +
                                         "\nwait 100\nwait 100\nwait 100\nrelease right\n" + quit,
                                     {"count", "40"});
    ASSERT_EQ(right.code, 0) << right.All();
    const std::string view = right.Last("browser view");
    ASSERT_FALSE(view.empty()) << right.All();
    EXPECT_LT(std::stoi(view.substr(13)), top) << right.All();
    EXPECT_GE(std::stoi(view.substr(13)), 1 - h) << right.All();
}

TEST_F(StringsScript, LongListsScrollToEitherEndAndShowTheirLines) {
    // 30000 strings: their pixels overflow 16 bits.
    const ProgramRun run = Program("move " + At(1) +
                                       "\nkey G\nexpect item 29999\nkey g\n"
                                       "expect item 0\nkey G\nkey k\n" +
                                       quit,
                                   {"count", "30000"});
    ASSERT_EQ(run.code, 0) << run.All();
    // One line up from the end, 16 pixels over the lowest view (1 - h).
    EXPECT_EQ(run.Last("browser view"), "browser view 1") << run.All();
    // Far past the end with pages, and back past the top.
    const ProgramRun ends =
        Program("move " + At(1) + "\ntype " + std::string(20, ' ') + "\nexpect item 39\ntype " +
                    std::string(20, 'b') + "\nexpect item 0\n" + quit,
                {"count", "40"});
    ASSERT_EQ(ends.code, 0) << ends.All();
    const int h = FontHeight();
    EXPECT_TRUE(ends.Has("browser view " + std::to_string(40 * h - 100))) << ends.All();
}

}  // namespace
