// End to end on the headless display: edlite's windows, commands, prompts,
// search, goto and mouse buttons, checked through the screen text and the
// window dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <string>
#include <vector>

#include "EdliteRun.h"
#include "support/Picture.h"

namespace edlitetest {
namespace {

using Lines = std::vector<std::string>;

// Lines "line 00" to "line NN", each ended by a newline.
std::string Numbered(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "line %02d\n", i);
        text += line;
    }
    return text;
}

// Runs keys in the window of a.txt holding text, opened after a window of
// another file so that it has the focus and can be visited back, and dumps
// its whole text afterwards.
struct Typed {
    Outcome outcome;
    Lines lines;  // a.txt's, editor then prompt
};
// edited: the keys change the text, so its window asks before it closes.
Typed TypeInto(const std::string& text, const std::string& keys, bool edited = true) {
    Folder folder;
    const std::string other = folder.Write("other.txt", "other\n");
    const std::string a = folder.Write("a.txt", text);
    Typed typed{Edlite({other, a}, keys + ShowAll(a, edited) + quit), {}};
    if (typed.outcome.screens.size() == 1) {
        typed.lines = LinesOf(typed.outcome.screens[0], a);
    }
    return typed;
}

TEST(EdliteWindows, TwoFilesOpenTwoWindowsTheSecondRightAndBelow) {
    Folder folder;
    const std::string a = folder.Write("a.txt", "first\n");
    const std::string b = folder.Write("b.txt", "second\n");
    const Outcome run = Edlite({a, b}, "windows -\n" + std::string(quit));
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.frames.size(), 1u) << Describe(run);
    const Frame first = FrameOf(run.frames[0], a);
    const Frame second = FrameOf(run.frames[0], b);
    EXPECT_EQ(second.left, first.left + 15);
    EXPECT_EQ(second.top, first.top + 20);
    EXPECT_EQ(second.right - second.left, first.right - first.left);
    EXPECT_EQ(second.z, 0) << "the window opened last is on top";
}

TEST(EdliteWindows, EveryNewWindowIsWhollyOnTheScreenCascadingAndWrappingToTheTopLeft) {
    // On the default 1024 x 768 screen the cascade reaches the bottom after
    // a few windows and starts again at the top-left corner.
    Folder folder;
    std::vector<std::string> files;
    for (int i = 0; i < 20; ++i) {
        files.push_back(folder.Write("w" + std::to_string(100 + i) + ".txt", "text\n"));
    }
    const Outcome run = Edlite(files, "windows -\n" + std::string(quit));
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.frames.size(), 1u) << Describe(run);
    int wrapped = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Frame f = FrameOf(run.frames[0], files[i]);
        ASSERT_FALSE(f.title.empty()) << files[i];
        EXPECT_GE(f.left, 0) << files[i];
        EXPECT_GE(f.top, 0) << files[i];
        EXPECT_LE(f.right, 1024) << files[i];
        EXPECT_LE(f.bottom, 768) << files[i];
        if (i == 0) {
            continue;
        }
        const Frame before = FrameOf(run.frames[0], files[i - 1]);
        const bool cascaded = f.left == before.left + 15 && f.top == before.top + 20;
        const bool atTopLeft = f.left == 0 && f.top == 0;
        EXPECT_TRUE(cascaded || atTopLeft) << files[i] << " at " << f.left << "," << f.top;
        if (atTopLeft) {
            ++wrapped;
            EXPECT_GT(before.bottom + 20, 768) << "wraps only when the next would leave the screen";
        }
    }
    EXPECT_GE(wrapped, 1) << "twenty windows do not fit in one cascade";
}

