// Handles, stock objects, selection, bitmaps, palettes and device capabilities.
#include <gtest/gtest.h>

#include <vector>

#include "GdiFixture.h"

using gditest::Board;

namespace {

// Exercises the rules for handles through what calls return: which handles are refused, what
// selecting gives back, when deletion is allowed and what a bitmap or palette reads back as. The
// usual order is to create an object, select it and keep the returned handle, select that handle
// again, then delete. Breaking this order is tested too, since a selected pen or palette refuses
// deletion. Refusals show as a false handle, 0, ERROR or CLR_INVALID.
TEST(Objects, StaleForeignAndWrongKindHandlesFail) {
    Board b(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    ASSERT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(SelectObject(b.dc, pen)) << "deleted";
    EXPECT_FALSE(DeleteObject(pen)) << "deleted twice";
    EXPECT_FALSE(SelectObject(b.dc, HGDIOBJ(0x7777))) << "never given out";
    EXPECT_FALSE(SelectObject(b.dc, HGDIOBJ(2))) << "a region complexity, not a handle";
    EXPECT_FALSE(DeleteObject(HGDIOBJ(b.dc.value))) << "a context is not an object";
    // The pen's handle is valid, so passing its value as a context has to be refused by its kind.
    EXPECT_FALSE(SelectObject(HDC(GetStockObject(BLACK_PEN).value), GetStockObject(BLACK_PEN)));
    RECT r{0, 0, 2, 2};
    EXPECT_EQ(FillRect(b.dc, &r, HBRUSH(GetStockObject(BLACK_PEN))), 0) << "a pen as brush";
    EXPECT_EQ(SelectClipRgn(b.dc, HRGN(GetStockObject(WHITE_BRUSH))), ERROR);
    EXPECT_FALSE(CreatePatternBrush(HBITMAP(GetStockObject(WHITE_BRUSH))));
    EXPECT_EQ(GetObject(HGDIOBJ(b.dc.value), 0, nullptr), 0);
    EXPECT_EQ(b.CountNot(0xFFFFFF), 0);
    EXPECT_EQ(GetDeviceCaps(HDC(), HORZRES), 0);
    EXPECT_EQ(SetTextColor(HDC(), 0), CLR_INVALID);
}

TEST(Objects, SelectReturnsThePreviousAndStockObjectsStay) {
    Board b(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    HGDIOBJ first = SelectObject(b.dc, pen);
    EXPECT_EQ(first, GetStockObject(BLACK_PEN)) << "a new context starts with the black pen";
    EXPECT_FALSE(DeleteObject(pen)) << "selected objects are not deleted";
    EXPECT_EQ(SelectObject(b.dc, first), HGDIOBJ(pen));
    EXPECT_TRUE(DeleteObject(pen));

    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    // Deleting a stock object reports success but leaves it in place: the next lines fetch the
    // same handle and select it.
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
    EXPECT_TRUE(SelectObject(b.dc, white));
    // Stock numbers have a gap at 9, between NULL_PEN (8) and OEM_FIXED_FONT (10).
    EXPECT_FALSE(GetStockObject(9));
    EXPECT_FALSE(GetStockObject(-1));

    // A region selects as a copy and answers with its complexity.
    HRGN rgn = CreateRectRgn(0, 0, 2, 2);
    // There is no handle to put back, and the region can be deleted at once while the clip box
    // still ends at 2.
    EXPECT_EQ(SelectObject(b.dc, rgn).value, SIMPLEREGION);
    EXPECT_TRUE(DeleteObject(rgn));
    RECT box;
    EXPECT_EQ(GetClipBox(b.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 2);
}

TEST(Objects, StockFontRecordsSayTheirPitch) {
    struct Case {
        INT stock;
        bool fixed;
    };
    const Case cases[] = {{SYSTEM_FONT, false},
                          {DEVICE_DEFAULT_FONT, false},
                          {ANSI_VAR_FONT, false},
                          {ANSI_FIXED_FONT, true},
                          {OEM_FIXED_FONT, true}};
    for (const Case& c : cases) {
        LOGFONT lf{};
        EXPECT_EQ(GetObject(GetStockObject(c.stock), sizeof lf, &lf), static_cast<INT>(sizeof lf));
        // In a LOGFONT the low bit set means fixed pitch, the reverse of TMPF_FIXED_PITCH in a
        // TEXTMETRIC.
        EXPECT_EQ((lf.lfPitchAndFamily & 1) != 0, c.fixed) << c.stock;
    }
    LOGFONT part{};
    EXPECT_EQ(GetObject(GetStockObject(SYSTEM_FONT), 4, &part), 4) << "at most size bytes";
    EXPECT_EQ(GetObject(GetStockObject(SYSTEM_FONT), -1, &part), 0);
}

TEST(Objects, BitmapRowsArePaddedToSixteenBits) {
    struct Case {
        INT width;
        LONG rowBytes;
    };
    // A row takes its width in bits rounded up to a multiple of 16: 17 pixels need 32 bits, so 4
    // bytes, and 33 need 48 bits, so 6.
    for (const Case& c : {Case{1, 2}, Case{9, 2}, Case{16, 2}, Case{17, 4}, Case{33, 6}}) {
        std::vector<BYTE> bits(static_cast<std::size_t>(c.rowBytes) * 3);
        for (std::size_t i = 0; i < bits.size(); ++i) {
            // Neighbouring bytes differ (11, 48, 85), so a shifted or swapped row shows up.
            bits[i] = static_cast<BYTE>(i * 37 + 11);
        }
        // Padding bits beyond the width are not pixels and read back as 0.
        for (int y = 0; y < 3; ++y) {
            for (int x = c.width; x < c.rowBytes * 8; ++x) {
                // For width 9, x runs from 9 to 15 and clears the low seven bits of the row's
                // second byte, leaving pixel 8 in its high bit.
                bits[y * c.rowBytes + x / 8] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
            }
        }
        HBITMAP bm = CreateBitmap(c.width, 3, 1, 1, bits.data());
        BITMAP info{};
        GetObject(bm, sizeof info, &info);
        EXPECT_EQ(info.bmWidthBytes, c.rowBytes);
        // Four spare bytes of 0xEE lie behind the bitmap's own. The read offers room for all of
        // them, yet must report and write just the bitmap's size.
        std::vector<BYTE> back(bits.size() + 4, 0xEE);
        EXPECT_EQ(GetBitmapBits(bm, static_cast<LONG>(back.size()), back.data()),
                  static_cast<LONG>(bits.size()));
        EXPECT_EQ(std::vector<BYTE>(back.begin(), back.begin() + bits.size()), bits) << c.width;
        EXPECT_EQ(back[bits.size()], 0xEE) << "nothing written past the bits";
        EXPECT_EQ(GetBitmapBits(bm, 1, back.data()), 1);
        DeleteObject(bm);
    }
    // The leftmost pixel is the high bit, and 1 is white.
    BYTE one[2] = {0x80, 0};
    HBITMAP bm = CreateBitmap(9, 1, 1, 1, one);
    HDC dc = CreateCompatibleDC(HDC());
    HGDIOBJ old = SelectObject(dc, bm);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
}

TEST(Objects, BitmapSizesAndCompatibility) {
    EXPECT_FALSE(CreateBitmap(-1, 4, 1, 1, nullptr));
    // Each side fits an INT, but the pixels would take 32767 * 32767 * 4 bytes, about 4 GB.
    EXPECT_FALSE(CreateBitmap(32767, 32767, 1, 32, nullptr));
    EXPECT_FALSE(CreateBitmap(4, 4, 3, 8, nullptr));
    // A zero width does not fail but gives a bitmap one pixel wide with one bit per pixel,
    // although 32 were asked for.
    HBITMAP empty = CreateBitmap(0, 5, 1, 32, nullptr);
    BITMAP info{};
    GetObject(empty, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    DeleteObject(empty);

    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP colour = CreateCompatibleBitmap(screen, 3, 3);
    HBITMAP mono = CreateCompatibleBitmap(memory, 3, 3);  // a fresh memory context is monochrome
    GetObject(colour, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    GetObject(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // A bitmap is in one memory context at a time.
    HDC other = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, colour);
    EXPECT_FALSE(SelectObject(other, colour));
    EXPECT_FALSE(SelectObject(screen, mono)) << "the display context holds no bitmap";
    RECT box;
    GetClipBox(memory, &box);
    EXPECT_EQ(box.right, 3);
    EXPECT_EQ(box.bottom, 3);
    SelectObject(memory, old);
    DeleteDC(other);
    DeleteDC(memory);
    DeleteDC(screen);
    DeleteObject(colour);
    DeleteObject(mono);
}

TEST(Objects, DisplayCapabilities) {
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(CreateDC("PRINTER", nullptr, nullptr, nullptr));
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1024);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 768);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(screen, HORZSIZE), 271);  // 1024 pixels at 96 per 25.4 mm
    // 768 * 25.4 / 96 is 203.2, rounded to 203.
    EXPECT_EQ(GetDeviceCaps(screen, VERTSIZE), 203);
    EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_BITBLT, RC_BITBLT);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES), 32);
    EXPECT_FALSE(Rectangle(screen, 0, 0, 5, 5)) << "the display context draws nothing";
    EXPECT_TRUE(DeleteDC(screen));
    EXPECT_FALSE(DeleteDC(screen));
}

