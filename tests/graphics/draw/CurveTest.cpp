// The curve pipeline: Bezier flattening and its end cases, B-spline ends,
// ellipses from their control points, degenerate radii, and curves of
// thousands of points, including one too long for its buffer.
#include <cstdlib>
#include <vector>

#include "DrawFixture.h"
#include "graphics/Brush.h"

namespace {

using drawtest::Picture;
using drawtest::Show;
using drawtest::Window;

class CurveTest : public drawtest::DrawTest {
  protected:
    void TearDown() override {
        context->SetBrush(singleBrush);
        Release(dashed);
        DrawTest::TearDown();
    }
    // Outlines through the rasterizer, which plots every curve point (both
    // ends of each segment), with runs of one pixel on and one off, the gaps
    // painted red: a pixel plotted twice in a row ends red.
    void UseAlternatingDashes() {
        const std::int16_t runs[] = {1, 1};
        dashed = new Brush(runs, 2, 1);
        dashed->Reference();
        context->SetColors(black, red);
        context->SetBrush(dashed);
    }
    // An outline drawn through the rasterizer with runs too long to end, so
    // every curve point is plotted, ends included.
    void UseSolidDrawer() {
        const std::int16_t runs[] = {32767, 1};
        dashed = new Brush(runs, 2, 1);
        dashed->Reference();
        context->SetBrush(dashed);
    }

    Brush* dashed = nullptr;
};

// The bounding box of the non-white pixels, device coordinates.
struct Box {
    int left = 9999, top = 9999, right = -1, bottom = -1;
};

Box Painted(const Window& window) {
    Box b;
    for (int y = 0; y < window.surface->Height(); ++y) {
        for (int x = 0; x < window.surface->Width(); ++x) {
            if (window.At(x, y) != RGB(255, 255, 255)) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
        }
    }
    return b;
}

TEST_F(CurveTest, ACoincidentBezierYieldsThreeEqualPoints) {
    Window window(5, 5);
    UseAlternatingDashes();
    context->DrawBezier(window.surface, 2, 2, 2, 2, 2, 2, 2, 2);
    // Three points: the pen starts on the first, and the two segments plot
    // the pixel twice each: on, off, on, off.
    EXPECT_EQ(window.AtToolkit(2, 2), RGB(255, 0, 0)) << Show(window.Pixels());
}

TEST_F(CurveTest, ACollinearBezierIsTwoSegmentsThroughItsMidpoint) {
    Window window(8, 1);
    UseAlternatingDashes();
    context->DrawBezier(window.surface, 0, 0, 2, 0, 4, 0, 6, 0);
    // Segments 0..3 and 3..6: the midpoint is plotted at the end of the first
    // (off) and the start of the second (on).
    EXPECT_EQ(window.Pixels()[0], "#r##r#r.");
}

TEST_F(CurveTest, BezierToStartsAtTheCurrentPointAndMovesIt) {
    Window window(10, 6);
    UseSolidDrawer();
    context->SetCurrentPoint(0, 0);
    context->BezierTo(window.surface, 3, 5, 6, 5, 9, 0);
    std::int16_t x = 0, y = 0;
    context->GetCurrentPoint(x, y);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(window.AtToolkit(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(window.AtToolkit(9, 0), RGB(0, 0, 0));
    const Box b = Painted(window);
    // The curve's top is at three quarters of the control points' height.
    EXPECT_EQ(b.top, 5 - 4) << Show(window.Pixels());
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.right, 9);
}

TEST_F(CurveTest, OpenBSplinesStartAndEndExactlyOnTheirEndPoints) {
    const struct {
        std::vector<std::int16_t> xs, ys;
    } cases[] = {
        {{1, 10, 18}, {1, 12, 2}},
        {{18, 2, 9, 1}, {12, 12, 1, 0}},
        {{5, 5, 5}, {3, 3, 3}},
    };
    for (const auto& c : cases) {
        Window window(20, 14);
        UseSolidDrawer();
        const auto n = static_cast<std::int16_t>(c.xs.size());
        context->DrawBSpline(window.surface, c.xs.data(), c.ys.data(), n);
        EXPECT_EQ(window.AtToolkit(c.xs.front(), c.ys.front()), RGB(0, 0, 0))
            << Show(window.Pixels());
        EXPECT_EQ(window.AtToolkit(c.xs.back(), c.ys.back()), RGB(0, 0, 0))
            << Show(window.Pixels());
        context->SetBrush(singleBrush);
        Release(dashed);
        dashed = nullptr;
    }
}

TEST_F(CurveTest, EllipsesReachTheirRadiiFromTheirControlPoints) {
    const struct {
        const char* what;
        bool fill;
        std::int16_t rx, ry;
    } cases[] = {
        {"outline", false, 10, 6},
        {"fill", true, 10, 6},
        {"tall outline", false, 4, 9},
    };
    for (const auto& c : cases) {
        Window window(41, 31);
        if (c.fill) {
            context->FillEllipse(window.surface, 20, 15, c.rx, c.ry);
        } else {
            context->DrawEllipse(window.surface, 20, 15, c.rx, c.ry);
        }
        const Box b = Painted(window);
        // The spline passes within a pixel of the radius at each axis.
        EXPECT_NEAR(b.left, 20 - c.rx, c.fill ? 1 : 0) << c.what;
        EXPECT_NEAR(b.right, 20 + c.rx, 1) << c.what;
        EXPECT_NEAR(b.top, 15 - c.ry, c.fill ? 1 : 0) << c.what;
        EXPECT_NEAR(b.bottom, 15 + c.ry, 1) << c.what;
        EXPECT_EQ(window.At(20, 15) != RGB(255, 255, 255), c.fill) << c.what;
    }
}

TEST_F(CurveTest, ACircleUnderUnequalScalingIsAnEllipse) {
    Window window(41, 31);
    context->Scale(2, 1);
    context->DrawCircle(window.surface, 10, 15, 8);
    const Box b = Painted(window);
    EXPECT_NEAR(b.left, 4, 1);
    EXPECT_NEAR(b.right, 36, 1);
    EXPECT_NEAR(b.top, 7, 1);
    EXPECT_NEAR(b.bottom, 23, 1);
}

TEST_F(CurveTest, ZeroRadiiStayAtTheCentreAndNegativeOnesMirror) {
    const auto draw = [this](std::int16_t r) {
        Window window(13, 13);
        context->DrawEllipse(window.surface, 6, 6, r, r);
        context->DrawCircle(window.surface, 6, 6, static_cast<std::int16_t>(r / 2));
        context->FillEllipse(window.surface, 6, 6, r, 0);
        return window.Pixels();
    };
    const Picture zero = draw(0);
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 13; ++x) {
            if (zero[y][x] != '.') {
                EXPECT_TRUE(std::abs(x - 6) <= 1 && std::abs(y - 6) <= 1) << Show(zero);
            }
        }
    }
    EXPECT_EQ(draw(-5), draw(5)) << Show(draw(-5));
}