TEST(EdliteWindows, VisitingRaisesAnOpenWindowAndBringsBackAClosedOneWhereItWas) {
    Folder folder;
    const std::string a = folder.Write("a.txt", "alpha\n");
    const std::string b = folder.Write("b.txt", "beta\n");
    const Outcome run = Edlite({a, b},
                               "windows -\n"
                               // From b, visit a: a comes to the top.
                               "key ctrl+x\nkey ctrl+v\ntype " +
                                   a +
                                   "\nkey Return\nwindows -\n"
                                   // Close a from its own prompt; then, from b, visit it again.
                                   "key ctrl+x\nkey k\nkey Return\nwindows -\ntext -\n"
                                   "key ctrl+x\nkey ctrl+v\ntype " +
                                   a + "\nkey Return\nwindows -\n" + quit);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.frames.size(), 4u) << Describe(run);
    const Frame before = FrameOf(run.frames[0], a);
    EXPECT_EQ(before.z, 1) << "b, opened last, starts on top";
    EXPECT_EQ(FrameOf(run.frames[1], a).z, 0) << "visiting an open file raises its window";
    EXPECT_EQ(run.frames[1].size(), 2u) << "and opens no second one";
    EXPECT_EQ(FrameOf(run.frames[2], a).title, "") << "closed: off the screen";
    ASSERT_EQ(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].size(), 1u);
    const Frame back = FrameOf(run.frames[3], a);
    EXPECT_EQ(back.left, before.left);
    EXPECT_EQ(back.top, before.top);
    EXPECT_EQ(back.right, before.right);
    EXPECT_EQ(back.bottom, before.bottom);
}

TEST(EdliteWindows, AClosedWindowComesBackWithItsTextAndCaret) {
    Folder folder;
    const std::string a = folder.Write("a.txt", "alpha\n");
    const std::string b = folder.Write("b.txt", "beta\n");
    // In a (on top after the visit): type X, close it (twice: it asks first),
    // visit it from b, type Y.
    const Outcome run =
        Edlite({b, a},
               "type X\nkey ctrl+x\nkey k\nkey Return\nkey ctrl+x\nkey k\nkey Return\n"
               "key ctrl+x\nkey ctrl+v\ntype " +
                   a + "\nkey Return\ntype Y\n" + ShowAll(a, true) + quit);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.screens.size(), 1u) << Describe(run);
    EXPECT_EQ(LinesOf(run.screens[0], a), (Lines{"XYalpha"}));
}

TEST(EdliteWindows, ClosingTheOnlyWindowEndsTheProgram) {
    Folder folder;
    const std::string a = folder.Write("a.txt", "alpha\n");
    // Nothing follows in the script: a program still running would end with 3.
    const Outcome run = Edlite({a}, "key ctrl+x\nkey k\nkey Return\n");
    EXPECT_EQ(run.run.exitCode, 0) << Describe(run);
}

TEST(EdliteWindows, QuitEndsTheProgramWithTwoWindowsOpen) {
    Folder folder;
    const Outcome run = Edlite({folder.Write("a.txt", "a\n"), folder.Write("b.txt", "b\n")}, quit);
    EXPECT_EQ(run.run.exitCode, 0) << Describe(run);
}

TEST(EdliteWindows, WithoutArgumentsTheWelcomeTextOpens) {
    const Outcome run = Edlite({}, "text -\n" + std::string(quit));
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.screens.size(), 1u) << Describe(run);
    ASSERT_EQ(run.screens[0].size(), 1u);
    const Window& w = run.screens[0][0];
    EXPECT_NE(w.title.find("welcome.txt"), std::string::npos) << w.title;
    bool explainsSearch = false;
    for (const std::string& line : w.lines) {
        explainsSearch =
            explainsSearch || line.find("C-f  forward a character") != std::string::npos;
    }
    EXPECT_TRUE(explainsSearch) << Describe(run);
}

TEST(EdliteCommands, EscapeReturnRepeatsTheCommandTypedAtThePrompt) {
    const Typed typed = TypeInto(
        Numbered(10),
        "key Escape\nkey x\ntype forward-line 3\nkey Return\nkey Escape\nkey Return\ntype X\n");
    ASSERT_EQ(typed.outcome.run.exitCode, 0) << Describe(typed.outcome);
    ASSERT_EQ(typed.lines.size(), 10u) << Describe(typed.outcome);
    EXPECT_EQ(typed.lines[5], "line 05");
    EXPECT_EQ(typed.lines[6], "Xline 06");
}

// Control-S and a bare return search for the second word of the command text
// executed last.
TEST(EdliteCommands, ControlSAndReturnSearchesForThePreviousArgument) {
    struct Case {
        const char* name;
        const char* before;  // keys before the bare search
        Lines expected;      // after typing Z over what it found
    };
    const Case cases[] = {
        {"the same pattern again", "key ctrl+s\ntype ab\nkey Return\n", {"x ab 1 Z"}},
        {"the 1 of forward-character 1", "key ctrl+f\n", {"x ab Z ab"}},
    };
    for (const Case& c : cases) {
        const Typed typed =
            TypeInto("x ab 1 ab\n", std::string(c.before) + "key ctrl+s\nkey Return\ntype Z\n");
        ASSERT_EQ(typed.outcome.run.exitCode, 0) << c.name << "\n" << Describe(typed.outcome);
        EXPECT_EQ(typed.lines, c.expected) << c.name;
    }
}

