// Scrollers and adjusters end to end on the headless display: the sheet
// program's record of the views it was asked for and of what its controls
// show, for scripted presses, drags and holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace {

struct ProgramRun {
    int code = -1;
    std::vector<std::string> lines;
    std::string err;
};

// The panel is a floating window whose client area is on the screen at
// (100, 100), 400 x 300; the program's words (split at blanks) follow the
// geometry.
ProgramRun Program(const std::string& words, const std::string& script) {
    testsupport::HeadlessOptions options;
    options.arguments = {"-geometry", "=400x300+100+100"};
    std::istringstream split(words);
    for (std::string word; split >> word;) {
        options.arguments.push_back(word);
    }
    options.script = script;
    const testsupport::HeadlessRun r = testsupport::RunHeadless(SCROLLERS_PROGRAM, options);
    return {r.exitCode, r.Lines(), r.err};
}

std::string Joined(const ProgramRun& run) {
    std::string all = run.err;
    for (const std::string& line : run.lines) {
        all += line + "\n";
    }
    return all;
}

std::vector<std::string> Starting(const ProgramRun& run, const std::string& prefix) {
    std::vector<std::string> picked;
    for (const std::string& line : run.lines) {
        if (line.rfind(prefix, 0) == 0) {
            picked.push_back(line);
        }
    }
    return picked;
}

std::vector<std::string> Adjusts(const ProgramRun& run) {
    return Starting(run, "adjust ");
}

bool Has(const ProgramRun& run, const std::string& line) {
    for (const std::string& l : run.lines) {
        if (l == line) {
            return true;
        }
    }
    return false;
}

// Screen points. The horizontal scroller: left 20, bottom 30 in the panel,
// 200 long and 19 thick at 96 dpi; the vertical one: left 230, bottom 60.
// Panel point (x, y) is on the screen at (100 + x, 399 - y).
std::string H(int u) {
    return std::to_string(120 + u) + " 360";
}
std::string V(int u) {
    return "339 " + std::to_string(339 - u);
}
// The centres of the adjusters.
const char* const leftMover = "375 334";
const char* const rightMover = "395 334";
const char* const upMover = "415 334";
const char* const downMover = "435 334";
const char* const enlarger = "382 272";
const char* const reducer = "422 272";
const char* const outsideEveryWindow = "1000 700";

// The bar of a view of 100 in a total of 1000, shown from 450.
const char* const middleView = "at=450,450";

