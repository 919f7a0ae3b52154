// Framebuffers: damage, the screen-text runs, window contexts and PNG output.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GdiFixture.h"

namespace {

using platform::Framebuffer;
using platform::Region;

TEST(Framebuffer, DamageCoversWhatChanged) {
    Framebuffer s(100, 50, 0);
    EXPECT_EQ(s.TakeDamage().size(), 1u) << "a new framebuffer is damaged whole";
    EXPECT_FALSE(s.HasDamage());
    HDC dc = platform::CreateWindowDC(&s, POINT{20, 10}, Region(RECT{0, 0, 100, 50}));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    PatBlt(dc, 0, 0, 5, 5, PATCOPY);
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
TEST(Framebuffer, FillingInTheColourAlreadyThereIsNoDamage) {
    Framebuffer s(100, 50, 0xFFFFFF);
    HDC dc = platform::CreateWindowDC(&s, POINT{0, 0}, Region(RECT{0, 0, 100, 50}));
    // White text on white: a run whose pixels a white fill does not change.
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 0, 0, "word", 4);
    ASSERT_EQ(s.TextRuns().size(), 1u);
    s.TakeDamage();
    RECT all{0, 0, 100, 50};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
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

// The check for rows already in the colour compares wide blocks, then
// narrower ones, then single pixels: one odd pixel in any of them is found,
// changed, and is the fill's only damage.
TEST(Framebuffer, AFillFindsTheOnePixelNotInItsColourWhereverItLies) {
    for (int x : {0, 63, 64, 127, 128, 150, 191, 192, 199}) {
        SCOPED_TRACE(x);
        Framebuffer s(200, 20, 0xFFFFFF);
        HDC dc = platform::CreateWindowDC(&s, POINT{0, 0}, Region(RECT{0, 0, 200, 20}));
        SetPixel(dc, x, 7, RGB(0, 0, 0));
        s.TakeDamage();
        RECT all{0, 0, 200, 20};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EXPECT_EQ(GetPixel(dc, x, 7), RGB(255, 255, 255));
        auto d = s.TakeDamage();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].top, 7);
        EXPECT_EQ(d[0].bottom, 8);
        platform::ReleaseWindowDC(dc);
    }
}

TEST(Framebuffer, RunsAreForgottenWhenPaintedOverAndMoveWithScrolls) {
    Framebuffer s(300, 100, 0);
    HDC dc = platform::CreateWindowDC(&s, POINT{0, 0}, Region(RECT{0, 0, 300, 100}));
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    TextOut(dc, 0, 0, "first", 5);
    TextOut(dc, 0, 20, "second", 6);
    TextOut(dc, 0, 40, "third", 5);
    ASSERT_EQ(s.TextRuns().size(), 3u);
    SetPixel(dc, 2, 22, RGB(1, 1, 1));  // one pixel of "second" hides no character
    ASSERT_EQ(s.TextRuns().size(), 3u);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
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

// Scrolls as the toolkit does them: the pixels copied out to a memory
// bitmap and back, or copied within the framebuffer. Either is a move, so long
// as nothing changed the pixels in between.
struct ScrollCase {
    const char* name;
    bool throughBitmap;
    bool drawInBetween;  // on the bitmap, or on the framebuffer
    bool onFramebuffer;
    bool isMove;
};

class Scrolls : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(Scrolls, AreMovesWhenThePixelsAreStillTheFramebuffers) {
    const ScrollCase& p = GetParam();
    Framebuffer s(60, 40, 0xFFFFFF);
    HDC dc = platform::CreateWindowDC(&s, POINT{10, 5}, Region(RECT{10, 5, 50, 35}));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    PatBlt(dc, 0, 0, 8, 8, PATCOPY);
    s.TakeDamage();
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bits = CreateCompatibleBitmap(dc, 40, 20);
    HGDIOBJ old = SelectObject(memory, bits);
    if (p.throughBitmap) {
        BitBlt(memory, 0, 0, 40, 20, dc, 0, 0, SRCCOPY);
        if (p.drawInBetween) {
            HDC target = p.onFramebuffer ? dc : memory;
            SelectObject(target, GetStockObject(GRAY_BRUSH));
            PatBlt(target, 30, 15, 2, 2, PATCOPY);
            s.TakeDamage();
        }
        BitBlt(dc, 0, 10, 40, 20, memory, 0, 0, SRCCOPY);
    } else {
        BitBlt(dc, 0, 10, 40, 20, dc, 0, 0, SRCCOPY);
    }
    EXPECT_EQ(s.Pixel(10 + 7, 5 + 17), 0u) << "the pixels moved down 10 rows";
    EXPECT_EQ(s.Pixel(10 + 7, 5 + 8), 0xFFFFFFu);
    std::vector<Framebuffer::Move> moves = s.TakeMoves();
    std::vector<RECT> damage = s.TakeDamage();
    if (p.isMove) {
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].from.left, 10);
        EXPECT_EQ(moves[0].from.top, 5);
        EXPECT_EQ(moves[0].from.right, 50);
        EXPECT_EQ(moves[0].from.bottom, 25);
        EXPECT_EQ(moves[0].dx, 0);
        EXPECT_EQ(moves[0].dy, 10);
        EXPECT_TRUE(damage.empty()) << "nothing to send again";
    } else {
        EXPECT_TRUE(moves.empty());
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_EQ(damage[0].top, 15);
        EXPECT_EQ(damage[0].bottom, 35);
    }
    SelectObject(memory, old);
    DeleteObject(bits);
    DeleteDC(memory);
    platform::ReleaseWindowDC(dc);
}