TEST(EdliteCommands, PromptCommandsMoveTheCaret) {
    struct Case {
        const char* name;
        const char* keys;
        Lines expected;
        bool edits = true;
    };
    const Case cases[] = {
        {"goto counts lines from 0",
         "key Escape\nkey =\ntype 1\nkey Return\ntype X\n",
         {"one", "Xtwo", "three"}},
        {"goto past the end goes to the end",
         "key Escape\nkey =\ntype 99\nkey Return\ntype X\n",
         {"one", "two", "three", "X"}},
        {"goto past 16 bits goes to the last line, not wrapped to the first",
         "key Escape\nkey =\ntype 40000\nkey Return\ntype X\n",
         {"one", "two", "three", "X"}},
        {"goto past 64 bits too",
         "key Escape\nkey =\ntype 99999999999999999999999\nkey Return\ntype X\n",
         {"one", "two", "three", "X"}},
        {"goto before the first line goes to the first",
         "key Escape\nkey =\ntype -70000\nkey Return\ntype X\n",
         {"Xone", "two", "three"}},
        {"a repeat count past the text stops at its end",
         "key Escape\nkey x\ntype forward-line 70000\nkey Return\ntype X\n",
         {"one", "two", "three", "X"}},
        {"a search wraps around to a word before the caret",
         "key Escape\nkey >\nkey ctrl+s\ntype tw.\nkey Return\ntype X\n",
         {"one", "X", "three"}},
        {"a regular expression",
         "key ctrl+s\ntype t[a-z]*e\nkey Return\ntype X\n",
         {"one", "two", "Xe"}},
        {"an unknown command changes nothing",
         "key Escape\nkey x\ntype frobnicate 3\nkey Return\n",
         {"one", "two", "three"},
         false},
        {"a failed search changes nothing",
         "key ctrl+f\nkey ctrl+s\ntype zzz\nkey Return\ntype X\n",
         {"oXne", "two", "three"}},
        {"escape leaves the prompt without executing",
         "key Escape\nkey x\ntype end-of-text\nkey Escape\ntype X\n",
         {"Xone", "two", "three"}},
        {"return and tab insert a line end and a tab",
         "type a\\tb\\n\n",
         {"a b", "one", "two", "three"}},
        {"the text after the caret is deleted forward and back",
         "key ctrl+f\nkey ctrl+d\nkey BackSpace\n",
         {"e", "two", "three"}},
        {"a prompted delete-character of -2",
         "key ctrl+e\nkey Escape\nkey x\ntype delete-character -2\nkey Return\n",
         {"o", "two", "three"}},
        {"forward-page runs a view of lines and stops at the end",
         "key ctrl+v\ntype X\n",
         {"one", "two", "three", "X"}},
    };
    for (const Case& c : cases) {
        const Typed typed = TypeInto("one\ntwo\nthree\n", c.keys, c.edits);
        ASSERT_EQ(typed.outcome.run.exitCode, 0) << c.name << "\n" << Describe(typed.outcome);
        EXPECT_EQ(typed.lines, c.expected) << c.name;
    }
}

// Searches whose backtracking explodes: one without back references finds its
// match at once (X typed over it); one with them gives up and says so in the
// prompt line (where typing would empty it).
TEST(EdliteCommands, HardSearchesFindTheirMatchOrSaySo) {
    std::string lines;
    for (int k = 0; k < 200; ++k) {
        lines += std::string(30, 'a') + "\n";
    }
    struct Case {
        const char* name;
        const char* pattern;  // as the script types it: a backslash is written twice
        const char* after;    // keys after the search
        std::string last;     // the last line shown: the file's, or the prompt's
    };
    const Case cases[] = {
        {"a loop of loops", "\\\\(a*\\\\)*b", "type X\n", "xx aX"},
        {"a back reference after it", "\\\\(a*\\\\)*\\\\1b", "", "search too complex"},
    };
    for (const Case& c : cases) {
        Folder folder;
        const std::string a = folder.Write("a.txt", lines + "xx ab\n");
        const Outcome run = Edlite({a}, std::string("key ctrl+s\ntype ") + c.pattern +
                                            "\nkey Return\n" + c.after + "text -\n" + quit);
        ASSERT_EQ(run.run.exitCode, 0) << c.name << "\n" << Describe(run);
        ASSERT_EQ(run.screens.size(), 1u) << c.name << "\n" << Describe(run);
        const Lines shown = LinesOf(run.screens[0], a);
        ASSERT_FALSE(shown.empty()) << c.name;
        EXPECT_EQ(shown.back(), c.last) << c.name;
    }
}

