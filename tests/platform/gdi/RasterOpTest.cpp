// Raster operations: the sixteen binary codes, the ternary rule, and the
// conversions between monochrome and colour in blits.
#include <gtest/gtest.h>

#include "GdiFixture.h"

using gditest::Board;
using gditest::Px;

namespace {

// Works out by bit logic what a raster operation should leave and compares that with a board pixel
// after a real draw. Lines test the sixteen pen codes, and BitBlt with a solid brush tests the
// codes with three operands. Later tests cover refused codes, monochrome conversion and
// overlapping copies. The loops over codes make a new board each time, because the result depends
// on the old destination.
constexpr COLORREF pen = RGB(0xF0, 0xCC, 0x0F);  // bits of every combination
// In red alone, the pen's 1111 0000 meets 1010 1010 here, which gives all four pairs of bits.
constexpr COLORREF dest = RGB(0xAA, 0x33, 0x5A);

TEST(RasterOps, BinaryCodesCombinePenAndDestination) {
    // M drops the top byte that ~ sets: ~P is 0xFF0F33F0, and the pixel should hold 0x0F33F0.
    const std::uint32_t P = Px(pen), D = Px(dest), M = 0xFFFFFF;
    struct Case {
        INT rop;
        std::uint32_t want;
    };
    const Case cases[] = {
        {R2_BLACK, 0},
        {R2_NOTMERGEPEN, ~(P | D) & M},
        {R2_MASKNOTPEN, ~P & D & M},
        {R2_NOTCOPYPEN, ~P & M},
        {R2_MASKPENNOT, P & ~D & M},
        {R2_NOT, ~D & M},
        {R2_XORPEN, P ^ D},
        {R2_NOTMASKPEN, ~(P & D) & M},
        {R2_MASKPEN, P & D},
        {R2_NOTXORPEN, ~(P ^ D) & M},
        {R2_NOP, D},
        {R2_MERGENOTPEN, (~P | D) & M},
        {R2_COPYPEN, P},
        {R2_MERGEPENNOT, (P | ~D) & M},
        {R2_MERGEPEN, P | D},
        {R2_WHITE, M},
    };
    for (const Case& c : cases) {
        Board b(4, 1, dest);
        HPEN p = CreatePen(PS_SOLID, 1, pen);
        HGDIOBJ old = SelectObject(b.dc, p);
        EXPECT_EQ(SetROP2(b.dc, c.rop), R2_COPYPEN);
        MoveTo(b.dc, 0, 0);
        // A line leaves out its end point, so 4 is given to cover pixels 0 to 3.
        LineTo(b.dc, 4, 0);
        EXPECT_EQ(b.At(2, 0), c.want) << "R2 code " << c.rop;
        SelectObject(b.dc, old);
        DeleteObject(p);
    }
}

TEST(RasterOps, EveryTernaryCodeFollowsItsTruthTable) {
    // Pattern, source and destination channels hold all eight bit
    // combinations, so each result byte spells out the code's table.
    const COLORREF P = RGB(0xF0, 0xF0, 0xF0), S = RGB(0xCC, 0xCC, 0xCC), D = RGB(0xAA, 0xAA, 0xAA);
    Board src(2, 2, S);
    HBRUSH brush = CreateSolidBrush(P);
    for (int code = 0; code < 256; ++code) {
        Board b(2, 2, D);
        HGDIOBJ old = SelectObject(b.dc, brush);
        // The code sits in bits 16 to 23. The low word stays 0, so the result has to come from the
        // code byte alone.
        DWORD rop = static_cast<DWORD>(code) << 16;
        ASSERT_TRUE(BitBlt(b.dc, 0, 0, 2, 2, src.dc, 0, 0, rop));
        std::uint32_t v = static_cast<std::uint32_t>(code);
        // For code 0x5A, pattern xor destination, 0xF0 ^ 0xAA is 0x5A again, so each channel
        // equals the code.
        EXPECT_EQ(b.At(1, 1), (v << 16) | (v << 8) | v) << "code " << code;
        SelectObject(b.dc, old);
    }
    DeleteObject(brush);
}

TEST(RasterOps, NamedOperations) {
    // The boards and the brush below spell out the same values as RGB, so change both together.
    const std::uint32_t P = 0x123456, S = 0x0F0F0F, D = 0x00FF33, M = 0xFFFFFF;
    struct Case {
        const char* name;
        DWORD rop;
        std::uint32_t want;
    };
    // For the stencil row, S & P is 0x020406 and ~S & D is 0x00F030, so the pixel must be
    // 0x02F436.
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, S},
        {"SRCPAINT", SRCPAINT, S | D},
        {"SRCAND", SRCAND, S & D},
        {"SRCINVERT", SRCINVERT, S ^ D},
        {"SRCERASE", SRCERASE, S & ~D & M},
        {"NOTSRCCOPY", NOTSRCCOPY, ~S & M},
        {"NOTSRCERASE", NOTSRCERASE, ~(S | D) & M},
        {"MERGECOPY", MERGECOPY, P & S},
        {"MERGEPAINT", MERGEPAINT, (~S | D) & M},
        {"PATCOPY", PATCOPY, P},
        {"PATPAINT", PATPAINT, (P | ~S | D) & M},
        {"PATINVERT", PATINVERT, P ^ D},
        {"DSTINVERT", DSTINVERT, ~D & M},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, M},
        {"stencil 0x00E20746", 0x00E20746, (S & P) | (~S & D & M)},
    };
    Board src(3, 3, RGB(0x0F, 0x0F, 0x0F));
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    for (const Case& c : cases) {
        Board b(3, 3, RGB(0x00, 0xFF, 0x33));
        HGDIOBJ old = SelectObject(b.dc, brush);
        EXPECT_TRUE(BitBlt(b.dc, 0, 0, 3, 3, src.dc, 0, 0, c.rop)) << c.name;
        EXPECT_EQ(b.At(1, 1), c.want) << c.name;
        SelectObject(b.dc, old);
    }
    DeleteObject(brush);
}

