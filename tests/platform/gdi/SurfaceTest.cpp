// Surfaces: damage, the screen-text runs, window contexts and PNG output.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GdiFixture.h"

namespace {

using platform::Region;
using platform::Surface;

// Draws through window contexts and checks what a surface keeps besides its pixels: damage, which
// TakeDamage hands over and clears, and text runs, which later drawing moves or drops. A context
// is made with an origin and a visible region, both in surface coordinates; drawing is shifted by
// the origin and clipped to the region. It ends with ReleaseWindowDC, not DeleteDC, and may
// outlive its surface. The last tests cover resizing and writing PNG files.
TEST(Surface, DamageCoversWhatChanged) {
    Surface s(100, 50, 0);
    EXPECT_EQ(s.TakeDamage().size(), 1u) << "a new surface is damaged whole";
    EXPECT_FALSE(s.HasDamage());
    HDC dc = platform::CreateWindowDC(&s, POINT{20, 10}, Region(RECT{0, 0, 100, 50}));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    PatBlt(dc, 0, 0, 5, 5, PATCOPY);
    // The fill at (0, 0) lands at the context's origin (20, 10), so its 5 by 5 pixels end at (25,
    // 15).
    auto d = s.TakeDamage();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].left, 20);
    EXPECT_EQ(d[0].top, 10);
    EXPECT_EQ(d[0].right, 25);
    EXPECT_EQ(d[0].bottom, 15);
    PatBlt(dc, 500, 500, 5, 5, PATCOPY);
    EXPECT_FALSE(s.HasDamage()) << "drawing outside changes nothing";
    platform::ReleaseWindowDC(dc);
}

// A fill in the colour already there changes nothing to show again, by
// whichever way it is painted; the text it paints over still goes.
TEST(Surface, FillingInTheColourAlreadyThereIsNoDamage) {
    Surface s(100, 50, 0xFFFFFF);
    HDC dc = platform::CreateWindowDC(&s, POINT{0, 0}, Region(RECT{0, 0, 100, 50}));
    // White text on white: a run whose pixels a white fill does not change.
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 0, 0, "word", 4);
    ASSERT_EQ(s.TextRuns().size(), 1u);
    // This drops the damage of the new surface and the text, so what HasDamage reports later comes
    // from the fills alone.
    s.TakeDamage();
    RECT all{0, 0, 100, 50};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // Without the null pen the rectangle would get a black outline, which would change pixels and
    // count as damage.
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 10, 10, 60, 40);  // a spanned fill, row by row
    PatBlt(dc, 0, 20, 100, 10, PATCOPY);
    EXPECT_FALSE(s.HasDamage());
    EXPECT_TRUE(s.TextRuns().empty()) << "the fill went over the text";
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 10, 10, 20, 20);
    EXPECT_TRUE(s.HasDamage()) << "a fill that changes pixels is damage";
    platform::ReleaseWindowDC(dc);
}

TEST(Surface, RunsAreForgottenWhenPaintedOverAndMoveWithScrolls) {
    Surface s(300, 100, 0);
    HDC dc = platform::CreateWindowDC(&s, POINT{0, 0}, Region(RECT{0, 0, 300, 100}));
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    TextOut(dc, 0, 0, "first", 5);
    TextOut(dc, 0, 20, "second", 6);
    TextOut(dc, 0, 40, "third", 5);
    ASSERT_EQ(s.TextRuns().size(), 3u);
    SetPixel(dc, 2, 22, RGB(1, 1, 1));  // one pixel of "second" hides no character
    ASSERT_EQ(s.TextRuns().size(), 3u);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // Rows 20 to 35 are filled, which stops short of "third" at 40.
    PatBlt(dc, 0, 20, 300, 16, PATCOPY);  // all of "second"
    ASSERT_EQ(s.TextRuns().size(), 2u);
    EXPECT_EQ(s.TextRuns()[1].text, "third");
    // Scroll up by 20: "third" moves whole, "first" is covered.
    BitBlt(dc, 0, 0, 300, 80, dc, 0, 20, SRCCOPY);
    ASSERT_EQ(s.TextRuns().size(), 1u);
    EXPECT_EQ(s.TextRuns()[0].text, "third");
    EXPECT_EQ(s.TextRuns()[0].box.top, 20);
    // Writing the same place again replaces the run.
    TextOut(dc, 0, 20, "again", 5);
    ASSERT_EQ(s.TextRuns().size(), 1u);
    EXPECT_EQ(s.TextRuns()[0].text, "again");
    platform::ReleaseWindowDC(dc);
}