// A jump of more than a view draws the lines of the new place at other
// heights than the old ones, each old line cleared in pieces: the screen
// text lists only what the window shows, and an expect of a line it no
// longer shows fails.
TEST(EdliteScreenText, AfterAJumpOnlyTheLinesShownAreListed) {
    struct Case {
        const char* keys;
        int first, last;   // the lines listed, all of them whole
        const char* gone;  // a line the window no longer shows
    };
    const Case cases[] = {
        {"key Escape\ntype >\n", 89, 99, "line 12"},
        {"key Escape\ntype >\nkey Escape\ntype <\nkey ctrl+n\n", 0, 23, "line 95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Folder folder;
        const std::string a = folder.Write("a.txt", Numbered(100));
        const Outcome run =
            Edlite({a}, std::string(c.keys) + "text -\nexpect " + c.gone + "\n" + quit);
        EXPECT_EQ(run.run.exitCode, 4) << Describe(run);
        ASSERT_EQ(run.screens.size(), 1u) << Describe(run);
        Lines expected;
        for (int n = c.first; n <= c.last; ++n) {
            char line[16];
            std::snprintf(line, sizeof line, "line %02d", n);
            expected.push_back(line);
        }
        Lines shown = LinesOf(run.screens[0], a);
        shown.erase(std::remove_if(shown.begin(), shown.end(),
                                   [](const std::string& l) { return l.rfind("line ", 0) != 0; }),
                    shown.end());
        EXPECT_EQ(shown, expected) << Describe(run);
    }
}

TEST(EdliteFiles, AMissingFileShowsNewFileAndStaysEditable) {
    Folder folder;
    const std::string missing = folder.Path("missing.txt");
    const Outcome run = Edlite({missing}, "text -\ntype hello\\n\ntext -\n" + std::string(quit));
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.screens.size(), 2u) << Describe(run);
    EXPECT_EQ(LinesOf(run.screens[0], missing), (Lines{"new file"}));
    for (const std::string& line : LinesOf(run.screens[1], missing)) {
        EXPECT_NE(line, "new file") << "typing empties the prompt";
    }
}

TEST(EdliteFiles, TheFileCommandLoadsIntoTheSameWindow) {
    Folder folder;
    const std::string other = folder.Write("other.txt", "other\n");
    const std::string a = folder.Write("a.txt", "alpha\n");
    const std::string b = folder.Write("b.txt", "beta\n");
    const Outcome run = Edlite(
        {other, a}, "key ctrl+x\nkey ctrl+f\ntype " + b + "\nkey Return\n" + ShowAll(b) + quit);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.screens.size(), 1u) << Describe(run);
    EXPECT_EQ(run.screens[0].size(), 2u) << "no window for a.txt is left";
    EXPECT_EQ(LinesOf(run.screens[0], b), (Lines{"beta"}));
}

