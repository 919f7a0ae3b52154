// The draw context on the GDI path: mapping and origin, the outlines and
// fills of each operation pixel by pixel, patterns, clearing, clipping,
// transforms that stay identities, and surfaces that are not windows.
#include <functional>

#include "DrawFixture.h"
#include "graphics/Brush.h"
#include "graphics/DeviceState.h"
#include "graphics/FillPattern.h"
#include "graphics/Transform.h"

namespace {

using drawtest::Picture;
using drawtest::Show;
using drawtest::Window;

// Draws on small windows and compares the result with pictures whose top row comes first, while
// the coordinates passed in count up from the bottom. A coordinate goes through the transform,
// then the origin is added, then y is flipped by the surface's height; the clip is given directly
// in surface coordinates. Tables whose cases set an origin, clip or transform make a fresh context
// for each case, so that nothing carries over; other tests change the fixture's context step by
// step.
class ShapeTest : public drawtest::DrawTest {};

// Device y is the height less 1, less the mapped y. In the last case x is 3 * 2 + 10 = 16 and y is
// 99 - (4 * 2 + 5) = 86; adding the origin before scaling would give x 26.
TEST_F(ShapeTest, MapFlipsAndAddsTheOriginAfterTheTransform) {
    Window window(20, 100);
    const Surface* s = window.surface;
    const struct {
        const char* what;
        std::int16_t originX, originY;
        float scale;  // 1: no transform
        std::int16_t x, y;
        std::int16_t dx, dy;
    } cases[] = {
        {"bottom-left", 0, 0, 1, 0, 0, 0, 99},
        {"top-left", 0, 0, 1, 0, 99, 0, 0},
        {"top-right", 0, 0, 1, 19, 99, 19, 0},
        {"origin moves right and up", 10, 5, 1, 0, 0, 10, 94},
        {"negative origin", -3, -4, 1, 3, 4, 0, 99},
        {"scaled, then moved", 10, 5, 2, 3, 4, 16, 86},
    };
    for (const auto& c : cases) {
        DrawContext dc;
        dc.SetOrigin(c.originX, c.originY);
        dc.Scale(c.scale, c.scale);
        std::int16_t dx = 0;
        std::int16_t dy = 0;
        dc.Map(s, c.x, c.y, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.what;
        EXPECT_EQ(dy, c.dy) << c.what;
    }
}

// A line and both kinds of rectangle include the points given, and rectangles take their corners
// in either order, but the polyline stops short of its last point: (6, 0) stays blank. The
// B-spline of two points does the same, painting columns 1 to 5 of 1 to 6.
TEST_F(ShapeTest, EachOperationSetsItsPixels) {
    using Draw = std::function<void(DrawContext&, const Surface*)>;
    // The cases capture these arrays by reference, so they must be declared before the table and
    // outlive the loop.
    const std::int16_t zig[] = {0, 3, 6};
    const std::int16_t zag[] = {0, 3, 0};
    const std::int16_t boxX[] = {1, 5, 5, 1};
    const std::int16_t boxY[] = {1, 1, 4, 4};
    // The first point is repeated at the end, so the polygon is closed already; closing it again
    // must add no stray pixel.
    const std::int16_t closedX[] = {1, 5, 5, 1};
    const std::int16_t closedY[] = {1, 1, 4, 1};
    const struct {
        const char* what;
        Draw draw;
        Picture picture;  // 8 x 6, top row first
    } cases[] = {
        {"a point",
         [](DrawContext& dc, const Surface* s) { dc.DrawPoint(s, 2, 1); },
         {"........", "........", "........", "........", "..#.....", "........"}},
        {"a line includes both ends",
         [](DrawContext& dc, const Surface* s) { dc.DrawLine(s, 0, 0, 3, 1); },
         {"........", "........", "........", "........", "..##....", "##......"}},
        {"a one-pixel rectangle",
         [](DrawContext& dc, const Surface* s) { dc.DrawRectangle(s, 0, 0, 0, 0); },
         {"........", "........", "........", "........", "........", "#......."}},
        {"a rectangle covers both corners",
         [](DrawContext& dc, const Surface* s) { dc.DrawRectangle(s, 1, 1, 5, 4); },
         {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
        {"a rectangle from its other corner",
         [](DrawContext& dc, const Surface* s) { dc.DrawRectangle(s, 5, 4, 1, 1); },
         {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
        {"a rectangle from its top-left corner",
         [](DrawContext& dc, const Surface* s) { dc.DrawRectangle(s, 1, 4, 5, 1); },
         {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
        {"a filled rectangle",
         [](DrawContext& dc, const Surface* s) { dc.FillRectangle(s, 6, 0, 2, 2); },
         {"........", "........", "........", "..#####.", "..#####.", "..#####."}},
        {"points",
         [](DrawContext& dc, const Surface* s) {
             const std::int16_t xs[] = {0, 7, 3};
             const std::int16_t ys[] = {5, 0, 2};
             dc.DrawPoints(s, xs, ys, 3);
         },
         {"#.......", "........", "........", "...#....", "........", ".......#"}},
        {"an open polyline leaves its last pixel",
         [&](DrawContext& dc, const Surface* s) { dc.DrawPolyline(s, zig, zag, 3); },
         {"........", "........", "...#....", "..#.#...", ".#...#..", "#......."}},
        {"a polygon is closed",
         [&](DrawContext& dc, const Surface* s) { dc.DrawPolygon(s, boxX, boxY, 4); },
         {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
        {"a triangle given closed",
         [&](DrawContext& dc, const Surface* s) { dc.DrawPolygon(s, closedX, closedY, 4); },
         {"........", ".....#..", "...###..", "..#..#..", ".#####..", "........"}},
        {"a B-spline of two points is their segment",
         [](DrawContext& dc, const Surface* s) {
             const std::int16_t xs[] = {1, 6};
             const std::int16_t ys[] = {2, 2};
             dc.DrawBSpline(s, xs, ys, 2);
         },
         {"........", "........", "........", ".#####..", "........", "........"}},
        {"the origin moves everything",
         [](DrawContext& dc, const Surface* s) {
             dc.SetOrigin(3, 2);
             dc.DrawLine(s, 0, 0, 2, 0);
         },
         {"........", "........", "........", "...###..", "........", "........"}},
    };
    for (const auto& c : cases) {
        Window window(8, 6);
        DrawContext dc;
        c.draw(dc, window.surface);
        EXPECT_EQ(window.Pixels(), c.picture) << c.what << Show(window.Pixels());
    }
}

TEST_F(ShapeTest, FillRectanglePaintsExactlyItsPixels) {
    Window window(16, 16);
    // Both corners belong to the rectangle, so it is 10 by 10 pixels; taking 9 - 0 as the width
    // would paint 81 instead of 100.
    context->FillRectangle(window.surface, 0, 0, 9, 9);
    int painted = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x <= 9 && y <= 9;
            const COLORREF c = window.AtToolkit(x, y);
            EXPECT_EQ(c, inside ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x << "," << y;
            painted += c == RGB(0, 0, 0);
        }
    }
    EXPECT_EQ(painted, 100);
}

TEST_F(ShapeTest, FillsShowThePatternInBothColoursAndNoPatternPaintsNothing) {
    Window window(8, 4);
    context->SetColors(red, blue);
    context->SetFillPattern(halfDither);
    context->FillRectangle(window.surface, 0, 0, 7, 3);
    const Picture checker = {"rbrbrbrb", "brbrbrbr", "rbrbrbrb", "brbrbrbr"};
    EXPECT_EQ(window.Pixels(), checker) << Show(window.Pixels());

    context->SetFillPattern(nullptr);
    // Green in both colours makes a stray fill visible wherever it lands, since the checker has no
    // green.
    context->SetColors(green, green);
    context->FillRectangle(window.surface, 0, 0, 7, 3);
    EXPECT_EQ(window.Pixels(), checker) << "a fill without a pattern" << Show(window.Pixels());
}

TEST_F(ShapeTest, APatternFillWithoutItsBackgroundPaintsOnlyTheSetPixels) {
    // As a greyed button face is drawn: half-tone over what is there.
    Window window(8, 4);
    window.Fill(RGB(0, 255, 0));
    context->SetColors(red, blue);
    context->SetFillPattern(halfDither);
    context->SetFillBackground(false);
    context->FillRectangle(window.surface, 0, 0, 7, 3);
    const Picture halfTone = {"rgrgrgrg", "grgrgrgr", "rgrgrgrg", "grgrgrgr"};
    EXPECT_EQ(window.Pixels(), halfTone) << Show(window.Pixels());

    const std::int16_t xs[] = {0, 7, 7, 0};
    const std::int16_t ys[] = {0, 0, 3, 3};
    window.Fill(RGB(0, 255, 0));
    context->FillPolygon(window.surface, xs, ys, 4);
    // A polygon's fill leaves out its right and bottom edges; inside, the
    // same half-tone, and no background anywhere.
    const Picture polygon = {"rgrgrgrg", "grgrgrgg", "rgrgrgrg", "gggggggg"};
    // The last pixel of the second row shows that the right edge is left out: the half-tone would
    // make it red there, as in the rectangle above. In the first and third rows that column is
    // green either way.
    EXPECT_EQ(window.Pixels(), polygon) << "polygons too" << Show(window.Pixels());

    context->SetFillBackground(true);
    context->FillRectangle(window.surface, 0, 0, 7, 3);
    const Picture checker = {"rbrbrbrb", "brbrbrbr", "rbrbrbrb", "brbrbrbr"};
    EXPECT_EQ(window.Pixels(), checker) << "with the background again" << Show(window.Pixels());
}

TEST_F(ShapeTest, ClearRectanglePaintsTheBackgroundAndKeepsTheState) {
    Window window(8, 4);
    window.Fill(RGB(0, 255, 0));
    auto* dashed = new Brush(std::uint16_t{0xF0F0}, std::int16_t{1});
    dashed->Reference();
    context->SetColors(red, blue);
    context->SetFillPattern(halfDither);
    context->SetBrush(dashed);
    context->ClearRectangle(window.surface, 1, 1, 6, 2);
    EXPECT_EQ(window.Pixels(), Picture({"gggggggg", "gbbbbbbg", "gbbbbbbg", "gggggggg"}))
        << "solid even with a dashed brush" << Show(window.Pixels());
    EXPECT_EQ(context->GetFillPattern(), halfDither);
    EXPECT_EQ(context->GetForeground(), red);
    // The device state is compared as well as the context, because clearing paints with the
    // background and must leave the foreground in place for the next operation.
    EXPECT_EQ(context->Device().Foreground(), red);
    // The context takes another brush first, so it no longer uses the dashed one when the test
    // lets it go.
    context->SetBrush(singleBrush);
    Release(dashed);
}

TEST_F(ShapeTest, ClipsKeepDrawingInsideTheirRectangle) {
    const struct {
        const char* what;
        std::int16_t x1, y1, x2, y2;  // clip corners, surface coordinates
        Picture picture;
    } cases[] = {
        {"a corner of the surface", 0, 0, 2, 1, {"......", "......", "###...", "###..."}},
        {"corners in the other order", 4, 3, 2, 2, {"..###.", "..###.", "......", "......"}},
        {"the whole surface removes the clip",
         5,
         3,
         0,
         0,
         {"######", "######", "######", "######"}},
    };
    for (const auto& c : cases) {
        Window window(6, 4);
        DrawContext dc;
        // A one-pixel clip comes first so that the second call has something to replace. If the
        // two were intersected, the first case would paint one pixel and the second none.
        dc.SetClip(window.surface, 1, 1, 1, 1);
        dc.SetClip(window.surface, c.x1, c.y1, c.x2, c.y2);
        dc.FillRectangle(window.surface, 0, 0, 5, 3);
        EXPECT_EQ(window.Pixels(), c.picture) << c.what << Show(window.Pixels());
        // The first letter of the name selects the expectation: just the whole-surface case begins
        // with t and must end without a clip. A new case whose clip stays in force needs a name
        // that starts otherwise.
        EXPECT_EQ(dc.Device().IsClipping(), c.what[0] != 't') << c.what;
    }
}

TEST_F(ShapeTest, AClipIsNotMovedByTheOriginAndSurvivesInACopy) {
    Window window(6, 4);
    auto* original = new DrawContext;
    original->Reference();
    original->SetOrigin(2, 1);
    original->SetClip(window.surface, 0, 0, 1, 3);
    auto* copy = new DrawContext(*original);
    copy->Reference();
    Release(original);  // its clip region goes with it
    copy->ClearRectangle(window.surface, -2, -1, 3, 2);
    copy->SetColors(red, nullptr);
    // With the origin (2, 1) the corners (-2, -1) and (3, 2) reach (0, 0) and (5, 3), the whole
    // window. The clip was set in surface coordinates, so it still ends at column 1 and the other
    // four columns stay blank.
    copy->FillRectangle(window.surface, -2, -1, 3, 2);
    EXPECT_EQ(window.Pixels(), Picture({"rr....", "rr....", "rr....", "rr...."}))
        << Show(window.Pixels());
    Release(copy);
}

TEST_F(ShapeTest, ACopySharesItsObjectsAndItsTransform) {
    auto* dashed = new Brush(std::uint16_t{0xF0F0}, std::int16_t{2});
    dashed->Reference();
    context->SetColors(red, blue);
    context->SetBrush(dashed);
    context->SetFillPattern(denseDither);
    context->Translate(3, 4);
    context->SetOrigin(1, 2);
    context->SetCurrentPoint(5, 6);
    context->SetTextStyle(DrawContext::Inverse);
    DrawContext copy(*context);
    EXPECT_EQ(copy.GetForeground(), red);
    EXPECT_EQ(copy.GetBackground(), blue);
    EXPECT_EQ(copy.GetBrush(), dashed);
    EXPECT_NE(copy.GetLineDrawer(), nullptr);
    EXPECT_NE(copy.GetLineDrawer(), context->GetLineDrawer()) << "a drawer of its own";
    EXPECT_EQ(copy.GetFillPattern(), denseDither);
    EXPECT_EQ(copy.GetTransform(), context->GetTransform());
    EXPECT_EQ(copy.GetTextStyle(), DrawContext::Inverse);
    std::int16_t x = 0, y = 0;
    copy.GetOrigin(x, y);
    // Both coordinates are packed into one number, 1 * 10 + 2, which works while y stays between 0
    // and 9.
    EXPECT_EQ(x * 10 + y, 12);
    copy.GetCurrentPoint(x, y);
    EXPECT_EQ(x * 10 + y, 56);
    // Moving the original after the copy was made turns its x translation from 3 into 4, and the
    // copy must report 4.
    context->Translate(1, 0);
    float m00, m01, m10, m11, m20, m21;
    copy.GetTransform()->GetValues(m00, m01, m10, m11, m20, m21);
    EXPECT_EQ(m20, 4.0f) << "the transform is shared, not copied";
    // Both contexts hold the dashed brush, and the copy lives until the end of the test, so both
    // change to another before the test releases it.
    copy.SetBrush(singleBrush);
    context->SetBrush(singleBrush);
    Release(dashed);
}

// A context has no transform until a change needs one. Whole turns are recognised without cutting
// the angle to an integer: 0.5 counts as a turn, and 1.0e9 leaves 280 degrees after its whole
// turns, so it counts as well. Transform itself does not return to an exact identity after Rotate
// (360).
TEST_F(ShapeTest, IdentityTransformsAreNotMade) {
    const struct {
        const char* what;
        std::function<void(DrawContext&)> change;
        bool makesTransform;
    } cases[] = {
        {"Rotate (360)", [](DrawContext& dc) { dc.Rotate(360); }, false},
        {"Rotate (-720)", [](DrawContext& dc) { dc.Rotate(-720); }, false},
        {"Rotate (0)", [](DrawContext& dc) { dc.Rotate(0); }, false},
        {"Rotate (0.5)", [](DrawContext& dc) { dc.Rotate(0.5f); }, true},
        {"Rotate (90)", [](DrawContext& dc) { dc.Rotate(90); }, true},
        {"Rotate beyond 16 bits", [](DrawContext& dc) { dc.Rotate(1.0e9f); }, true},
        {"Translate (0, 0)", [](DrawContext& dc) { dc.Translate(0, 0); }, false},
        {"Translate (0, 1)", [](DrawContext& dc) { dc.Translate(0, 1); }, true},
        {"Scale (1, 1)", [](DrawContext& dc) { dc.Scale(1, 1); }, false},
        {"Scale (1, 2)", [](DrawContext& dc) { dc.Scale(1, 2); }, true},
    };
    for (const auto& c : cases) {
        DrawContext dc;
        c.change(dc);
        EXPECT_EQ(dc.GetTransform() != nullptr, c.makesTransform) << c.what;
    }
}

TEST_F(ShapeTest, OnlyTurnsOtherThanQuarterTurnsMakeRectanglesPolygons) {
    const struct {
        const char* what;
        float degrees;
        Picture picture;
    } cases[] = {
        // A quarter turn keeps the rectangle a rectangle: its corners (1, 1)
        // and (3, 2) turn to (-1, 1) and (-2, 3), device (4, 4) and (3, 2).
        {"a quarter turn",
         90,
         {"........", "........", "...##...", "...##...", "...##...", "........"}},
        // Forty-five degrees: the corners turn to (0, 1), (1, 3), (1, 4) and
        // (-1, 2), a slanted quadrilateral filled as a polygon.
        {"an eighth turn",
         45,
         {"........", ".....#..", "....##..", "....#...", "........", "........"}},
    };
    for (const auto& c : cases) {
        Window window(8, 6);
        DrawContext dc;
        // The turned corners have x down to -2, so the origin moves them right into the window.
        dc.SetOrigin(5, 0);
        dc.Rotate(c.degrees);
        // For the eighth turn the corners become device (5, 4), (6, 2), (6, 1) and (4, 3). As with
        // the polygon fill above, the right and bottom edges stay blank, hence nothing in column 6
        // or row 4.
        dc.FillRectangle(window.surface, 1, 1, 3, 2);
        EXPECT_EQ(window.Pixels(), c.picture) << c.what << Show(window.Pixels());
    }
}

TEST_F(ShapeTest, NothingIsDrawnOnSurfacesThatAreNotWindows) {
    const HDC screen = GetDC(HWND());
    const COLORREF before = GetPixel(screen, 5, 5);
    // The surface has no window but a real size, so drawing cannot be skipped for lack of an area.
    // GetDC gives the whole screen for a null handle, so an operation that took it unchecked would
    // paint the desktop.
    Surface noWindow{HWND()};
    noWindow.SetSize(100, 100);
    Window gone(4, 4);
    const HWND handle = gone.surface->Handle();
    DestroyWindow(handle);
    const Surface* const targets[] = {&noWindow, nullptr, gone.surface};
    for (const Surface* s : targets) {
        context->SetColors(red, red);
        // On a surface 100 high the sampled screen pixel (5, 5) is toolkit (5, 94), inside this
        // fill.
        context->FillRectangle(s, 0, 0, 99, 99);
        context->DrawLine(s, 0, 0, 99, 99);
        context->DrawString(s, "text");
        const std::int16_t xs[] = {0, 50, 99};
        const std::int16_t ys[] = {0, 99, 0};
        context->FillClosedBSpline(s, xs, ys, 3);
        context->CopyArea(s, 0, 0, 10, 10, s, 5, 5);
    }
    EXPECT_EQ(GetPixel(screen, 5, 5), before);
    ReleaseDC(HWND(), screen);
}

}  // namespace
