// FillPattern: the pattern a brush paints, read back pixel by pixel from a
// colour bitmap filled with it in a red foreground on blue.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/FillPattern.h"
#include "windows.h"

namespace {

// Pixels are compared for exact equality, so the two colours must come back from the bitmap
// unchanged. Pure red and pure blue also differ clearly from the black and white of a fresh
// context, which would show as '?'.
constexpr COLORREF foreground = RGB(255, 0, 0);
constexpr COLORREF background = RGB(0, 0, 255);

// The 16 x 16 pixels the pattern paints, one text row per pixel row, '#' for
// the foreground and '.' for the background.
std::vector<std::string> Painted(const FillPattern& pattern) {
    std::vector<std::string> rows;
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made to match the screen, not the memory context. A new memory context holds a
    // monochrome bitmap, and one compatible with it could not tell red from blue.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ oldBrush = SelectObject(dc, pattern.BrushHandle());
    // A monochrome pattern brush has no colours of its own and takes them from the text and
    // background colours of the context, so both must be set before PatBlt.
    SetTextColor(dc, foreground);
    SetBkColor(dc, background);
    PatBlt(dc, 0, 0, 16, 16, PATCOPY);
    for (INT y = 0; y < 16; ++y) {
        std::string row;
        for (INT x = 0; x < 16; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            row += c == foreground ? '#' : c == background ? '.' : '?';
        }
        rows.push_back(row);
    }
    // The old objects go back first: a bitmap cannot be deleted properly while it is selected, and
    // the brush belongs to the pattern, which outlives this context.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteDC(screen);
    return rows;
}

// Repeats an 8 x 8 picture (or a 4 x 4 one, given as 8 x 8) over 16 x 16.
std::vector<std::string> Tiled(const std::vector<std::string>& eight) {
    std::vector<std::string> rows;
    for (int y = 0; y < 16; ++y) {
        // Row 9, for example, is row 1 of the picture written twice. Painting 16 pixels instead of
        // 8 shows that the pattern starts again at pixel 8.
        rows.push_back(eight[y % 8] + eight[y % 8]);
    }
    return rows;
}

TEST(FillPatternTest, DitherValuesPaintTheirNibblesRepeated) {
    // The highest nibble is the top row and its highest bit the leftmost pixel. 0x1234 gives the
    // rows "...#", "..#.", "..##" and ".#..", repeated to fill 8 x 8. The form {8, "..."} makes
    // eight equal rows.
    const struct {
        std::uint16_t dither;
        std::vector<std::string> rows;  // 8 x 8
    } cases[] = {
        {0xFFFF, {8, "########"}},
        {0x0000, {8, "........"}},
        {0x8020,
         {"#...#...", "........", "..#...#.", "........", "#...#...", "........", "..#...#.",
          "........"}},
        {0xA5A5,
         {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.",
          ".#.#.#.#"}},
        {0x1234,
         {"...#...#", "..#...#.", "..##..##", ".#...#..", "...#...#", "..#...#.", "..##..##",
          ".#...#.."}},
    };
    for (const auto& c : cases) {
        const FillPattern pattern(c.dither);
        ASSERT_TRUE(pattern.BrushHandle()) << c.dither;
        EXPECT_EQ(Painted(pattern), Tiled(c.rows)) << std::hex << c.dither;
    }
}

TEST(FillPatternTest, RowsUseTheLowBytesOfTheFirstEightWords) {
    // The set bits in some high bytes and in the last eight words are decoys that would show as
    // extra pixels if they were used. The low bytes run from 0x80 to 0x01, one pixel further right
    // in each row.
    const std::uint16_t rows[16] = {
        0xFF80, 0x0040, 0xAA20, 0x0010, 0x5508, 0x0004, 0x0002, 0x1201,
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
    };
    const FillPattern pattern(rows);
    ASSERT_TRUE(pattern.BrushHandle());
    EXPECT_EQ(Painted(pattern), Tiled({"#.......", ".#......", "..#.....", "...#....", "....#...",
                                       ".....#..", "......#.", ".......#"}));
}

TEST(FillPatternTest, BitmapsGiveTheirTopLeftCornerOrAreRepeated) {
    // X bitmap rows: the leftmost pixel is the least significant bit.
    const std::uint8_t ten[] = {0x01, 0x00, 0x02, 0x00, 0x04, 0x00, 0x08, 0x00, 0x10, 0x00,
                                0x20, 0x00, 0x40, 0x00, 0x80, 0x00, 0xFF, 0x03, 0xFF, 0x03};
    // The rows read "#..", ".#." and ".##", as 0x06 sets the second and third pixel. Three does
    // not divide eight, so the repetition is cut off at the edge: the first row is "#..#..#." and
    // starts afresh in the next tile.
    const std::uint8_t three[] = {0x01, 0x02, 0x06};
    const struct {
        const char* what;
        Bitmap bitmap;
        std::vector<std::string> rows;  // 8 x 8
    } cases[] = {
        {"10 x 10, its corner",
         Bitmap(ten, 10, 10, 0, 0),
         {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.",
          ".......#"}},
        {"3 x 3, repeated",
         Bitmap(three, 3, 3, 1, 1),
         {"#..#..#.", ".#..#..#", ".##.##.#", "#..#..#.", ".#..#..#", ".##.##.#", "#..#..#.",
          ".#..#..#"}},
    };
    for (const auto& c : cases) {
        const FillPattern pattern(c.bitmap);
        ASSERT_TRUE(pattern.BrushHandle()) << c.what;
        EXPECT_EQ(Painted(pattern), Tiled(c.rows)) << c.what;
    }
    // A bitmap without pixels leaves nothing to repeat, and the pattern then has no brush handle.
    const Bitmap empty(nullptr, 0, 0, 0, 0);
    EXPECT_FALSE(FillPattern(empty).BrushHandle());
}

}  // namespace
