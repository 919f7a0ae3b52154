// Cursor: the standard cursors' images and hot spots, cursors from bitmaps
// and font characters, and which platform cursors are made and destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BitmapPixels.h"
#include "graphics/Bitmap.h"
#include "graphics/Cursor.h"
#include "graphics/CursorPlanes.h"
#include "graphics/Font.h"
#include "windows.h"

namespace {

using Picture = std::vector<std::string>;

// The planes as pixels: '.' transparent, 'k' black, 'w' white, '~' inverted.
Picture Pixels(const CursorPlanes& planes) {
    Picture rows;
    for (int y = 0; y < CursorPlanes::side; ++y) {
        std::string row;
        for (int x = 0; x < CursorPlanes::side; ++x) {
            // The leftmost pixel is the top bit of its byte: x 0 reads bit 7 of byte 0, x 10 reads
            // bit 5 of byte 1. A row of 32 pixels takes 4 bytes, hence y * 4.
            const int bit = 7 - x % 8;
            const int a = (planes.andPlane[y * 4 + x / 8] >> bit) & 1;
            const int o = (planes.xorPlane[y * 4 + x / 8] >> bit) & 1;
            // The platform shows (screen AND a) XOR o. A clear AND bit blacks out the screen, so
            // the XOR bit picks white or black; a set one keeps the screen, so the XOR bit leaves
            // or inverts it.
            row += a ? (o ? '~' : '.') : (o ? 'w' : 'k');
        }
        rows.push_back(row);
    }
    return rows;
}

// The top-left corner of a picture.
Picture Corner(const Picture& rows, int width, int height) {
    // The rows are indexed unchecked, so height must not exceed the picture's; a width that is too
    // large is merely cut by substr.
    Picture corner;
    for (int y = 0; y < height; ++y) {
        corner.push_back(rows[std::size_t(y)].substr(0, std::size_t(width)));
    }
    return corner;
}

// Everything outside the top-left 16 x 16 is transparent.
void ExpectOnlyTheImage(const Picture& rows) {
    for (int y = 0; y < CursorPlanes::side; ++y) {
        const std::string& row = rows[std::size_t(y)];
        // Rows 0 to 15 are checked from column 16 on, rows 16 to 31 over their whole width.
        const std::string outside = y < 16 ? row.substr(16) : row;
        EXPECT_EQ(outside, std::string(outside.size(), '.')) << "row " << y;
    }
}

class CursorTest : public ::testing::Test {
  protected:
    // Runs once, before the fixture's first test, and makes the standard cursors those tests read.
    // The plain TESTs further down make their own cursors and planes instead.
    static void SetUpTestSuite() { CreateStandardCursors(nullptr, nullptr); }
};

TEST_F(CursorTest, StandardHotSpotsCountRowsFromTheTop) {
    // The table copies the cursor pointers, so it has to be built inside the test body, after
    // SetUpTestSuite has made them.
    const struct {
        const char* name;
        Cursor* cursor;
        int hotX, hotY;
    } cases[] = {
        {"pointer: the arrow's tip", pointerCursor, 1, 0},
        {"cross", crossCursor, 7, 7},
        {"text bar", textBarCursor, 4, 7},
        {"text bar left", textBarLeftCursor, 0, 7},
        {"wait", waitCursor, 6, 7},
        {"top left corner", topLeftCornerCursor, 0, 0},
        {"top right corner", topRightCornerCursor, 15, 0},
        {"bottom left corner", bottomLeftCornerCursor, 0, 15},
        {"bottom right corner: the last pixel", bottomRightCornerCursor, 15, 15},
        {"blank", blankCursor, 0, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An ASSERT, because the lines below go through the pointer; a null cursor ends the test
        // here.
        ASSERT_NE(c.cursor, nullptr);
        EXPECT_EQ(c.cursor->HotX(), c.hotX);
        EXPECT_EQ(c.cursor->HotY(), c.hotY);
        EXPECT_TRUE(c.cursor->Handle());
        EXPECT_FALSE(c.cursor->IsStock());
        ExpectOnlyTheImage(Pixels(CursorPlanes::FromWords(c.cursor->Pattern(), c.cursor->Mask())));
    }
    // Compares pointers: both names must stand for the same Cursor object, not two with equal
    // images.
    EXPECT_EQ(standardCursor, pointerCursor);
}

TEST_F(CursorTest, StandardImagesShowWhiteInsideABlackOutline) {
    const Picture pointer =
        Pixels(CursorPlanes::FromWords(pointerCursor->Pattern(), pointerCursor->Mask()));
    // Twelve columns hold the whole arrow, as its widest row, row 9, ends in column 10. The hot
    // spot (1, 0) is the second of the two black pixels in the top row.
    EXPECT_EQ(Corner(pointer, 12, 16), (Picture{
                                           "kk..........",
                                           "kwk.........",
                                           "kwwk........",
                                           "kwwwk.......",
                                           "kwwwwk......",
                                           "kwwwwwk.....",
                                           "kwwwwwwk....",
                                           "kwwwwwwwk...",
                                           "kwwwwwwwwk..",
                                           "kwwwwwkkkkk.",
                                           "kwwkwwk.....",
                                           "kwk.kwwk....",
                                           "kk..kwwk....",
                                           "k....kwwk...",
                                           ".....kwwk...",
                                           "......kkk...",
                                       }));
    // The cross's middle row reaches both edges and leaves the centre open.
    const Picture cross =
        Pixels(CursorPlanes::FromWords(crossCursor->Pattern(), crossCursor->Mask()));
    // The open centre is columns 6 to 8, so the hot spot (7, 7) lies on a transparent pixel and
    // what is pointed at stays visible.
    EXPECT_EQ(cross[7].substr(0, 16), "kwwwww...wwwwwk.");
    EXPECT_EQ(cross[0].substr(0, 16), ".....kkkkk......");
    // The lower right bracket ends in the image's last pixel.
    const Picture corner = Pixels(CursorPlanes::FromWords(bottomRightCornerCursor->Pattern(),
                                                          bottomRightCornerCursor->Mask()));
    EXPECT_EQ(corner[15].substr(0, 16), "....kkkkkkkkkkkk");
    EXPECT_EQ(corner[14].substr(0, 16), "....kwwwwwwwwwwk");
    // With a clear mask nothing shows anywhere, yet the hot spot test expects a platform handle
    // for this cursor too.
    EXPECT_EQ(Pixels(CursorPlanes::FromWords(blankCursor->Pattern(), blankCursor->Mask())),
              Picture(32, std::string(32, '.')));
}

TEST_F(CursorTest, PlatformCursorsAreMadeOnceAndStockOnesOutliveTheirCursor) {
    // The second call has to return the handle made by the first; making a new platform cursor per
    // call would give two different ones.
    EXPECT_EQ(waitCursor->Handle(), waitCursor->Handle());

    // The first word sets all 16 pixels of the top row; the other 15 are zero by aggregate
    // initialization.
    const std::uint16_t rows[16] = {0xFFFF};
    // Declared outside the block so that the handle's value can still be tested once the Cursor
    // that made it is gone.
    HCURSOR made;
    {
        Cursor own(0, 0, rows, rows, nullptr, nullptr);
        made = own.Handle();
        ASSERT_TRUE(made);
    }
    EXPECT_FALSE(DestroyCursor(made));  // already gone with its Cursor

    HCURSOR arrow;
    {
        // A stock cursor belongs to the system and is shared, so this Cursor's destructor has to
        // leave it alone, unlike the one above.
        Cursor stock(IDC_ARROW);
        EXPECT_TRUE(stock.IsStock());
        arrow = stock.Handle();
        ASSERT_TRUE(arrow);
    }
    EXPECT_EQ(LoadCursor(HINSTANCE(), IDC_ARROW), arrow);
    // SetCursor returns the cursor shown before. The first call puts the arrow up; the second
    // restores the old cursor and hands the arrow back, which proves that the first took effect.
    const HCURSOR before = SetCursor(arrow);
    EXPECT_EQ(SetCursor(before), arrow);  // still a cursor the platform shows

    // Missing image data must give a cursor without a handle rather than a read through null.
    Cursor withoutData(0, 0, nullptr, rows, nullptr, nullptr);
    EXPECT_FALSE(withoutData.Handle());
}

TEST(CursorPlanesTest, BitmapsArePaddedToSixteenAndNeverReadPast) {
    using bitmaptest::FromRows;
    // A pixel set in both bitmaps is black, one set in the mask alone white: "##.." with "###."
    // gives "kkw.". In the wide case the mask's pixel in column 19 is cut off, so the third row
    // stays clear.
    const struct {
        const char* name;
        Picture pattern, mask;
        Picture expected;  // the top-left 20 x 3 of the planes
    } cases[] = {
        {"smaller bitmaps are padded with clear pixels",
         {"##..", "#...", "...."},
         {"###.", "##..", "#..."},
         {"kkw.................", "kw..................", "w..................."}},
        {"wider bitmaps are cut at 16 pixels",
         {"#...................", "....................", "...................."},
         {"####################", "....................", "...................#"},
         {"kwwwwwwwwwwwwwww....", "....................", "...................."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Bitmap> pattern(FromRows(c.pattern));
        std::unique_ptr<Bitmap> mask(FromRows(c.mask));
        const Picture pixels = Pixels(CursorPlanes::FromBitmaps(*pattern, *mask));
        EXPECT_EQ(Corner(pixels, 20, 3), c.expected);
        ExpectOnlyTheImage(pixels);
        // Rows 3 to 15 lie below the three-row bitmaps and have to be padding; ExpectOnlyTheImage
        // has already covered the rows from 16 down.
        for (int y = 3; y < 16; ++y) {
            EXPECT_EQ(pixels[std::size_t(y)], std::string(32, '.'));
        }
    }
    // The cast selects the constructor that takes a const char*. The bitmap it makes from null has
    // to give wholly transparent planes.
    const Bitmap empty(static_cast<const char*>(nullptr));
    EXPECT_EQ(Pixels(CursorPlanes::FromBitmaps(empty, empty)), Picture(32, std::string(32, '.')));
}

TEST(CursorFromBitmapsTest, HotSpotIsThePatternsOriginAsARowFromTheTop) {
    using bitmaptest::FromRows;
    // Only the pattern is given an origin, (3, 5), so the hot spot can't have come from the mask.
    std::unique_ptr<Bitmap> pattern(FromRows(Picture(16, std::string(16, '#')), 3, 5));
    std::unique_ptr<Bitmap> mask(FromRows(Picture(16, std::string(16, '#'))));
    Cursor cursor(pattern.get(), mask.get(), nullptr, nullptr);
    EXPECT_EQ(cursor.HotX(), 3);
    EXPECT_EQ(cursor.HotY(), 10);  // toolkit y 0 is stored row 15 - 5
    EXPECT_TRUE(cursor.Handle());

    Cursor none(nullptr, mask.get(), nullptr, nullptr);
    EXPECT_FALSE(none.Handle());
}

TEST(CursorFromFontTest, CharactersMakeACursorAtTheCellsBottomLeft) {
    const Font font("ANSI_FIXED_FONT");
    Cursor cursor(&font, '|', '|', nullptr, nullptr);
    EXPECT_TRUE(cursor.Handle());
    EXPECT_EQ(cursor.HotX(), 0);
    // The cell's bottom row, counted from the top: a font 12 pixels high would put the hot spot in
    // row 11.
    EXPECT_EQ(cursor.HotY(), font.Height() - 1);

    Cursor none(nullptr, '|', '|', nullptr, nullptr);
    EXPECT_FALSE(none.Handle());
}

}  // namespace