TEST(Surface, WindowContextsClipToTheirVisibleRegion) {
    Surface s(30, 20, 0);
    Region visible(RECT{5, 5, 25, 15});
    // This leaves two boxes, x from 5 to 9 and from 15 to 24, which is why the clip is complex
    // below.
    visible.Subtract(Region::Box{10, 5, 15, 15});  // a sibling above
    HDC dc = platform::CreateWindowDC(&s, POINT{5, 5}, visible);
    ASSERT_TRUE(dc);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // The fill reaches past the surface on all sides, so the region alone decides which pixels
    // turn white.
    PatBlt(dc, -50, -50, 200, 200, PATCOPY);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(s.Pixel(x, y), visible.Contains(x, y) ? 0xFFFFFFu : 0u) << x << "," << y;
    // The clip box comes in the context's own coordinates: 5 - 5 = 0 on the left and 25 - 5 = 20
    // on the right.
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 20);
    // The window moves: new origin, new region.
    EXPECT_TRUE(platform::SetWindowDCClip(dc, POINT{0, 0}, Region(RECT{0, 0, 2, 2})));
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    PatBlt(dc, 0, 0, 30, 20, PATCOPY);
    EXPECT_EQ(s.Pixel(1, 1), 0x808080u);
    // (2, 2) lies just outside the new 2 by 2 region and was outside the old one too, so it keeps
    // the first fill.
    EXPECT_EQ(s.Pixel(2, 2), 0u);
    EXPECT_FALSE(DeleteDC(dc)) << "window contexts end with ReleaseDC";
    EXPECT_TRUE(platform::ReleaseWindowDC(dc));
    EXPECT_FALSE(platform::ReleaseWindowDC(dc));
    EXPECT_FALSE(platform::CreateWindowDC(nullptr, POINT{0, 0}, visible));
}

TEST(Surface, ContextsOfADestroyedSurfaceDrawNothing) {
    auto* s = new Surface(10, 10, 0);
    HDC dc = platform::CreateWindowDC(s, POINT{0, 0}, Region(RECT{0, 0, 10, 10}));
    delete s;
    // The context outlives its surface: drawing fails, reading gives CLR_INVALID, and the handle
    // still has to be released.
    EXPECT_FALSE(Rectangle(dc, 0, 0, 5, 5));
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
    EXPECT_TRUE(platform::ReleaseWindowDC(dc));
}

TEST(Surface, ResizeKeepsTheSharedCorner) {
    Surface s(4, 4, 0x111111);
    s.Row(1)[1] = 0x222222;
    // Columns 0 to 3 of rows 0 and 1 exist in both sizes and survive; the new columns 4 and 5 get
    // the fill.
    s.Resize(6, 2, 0x333333);
    EXPECT_EQ(s.Width(), 6);
    EXPECT_EQ(s.Pixel(1, 1), 0x222222u);
    EXPECT_EQ(s.Pixel(5, 0), 0x333333u);
    // A negative width counts as 0.
    s.Resize(-3, 5, 0);
    EXPECT_EQ(s.Width(), 0);
}

TEST(Surface, WritesPng) {
    Surface s(3, 2, 0x123456);
    std::string path = std::string(CORVEX_BINARY_DIR) + "/gdi-surface-test.png";
    ASSERT_TRUE(platform::WriteSurfacePng(s, path.c_str()));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    // A PNG file starts with the byte 0x89 followed by the letters PNG.
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    std::remove(path.c_str());
    EXPECT_FALSE(platform::WriteSurfacePng(s, "/no/such/dir/x.png"));
    EXPECT_FALSE(platform::WriteSurfacePng(Surface(0, 0), path.c_str()));
    EXPECT_FALSE(platform::WriteBitmapPng(HBITMAP(), path.c_str()));
    gditest::Board b(2, 2);
    // This works while the bitmap is still selected into the board's context.
    EXPECT_TRUE(platform::WriteBitmapPng(b.bitmap, path.c_str()));
    std::remove(path.c_str());
}

}  // namespace
