// End to end on the headless display: one text editor in a window, driven
// by scripts through the pointer helpers and the keys of the test program,
// which prints the selection, the view and the cursor as they change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace {

// The window's client area is on the screen at x 100..499, y 100..259.
const std::vector<std::string> window = {"-geometry", "=400x160+100+100"};
constexpr int windowTop = 100;
constexpr int windowHeight = 160;
const std::string quit = "key Escape\ntype q\n";

struct ProgramRun : testsupport::PrintedLines {
    int code = -1;
    std::string out;
    std::string err;

    // The viewY of the last view line.
    int ViewY() const {
        int x = 0;
        int y = 0;
        std::sscanf(Last("view ").c_str(), "view %d %d", &x, &y);
        return y;
    }
    // The screen text's lines of the n-th dump (from 0), without its title.
    std::vector<std::string> Dump(int n) const {
        std::vector<std::string> dump;
        int seen = -1;
        bool inside = false;
        for (const std::string& l : lines) {
            if (l.rfind("== ", 0) == 0) {
                inside = ++seen == n;
            } else if (l.empty()) {
                inside = false;
            } else if (inside) {
                dump.push_back(l);
            }
        }
        return dump;
    }
};

// "line 00 of the text" ... "line 39 of the text": 19 characters and a
// newline each, so line n starts at 20 n.
std::string LineText(int n) {
    char text[32];
    std::snprintf(text, sizeof text, "line %02d of the text", n);
    return text;
}

std::string SampleFile() {
    const std::string path = testsupport::FreshDirectory() + "/sample.txt";
    std::ofstream file(path, std::ios::binary);
    for (int i = 0; i < 40; ++i) {
        file << LineText(i) << "\n";
    }
    return path;
}

ProgramRun Program(const std::string& script, std::vector<std::string> words) {
    testsupport::HeadlessOptions options;
    options.arguments = window;
    options.arguments.insert(options.arguments.end(), words.begin(), words.end());
    options.script = script;
    const testsupport::HeadlessRun r = testsupport::RunHeadless(TEXTEDITOR_PROGRAM, options);
    return {{r.Lines()}, r.exitCode, r.out, r.err};
}

class TextEditorScript : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const ProgramRun r = Program(quit, {});
        std::sscanf(r.Last("ready").c_str(), "ready line %d char %d", &lineHeight, &charWidth);
    }
    // The screen row in the middle of line i while the top of the text shows.
    static int LineY(int i) { return windowTop + i * lineHeight + lineHeight / 2; }
    // 41 lines: the last one, after the final newline, is empty.
    static int TopViewY() { return 41 * lineHeight - windowHeight; }

    static int lineHeight;
    static int charWidth;
};

int TextEditorScript::lineHeight = 16;
int TextEditorScript::charWidth = 8;