TEST(Objects, PalettesResolveIndicesThroughTheSelectedOne) {
    // The toolkit's palette: 236 black entries, handed out from slot 1.
    std::vector<unsigned char> storage(sizeof(LOGPALETTE) + 236 * sizeof(PALETTEENTRY));
    // LOGPALETTE ends in an array of entries that runs on past the struct, so header and entries
    // share one block of bytes.
    auto* lp = reinterpret_cast<LOGPALETTE*>(storage.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 236;
    for (int i = 0; i < 236; ++i) {
        lp->palPalEntry[i] = {0, 0, 0, PC_NOCOLLAPSE};
    }
    HPALETTE pal = CreatePalette(lp);
    ASSERT_TRUE(pal);
    PALETTEENTRY red{255, 0, 0, PC_NOCOLLAPSE};
    // While all entries are black, all are equally far from red and the lowest index wins.
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(255, 0, 0)), 0u);
    EXPECT_EQ(SetPaletteEntries(pal, 1, 1, &red), 1u);
    EXPECT_EQ(SetPaletteEntries(pal, 236, 1, &red), 0u) << "beyond the last entry";
    // Entry 1 is now pure red, off by 5 in red and 10 in green, while black is off by 250 in red.
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(250, 10, 0)), 1u);
    PALETTEENTRY back{};
    EXPECT_EQ(GetPaletteEntries(pal, 1, 1, &back), 1u);
    EXPECT_EQ(back.peRed, 255);

    Board b(2, 1);
    HPALETTE old = SelectPalette(b.dc, pal, FALSE);
    EXPECT_EQ(old, HPALETTE(GetStockObject(DEFAULT_PALETTE)));
    RealizePalette(b.dc);
    // The index is looked up in the selected palette and gives red. The PALETTERGB colour after it
    // is written as it is, not snapped to the palette, whose nearest entry would be black.
    SetPixel(b.dc, 0, 0, PALETTEINDEX(1));
    SetPixel(b.dc, 1, 0, PALETTERGB(0, 0, 7));
    EXPECT_EQ(b.At(0, 0), 0xFF0000u);
    EXPECT_EQ(b.At(1, 0), 0x000007u);
    EXPECT_FALSE(DeleteObject(pal)) << "still selected";
    SelectPalette(b.dc, old, FALSE);
    EXPECT_TRUE(DeleteObject(pal));
    // A deleted palette answers 0, which looks the same as a match on entry 0.
    EXPECT_EQ(GetNearestPaletteIndex(pal, 0), 0u);
}

}  // namespace
