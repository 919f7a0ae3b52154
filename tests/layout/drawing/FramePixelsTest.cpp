// Each kind of frame on the headless display draws exactly its bands: the
// frames program prints its frame's pixels ('#' foreground, '.' background,
// 'c' the child's window) when the script presses d; the highlighting
// frames are driven by moving the pointer in and out.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace {

using Picture = std::vector<std::string>;

struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
    std::string corner;              // "x y": the frame's top-left pixel on the screen
    std::vector<std::string> names;  // of the dumps, in order
    std::vector<Picture> pictures;
};

// The stage is a floating 60 x 40 window at (100, 100); the frame's
// top-left corner is at (110, 110).
ProgramRun Program(const std::string& kind, const std::string& script) {
    testsupport::HeadlessOptions options;
    options.arguments = {"-geometry", "=60x40+100+100", kind};
    options.script = script;
    const testsupport::HeadlessRun r = testsupport::RunHeadless(FRAMES_PROGRAM, options);
    ProgramRun run;
    run.code = r.exitCode;
    run.out = r.out;
    run.err = r.err;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("frame at ", 0) == 0) {
            run.corner = line.substr(9);
        } else if (line.rfind("dump ", 0) == 0) {
            std::istringstream words(line.substr(5));
            std::string name;
            int width = 0;
            int height = 0;
            char by = 0;
            words >> name >> width >> by >> height;
            Picture picture;
            for (int y = 0; y < height && std::getline(lines, line); ++y) {
                picture.push_back(line);
            }
            run.names.push_back(name);
            run.pictures.push_back(picture);
        }
    }
    return run;
}

std::string Shown(const Picture& picture) {
    std::string all;
    for (const std::string& row : picture) {
        all += row + "\n";
    }
    return all;
}

// The picture with every band pixel ('#') of solid replaced by the
// half-tone, a checkerboard in one of its two phases.
Picture HalfTone(const Picture& solid, int phase) {
    Picture picture = solid;
    for (std::size_t y = 0; y < picture.size(); ++y) {
        for (std::size_t x = 0; x < picture[y].size(); ++x) {
            if (picture[y][x] == '#' && (x + y + phase) % 2 != 0) {
                picture[y][x] = '.';
            }
        }
    }
    return picture;
}

bool IsHalfTone(const Picture& shown, const Picture& solid) {
    return shown == HalfTone(solid, 0) || shown == HalfTone(solid, 1);
}

TEST(FramePixels, EachFrameDrawsExactlyItsBands) {
    const struct {
        const char* kind;
        Picture picture;
    } cases[] = {
        {"frame",  // bands 1, 2, 3, 4 (left, bottom, right, top) round 6 x 4
         {"##########", "##########", "##########", "##########", "#cccccc###", "#cccccc###",
          "#cccccc###", "#cccccc###", "##########", "##########"}},
        {"shadow",  // 6 x 3 with its shadow 2 down and 3 to the right
         {"########...", "#cccccc#...", "#cccccc####", "#cccccc####", "###########", "...########",
          "...########"}},
        {"shadowup",  // and 2 up and 3 to the left
         {"########...", "########...", "###########", "####cccccc#", "####cccccc#", "...#cccccc#",
          "...########"}},
        {"margin",  // margins of 2 show only the background
         {"..........", "..........", "..cccccc..", "..cccccc..", "..cccccc..", "..cccccc..",
          "..........", ".........."}},
        {"highlight",
         {"##########", "##########", "##cccccc##", "##cccccc##", "##cccccc##", "##cccccc##",
          "##########", "##########"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const ProgramRun run = Program(c.kind, "key d\nkey q\n");
        ASSERT_EQ(run.code, 0) << run.err << run.out;
        ASSERT_EQ(run.pictures.size(), 1u) << run.out;
        EXPECT_EQ(run.pictures[0], c.picture) << Shown(run.pictures[0]);
    }
}

// The pointer goes onto the frame's top-left band pixel, then back onto
// the stage.
const char* const inAndOut =
    "key d\n"
    "move 110 110\n"
    "key d\n"
    "move 105 105\n"
    "key d\n"
    "key q\n";

TEST(FramePixels, BorderFrameIsSolidOnlyWhileThePointerIsInside) {
    const Picture solid = {"##########", "##########", "##cccccc##", "##cccccc##",
                           "##cccccc##", "##cccccc##", "##########", "##########"};
    const ProgramRun run = Program("border", inAndOut);
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    ASSERT_EQ(run.corner, "110 110") << run.out;
    ASSERT_EQ(run.pictures.size(), 3u) << run.out;
    EXPECT_TRUE(IsHalfTone(run.pictures[0], solid)) << "before\n" << Shown(run.pictures[0]);
    EXPECT_EQ(run.pictures[1], solid) << "inside\n" << Shown(run.pictures[1]);
    EXPECT_TRUE(IsHalfTone(run.pictures[2], solid)) << "after\n" << Shown(run.pictures[2]);
}

TEST(FramePixels, TitleFrameHighlightsItsTitleWhileThePointerIsInside) {
    const ProgramRun run = Program("title", inAndOut);
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    ASSERT_EQ(run.names, (std::vector<std::string>{"frame", "title", "rule", "frame", "title",
                                                   "rule", "frame", "title", "rule"}))
        << run.out;
    // A band of 1 round the box of title, rule and child (6 x 6).
    const Picture frame = {"########", "#cccccc#", "#cccccc#", "#cccccc#",
                           "#cccccc#", "#cccccc#", "#cccccc#", "########"};
    const Picture clear = {"....", "...."};
    const Picture lit = {"####", "####"};
    const Picture rule = {"######"};  // the box's whole width, one pixel high
    const Picture expected[] = {frame, clear, rule, frame, lit, rule, frame, clear, rule};
    for (std::size_t i = 0; i < run.pictures.size(); ++i) {
        EXPECT_EQ(run.pictures[i], expected[i]) << i << "\n" << Shown(run.pictures[i]);
    }
}

}  // namespace