TEST(ScrollerBars, PositionAndSizeFollowTheViewAndAreDrawnSo) {
    const struct {
        const char* words;
        const char* bar;  // the same along both axes
    } cases[] = {
        {middleView, "bar 90 20 scale 0.2 drawn 90-109"},
        {"at=450,450 view=10,10", "bar 90 5 scale 0.2 drawn 90-94"},  // never below 5
        {"origin=-500,-500 at=-50,-50", "bar 90 20 scale 0.2 drawn 90-109"},
        {"length=150 total=600,600 view=60,60 at=300,300", "bar 75 15 scale 0.25 drawn 75-89"},
        {"at=900,900", "bar 180 20 scale 0.2 drawn 180-199"},
        // Nothing to scroll: the bar covers the scroller, its ends outside.
        {"total=0,0", "bar -1 202 scale 0 drawn 0-199"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program(c.words, "key r\nkey q\n");
        ASSERT_EQ(run.code, 0) << c.words << "\n" << Joined(run);
        EXPECT_TRUE(Has(run, std::string("h ") + c.bar)) << c.words << "\n" << Joined(run);
        EXPECT_TRUE(Has(run, std::string("v ") + c.bar)) << c.words << "\n" << Joined(run);
    }
}

TEST(ScrollerBars, ThicknessAndSyncScrollComeFromArgumentAndProperty) {
    const struct {
        const char* words;
        const char* expected;
    } cases[] = {
        {"", "sync 0 thickness 19"},  // a fifth of 96 pixels an inch
        {"thickness=12", "sync 0 thickness 12"},
        {"-xrm *syncScroll:on", "sync 1 thickness 19"},
        {"-xrm *syncScroll:true", "sync 1 thickness 19"},
        {"-xrm *syncScroll:ON", "sync 0 thickness 19"},
        {"-xrm *syncScroll:yes", "sync 0 thickness 19"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program(c.words, "key q\n");
        ASSERT_EQ(run.code, 0) << c.words << "\n" << Joined(run);
        EXPECT_TRUE(Has(run, c.expected)) << c.words << "\n" << Joined(run);
    }
}

TEST(ScrollerRefresh, ASmallMoveRedrawsOnlyTheStripsAtTheBarsEnds) {
    // The marker sits in the middle of the bar; the bar moves 3 pixels.
    const ProgramRun run = Program(middleView, "key n\nkey r\nkey c\nkey q\n");
    ASSERT_EQ(run.code, 0) << Joined(run);
    EXPECT_TRUE(Has(run, "marker at 100,9 kept")) << Joined(run);
    EXPECT_TRUE(Has(run, "h bar 93 20 scale 0.2 drawn 93-112")) << Joined(run);
    // Apart from the marker the window is what a full redraw paints.
    EXPECT_TRUE(Has(run, "h differs 100,9")) << Joined(run);
}

TEST(ScrollerDrag, BothModesWithAndWithoutControl) {
    const char* const sync = "-xrm *syncScroll:on ";
    const struct {
        std::string words;
        bool control;
        bool movesWithEveryMotion;
    } cases[] = {
        {middleView, false, false},
        {middleView, true, true},
        {sync + std::string(middleView), false, true},
        {sync + std::string(middleView), true, false},
    };
    for (const auto& c : cases) {
        for (const bool horizontal : {true, false}) {
            // From the bar's middle, 40 pixels on: 200 units of the view.
            const std::string drag = horizontal ? "drag " + H(100) + " " + H(140) + "\n"
                                                : "drag " + V(100) + " " + V(140) + "\n";
            const std::string script = (c.control ? "keydown Control\n" : "") + drag +
                                       (c.control ? "keyup Control\n" : "") +
                                       "key r\nkey c\nkey q\n";
            const ProgramRun run = Program(c.words, script);
            const std::string what = c.words + (c.control ? " control" : "") +
                                     (horizontal ? " across" : " up") + "\n" + Joined(run);
            ASSERT_EQ(run.code, 0) << what;
            const std::string last =
                horizontal ? "adjust 650 450 100 100" : "adjust 450 650 100 100";
            const std::vector<std::string> adjusts = Adjusts(run);
            ASSERT_FALSE(adjusts.empty()) << what;
            EXPECT_EQ(adjusts.back(), last) << what;
            if (c.movesWithEveryMotion) {
                // The press, the eight motions of the drag and the release.
                EXPECT_EQ(adjusts.size(), 10u) << what;
            } else {
                EXPECT_EQ(adjusts.size(), 1u) << what;
            }
            EXPECT_TRUE(Has(
                run, std::string(horizontal ? "h" : "v") + " bar 130 20 scale 0.2 drawn 130-149"))
                << what;
            // Nothing of the XOR outline is left.
            EXPECT_TRUE(Has(run, "h clean") && Has(run, "v clean")) << what;
        }
    }
}

TEST(ScrollerDrag, APressOutsideTheBarCentresItOnThePointerWithinTheEnds) {
    const struct {
        int at;
        const char* expected;
    } cases[] = {
        {150, "adjust 700 450 100 100"},  // bar from 140
        {195, "adjust 895 450 100 100"},  // bar from 179, not past the end
        {5, "adjust 0 450 100 100"},      // bar from 0
        {100, "adjust 450 450 100 100"},  // on the bar: it stays
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program(middleView, "click " + H(c.at) + "\nkey c\nkey q\n");
        ASSERT_EQ(run.code, 0) << c.at << "\n" << Joined(run);
        EXPECT_EQ(Adjusts(run), std::vector<std::string>{c.expected}) << c.at << "\n"
                                                                      << Joined(run);
        EXPECT_TRUE(Has(run, "h clean")) << c.at << "\n" << Joined(run);
    }
}

TEST(ScrollerDrag, EveryButtonDragsAndEveryButtonClicksAnAdjuster) {
    for (const char* button : {"left", "middle", "right"}) {
        const std::string script = "drag " + H(100) + " " + H(140) + " " + button + "\nclick " +
                                   upMover + " " + button + "\nkey c\nkey q\n";
        const ProgramRun run = Program(middleView, script);
        ASSERT_EQ(run.code, 0) << button << "\n" << Joined(run);
        EXPECT_EQ(Adjusts(run),
                  (std::vector<std::string>{"adjust 650 450 100 100", "adjust 650 466 100 100"}))
            << button << "\n"
            << Joined(run);
        EXPECT_TRUE(Has(run, "h clean") && Has(run, "up clean")) << button << "\n" << Joined(run);
    }
}

TEST(ScrollerDrag, FarOutsideAndReleasedWhereNoWindowWantsIt) {
    const char* const sync = "-xrm *syncScroll:on ";
    const struct {
        std::string words;
        std::string to;
        const char* last;
    } cases[] = {
        // Beyond the right end and released over no window at all: the
        // release is lost, and the drag ends when it finds the button up.
        {middleView, outsideEveryWindow, "adjust 900 450 100 100"},
        {sync + std::string(middleView), outsideEveryWindow, "adjust 900 450 100 100"},
        {sync + std::string(middleView), "2 2", "adjust 0 450 100 100"},
        // Released over the panel, which wants no buttons.
        {middleView, "300 120", "adjust 850 450 100 100"},
        // Released over the sheet, which takes the release in its own
        // coordinates.
        {middleView, "150 200", "adjust 100 450 100 100"},
    };
    for (const auto& c : cases) {
        const ProgramRun run =
            Program(c.words, "drag " + H(100) + " " + c.to + "\nwait 500\nkey r\nkey c\nkey q\n");
        const std::string what = c.words + " to " + c.to + "\n" + Joined(run);
        ASSERT_EQ(run.code, 0) << what;
        const std::vector<std::string> adjusts = Adjusts(run);
        ASSERT_FALSE(adjusts.empty()) << what;
        EXPECT_EQ(adjusts.back(), c.last) << what;
        EXPECT_TRUE(Has(run, "h clean")) << what;
        EXPECT_FALSE(Starting(run, "view ").empty()) << "the panel reads keys again\n" << what;
    }
}

TEST(ScrollerDrag, ViewsOfNoSizeOrBeyondSixteenBitsEndCleanly) {
    const std::string script = "drag " + H(100) + " " + H(160) + "\nwait 300\n" + "drag " + V(100) +
                               " " + V(20) + "\nwait 300\n" + "click " + H(190) +
                               "\nkey r\nkey c\nkey q\n";
    const struct {
        const char* words;
        bool requests;
    } cases[] = {
        {"total=0,0", false},  // a drag on nothing to scroll asks for nothing
        {"total=-1,-1", true},
        {"total=40000,40000 at=450,450", true},  // the total wrapped below 0
        {"origin=-32000,-32000 total=1,1 view=30000,30000 at=32000,32000", true},
        {"total=1,1 view=0,0 at=32767,-32768", true},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program(c.words, script);
        ASSERT_EQ(run.code, 0) << c.words << "\n" << Joined(run);
        EXPECT_EQ(Adjusts(run).empty(), !c.requests) << c.words << "\n" << Joined(run);
        EXPECT_TRUE(Has(run, "h clean") && Has(run, "v clean")) << c.words << "\n" << Joined(run);
    }
}

TEST(MoverClick, OneStepInItsDirectionAndAPageWithShift) {
    const struct {
        const char* where;
        bool shift;
        const char* expected;
    } cases[] = {
        {leftMover, false, "adjust 434 450 100 100"}, {rightMover, false, "adjust 466 450 100 100"},
        {upMover, false, "adjust 450 466 100 100"},   {downMover, false, "adjust 450 434 100 100"},
        {leftMover, true, "adjust 370 450 100 100"},  {rightMover, true, "adjust 530 450 100 100"},
        {upMover, true, "adjust 450 530 100 100"},    {downMover, true, "adjust 450 370 100 100"},
    };
    for (const auto& c : cases) {
        const std::string script = std::string(c.shift ? "keydown Shift\n" : "") + "click " +
                                   c.where + "\n" + (c.shift ? "keyup Shift\n" : "") +
                                   "key r\nkey c\nkey q\n";
        const ProgramRun run = Program(middleView, script);
        const std::string what = std::string(c.where) + (c.shift ? " shift\n" : "\n") + Joined(run);
        ASSERT_EQ(run.code, 0) << what;
        EXPECT_EQ(Adjusts(run), std::vector<std::string>{c.expected}) << what;
        EXPECT_TRUE(Starting(run, "view ").size() == 1 && Has(run, "up highlighted 0") &&
                    Has(run, "left clean"))
            << what;
    }
}

// How far each request of an up mover held down goes beyond the view the
// sheet held then (from 450, kept at or below 900).
std::vector<int> UpSteps(const ProgramRun& run) {
    std::vector<int> steps;
    int held = 450;
    for (const std::string& line : Adjusts(run)) {
        int x = 0, y = 0;
        std::sscanf(line.c_str(), "adjust %d %d", &x, &y);
        steps.push_back(y - held);
        held = std::min(y, 900);
    }
    return steps;
}

TEST(MoverHold, RepeatsOnceTheDelayHasPassedUntilTheRelease) {
    const struct {
        const char* words;
        bool shift;
        int holdMs;
        bool repeats;
    } cases[] = {
        // A delay of 3 tenths: a shorter hold is a click, acting on release.
        {"at=450,450 delay=3", false, 250, false},
        {"at=450,450 delay=3", false, 1000, true},
        {"at=450,450 delay=3", true, 1000, true},
        {"at=450,450 delay=0", false, 30, true},  // repeats at once
        {"at=450,450 delay=1", false, 250, true},
        // 40 seconds: 400 x 100 milliseconds would wrap in 16 bits.
        {"at=450,450 delay=400", false, 1000, false},
    };
    for (const auto& c : cases) {
        const std::string script = std::string(c.shift ? "keydown Shift\n" : "") + "move " +
                                   upMover + "\npress left\nwait " + std::to_string(c.holdMs) +
                                   "\nrelease left\n" + (c.shift ? "keyup Shift\n" : "") +
                                   "key r\nkey c\nkey q\n";
        const ProgramRun run = Program(c.words, script);
        const std::string what = std::string(c.words) + " held " + std::to_string(c.holdMs) +
                                 (c.shift ? " shift\n" : "\n") + Joined(run);
        ASSERT_EQ(run.code, 0) << what;
        const std::vector<int> steps = UpSteps(run);
        ASSERT_FALSE(steps.empty()) << what;
        if (c.repeats) {
            EXPECT_GT(steps.size(), 1u) << what;
        } else {
            EXPECT_EQ(steps.size(), 1u) << what;
        }
        for (const int step : steps) {
            EXPECT_EQ(step, c.shift ? 80 : 16) << what;
        }
        EXPECT_TRUE(Has(run, "up highlighted 0") && Has(run, "up clean")) << what;
    }
}

TEST(MoverHold, ASecondPressWaitsTheWholeDelayAgain) {
    // After a long hold and a long pause, a short press is still a click.
    const std::string script = std::string("move ") + upMover +
                               "\npress left\nwait 1000\nrelease left\nwait 3000\n" +
                               "key r\npress left\nwait 250\nrelease left\nkey r\nkey q\n";
    const ProgramRun run = Program("at=450,0 delay=3", script);
    ASSERT_EQ(run.code, 0) << Joined(run);
    std::size_t second = 0;
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        if (run.lines[i].rfind("view ", 0) == 0) {
            second = i;
            break;
        }
    }
    ASSERT_GT(second, 0u) << Joined(run);
    std::size_t after = 0;
    for (std::size_t i = second + 1; i < run.lines.size(); ++i) {
        after += run.lines[i].rfind("adjust ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(after, 1u) << Joined(run);
}

TEST(MoverHold, LeavingStopsItAndComingBackResumes) {
    const struct {
        std::string words;
        std::string moves;
        std::size_t minimum, maximum;  // requests
    } cases[] = {
        // Off it before the delay and released outside: nothing at all.
        {"at=450,450 delay=3", "move 600 300\nwait 1000\n", 0, 0},
        // Off and back on before the delay: one step, at the release.
        {"at=450,450 delay=3", "move 600 300\nmove 415 335\n", 1, 1},
        // Off and back, then held: repeating again.
        {"at=450,0 delay=3", "move 600 300\nmove 415 335\nwait 1000\n", 2, 1000},
        // Repeating at once, then off: the steps stop while outside.
        {"at=450,0 delay=0", "move 600 300\nwait 1000\n", 0, 5},
    };
    for (const auto& c : cases) {
        const std::string script = std::string("move ") + upMover + "\npress left\n" + c.moves +
                                   "release left\nwait 600\nkey r\nkey c\nkey q\n";
        const ProgramRun run = Program(c.words, script);
        const std::string what = c.words + " " + c.moves + Joined(run);
        ASSERT_EQ(run.code, 0) << what;
        EXPECT_GE(Adjusts(run).size(), c.minimum) << what;
        EXPECT_LE(Adjusts(run).size(), c.maximum) << what;
        EXPECT_TRUE(Has(run, "up highlighted 0") && Has(run, "up clean")) << what;
    }
}

TEST(AdjusterRelease, LetGoOutsideEveryWindowEndsTheLoop) {
    const struct {
        const char* words;
        const char* where;
        const char* name;
    } cases[] = {
        {"delay=3", upMover, "up"},
        {"delay=0", upMover, "up"},
        {"delay=3", enlarger, "enlarger"},
    };
    for (const auto& c : cases) {
        const std::string script = std::string("move ") + c.where + "\npress left\nmove " +
                                   outsideEveryWindow + "\nrelease left\nwait 500\n" +
                                   "key r\nkey c\nkey q\n";
        const ProgramRun run = Program(std::string(middleView) + " " + c.words, script);
        const std::string what = std::string(c.words) + " " + c.name + "\n" + Joined(run);
        ASSERT_EQ(run.code, 0) << what;
        EXPECT_LE(Adjusts(run).size(), 5u) << what;
        EXPECT_TRUE(Has(run, std::string(c.name) + " highlighted 0")) << what;
        EXPECT_TRUE(Has(run, std::string(c.name) + " clean")) << what;
    }
}

TEST(Zoomers, ScaleTheViewAboutItsCentreOnceAClick) {
    const struct {
        const char* words;
        const char* where;
        const char* script;
        const char* expected;
    } cases[] = {
        {"at=150,275 view=100,50", reducer, "click", "adjust 100 250 200 100"},
        {"at=150,275 view=100,50", enlarger, "click", "adjust 175 288 50 25"},
        {"at=0,0 view=101,50", enlarger, "click", "adjust 25 13 51 25"},  // Round(50.5)
        // Held long: zoomers never repeat, and act on the release.
        {"at=150,275 view=100,50", enlarger, "hold", "adjust 175 288 50 25"},
        {"at=150,275 view=100,50 delay=0", reducer, "hold", "adjust 100 250 200 100"},
    };
    for (const auto& c : cases) {
        const std::string act =
            std::string(c.script) == "click"
                ? std::string("click ") + c.where + "\n"
                : std::string("move ") + c.where + "\npress left\nwait 1000\nrelease left\n";
        const ProgramRun run = Program(c.words, act + "key c\nkey q\n");
        const std::string what = std::string(c.words) + " " + c.script + "\n" + Joined(run);
        ASSERT_EQ(run.code, 0) << what;
        EXPECT_EQ(Adjusts(run), std::vector<std::string>{c.expected}) << what;
        EXPECT_TRUE(Has(run, "enlarger clean") && Has(run, "reducer clean")) << what;
    }
}

TEST(AdjusterGlyphs, SharedCentredAndStencilledThroughTheMask) {
    const ProgramRun run = Program("", "key g\nkey q\n");
    ASSERT_EQ(run.code, 0) << Joined(run);
    EXPECT_TRUE(Has(run, "shared glyphs yes")) << "two up movers, one set of glyphs";
    // '#' the glyph, '.' the mask's background, 'r' left as it was.
    const std::vector<std::string> up = {
        "glyph up",    "rrrrrrrrrrr", "rrrrr#rrrrr", "rrrr#.#rrrr", "rrr#...#rrr", "rr#.....#rr",
        "r#.......#r", "r###...####", "rrr#...####", "rrr#...##rr", "rrr######rr", "rrrr#####rr",
    };
    // An adjuster smaller than its glyph shows the glyph's middle.
    const std::vector<std::string> small = {
        "glyph small", "rr#.#rr", "r#...#r", "#.....#", ".......", "##...##", "r#...##", "r#...##",
    };
    std::vector<std::string> expected = up;
    expected.insert(expected.end(), small.begin(), small.end());
    std::vector<std::string> shown;
    bool on = false;
    for (const std::string& line : run.lines) {
        on = on || line == "glyph up";
        if (on) {
            shown.push_back(line);
        }
    }
    EXPECT_EQ(shown, expected) << Joined(run);
}

}  // namespace