TEST_F(TextEditorScript, DraggingSelectsFromThePressToTheRelease) {
    const std::string file = SampleFile();
    // Line 0 at column 0 to line 2 left of its text.
    const std::string script =
        "drag 101 " + std::to_string(LineY(0)) + " 101 " + std::to_string(LineY(2)) + "\n" + quit;
    ProgramRun r = Program(script, {"file", file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.Last("caret"), "caret 0 mark 40") << r.out;
    EXPECT_EQ(r.ViewY(), TopViewY());

    // Past the bottom of the window the text scrolls while the button is
    // held, and the mark follows the pointer there.
    const std::string below = "move 200 " + std::to_string(LineY(1)) +
                              "\npress\nmove 200 300\nwait 5\nwait 5\nrelease\n" + quit;
    r = Program(below, {"file", file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_LT(r.ViewY(), TopViewY() - 40) << r.out;
    int caret = -1;
    int mark = -1;
    std::sscanf(r.Last("caret").c_str(), "caret %d mark %d", &caret, &mark);
    EXPECT_GE(caret, 20);
    EXPECT_LE(caret, 39);
    EXPECT_GT(mark, 10 * 20);
}

TEST_F(TextEditorScript, TheMiddleButtonGrabsTheText) {
    const std::string file = SampleFile();
    const int y = LineY(6);
    // Up by three lines: the text follows, the view goes three lines down.
    const std::string script = "move 300 " + std::to_string(y) + "\npress middle\nmove 300 " +
                               std::to_string(y - 3 * lineHeight) + "\nwait 1\nrelease middle\n" +
                               quit;
    ProgramRun r = Program(script, {"file", file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.Has("cursor hand")) << r.out;
    EXPECT_EQ(r.ViewY(), TopViewY() - 3 * lineHeight) << r.out;
    // The caret stays where it was.
    EXPECT_EQ(r.Last("caret"), "caret 0 mark 0");

    // Down from the top: the view does not go above the top of the text.
    const std::string down = "move 300 " + std::to_string(y) + "\npress middle\nmove 300 " +
                             std::to_string(y + 3 * lineHeight) + "\nwait 1\nrelease middle\n" +
                             quit;
    r = Program(down, {"file", file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.ViewY(), TopViewY()) << r.out;
}

TEST_F(TextEditorScript, TheRightButtonScrollsAtARateWhileHeld) {
    const std::string file = SampleFile();
    const int y = LineY(4);
    // Held 20 pixels below the press: the text keeps scrolling down, by 20
    // pixels on every poll; then above it, back up.
    std::string script = "move 300 " + std::to_string(y) + "\npress right\nmove 300 " +
                         std::to_string(y + 20) + "\n";
    for (int i = 0; i < 6; ++i) {
        script += "wait 1\n";
    }
    script += "release right\n";
    ProgramRun r = Program(script + quit, {"file", file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.Has("cursor down")) << r.out;
    const int down = r.ViewY();
    EXPECT_LE(down, TopViewY() - 5 * 20) << r.out;
    EXPECT_EQ((TopViewY() - down) % 20, 0) << r.out;

    script += "move 300 " + std::to_string(y) + "\npress right\nmove 300 " +
              std::to_string(y - 10) + "\nwait 1\nwait 1\nwait 1\nrelease right\n";
    r = Program(script + quit, {"file", file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.Has("cursor up")) << r.out;
    EXPECT_GT(r.ViewY(), down) << r.out;
}

TEST_F(TextEditorScript, KeysKeepTheCaretInViewAndAResizeKeepsTheFirstLine) {
    const std::string file = SampleFile();
    // Two pages down puts the caret on line 20, out of view: the view brings
    // it to the middle. Then the window shrinks.
    const std::string script =
        "key ctrl+v\nkey ctrl+v\ntext -\nkey Escape\ntype r\nwait 10\ntext -\n" + quit;
    ProgramRun r = Program(script, {"file", file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.Last("caret"), "caret 400 mark 400") << r.out;
    const std::vector<std::string> before = r.Dump(0);
    const std::vector<std::string> after = r.Dump(1);
    ASSERT_FALSE(before.empty()) << r.out;
    ASSERT_FALSE(after.empty()) << r.out;
    // Line 20 sits in the middle: the first line shown is 20 less half a view.
    const int first = 20 - (windowHeight / lineHeight - 1) / 2;
    EXPECT_EQ(before.front(), LineText(first)) << r.out;
    EXPECT_EQ(after.front(), before.front()) << r.out;
    EXPECT_LT(after.size(), before.size());
}

TEST_F(TextEditorScript, BinaryTextsAndTypedBytesAbove127) {
    const std::string path = testsupport::FreshDirectory() + "/binary.bin";
    {
        std::ofstream file(path, std::ios::binary);
        for (int i = 0; i < 4096; ++i) {
            file.put(static_cast<char>((i * 37) & 0xFF));
        }
    }
    std::string script = "key Escape\ntype >\nkey ctrl+u\n";
    for (int i = 0; i < 30; ++i) {
        script += "key ctrl+n\nkey ctrl+v\nkey BackSpace\ntype \xe9\xff x\\n\n";
    }
    script += "key Escape\ntype <\nkey ctrl+d\n";
    ProgramRun r = Program(script + quit, {"file", path, "capacity", "4100"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.Last("caret"), "caret 0 mark 0") << r.out;
}

}  // namespace