// The prompt line of the first window, where its message shows.
bool SamePromptLine(const Picture& a, const Picture& b) {
    constexpr int promptTop = 417, promptBottom = 433, promptLeft = 9, promptRight = 749;
    for (int y = promptTop; y < promptBottom; ++y) {
        for (int x = promptLeft; x < promptRight; ++x) {
            if (a.Brightness(x, y) != b.Brightness(x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(EdliteFiles, TheFileCommandKeepsWhatItSaysOfAMissingFile) {
    Folder folder;
    const std::string a = folder.Write("a.txt", "alpha\n");
    const std::string missing = folder.Path("none.txt");
    const std::string started = folder.Path("started.png");
    const std::string loaded = folder.Path("loaded.png");
    const Outcome start = Edlite({missing}, "screenshot " + started + "\n" + quit);
    const Outcome run =
        Edlite({a}, "screenshot " + folder.Path("before.png") + "\nkey ctrl+x\nkey ctrl+f\ntype " +
                        missing + "\nkey Return\nscreenshot " + loaded + "\n" + quit);
    ASSERT_EQ(start.run.exitCode, 0) << Describe(start);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    const Picture shown = ReadPicture(started);
    ASSERT_GT(shown.width, 0);
    EXPECT_TRUE(SamePromptLine(shown, ReadPicture(loaded))) << "the prompt says new file";
    EXPECT_FALSE(SamePromptLine(shown, ReadPicture(folder.Path("before.png"))));
}

TEST(EdliteMouse, DraggingTheLeftButtonSelectsFromThePressToTheRelease) {
    // The selection runs from the start of line 0 to the start of line 2:
    // lines 0 and 1 are inverted, line 2 is not. The drag ends in the middle
    // of line 2, or on its first row, which only the last step of the drag
    // reaches, just before the release.
    for (const int endY : {LineY(2), textTop + 2 * lineHeight + 1}) {
        SCOPED_TRACE(endY);
        Folder folder;
        const std::string a = folder.Write("a.txt", "aaaa\nbbbb\ncccc\n");
        const std::string shot = folder.Path("drag.png");
        const Outcome run =
            Edlite({a}, "drag " + std::to_string(textLeft + 1) + " " + std::to_string(LineY(0)) +
                            " " + std::to_string(textLeft + 1) + " " + std::to_string(endY) +
                            "\nmove 1020 760\nscreenshot " + shot + "\n" + quit);
        ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
        const Picture picture = ReadPicture(shot);
        ASSERT_GT(picture.width, 0) << shot;
        const int unselected = DarkPixels(picture, 2);
        EXPECT_GT(DarkPixels(picture, 0), 3 * unselected);
        EXPECT_GT(DarkPixels(picture, 1), 3 * unselected);
    }
}

TEST(EdliteMouse, TheMiddleButtonDragsTheTextAlong) {
    Folder folder;
    const std::string a = folder.Write("a.txt", Numbered(60));
    // Up by ten lines: the text follows the whole way, so line 10 comes to
    // the top and the view is full down to line 33, with no strip left blank.
    const Outcome run =
        Edlite({a}, "drag 300 " + std::to_string(LineY(15)) + " 300 " + std::to_string(LineY(5)) +
                        " middle\nmove 1020 760\ntext -\n" + quit);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.screens.size(), 1u) << Describe(run);
    Lines expected;
    for (int i = 10; i <= 33; ++i) {
        expected.push_back("line " + std::to_string(i));
    }
    EXPECT_EQ(LinesOf(run.screens[0], a), expected);
}

TEST(EdliteMouse, TheRightButtonScrollsAtARateTowardsThePointer) {
    Folder folder;
    const std::string a = folder.Write("a.txt", Numbered(90));
    const std::string press = "move 300 " + std::to_string(LineY(10)) + "\npress right\n";
    // Held below the press point the text runs forward; held above, back to
    // the top.
    const Outcome run = Edlite({a}, press + "move 300 " + std::to_string(LineY(12)) +
                                        "\nwait 20\nrelease right\ntext -\n" + press + "move 300 " +
                                        std::to_string(LineY(0)) +
                                        "\nwait 50\nrelease right\nmove 1020 760\ntext -\n" + quit);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.screens.size(), 2u) << Describe(run);
    const Lines down = LinesOf(run.screens[0], a);
    const Lines back = LinesOf(run.screens[1], a);
    ASSERT_FALSE(down.empty());
    ASSERT_FALSE(back.empty());
    EXPECT_GT(down.front(), std::string("line 00"));
    EXPECT_EQ(back[0], "line 00") << "back at the top, the caret's line reads whole";
}

TEST(EdliteMouse, TheDownMoverShowsOneLineMoreAPress) {
    Folder folder;
    const std::string a = folder.Write("a.txt", Numbered(60));
    // The down mover is below the scroll bar, at the right of the editor.
    const Outcome run =
        Edlite({a},
               "click 744 408\nwait 200\nclick 744 408\nwait 200\nclick 744 408\nwait 200\n"
               "move 1020 760\ntext -\n" +
                   std::string(quit));
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.screens.size(), 1u) << Describe(run);
    const Lines lines = LinesOf(run.screens[0], a);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "line 03");
}

}  // namespace
}  // namespace edlitetest
