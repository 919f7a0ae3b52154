// End to end on the headless display: the widgets program's record of what
// reached its widgets for scripted input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"
#include "winuser.h"

namespace {

struct ProgramRun {
    int code = -1;
    std::vector<std::string> lines;
    std::string err;
};

// Runs the widgets program with its words (split at blanks) and the script.
ProgramRun Program(const std::string& arguments, const std::string& script) {
    testsupport::HeadlessOptions options;
    std::istringstream words(arguments);
    for (std::string word; words >> word;) {
        options.arguments.push_back(word);
    }
    options.script = script;
    const testsupport::HeadlessRun result = testsupport::RunHeadless(WIDGETS_PROGRAM, options);
    return {result.exitCode, result.Lines(), result.err};
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

// The lines after the first that starts with marker (all when marker is
// empty) that start with one of the prefixes.
std::vector<std::string> After(const ProgramRun& run, const std::string& marker,
                               const std::vector<std::string>& prefixes) {
    std::vector<std::string> picked;
    bool on = marker.empty();
    for (const std::string& line : run.lines) {
        if (!on) {
            on = line.rfind(marker, 0) == 0;
            continue;
        }
        for (const std::string& prefix : prefixes) {
            if (line.rfind(prefix, 0) == 0) {
                picked.push_back(line);
                break;
            }
        }
    }
    return picked;
}

// The panel "top" is a floating window at (100, 100), 400 x 200, so its
// client area is on the screen at x 100..499, y 100..299. Its child "child"
// (all events) covers x 150..299, y 150..249; "deaf" (entry and exit only)
// x 350..449, y 150..249.
const char* const eventsArguments = "-geometry =400x200+100+100 events";

TEST(WidgetsEndToEnd, PointerEntryAndExitBetweenParentAndChild) {
    const ProgramRun run = Program(eventsArguments,
                                   "move 120 120\n"
                                   "move 200 200\n"
                                   "move 121 121\n"
                                   "move 700 600\n"
                                   "key q\n");
    ASSERT_EQ(run.code, 0) << run.err << Joined(run.lines);
    EXPECT_EQ(After(run, "ready", {"top Enter", "top Leave", "child Enter", "child Leave"}),
              (std::vector<std::string>{"top Enter 20 179 0", "child Enter 50 49 0",
                                        "child Leave -29 128 0", "top Leave 600 -301 0"}))
        << Joined(run.lines);
}

TEST(WidgetsEndToEnd, KeysGoToTheWindowUnderThePointerInsideTheFocusWindow) {
    const ProgramRun run = Program(eventsArguments,
                                   "move 200 200\nkey a\n"
                                   "move 120 120\nkey b\n"
                                   "move 700 600\nkey c\n"
                                   "key q\n");
    ASSERT_EQ(run.code, 0) << run.err << Joined(run.lines);
    EXPECT_EQ(After(run, "ready", {"top Key", "child Key"}),
              (std::vector<std::string>{"child Key 50 49 97", "top Key 20 179 98",
                                        "top Key 600 -301 99", "top Key 600 -301 113"}))
        << Joined(run.lines);
}

TEST(WidgetsEndToEnd, TheFirstButtonKeepsTheCaptureUntilItIsReleased) {
    const ProgramRun run = Program(eventsArguments,
                                   "move 200 200\n"
                                   "press left\npress right\n"
                                   "move 120 120\n"
                                   "release right\n"
                                   "move 121 120\n"
                                   "release left\n"
                                   "move 122 120\n"
                                   "key q\n");
    ASSERT_EQ(run.code, 0) << run.err << Joined(run.lines);
    EXPECT_EQ(After(run, "ready", {"top Button", "top Motion", "child Button", "child Motion"}),
              (std::vector<std::string>{
                  "child Motion 50 49 0",
                  "child ButtonDown 50 49 0",
                  "child ButtonDown 50 49 2",
                  "child Motion -30 129 2",
                  "child ButtonUp -30 129 2",
                  "child Motion -29 129 2",
                  // The release goes to the keyboard target, at the pointer.
                  "top ButtonUp 21 179 0",
                  "top Motion 22 179 0",
              }))
        << Joined(run.lines);
}

TEST(WidgetsEndToEnd, AnUnwantedPressTravelsToTheParentAtThePointer) {
    const ProgramRun run = Program(eventsArguments, "click 400 200\nkey q\n");
    ASSERT_EQ(run.code, 0) << run.err << Joined(run.lines);
    EXPECT_EQ(After(run, "ready", {"top Button", "deaf Button"}),
              (std::vector<std::string>{"top ButtonDown 300 99 0", "top ButtonUp 300 99 0"}))
        << Joined(run.lines);
}

TEST(WidgetsEndToEnd, QueuedSizesGiveOneResizedAndAMoveNone) {
    const ProgramRun run = Program(eventsArguments, "move 200 200\nkey s\nkey m\nkey p\nkey q\n");
    ASSERT_EQ(run.code, 0) << run.err << Joined(run.lines);
    EXPECT_EQ(
        After(run, "sized", {"child resized", "moved", "child placed"}),
        (std::vector<std::string>{"child resized 120x80", "moved", "child placed 60 80 120x80"}))
        << Joined(run.lines);
}

TEST(WidgetsEndToEnd, TopLevelPlacementAndTheFirstWidgetsOptions) {
    const ProgramRun run =
        Program("place -geometry =120x80+300+300 keep1 -title First -rv keep2", "");
    ASSERT_EQ(run.code, 0) << run.err << Joined(run.lines);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines[0], "argv: place keep1 keep2") << "options leave in order";
    const std::vector<std::string> windows =
        After(run, "", {"first window", "second window", "third window"});
    ASSERT_EQ(windows.size(), 3u) << Joined(run.lines);
    const int fw = GetSystemMetrics(SM_CXFRAME);
    const int fh = GetSystemMetrics(SM_CYFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    auto window = [](const char* name, int left, int top, int right, int bottom, int width,
                     int height, const char* title) {
        return std::string(name) + " window " + std::to_string(left) + " " + std::to_string(top) +
               " " + std::to_string(right) + " " + std::to_string(bottom) + " client " +
               std::to_string(width) + "x" + std::to_string(height) + " title " + title;
    };
    // The first widget takes -geometry and -title: its client area's top is
    // 300 pixels down, less the caption the frame adds above it.
    EXPECT_EQ(windows[0], window("first", 300, 300 - caption, 300 + 120 + 2 * fw, 380 + 2 * fh, 120,
                                 80, "First"));
    // A 0 x 0 widget without a place: two inches square at the top-left.
    EXPECT_EQ(windows[1],
              window("second", 0, 0, 192 + 2 * fw, 192 + 2 * fh + caption, 192, 192, "second"));
    // A framed window placed against the top of the screen stays there.
    EXPECT_EQ(windows[2],
              window("third", 500, 0, 500 + 100 + 2 * fw, 50 + 2 * fh + caption, 100, 50, "third"));
}

// The first main window's frame for each way of writing its geometry: with
// or without '=', a position alone keeping the natural 50 x 50.
TEST(WidgetsEndToEnd, AMainWindowTakesTheGeometryWithOrWithoutTheEqualsSign) {
    const int fw = GetSystemMetrics(SM_CXFRAME);
    const int fh = GetSystemMetrics(SM_CYFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    // Placed at a position, the client area's top is that far down less the
    // caption above it (as the first window of the test above); placed at
    // the corner, the frame touches it.
    const int below = 300 - caption;
    const struct {
        const char* geometry;
        int left, top;      // the frame's corner
        int width, height;  // the client area
    } cases[] = {
        {"=120x80+300+300", 300, below, 120, 80},
        {"120x80+300+300", 300, below, 120, 80},
        {"=+300+300", 300, below, 50, 50},
        {"+300+300", 300, below, 50, 50},
        {"120x80", 0, 0, 120, 80},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program(std::string("place -geometry ") + c.geometry, "");
        ASSERT_EQ(run.code, 0) << c.geometry << ": " << run.err;
        const std::vector<std::string> first = After(run, "", {"first window"});
        ASSERT_EQ(first.size(), 1u) << c.geometry << ": " << Joined(run.lines);
        const std::string expected =
            "first window " + std::to_string(c.left) + " " + std::to_string(c.top) + " " +
            std::to_string(c.left + c.width + 2 * fw) + " " +
            std::to_string(c.top + caption + c.height + 2 * fh) + " client " +
            std::to_string(c.width) + "x" + std::to_string(c.height) + " title first";
        EXPECT_EQ(first[0], expected) << c.geometry;
    }
}

// A floating window (no frame) is placed as a main window is: its geometry's
// offsets count from the screen's top-left corner to the window's, a minus
// sign from the right and bottom edges; without a position it is centred.
TEST(WidgetsEndToEnd, AFloatingWindowIsPlacedFromTheTopLeftByItsGeometry) {
    const struct {
        const char* geometry;  // null: none given
        const char* window;    // left top right bottom, the client size
    } cases[] = {
        {"=100x50+30+40", "30 40 130 90 client 100x50"},
        {"+30+40", "30 40 130 90 client 100x50"},
        {"=+30+40", "30 40 130 90 client 100x50"},
        {"60x20+30+40", "30 40 90 60 client 60x20"},
        {"-30-40", "894 678 994 728 client 100x50"},
        {"+30-40", "30 678 130 728 client 100x50"},
        {"=100x50-0+0", "924 0 1024 50 client 100x50"},
        // Centred on the 1024 x 768 screen, to the pixel of the middle.
        {nullptr, "461 360 561 410 client 100x50"},
        {"60x20", "481 375 541 395 client 60x20"},
    };
    for (const auto& c : cases) {
        const std::string arguments =
            c.geometry != nullptr ? std::string("-geometry ") + c.geometry + " float" : "float";
        const ProgramRun run = Program(arguments, "");
        ASSERT_EQ(run.code, 0) << arguments << ": " << run.err;
        EXPECT_EQ(Joined(After(run, "", {"floating window"})),
                  std::string("floating window ") + c.window + " title floating\n")
            << arguments;
    }
}

}  // namespace
