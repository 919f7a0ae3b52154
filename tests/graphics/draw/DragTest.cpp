// XOR mode and the drag outlines: every figure drawn twice leaves the window
// as it was, tracking redraws only on a new point, and the shapes of the box
// family and the angle helper.
#include <array>
#include <cmath>
#include <functional>

#include "DrawFixture.h"
#include "graphics/DeviceState.h"
#include "graphics/DragBox.h"
#include "graphics/DragMovingBox.h"
#include "graphics/DragScaledBox.h"
#include "graphics/DragSideBox.h"
#include "graphics/DragSquare.h"
#include "graphics/DragTurnedBox.h"

namespace {

using drawtest::Picture;
using drawtest::Show;
using drawtest::Window;

class DragTest : public drawtest::DrawTest {};

// Stripes of three colours, so that an inverted pixel shows.
void Stripe(const Window& window) {
    // None of the three colours is the inverse of itself or of another, so an inverted pixel can't
    // pass for a striped one.
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(20, 200, 90)};
    const HDC dc = GetDC(window.surface->Handle());
    for (INT y = 0; y < window.surface->Height(); ++y) {
        for (INT x = 0; x < window.surface->Width(); ++x) {
            // Moving right adds 1 to the index and moving down adds 2, so a pixel differs from its
            // neighbours left, right, above and below. Row 0 starts red, row 1 with the third
            // colour, row 2 blue.
            SetPixel(dc, x, y, colours[(x + 2 * y) % 3]);
        }
    }
    ReleaseDC(window.surface->Handle(), dc);
}

TEST_F(DragTest, XorFiguresInvertTheirPixelsAndDrawnTwiceRestore) {
    using Draw = std::function<void(DrawContext&, const Surface*)>;
    const std::int16_t xs[] = {2, 12, 7, 2};
    // The fourth point repeats the first, so the polyline of 4 closes itself; the polygon and
    // spline cases pass 3 and leave the closing to the call.
    const std::int16_t ys[] = {2, 3, 11, 2};
    const struct {
        const char* what;
        Draw draw;
    } cases[] = {
        {"point", [](DrawContext& dc, const Surface* s) { dc.DrawPoint(s, 3, 3); }},
        {"line", [](DrawContext& dc, const Surface* s) { dc.DrawLine(s, 1, 1, 12, 9); }},
        {"rectangle", [](DrawContext& dc, const Surface* s) { dc.DrawRectangle(s, 1, 1, 9, 6); }},
        {"filled rectangle",
         [](DrawContext& dc, const Surface* s) { dc.FillRectangle(s, 1, 1, 9, 6); }},
        {"circle", [](DrawContext& dc, const Surface* s) { dc.DrawCircle(s, 7, 7, 5); }},
        {"filled circle", [](DrawContext& dc, const Surface* s) { dc.FillCircle(s, 7, 7, 5); }},
        {"ellipse", [](DrawContext& dc, const Surface* s) { dc.DrawEllipse(s, 7, 7, 6, 3); }},
        {"polyline", [&](DrawContext& dc, const Surface* s) { dc.DrawPolyline(s, xs, ys, 4); }},
        {"polygon", [&](DrawContext& dc, const Surface* s) { dc.DrawPolygon(s, xs, ys, 3); }},
        {"filled polygon",
         [&](DrawContext& dc, const Surface* s) { dc.FillPolygon(s, xs, ys, 3); }},
        {"closed spline",
         [&](DrawContext& dc, const Surface* s) { dc.DrawClosedBSpline(s, xs, ys, 3); }},
        {"bezier",
         [](DrawContext& dc, const Surface* s) { dc.DrawBezier(s, 0, 0, 4, 13, 9, 13, 13, 0); }},
    };
    for (const auto& c : cases) {
        Window window(14, 14);
        Stripe(window);
        const std::vector<COLORREF> before = window.Raw();
        // A context of its own for each case, so no mode carries over from the figure before.
        DrawContext dc;
        // The colours go in before BeginXorMode, since setting them afterwards would end XOR mode.
        // They must not affect the result, which is a plain inversion.
        dc.SetColors(red, blue);
        dc.BeginXorMode();
        c.draw(dc, window.surface);
        const std::vector<COLORREF> once = window.Raw();
        int changed = 0;
        for (std::size_t i = 0; i < once.size(); ++i) {
            if (once[i] != before[i]) {
                ++changed;
                // The constant flips the three colour bytes and leaves the top byte alone: red,
                // 0x000000FF, becomes 0x00FFFF00, cyan.
                EXPECT_EQ(once[i], before[i] ^ 0x00FFFFFFu) << c.what << ": pixel " << i;
            }
        }
        // A figure that drew nothing would pass both the loop above and the restore check below,
        // so at least one pixel has to change.
        EXPECT_GT(changed, 0) << c.what;
        c.draw(dc, window.surface);
        EXPECT_EQ(window.Raw(), before) << c.what;
    }
}