TEST(RasterOps, BadRasterOperationsFail) {
    Board b(4, 4);
    Board src(4, 4);
    EXPECT_FALSE(BitBlt(b.dc, 0, 0, 4, 4, src.dc, 0, 0, 0xFFCC0020));  // not a raster operation
    EXPECT_FALSE(BitBlt(b.dc, 0, 0, 4, 4, HDC(), 0, 0, SRCCOPY));      // wants a source
    EXPECT_TRUE(BitBlt(b.dc, 0, 0, 4, 4, HDC(), 0, 0, PATCOPY));       // does not
    // PatBlt has no source, so a code that needs one is refused. The next call is PATCOPY with an
    // extra bit above the code byte.
    EXPECT_FALSE(PatBlt(b.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_FALSE(PatBlt(b.dc, 0, 0, 4, 4, 0x01F00021));
    // Codes run from 1 to 16. One outside that range returns 0 and leaves the mode as it was.
    EXPECT_EQ(SetROP2(b.dc, 0), 0);
    EXPECT_EQ(SetROP2(b.dc, 17), 0);
    EXPECT_EQ(GetROP2(b.dc), R2_COPYPEN);
}

TEST(RasterOps, MonochromeSourceTakesTextAndBackgroundColours) {
    // Left half 0 bits, right half 1 bits.
    BYTE bits[4] = {0x0F, 0x00, 0x0F, 0x00};
    HBITMAP mono = CreateBitmap(8, 2, 1, 1, bits);
    HDC mdc = CreateCompatibleDC(HDC());
    HGDIOBJ old = SelectObject(mdc, mono);
    Board b(8, 2);
    SetTextColor(b.dc, RGB(255, 0, 0));
    SetBkColor(b.dc, RGB(0, 255, 0));
    // A 0 bit takes the destination's text colour and a 1 bit its background colour, so the left
    // half turns red and the right half green.
    BitBlt(b.dc, 0, 0, 8, 2, mdc, 0, 0, SRCCOPY);
    EXPECT_EQ(b.At(0, 0), 0xFF0000u);
    EXPECT_EQ(b.At(7, 1), 0x00FF00u);

    // Back to monochrome: the source's background colour becomes white.
    Board c(8, 2, RGB(0, 0, 0), true);
    SetBkColor(b.dc, RGB(0, 255, 0));
    // The background colour of the source context decides here: green matches it and becomes
    // white, red does not and becomes black.
    BitBlt(c.dc, 0, 0, 8, 2, b.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(c.At(0, 0), 0u);
    EXPECT_EQ(c.At(7, 0), 0xFFFFFFu);

    // The stencil of the toolkit: brush where the mask is set, rest kept.
    Board d(8, 2, RGB(9, 9, 9));
    // Black and white turn the mask bits into all zeros or all ones, so the operation picks whole
    // pixels: zeros keep 0x090909, ones take the brush.
    SetTextColor(d.dc, RGB(0, 0, 0));
    SetBkColor(d.dc, RGB(255, 255, 255));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 200));
    HGDIOBJ oldBrush = SelectObject(d.dc, brush);
    BitBlt(d.dc, 0, 0, 8, 2, mdc, 0, 0, 0x00E20746);
    EXPECT_EQ(d.At(1, 0), 0x090909u);
    EXPECT_EQ(d.At(6, 0), 0x0000C8u);
    SelectObject(d.dc, oldBrush);
    DeleteObject(brush);
    SelectObject(mdc, old);
    DeleteDC(mdc);
    DeleteObject(mono);
}

TEST(RasterOps, BlitWithinOneFramebufferCopiesOverlapsCorrectly) {
    for (int dy : {-3, 0, 3}) {
        for (int dx : {-2, 0, 2}) {
            Board b(12, 12);
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 12; ++x) {
                    // Each pixel has its own colour, so reading one that the copy has already
                    // overwritten would show. The largest value, 11 * 20 = 220, still fits a byte.
                    SetPixel(b.dc, x, y, RGB(x * 20, y * 20, 7));
                }
            }
            // The 6 by 6 block moves by at most 2 across and 3 down, so source and target overlap
            // and the target stays inside the board.
            BitBlt(b.dc, 3 + dx, 3 + dy, 6, 6, b.dc, 3, 3, SRCCOPY);
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < 6; ++x) {
                    ASSERT_EQ(b.At(3 + dx + x, 3 + dy + y), Px(RGB((3 + x) * 20, (3 + y) * 20, 7)))
                        << dx << "," << dy;
                }
            }
            // Any other operation copies the source aside first.
            Board c(12, 12, RGB(0, 0, 0));
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 12; ++x) {
                    SetPixel(c.dc, x, y, RGB(x * 20, y * 20, 7));
                }
            }
            BitBlt(c.dc, 3 + dx, 3 + dy, 6, 6, c.dc, 3, 3, NOTSRCCOPY);
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < 6; ++x) {
                    ASSERT_EQ(c.At(3 + dx + x, 3 + dy + y),
                              ~Px(RGB((3 + x) * 20, (3 + y) * 20, 7)) & 0xFFFFFF)
                        << "general " << dx << "," << dy;
                }
            }
        }
    }
}

}  // namespace