INSTANTIATE_TEST_SUITE_P(
    Framebuffer, Scrolls,
    ::testing::Values(ScrollCase{"InPlace", false, false, false, true},
                      ScrollCase{"ThroughABitmap", true, false, false, true},
                      ScrollCase{"BitmapDrawnOn", true, true, false, false},
                      ScrollCase{"FramebufferDrawnOn", true, true, true, false}),
    [](const ::testing::TestParamInfo<ScrollCase>& i) { return std::string(i.param.name); });

// Damage not yet taken moves with the pixels it lies on; pixels copied from
// another framebuffer are no move; moves become damage where they landed when
// settled, and past what is kept.
TEST(Framebuffer, MovesCarryTheirDamageAndSettleWhereTheyLanded) {
    Framebuffer s(50, 50, 0xFFFFFF);
    s.TakeDamage();
    s.AddDamage({0, 0, 10, 10});
    s.AddDamage({20, 35, 30, 45});
    s.AddMove({0, 0, 50, 40}, 0, 10);
    // The first box stays (the move left those pixels) and goes along; the
    // second is written over where the move landed and goes along too.
    Region carried = Region::FromRects(s.TakeDamage());
    Region stale(Region::Box{0, 0, 10, 20});
    stale.Unite(Region(Region::Box{20, 45, 30, 50}));
    EXPECT_TRUE(carried == stale);
    ASSERT_EQ(s.TakeMoves().size(), 1u);

    s.AddMove({0, 30, 50, 50}, 0, -30);
    s.AddMove({-20, 0, 50, 10}, 0, 45);  // cut to what comes from and lands on it
    s.SettleMoves();
    EXPECT_TRUE(s.TakeMoves().empty());
    Region settled = Region::FromRects(s.TakeDamage());
    Region expected(Region::Box{0, 0, 50, 20});
    expected.Unite(Region(Region::Box{0, 45, 50, 50}));
    EXPECT_TRUE(settled == expected);

    // A burst of keys between two waits (a Return typed twenty times) stays
    // moves for the display to make; a display that never takes them ends
    // with damage and a bounded list.
    for (int i = 0; i < 20; ++i) {
        s.AddMove({0, 0, 50, 49}, 0, 1);
    }
    EXPECT_EQ(s.TakeMoves().size(), 20u) << "a burst";
    EXPECT_FALSE(s.HasDamage()) << "a burst";
    for (int i = 0; i < 100; ++i) {
        s.AddMove({0, 0, 50, 49}, 0, 1);
    }
    EXPECT_LE(s.TakeMoves().size(), 64u) << "a display that never takes them";
    EXPECT_TRUE(s.HasDamage());

    Framebuffer other(50, 50, 0);
    HDC into = platform::CreateWindowDC(&s, POINT{0, 0}, Region(RECT{0, 0, 50, 50}));
    HDC from = platform::CreateWindowDC(&other, POINT{0, 0}, Region(RECT{0, 0, 50, 50}));
    s.TakeDamage();
    BitBlt(into, 0, 5, 50, 40, from, 0, 0, SRCCOPY);
    EXPECT_TRUE(s.TakeMoves().empty());
    EXPECT_EQ(s.TakeDamage().size(), 1u);
    platform::ReleaseWindowDC(into);
    platform::ReleaseWindowDC(from);
}