TEST_F(DragTest, SettingColoursPatternsBrushesOrTheBackgroundFlagEndsXorMode) {
    const struct {
        const char* what;
        std::function<void(DrawContext&)> change;
        // Whether XOR mode is off after the change. Setting the background flag to the value a new
        // context already has is expected to leave the mode on, while a different value ends it.
        bool ends;
    } cases[] = {
        {"colours", [this](DrawContext& dc) { dc.SetColors(red, nullptr); }, true},
        {"pattern", [](DrawContext& dc) { dc.SetFillPattern(halfDither); }, true},
        {"brush", [](DrawContext& dc) { dc.SetBrush(nullptr); }, true},
        {"background flag", [](DrawContext& dc) { dc.SetFillBackground(false); }, true},
        {"the same background flag", [](DrawContext& dc) { dc.SetFillBackground(true); }, false},
        {"font", [](DrawContext& dc) { dc.SetFont(nullptr); }, false},
        {"origin", [](DrawContext& dc) { dc.SetOrigin(3, 3); }, false},
    };
    for (const auto& c : cases) {
        DrawContext dc;
        dc.BeginXorMode();
        c.change(dc);
        EXPECT_EQ(dc.Device().IsXorMode(), !c.ends) << c.what;
        dc.SetBrush(singleBrush);
    }
}

TEST_F(DragTest, OutlinesTrackAndEraseWithoutATrace) {
    using Make = std::function<DragOutline*(const DrawContext*, const Surface*)>;
    const struct {
        const char* what;
        Make make;
        std::int16_t x, y;  // a point to track to
    } cases[] = {
        {"box", [](auto* dc, auto* s) { return new DragBox(dc, s, 2, 2, 10, 8); }, 12, 3},
        {"square", [](auto* dc, auto* s) { return new DragSquare(dc, s, 2, 2, 10, 8); }, 5, 11},
        {"moving box", [](auto* dc, auto* s) { return new DragMovingBox(dc, s, 2, 2, 6, 5, 3, 3); },
         9, 10},
        {"side box",
         [](auto* dc, auto* s) { return new DragSideBox(dc, s, 2, 2, 8, 8, DragSideBox::TopSide); },
         4, 12},
        {"scaled box",
         [](auto* dc, auto* s) { return new DragScaledBox(dc, s, 4, 4, 10, 8, 7, 6); }, 13, 7},
        {"turned box",
         [](auto* dc, auto* s) { return new DragTurnedBox(dc, s, 4, 5, 10, 9, 7, 7, 12, 7); }, 9,
         12},
        {"offsets", [](auto* dc, auto* s) { return new DragBox(dc, s, 0, 0, 5, 5, 3, 4); }, 8, 2},
    };
    for (const auto& c : cases) {
        Window window(15, 15);
        Stripe(window);
        const std::vector<COLORREF> before = window.Raw();
        DragOutline* outline = c.make(context, window.surface);
        // Takes the test's own reference to the new outline; the Release at the end of the loop
        // body gives it back.
        outline->Reference();
        EXPECT_FALSE(context->Device().IsXorMode()) << "the given context is copied";
        // Drawing and erasing are the same XOR operation, so an Erase that didn't check whether
        // the outline is up would paint it here.
        outline->Erase();
        EXPECT_EQ(window.Raw(), before) << c.what << ": erasing what is not drawn";
        outline->Draw();
        const std::vector<COLORREF> drawn = window.Raw();
        EXPECT_NE(drawn, before) << c.what;
        // Likewise a second Draw has to do nothing, as another XOR pass would wipe the outline.
        outline->Draw();
        EXPECT_EQ(window.Raw(), drawn) << c.what << ": drawn once only";
        // Tracking has to remove the outline at the old point and draw it at the new one. Each
        // case's point gives a shape different from the starting one, so the pixels must change.
        outline->Track(c.x, c.y);
        const std::vector<COLORREF> tracked = window.Raw();
        EXPECT_NE(tracked, drawn) << c.what;
        std::int16_t trackedX = 0, trackedY = 0;
        outline->GetTrackingPoint(trackedX, trackedY);
        EXPECT_EQ(trackedX, c.x) << c.what << ": the point a caller reads back";
        EXPECT_EQ(trackedY, c.y) << c.what;
        outline->Track(c.x, c.y);
        EXPECT_EQ(window.Raw(), tracked) << c.what << ": the same point again";
        // This has to erase the shape last tracked, not the one the outline was made with;
        // otherwise both would be left on the stripes.
        outline->Erase();
        EXPECT_EQ(window.Raw(), before) << c.what;
        EXPECT_FALSE(outline->IsDrawn());
        Release(outline);
    }
}

