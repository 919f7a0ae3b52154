// Bitmap: construction from files, bits and font characters, the pixel
// convention, and the flips, turns and copies, read back pixel by pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BitmapPixels.h"
#include "CatalogFixture.h"
#include "graphics/Bitmap.h"
#include "graphics/Font.h"

namespace {

using bitmaptest::FromRows;
using bitmaptest::Rows;
using Picture = std::vector<std::string>;

std::string Fixture(const char* name) {
    return std::string(CORVEX_SOURCE_DIR) + "/tests/graphics/inputs/xbm/" + name;
}

void ExpectEmpty(const Bitmap& b) {
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 0);
    EXPECT_FALSE(b.Handle());
    EXPECT_FALSE(b.Contains(0, 0));
    EXPECT_EQ(b.Peek(0, 0), 0);
}

TEST(BitmapTest, FilesGiveTheirSizeHotSpotAndPixels) {
    const struct {
        const char* file;
        int width, height, originX, originY;
        Picture rows;  // empty for an empty bitmap
    } cases[] = {
        {"hotspot.xbm", 16, 2, 3, 4, {"#..............#", "########........"}},
        {"truncated.xbm",
         16,
         3,
         0,
         0,
         {"################", "####............", "................"}},
        {"no-data.xbm", 8, 2, 0, 0, {"........", "........"}},
        {"crlf.xbm", 8, 2, 1, 1, {"#......#", "..####.."}},
        // The NUL ends the text of its line, so only the byte after it counts.
        {"binary.xbm", 8, 3, 0, 0, {"#...#...", "........", "........"}},
        {"absurd-width.xbm", 0, 0, 0, 0, {}},
        {"absurd-height.xbm", 0, 0, 0, 0, {}},
        {"zero-height.xbm", 0, 0, 0, 0, {}},
        {"no-header.xbm", 0, 0, 0, 0, {}},
        {"does-not-exist.xbm", 0, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Bitmap b(Fixture(c.file).c_str());
        EXPECT_EQ(b.Width(), c.width);
        EXPECT_EQ(b.Height(), c.height);
        EXPECT_EQ(b.OriginX(), c.originX);
        EXPECT_EQ(b.OriginY(), c.originY);
        if (c.rows.empty()) {
            ExpectEmpty(b);
        } else {
            EXPECT_EQ(Rows(b), c.rows);
        }
    }
}

TEST(BitmapTest, BoundsFollowTheHotSpot) {
    const Bitmap b(Fixture("hotspot.xbm").c_str());
    EXPECT_EQ(b.Left(), -3);
    EXPECT_EQ(b.Right(), 12);
    EXPECT_EQ(b.Bottom(), -4);
    EXPECT_EQ(b.Top(), -3);
    EXPECT_TRUE(b.Contains(-3, -3));
    EXPECT_TRUE(b.Contains(12, -4));
    EXPECT_FALSE(b.Contains(13, -4));
    EXPECT_FALSE(b.Contains(0, 0));
    EXPECT_FALSE(b.Contains(-3, -5));
}

class BitmapPathTest : public CatalogFixture {};

TEST_F(BitmapPathTest, PlainNamesAreFoundInTheCurrentDirectoryThenAlongPath) {
    CopyInput(second, "glyph.xbm", "xbm/hotspot.xbm");
    EXPECT_EQ(Bitmap("glyph.xbm").Width(), 16);
    CopyInput(cwd, "glyph.xbm", "xbm/crlf.xbm");
    EXPECT_EQ(Bitmap("glyph.xbm").Width(), 8);
}

TEST(BitmapTest, BmpNamesAreResourcesTheProgramsDoNotHave) {
    // A file of that name would be an X bitmap; the name alone decides.
    ExpectEmpty(Bitmap("arrow.bmp"));
    ExpectEmpty(Bitmap(static_cast<const char*>(nullptr)));
}

TEST(BitmapTest, BitsUseTheXBitmapLayout) {
    // Width 9 takes two bytes a row; bit 0 of each byte is its leftmost
    // pixel, and the second byte's bit 0 is pixel 8.
    const std::uint8_t bits[] = {0x01, 0x01, 0x80, 0x00, 0xFF, 0xFE};
    const Bitmap b(bits, 9, 3, 0, 0);
    EXPECT_EQ(Rows(b), (Picture{"#.......#", ".......#.", "########."}));
    // Bits beyond the width in the last byte of a row are not pixels.
    const std::uint8_t wide[] = {0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Rows(Bitmap(wide, 17, 1, 0, 0)), (Picture{"#################"}));
    ExpectEmpty(Bitmap(nullptr, 8, 8, 0, 0));
    ExpectEmpty(Bitmap(bits, 0, 3, 0, 0));
    ExpectEmpty(Bitmap(bits, 9, -1, 0, 0));
}

TEST(BitmapTest, PeekAndPokeAddressPixelsFromTheHotSpotWithYUp) {
    std::unique_ptr<Bitmap> b(FromRows({"#..", "...", "..#"}, 1, 1));
    // Left, top is stored (0, 0); left, bottom the first pixel of the last row.
    EXPECT_EQ(b->Peek(-1, 1), 1);
    EXPECT_EQ(b->Peek(1, -1), 1);
    EXPECT_EQ(b->Peek(-1, -1), 0);
    EXPECT_EQ(b->Peek(0, 0), 0);
    EXPECT_EQ(b->Peek(2, 1), 0);  // outside
    b->Poke(1, -1, -1);
    b->Poke(7, 1, 1);  // any non-zero bit sets
    b->Poke(0, -1, 1);
    b->Poke(1, 2, 0);  // outside: ignored
    b->Poke(1, -2, 0);
    EXPECT_EQ(Rows(*b), (Picture{"..#", "...", "#.#"}));
}

TEST(BitmapTest, FlipsAndTurnsRebuildThePixels) {
    // The 3 x 2 image: a b c over d e f, with a, c and e set.
    const Picture image = {"#.#", ".#."};
    const Picture lopsided = {"##.", "..."};
    const struct {
        const char* name;
        void (Bitmap::*operation)();
        Picture source;
        Picture expected;
    } cases[] = {
        {"FlipHorizontal", &Bitmap::FlipHorizontal, lopsided, {".##", "..."}},
        {"FlipVertical", &Bitmap::FlipVertical, lopsided, {"...", "##."}},
        {"RotateHalf", &Bitmap::RotateHalf, lopsided, {"...", ".##"}},
        // The old top row becomes the left column, read right to left going down.
        {"RotateLeft", &Bitmap::RotateLeft, lopsided, {"..", "#.", "#."}},
        // The old top row becomes the right column, read left to right going down.
        {"RotateRight", &Bitmap::RotateRight, lopsided, {".#", ".#", ".."}},
        {"Invert", &Bitmap::Invert, image, {".#.", "#.#"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Bitmap> b(FromRows(c.source, 2, 1));
        (b.get()->*c.operation)();
        EXPECT_EQ(Rows(*b), c.expected);
        EXPECT_EQ(b->Width(), std::int16_t(c.expected[0].size()));
        EXPECT_EQ(b->Height(), std::int16_t(c.expected.size()));
        EXPECT_EQ(b->OriginX(), 2);
        EXPECT_EQ(b->OriginY(), 1);
    }
}

TEST(BitmapTest, FourTurnsAndTwoFlipsGiveTheImageBack) {
    const Picture image = {"##..#", "#....", ".#.##"};
    std::unique_ptr<Bitmap> b(FromRows(image));
    b->RotateLeft();
    b->RotateLeft();
    b->RotateRight();
    b->RotateHalf();
    b->RotateLeft();
    EXPECT_EQ(Rows(*b), image);
    b->FlipHorizontal();
    b->FlipVertical();
    b->RotateHalf();
    EXPECT_EQ(Rows(*b), image);
}

TEST(BitmapTest, CopiesAreIndependent) {
    std::unique_ptr<Bitmap> b(FromRows({"#.", ".."}, 1, 0));
    Bitmap copy(b.get());
    b->Invert();
    EXPECT_EQ(Rows(copy), (Picture{"#.", ".."}));
    EXPECT_EQ(copy.OriginX(), 1);
    EXPECT_NE(copy.Handle(), b->Handle());
    ExpectEmpty(Bitmap(static_cast<const Bitmap*>(nullptr)));
}

TEST(BitmapTest, EmptyBitmapsStayEmptyUnderEveryOperation) {
    Bitmap b(static_cast<const char*>(nullptr));
    b.FlipHorizontal();
    b.RotateLeft();
    b.Invert();
    b.Rotate(30);
    b.Scale(2, 2);
    b.Poke(1, 0, 0);
    ExpectEmpty(b);
    ExpectEmpty(Bitmap(&b));
}

TEST(BitmapTest, FontCharactersAreClearOnASetCell) {
    const Font font("ANSI_FIXED_FONT");
    ASSERT_TRUE(font.IsValid());
    const Bitmap space(&font, ' ');
    EXPECT_EQ(space.Width(), font.Width(" "));
    EXPECT_EQ(space.Height(), font.Height());
    EXPECT_EQ(space.OriginX(), 0);
    EXPECT_EQ(space.OriginY(), 0);
    const Picture spaceRows = Rows(space);
    ASSERT_EQ(spaceRows.size(), std::size_t(font.Height()));
    for (const std::string& row : spaceRows) {
        EXPECT_EQ(row, std::string(row.size(), '#'));
    }

    // A bar down the middle of the cell: clear pixels in most rows, the cell's
    // first and last columns set.
    const Bitmap bar(&font, '|');
    int clearRows = 0;
    for (const std::string& row : Rows(bar)) {
        clearRows += row.find('.') != std::string::npos ? 1 : 0;
        EXPECT_EQ(row.front(), '#');
        EXPECT_EQ(row.back(), '#');
    }
    EXPECT_GT(clearRows, font.Height() / 2);

    ExpectEmpty(Bitmap(static_cast<const Font*>(nullptr), 'A'));
    ExpectEmpty(Bitmap(&font, '\0'));
}

}  // namespace