TEST(Framebuffer, WindowContextsClipToTheirVisibleRegion) {
    Framebuffer s(30, 20, 0);
    Region visible(RECT{5, 5, 25, 15});
    visible.Subtract(Region::Box{10, 5, 15, 15});  // a sibling above
    HDC dc = platform::CreateWindowDC(&s, POINT{5, 5}, visible);
    ASSERT_TRUE(dc);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    PatBlt(dc, -50, -50, 200, 200, PATCOPY);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            ASSERT_EQ(s.Pixel(x, y), visible.Contains(x, y) ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    }
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 20);
    // The window moves: new origin, new region.
    EXPECT_TRUE(platform::SetWindowDCClip(dc, POINT{0, 0}, Region(RECT{0, 0, 2, 2})));
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    PatBlt(dc, 0, 0, 30, 20, PATCOPY);
    EXPECT_EQ(s.Pixel(1, 1), 0x808080u);
    EXPECT_EQ(s.Pixel(2, 2), 0u);
    EXPECT_FALSE(DeleteDC(dc)) << "window contexts end with ReleaseDC";
    EXPECT_TRUE(platform::ReleaseWindowDC(dc));
    EXPECT_FALSE(platform::ReleaseWindowDC(dc));
    EXPECT_FALSE(platform::CreateWindowDC(nullptr, POINT{0, 0}, visible));
}

TEST(Framebuffer, ContextsOfADestroyedFramebufferDrawNothing) {
    auto* s = new Framebuffer(10, 10, 0);
    HDC dc = platform::CreateWindowDC(s, POINT{0, 0}, Region(RECT{0, 0, 10, 10}));
    delete s;
    EXPECT_FALSE(Rectangle(dc, 0, 0, 5, 5));
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
    EXPECT_TRUE(platform::ReleaseWindowDC(dc));
}

TEST(Framebuffer, ResizeKeepsTheSharedCorner) {
    Framebuffer s(4, 4, 0x111111);
    s.Row(1)[1] = 0x222222;
    s.Resize(6, 2, 0x333333);
    EXPECT_EQ(s.Width(), 6);
    EXPECT_EQ(s.Pixel(1, 1), 0x222222u);
    EXPECT_EQ(s.Pixel(5, 0), 0x333333u);
    s.Resize(-3, 5, 0);
    EXPECT_EQ(s.Width(), 0);
}

TEST(Framebuffer, WritesPng) {
    Framebuffer s(3, 2, 0x123456);
    std::string path = std::string(CORVEX_BINARY_DIR) + "/gdi-framebuffer-test.png";
    ASSERT_TRUE(platform::WriteFramebufferPng(s, path.c_str()));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    std::remove(path.c_str());
    EXPECT_FALSE(platform::WriteFramebufferPng(s, "/no/such/dir/x.png"));
    EXPECT_FALSE(platform::WriteFramebufferPng(Framebuffer(0, 0), path.c_str()));
    EXPECT_FALSE(platform::WriteBitmapPng(HBITMAP(), path.c_str()));
    gditest::Board b(2, 2);
    EXPECT_TRUE(platform::WriteBitmapPng(b.bitmap, path.c_str()));
    std::remove(path.c_str());
}

}  // namespace
