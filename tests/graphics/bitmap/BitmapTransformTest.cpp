// Bitmap::Transform and the general transformed copy: where mapped pixels
// land, in bitmaps and on a colour board, for both painting methods.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BitmapPixels.h"
#include "graphics/Bitmap.h"
#include "graphics/PixelMap.h"
#include "graphics/Transform.h"
#include "graphics/TransformedCopy.h"

namespace {

using bitmaptest::FromRows;
using bitmaptest::Rows;
using Picture = std::vector<std::string>;

// An asymmetric 5 x 3 image, so that every wrong mapping shows.
const Picture lopsided = {"##..#", "#....", ".#.##"};

// Positive angles turn counterclockwise, so -90 and 270 must both match RotateRight. Only the
// pixel rows are compared: the rebuilding methods leave the hot spot numbers as they were, while a
// transform moves the hot spot with the image, so comparing origins here would fail for the turns.
TEST(BitmapTransformTest, QuarterTurnsAndMirrorsMatchTheRebuiltEntries) {
    const struct {
        const char* name;
        std::function<void(Bitmap&)> transform;
        void (Bitmap::*rebuilt)();
    } cases[] = {
        {"Rotate 90", [](Bitmap& b) { b.Rotate(90); }, &Bitmap::RotateLeft},
        {"Rotate 180", [](Bitmap& b) { b.Rotate(180); }, &Bitmap::RotateHalf},
        {"Rotate -90", [](Bitmap& b) { b.Rotate(-90); }, &Bitmap::RotateRight},
        {"Rotate 270", [](Bitmap& b) { b.Rotate(270); }, &Bitmap::RotateRight},
        {"Scale -1, 1", [](Bitmap& b) { b.Scale(-1, 1); }, &Bitmap::FlipHorizontal},
        {"Scale 1, -1", [](Bitmap& b) { b.Scale(1, -1); }, &Bitmap::FlipVertical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Bitmap> mapped(FromRows(lopsided, 1, 2));
        std::unique_ptr<Bitmap> rebuilt(FromRows(lopsided, 1, 2));
        c.transform(*mapped);
        (rebuilt.get()->*c.rebuilt)();
        EXPECT_EQ(Rows(*mapped), Rows(*rebuilt));
    }
}

// A pixel (x, y) covers the square from (x, y) to (x + 1, y + 1), and the mapped pixel is named by
// the lower left corner of the mapped square. A quarter turn takes (x, y) to (-y, x), so the
// square then spans -y - 1 to -y across, hence the extra -1; mirroring needs it for the same
// reason.
TEST(BitmapTransformTest, EachSourcePixelLandsWhereTheTransformTakesIt) {
    // new pixel (x', y') covering the mapped source pixel (x, y)
    const struct {
        const char* name;
        std::function<void(Bitmap&)> transform;
        std::function<void(int, int, int&, int&)> where;
        // These follow from the mapped bounds. The source has hot spot (1, 2), so x runs from -1
        // to 3 and y from -2 to 0. After the quarter turn, -y - 1 runs from -1 to 1 and x from -1
        // to 3, which gives 3 x 5 with hot spot (1, 1).
        int width, height, originX, originY;
    } cases[] = {
        {"Rotate 90 about the hot spot", [](Bitmap& b) { b.Rotate(90); },
         [](int x, int y, int& nx, int& ny) {
             nx = -y - 1;
             ny = x;
         },
         3, 5, 1, 1},
        {"mirror", [](Bitmap& b) { b.Scale(-1, 1); },
         [](int x, int y, int& nx, int& ny) {
             nx = -x - 1;
             ny = y;
         },
         5, 3, 4, 2},
        {"identity", [](Bitmap& b) { b.Scale(1, 1); },
         [](int x, int y, int& nx, int& ny) {
             nx = x;
             ny = y;
         },
         5, 3, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Bitmap> old(FromRows(lopsided, 1, 2));
        // The transform works in place, so it is applied to a copy and the source stays available
        // as the reference for each pixel.
        Bitmap mapped(old.get());
        c.transform(mapped);
        EXPECT_EQ(mapped.Width(), c.width);
        EXPECT_EQ(mapped.Height(), c.height);
        EXPECT_EQ(mapped.OriginX(), c.originX);
        EXPECT_EQ(mapped.OriginY(), c.originY);
        for (int y = old->Bottom(); y <= old->Top(); ++y) {
            for (int x = old->Left(); x <= old->Right(); ++x) {
                int nx = 0;
                int ny = 0;
                c.where(x, y, nx, ny);
                EXPECT_EQ(mapped.Peek(std::int16_t(nx), std::int16_t(ny)),
                          old->Peek(std::int16_t(x), std::int16_t(y)))
                    << x << ", " << y;
            }
        }
    }
}

// With hot spot (1, 1) the source spans x from -1 to 2 and y from -1 to 1. Scaling by 2 and 3
// gives -2 to 4 and -3 to 3: a 6 x 6 bitmap whose hot spot is (2, 3), each old pixel filling a
// block 2 wide and 3 high.
TEST(BitmapTransformTest, EnlargingPaintsWholeBlocks) {
    std::unique_ptr<Bitmap> b(FromRows({"#..", ".##"}, 1, 1));
    b->Scale(2, 3);
    EXPECT_EQ(b->OriginX(), 2);
    EXPECT_EQ(b->OriginY(), 3);
    EXPECT_EQ(Rows(*b), (Picture{"##....", "##....", "##....", "..####", "..####", "..####"}));
}

// The new pixel (0, 0) has its centre at (0.5, 0.5), which maps back to (1, 1). Old pixel (1, 1)
// is the '#' in the third row, so the new bottom left pixel is set. The '#' at old (0, 0) is not
// sampled by any new pixel and disappears.
TEST(BitmapTransformTest, ShrinkingSamplesThePixelUnderEachCentre) {
    // Each new pixel's centre maps back onto the corner of four old pixels
    // and takes the one above and to the right of it.
    std::unique_ptr<Bitmap> b(FromRows({"...#", "....", ".#..", "#..."}));
    b->Scale(0.5f, 0.5f);
    EXPECT_EQ(Rows(*b), (Picture{".#", "#."}));
}

TEST(BitmapTransformTest, TurningByAnAngleKeepsTheShapeAndClearsTheRest) {
    // A solid square about its centre: every pixel whose centre lies well
    // inside the turned square is set, every one well outside is clear, and
    // the count is close to the area, so runs neither gap nor spill.
    const struct {
        const char* name;
        float scale, degrees;
        // The sides agree with corners rounded to the nearest integer. Turned by 45 degrees, the
        // corners reach 4 * 1.414 = 5.66, so -6 to 6 gives 12. Enlarged to a half side of 12 and
        // turned by 30 degrees, they reach 12 * (0.866 + 0.5) = 16.39, so -16 to 16 gives 32.
        int side;  // of the bitmap after the transform
    } cases[] = {
        {"turned 45: sampled at each destination pixel", 1, 45, 12},
        {"enlarged 3 and turned 30: quadrilaterals painted", 3, 30, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Bitmap> b(FromRows(Picture(8, "########"), 4, 4));
        Transform t;
        // The scale is the same in both directions, so the order of scaling and turning does not
        // affect the result.
        t.Scale(c.scale, c.scale);
        t.Rotate(c.degrees);
        b->Transform(&t);
        EXPECT_EQ(b->Width(), c.side);
        EXPECT_EQ(b->Height(), c.side);
        const double half = 4.0 * c.scale;
        const double radians = c.degrees * 3.14159265358979 / 180;
        int set = 0;
        for (int y = b->Bottom(); y <= b->Top(); ++y) {
            for (int x = b->Left(); x <= b->Right(); ++x) {
                // The pixel centre turned back into the square's frame.
                const double u = (x + 0.5) * std::cos(radians) + (y + 0.5) * std::sin(radians);
                const double v = -(x + 0.5) * std::sin(radians) + (y + 0.5) * std::cos(radians);
                // Positive inside the square and negative outside, measured from the nearest side
                // line. For the 45 degree case the pixel (0, 0) has u = 0.707 and v = 0, so this
                // is 4 - 0.707 = 3.29. Pixels within 1 of the edge depend on rounding and are
                // checked through the total count alone.
                const double inside = half - std::max(std::fabs(u), std::fabs(v));
                const int pixel = b->Peek(std::int16_t(x), std::int16_t(y));
                set += pixel;
                if (inside > 1) {
                    EXPECT_EQ(pixel, 1) << x << ", " << y;
                } else if (inside < -1) {
                    EXPECT_EQ(pixel, 0) << x << ", " << y;
                }
            }
        }
        const double area = 4 * half * half;
        // The perimeter is 8 * half, so the tolerance is a quarter of a pixel for each unit of
        // edge: 64 give or take 8 for the first case, 576 give or take 24 for the second.
        EXPECT_NEAR(set, area, 8 * half * 0.25);
    }
}

// A transform that flattens the image still leaves a bitmap one pixel wide, with its pixels clear,
// whereas a result too wide for 16 bits leaves an empty bitmap without a handle.
TEST(BitmapTransformTest, SingularAndOversizedTransforms) {
    std::unique_ptr<Bitmap> flat(FromRows({"###", "###"}));
    flat->Scale(0, 1);
    EXPECT_EQ(flat->Width(), 1);
    EXPECT_EQ(flat->Height(), 2);
    EXPECT_EQ(Rows(*flat), (Picture{".", "."}));

    // Corners mapped to both ends of the 16-bit range would need a width of
    // more than 32767.
    std::unique_ptr<Bitmap> wide(FromRows({"###"}, 1, 0));
    // The source spans x from -1 to 2, which scales to -20000 to 40000.
    wide->Scale(20000, 1);
    EXPECT_EQ(wide->Width(), 0);
    EXPECT_FALSE(wide->Handle());

    std::unique_ptr<Bitmap> kept(FromRows({"#."}));
    // A null transform leaves the bitmap as it is.
    kept->Transform(nullptr);
    EXPECT_EQ(Rows(*kept), (Picture{"#."}));
}

// A colour memory context of the screen's format, white to begin with.
class Board {
  public:
    Board(int w, int h) : width(w), height(h) {
        screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        // The bitmap must be made for the screen's context: a new memory context holds a
        // monochrome bitmap, and one made compatible with that would lose the colours.
        bitmap = CreateCompatibleBitmap(screen, INT(w), INT(h));
        dc = CreateCompatibleDC(screen);
        previous = SelectObject(dc, bitmap);
        // The contents of a new bitmap are undefined until painted, and the tests count on
        // untouched pixels reading as white.
        PatBlt(dc, 0, 0, INT(w), INT(h), WHITENESS);
    }
    ~Board() {
        // A bitmap cannot be deleted while it is selected into a context, so the previous one goes
        // back first.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
        DeleteDC(screen);
    }
    // A copy would share the handles, and both destructors would release them.
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Rows with one letter a pixel: 'w' white, 'r' red, 'b' blue, 'g' green,
    // 'k' black, '?' anything else.
    Picture Letters() const {
        Picture rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                // Device rows count downwards from the top, so the first string is the top row. A
                // failed read gives CLR_INVALID, which ends up as '?'.
                switch (GetPixel(dc, INT(x), INT(y))) {
                    case RGB(255, 255, 255):
                        row += 'w';
                        break;
                    case RGB(255, 0, 0):
                        row += 'r';
                        break;
                    case RGB(0, 0, 255):
                        row += 'b';
                        break;
                    case RGB(0, 255, 0):
                        row += 'g';
                        break;
                    case RGB(0, 0, 0):
                        row += 'k';
                        break;
                    default:
                        row += '?';
                }
            }
            rows.push_back(row);
        }
        return rows;
    }

    HDC dc;

  private:
    int width;
    int height;
    HDC screen;
    HBITMAP bitmap;
    HGDIOBJ previous;
};

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// The box is given as left, bottom, width and height, with y up. On a 4-row surface, toolkit row y
// lands on device row 3 - y, less the vertical origin: with originY 1 the image's bottom row moves
// from device row 3 to row 2. A horizontal origin moves the image right. Set pixels take the first
// colour, clear pixels the second.
TEST(TransformedCopyTest, StencilPlacementFollowsTheBoxOriginAndSurfaceHeight) {
    std::unique_ptr<Bitmap> image(FromRows({"#.", ".#"}));
    const struct {
        const char* name;
        Transform transform;
        TransformedCopy::Box box;
        std::int16_t originX, originY;
        Picture expected;
    } cases[] = {
        // Toolkit (0, 0) is the bottom-left device pixel of a 4-row surface.
        {"identity at the bottom-left",
         Transform(),
         {0, 0, 2, 2},
         0,
         0,
         {"wwww", "wwww", "rbww", "brww"}},
        {"box moved", Transform(), {1, 2, 2, 2}, 0, 0, {"wrbw", "wbrw", "wwww", "wwww"}},
        {"origin offsets the device",
         Transform(),
         {0, 0, 2, 2},
         2,
         1,
         {"wwww", "wwrb", "wwbr", "wwww"}},
        {"translated",
         Transform(1, 0, 0, 1, 1, 0),
         {0, 0, 2, 2},
         0,
         0,
         {"wwww", "wwww", "wrbw", "wbrw"}},
        {"doubled: source-driven blocks",
         Transform(2, 0, 0, 2, 0, 0),
         {0, 0, 2, 2},
         0,
         0,
         {"rrbb", "rrbb", "bbrr", "bbrr"}},
        {"singular: nothing",
         Transform(1, 1, 1, 1, 0, 0),
         {0, 0, 2, 2},
         0,
         0,
         {"wwww", "wwww", "wwww", "wwww"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(4, 4);
        TransformedCopy copy(*image, c.box);
        copy.Paint(board.dc, c.transform, 4, c.originX, c.originY, red, blue);
        EXPECT_EQ(board.Letters(), c.expected);
        // This holds for the singular case too: the text colour is set even when nothing is
        // painted.
        EXPECT_EQ(GetTextColor(board.dc), red);
    }
}

// The two painting methods treat a mask differently, so each has its own block. In the first, a
// mask with no set pixel still lets column 0 through, because its box is one pixel wide; in the
// second, the mask is enlarged with the image, so its clear right column protects two board
// columns.
TEST(TransformedCopyTest, MasksLimitPaintingByBoxOrByPixel) {
    std::unique_ptr<Bitmap> image(FromRows({"##", ".."}));
    std::unique_ptr<Bitmap> mask(FromRows({"#.", "#."}));
    {
        // Destination-driven (no enlargement): the mask's box decides, and
        // its pixels do not matter.
        std::unique_ptr<Bitmap> narrow(FromRows({".", "."}));
        Board board(2, 2);
        TransformedCopy copy(*image, {0, 0, 2, 2});
        copy.SetMask(*narrow, {0, 0, 1, 2});
        copy.Paint(board.dc, Transform(), 2, 0, 0, red, blue);
        EXPECT_EQ(board.Letters(), (Picture{"rw", "bw"}));
    }
    {
        // Source-driven (enlarged): clear mask pixels leave the board alone.
        Board board(4, 4);
        TransformedCopy copy(*image, {0, 0, 2, 2});
        copy.SetMask(*mask, {0, 0, 2, 2});
        copy.Paint(board.dc, Transform(2, 0, 0, 2, 0, 0), 4, 0, 0, red, blue);
        EXPECT_EQ(board.Letters(), (Picture{"rrww", "rrww", "bbww", "bbww"}));
    }
}

// The quarter turn maps (x, y) to (1 - y, x); the translation by 1 brings the result back into
// column 0, with the green left pixel at the bottom. Paint is given blue for both colours, and no
// blue may appear, since a pixel map ignores them.
TEST(TransformedCopyTest, PixelMapsPaintTheirOwnColours) {
    PixelMap map(2, 1);
    {
        HDC memory = CreateCompatibleDC(HDC());
        HGDIOBJ previous = SelectObject(memory, map.Handle());
        SetPixel(memory, 0, 0, RGB(0, 255, 0));
        SetPixel(memory, 1, 0, RGB(255, 0, 0));
        // A bitmap can be selected into only one context at a time, so the map's bitmap is
        // released before it is painted from.
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    const struct {
        const char* name;
        Transform transform;
        Picture expected;
    } cases[] = {
        {"turned a quarter: destination-driven",
         Transform(0, 1, -1, 0, 1, 0),
         {"wwww", "rwww", "gwww"}},
        {"tripled across: source-driven",
         Transform(3, 0, 0, 1, 0, 0),
         {"wwwwww", "wwwwww", "gggrrr"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(int(c.expected[0].size()), 3);
        TransformedCopy copy(map, {0, 0, 2, 1});
        copy.Paint(board.dc, c.transform, 3, 0, 0, blue, blue);
        EXPECT_EQ(board.Letters(), c.expected);
    }
}

}  // namespace