TEST_F(CurveTest, SplinesOfThousandsOfPointsGrowTheBuffers) {
    // A slow wave of 3000 control points across 300 pixels.
    std::vector<std::int16_t> xs, ys;
    for (int i = 0; i < 3000; ++i) {
        xs.push_back(static_cast<std::int16_t>(i / 10));
        ys.push_back(static_cast<std::int16_t>(10 + (i / 200) % 2 * 8));
    }
    Window window(300, 30);
    UseSolidDrawer();
    context->DrawBSpline(window.surface, xs.data(), ys.data(), 3000);
    EXPECT_EQ(window.AtToolkit(0, 10), RGB(0, 0, 0));
    EXPECT_EQ(window.AtToolkit(299, 10), RGB(0, 0, 0));
    context->SetBrush(singleBrush);
    context->FillClosedBSpline(window.surface, xs.data(), ys.data(), 3000);
    EXPECT_EQ(window.AtToolkit(150, 12), RGB(0, 0, 0)) << "filled inside the wave";
}

TEST_F(CurveTest, ACurveTooLongForItsBufferIsNotDrawn) {
    // A zigzag of 30000 points, each corner flattened into several points:
    // more than the 32767 a polyline can take.
    std::vector<std::int16_t> xs, ys;
    for (int i = 0; i < 30000; ++i) {
        xs.push_back(static_cast<std::int16_t>(i % 2 * 40));
        ys.push_back(static_cast<std::int16_t>(i % 3 * 20));
    }
    Window window(50, 50);
    context->DrawClosedBSpline(window.surface, xs.data(), ys.data(), 30000);
    EXPECT_EQ(Painted(window).right, -1) << "nothing painted";
    // A short curve afterwards draws again.
    const std::int16_t few[] = {5, 25, 45};
    const std::int16_t rows[] = {5, 45, 5};
    context->DrawClosedBSpline(window.surface, few, rows, 3);
    EXPECT_NE(Painted(window).right, -1);
}

}  // namespace
