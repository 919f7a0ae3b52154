// Dashed outlines through the software rasterizer: runs along lines and
// across joins, odd dash lists, painted gaps, Bresenham's pixels, degenerate
// circles, runs beyond 32767, wide stamped brushes and XOR mode.
#include <vector>

#include "DrawFixture.h"
#include "graphics/Brush.h"
#include "graphics/LineDrawer.h"
#include "graphics/PixelDashDrawer.h"
#include "graphics/StampDashDrawer.h"

namespace {

using drawtest::Picture;
using drawtest::Show;
using drawtest::Window;

class DashTest : public drawtest::DrawTest {
  protected:
    // Sets a brush of these runs and width, kept alive by the test.
    void UseDashes(std::vector<std::int16_t> runs, std::int16_t width) {
        brushes.push_back(new Brush(runs.data(), static_cast<std::int16_t>(runs.size()), width));
        brushes.back()->Reference();
        context->SetBrush(brushes.back());
    }
    void TearDown() override {
        context->SetBrush(singleBrush);
        for (Brush* b : brushes) {
            Release(b);
        }
        DrawTest::TearDown();
    }

    std::vector<Brush*> brushes;
};

TEST_F(DashTest, RunsAlternateAlongALine) {
    const struct {
        const char* what;
        std::vector<std::int16_t> runs;
        std::int16_t width;
        bool fillBackground;
        std::string row;  // the 20 pixels of a line from x 0 to 18
    } cases[] = {
        {"3 on, 2 off", {3, 2}, 1, false, "###..###..###..###.g"},
        {"an odd list swaps on and off each round", {2, 1, 3}, 1, false, "##.###..#...##.###.g"},
        {"painted gaps", {3, 2}, 1, true, "###rr###rr###rr###rg"},
        {"a width of 0 is one pixel", {8, 8}, 0, false, "########........###g"},
        {"zero runs are left out", {0, 4, 0, 1}, 1, false, "####.####.####.####g"},
        {"only zero runs are solid", {0, 0}, 1, false, "###################g"},
    };
    for (const auto& c : cases) {
        Window window(20, 1);
        window.Fill(RGB(0, 255, 0));
        context->SetColors(black, red);
        context->SetFillBackground(c.fillBackground);
        UseDashes(c.runs, c.width);
        context->DrawLine(window.surface, 0, 0, 18, 0);
        std::string row = window.Pixels()[0];
        for (char& p : row) {
            p = p == 'g' && c.fillBackground == false ? '.' : p;
        }
        std::string expected = c.row;
        for (char& p : expected) {
            p = p == 'g' && c.fillBackground == false ? '.' : p;
        }
        expected.back() = c.fillBackground ? 'g' : '.';
        EXPECT_EQ(row, expected) << c.what;
    }
}

TEST_F(DashTest, RunsContinueAcrossJoinsWhereTheVertexCountsTwice) {
    Window window(6, 5);
    UseDashes({3, 2}, 1);
    const std::int16_t xs[] = {0, 4, 4};
    const std::int16_t ys[] = {0, 0, 4};
    context->DrawPolyline(window.surface, xs, ys, 3);
    // The corner is the last gap pixel of the first side and the first
    // drawn pixel of the second.
    EXPECT_EQ(window.Pixels(), Picture({"......", "......", "....#.", "....#.", "###.#."}))
        << Show(window.Pixels());
}

TEST_F(DashTest, RectanglesAndPolygonsAreWalkedFromTheirFirstCorner) {
    Window window(6, 5);
    UseDashes({5, 1}, 1);
    context->DrawRectangle(window.surface, 0, 0, 4, 3);
    // Device corners (0, 1) and (4, 4): down the left side, along the
    // bottom, up the right and back along the top, one pixel left out after
    // every five plotted. The gaps are painted white, so the first corner,
    // drawn first and reached again in a gap, ends white.
    EXPECT_EQ(window.Pixels(), Picture({"......", ".####.", "#.....", "#...#.", "#.###."}))
        << Show(window.Pixels());
}

TEST_F(DashTest, BresenhamPlotsBothEnds) {
    const struct {
        std::int16_t x1, y1, x2, y2;
        Picture picture;
    } cases[] = {
        {0, 0, 3, 1, {"....", "....", "..##", "##.."}},
        {3, 1, 0, 0, {"....", "....", "..##", "##.."}},
        {0, 0, 3, 3, {"...#", "..#.", ".#..", "#..."}},
        {1, 0, 2, 3, {"..#.", "..#.", ".#..", ".#.."}},
        {2, 2, 2, 2, {"....", "..#.", "....", "...."}},
    };
    for (const auto& c : cases) {
        Window window(4, 4);
        UseDashes({1000, 1}, 1);
        context->DrawLine(window.surface, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(window.Pixels(), c.picture)
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << Show(window.Pixels());
    }
}

TEST_F(DashTest, CirclesOfFewerThanTwoPointsPlotTheirCentre) {
    for (const std::int16_t r : {1, 0, -5}) {
        Window window(5, 5);
        UseDashes({3, 1}, 1);
        context->DrawCircle(window.surface, 2, 2, r);
        EXPECT_EQ(window.Pixels(), Picture({".....", ".....", "..#..", ".....", "....."}))
            << "radius " << r << Show(window.Pixels());
    }
}

TEST_F(DashTest, ACircleIsAPolygonWithinItsRadius) {
    Window window(31, 31);
    UseDashes({1000, 1}, 1);
    context->DrawCircle(window.surface, 15, 15, 10);
    int left = 99, right = -1, top = 99, bottom = -1;
    for (int y = 0; y < 31; ++y) {
        for (int x = 0; x < 31; ++x) {
            if (window.At(x, y) == RGB(0, 0, 0)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Nine sides from (25, 15): the vertex at 160 degrees reaches x 6, the
    // ones at 80 and 280 degrees 9 pixels up and down.
    EXPECT_EQ(left, 6);
    EXPECT_EQ(right, 25);
    EXPECT_EQ(top, 6);
    EXPECT_EQ(bottom, 24);
}

TEST_F(DashTest, RunsBeyond32767KeepTheirOrder) {
    // 30001 pixels out and 30001 back, one run each: the way back paints
    // every other pixel in the background, at run numbers past 16 bits.
    Window window(40, 1);
    context->SetColors(black, red);
    // A list of odd length is where an index past 16 bits would read
    // outside it.
    UseDashes({1, 1, 1}, 1);
    const std::int16_t xs[] = {0, 30000, 0};
    const std::int16_t ys[] = {0, 0, 0};
    context->DrawPolyline(window.surface, xs, ys, 3);
    std::string expected;
    for (int x = 0; x < 40; ++x) {
        expected += x % 2 == 1 ? '#' : 'r';
    }
    EXPECT_EQ(window.Pixels()[0], expected);
}

TEST_F(DashTest, TheDrawerSuitsTheBrush) {
    const struct {
        const char* what;
        std::uint16_t pattern;
        std::int16_t width;
        int kind;  // 0 none, 1 pixels, 2 stamps
    } cases[] = {
        {"solid", 0xFFFF, 3, 0},           {"empty pattern", 0x0000, 1, 0},
        {"dashed", 0x00FF, 1, 1},          {"dashed of width 0", 0x00FF, 0, 1},
        {"dashed and wide", 0x00FF, 4, 2},
    };
    for (const auto& c : cases) {
        auto* brush = new Brush(c.pattern, c.width);
        brush->Reference();
        context->SetBrush(brush);
        LineDrawer* drawer = context->GetLineDrawer();
        const int kind = drawer == nullptr                                   ? 0
                         : dynamic_cast<PixelDashDrawer*>(drawer) != nullptr ? 1
                         : dynamic_cast<StampDashDrawer*>(drawer) != nullptr ? 2
                                                                             : -1;
        EXPECT_EQ(kind, c.kind) << c.what;
        context->SetBrush(nullptr);
        EXPECT_EQ(context->GetLineDrawer(), nullptr);
        Release(brush);
    }
}

TEST_F(DashTest, WideBrushesStampADiscAtEveryDrawnPixel) {
    Window window(12, 5);
    window.Fill(RGB(0, 255, 0));
    context->SetColors(black, red);
    context->SetFillBackground(false);
    UseDashes({3, 3}, 2);
    context->DrawLine(window.surface, 1, 2, 10, 2);
    // Pixels 1 to 3 and 7 to 9 are drawn; a 2 x 2 stamp reaches one pixel
    // left and up from each.
    EXPECT_EQ(window.Pixels(), Picture({"gggggggggggg", "####gg####gg", "####gg####gg",
                                        "gggggggggggg", "gggggggggggg"}))
        << Show(window.Pixels());
}

TEST_F(DashTest, WideBrushesPaintTheirGapsFirst) {
    Window window(12, 5);
    window.Fill(RGB(0, 255, 0));
    context->SetColors(black, red);
    UseDashes({3, 3}, 2);
    context->DrawLine(window.surface, 1, 2, 10, 2);
    // The gap pixels 4 to 6 and 10 are stamped first; the drawn runs win
    // where the stamps overlap.
    EXPECT_EQ(window.Pixels(), Picture({"gggggggggggg", "####rr####rg", "####rr####rg",
                                        "gggggggggggg", "gggggggggggg"}))
        << Show(window.Pixels());
}

TEST_F(DashTest, AWideStampIsARoundDisc) {
    Window window(9, 9);
    UseDashes({10, 1}, 5);
    context->DrawPoint(window.surface, 4, 4);
    // The 5 x 5 stamp is centred on the point, its corners left out.
    EXPECT_EQ(window.Pixels(),
              Picture({".........", ".........", "...###...", "..#####..", "..#####..", "..#####..",
                       "...###...", ".........", "........."}))
        << Show(window.Pixels());
}

TEST_F(DashTest, FillsThroughTheDrawerDrawOnlyTheirOutline) {
    Window window(6, 5);
    UseDashes({1000, 1}, 1);
    context->FillRectangle(window.surface, 1, 1, 4, 3);
    EXPECT_EQ(window.Pixels(), Picture({"......", ".####.", ".#..#.", ".####.", "......"}))
        << Show(window.Pixels());
}

TEST_F(DashTest, XorModeDrawsDashedBrushesSolidAndRestores) {
    Window window(8, 4);
    window.Fill(RGB(255, 0, 0));
    UseDashes({1, 1}, 3);
    context->BeginXorMode();
    context->DrawLine(window.surface, 0, 1, 7, 1);
    EXPECT_EQ(window.Pixels(), Picture({"rrrrrrrr", "rrrrrrrr", "cccccccc", "rrrrrrrr"}))
        << "inverted, end pixels too" << Show(window.Pixels());
    context->DrawLine(window.surface, 0, 1, 7, 1);
    EXPECT_EQ(window.Pixels(), Picture(4, "rrrrrrrr")) << Show(window.Pixels());
}

}  // namespace