TEST_F(DragTest, ABoxWithoutWidthOrHeightIsALine) {
    Window window(8, 5);
    auto* box = new DragBox(context, window.surface, 1, 1, 6, 3);
    box->Reference();
    box->Draw();
    // The end point now shares its y with the start (1, 1), leaving a line from x 1 to 6 in row 5
    // - 1 - 1 = 3. Drawn as a flat rectangle, its coinciding sides could cancel each other in XOR
    // mode.
    box->Track(6, 1);
    // Inverted white is black.
    EXPECT_EQ(window.Pixels(),
              Picture({"........", "........", "........", ".######.", "........"}))
        << Show(window.Pixels());
    // Now the x is shared: y 1 to 4 is rows 3 up to 0. Row 3 keeps just column 1, which shows that
    // the earlier line was erased.
    box->Track(1, 4);
    EXPECT_EQ(window.Pixels(),
              Picture({".#......", ".#......", ".#......", ".#......", "........"}))
        << Show(window.Pixels());
    Release(box);
}

TEST_F(DragTest, TheBoxFamilyMakesItsShapes) {
    using Shape = std::array<std::int16_t, 4>;
    const auto current = [](auto& outline) {
        Shape s{};
        outline.GetCurrent(s[0], s[1], s[2], s[3]);
        return s;
    };
    // No surface is needed, as these outlines are tracked and asked for their shape but not drawn.
    // The pointer starts at (15, 0), so tracking to x 25 moves both x coordinates by 10 and leaves
    // y alone.
    DragMovingBox moving(context, nullptr, 10, 2, 30, 20, 15, 0);
    moving.Track(25, 0);
    EXPECT_EQ(current(moving), Shape({20, 2, 40, 20}));

    DragScaledBox scaled(context, nullptr, -10, -5, 10, 5, 0, 0);
    EXPECT_EQ(current(scaled), Shape({-10, -5, 10, 5})) << "it starts unscaled";
    // The larger ratio of pointer distance to starting half size scales both axes. Here x gives 20
    // / 10 = 2 and y 1 / 5, so the box doubles; at (1, 15) y gives 15 / 5 = 3 and wins.
    scaled.Track(20, 1);
    EXPECT_EQ(current(scaled), Shape({-20, -10, 20, 10}));
    scaled.Track(1, 15);
    EXPECT_EQ(current(scaled), Shape({-30, -15, 30, 15}));

    // The side is the larger of the two distances from the fixed corner (0, 0), and each axis
    // keeps the sign of its own: (4, -9) gives side 9, right and down, so the corner is (9, -9).
    const struct {
        std::int16_t x, y;
        Shape shape;
    } squares[] = {
        {10, 3, {0, 0, 10, 10}},
        {-10, 3, {0, 0, -10, 10}},
        {4, -9, {0, 0, 9, -9}},
        {-2, -9, {0, 0, -9, -9}},
    };
    for (const auto& c : squares) {
        DragSquare square(context, nullptr, 0, 0, 1, 1);
        square.Track(c.x, c.y);
        EXPECT_EQ(current(square), c.shape) << c.x << "," << c.y;
    }

    // Stretch is the new size over the old, counted in pixels with both ends: the box is 10 by 5.
    // Moving the left side to x 7 leaves 9 - 7 + 1 = 3 of 10. Moving the bottom to y 6, past the
    // top at 4, gives 4 - 6 + 1 = -1 of 5. A side number of 7 moves nothing and gives 10000.
    const struct {
        std::int16_t side;
        Shape shape;
        float stretch;
    } sides[] = {
        {DragSideBox::LeftSide, {7, 0, 9, 4}, 3.0f / 10.0f},
        {DragSideBox::RightSide, {0, 0, 7, 4}, 8.0f / 10.0f},
        {DragSideBox::BottomSide, {0, 6, 9, 4}, -1.0f / 5.0f},
        {DragSideBox::TopSide, {0, 0, 9, 6}, 7.0f / 5.0f},
        {7, {0, 0, 9, 4}, 10000.0f},
    };
    for (const auto& c : sides) {
        DragSideBox box(context, nullptr, 0, 0, 9, 4, c.side);
        EXPECT_EQ(current(box), Shape({0, 0, 9, 4})) << "side " << c.side << " starts unchanged";
        box.Track(7, 6);
        EXPECT_EQ(current(box), c.shape) << "side " << c.side;
        EXPECT_FLOAT_EQ(box.CurrentStretch(), c.stretch) << "side " << c.side;
    }
    // From x 5 to 4 the width is 4 - 5 + 1 = 0, which can't be divided by, so the result is the
    // same 10000 as for an unknown side.
    DragSideBox flat(context, nullptr, 5, 0, 4, 4, DragSideBox::RightSide);
    EXPECT_FLOAT_EQ(flat.CurrentStretch(), 10000.0f) << "a starting width of 0";
}

TEST_F(DragTest, ATurnedBoxTurnsByTheAngleSwept) {
    // The centre is (0, 0) and the pointer starts at (10, 0), so the sweep is measured from 0
    // degrees.
    DragTurnedBox box(context, nullptr, -4, -2, 4, 2, 0, 0, 10, 0);
    std::array<std::int16_t, 8> c{};
    const auto corners = [&] {
        box.GetCurrent(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
        return c;
    };
    EXPECT_EQ(corners(), (std::array<std::int16_t, 8>{-4, -2, 4, -2, 4, 2, -4, 2}));
    box.Track(0, 3);  // a quarter turn, counter-clockwise
    // A quarter turn takes (x, y) to (-y, x), so the first corner (-4, -2) becomes (2, -4). The
    // corners keep their order, and the pointer's distance, 3 instead of 10, doesn't matter.
    EXPECT_EQ(corners(), (std::array<std::int16_t, 8>{2, -4, 2, 4, -2, 4, -2, -4}));
    EXPECT_FLOAT_EQ(box.CurrentAngle(), 90.0f);
    // The centre has no direction, and Angle gives 90 for coinciding points, as the next test
    // shows. Without a case of its own this would look like the quarter turn again; instead the
    // starting corners return exactly.
    box.Track(0, 0);  // the pointer on the centre: no turn
    EXPECT_EQ(corners(), (std::array<std::int16_t, 8>{-4, -2, 4, -2, 4, 2, -4, 2}));
}

TEST_F(DragTest, AnglesLieInTheirHalfOpenRange) {
    // Results run from -90 up to, but not including, 270: straight down is -90, while (-1, -1) is
    // 225 rather than -135. Coinciding points count as straight up, 90.
    const struct {
        std::int16_t x1, y1;
        float degrees;
    } cases[] = {
        {1, 0, 0},     {1, 1, 45},   {0, 5, 90},   {-1, 1, 135}, {-1, 0, 180},
        {-1, -1, 225}, {0, -5, -90}, {1, -1, -45}, {0, 0, 90},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Angle(0, 0, c.x1, c.y1), c.degrees, 1e-4) << c.x1 << "," << c.y1;
    }
    // The differences are 3 and 4, so the distance is exactly 5.
    EXPECT_FLOAT_EQ(Distance(1, 1, 4, 5), 5.0f);
}

}  // namespace
