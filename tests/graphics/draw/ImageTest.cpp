// Images through the draw context: stencils through a bitmap and its mask
// with the hot spot, pixel maps, and copies of areas within and between
// windows, clipped to the source on every side.
#include <functional>

#include "DrawFixture.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceState.h"
#include "graphics/PixelMap.h"

namespace {

using drawtest::Picture;
using drawtest::Show;
using drawtest::Window;

// Draws or copies images into small windows through the fixture's context and compares what is
// there afterwards, pixel by pixel. Toolkit y runs up from the bottom row, while pictures and
// Marked count rows from the top, so expectations convert between the two. The stencil and pixel
// map tests compare whole pictures; the copy tests first give the source's pixels distinct colours
// with Mark and then work out where each came from.
class ImageTest : public drawtest::DrawTest {};

// X bitmap rows, leftmost pixel in the low bit: "#.#" over ".##".
const std::uint8_t imageBits[] = {0x05, 0x06};
// "###" over "##.".
const std::uint8_t maskBits[] = {0x07, 0x03};

// Set image bits take the foreground, clear ones the background, and a clear mask bit leaves the
// green. The image's hot spot is subtracted from the point: x 2 less 1 starts at column 1, and the
// mask follows the image although its own hot spot is 0.
TEST_F(ImageTest, StencilsPaintForegroundAndBackgroundThroughTheMask) {
    Bitmap image(imageBits, 3, 2, 0, 0);
    Bitmap mask(maskBits, 3, 2, 0, 0);
    Bitmap shiftedImage(imageBits, 3, 2, 1, 0);
    // Two by one pixels of the same bits, "##". It lines up with the image's top row, so the lower
    // row and the third column count as masked out.
    Bitmap narrowMask(maskBits, 2, 1, 0, 0);
    const struct {
        const char* what;
        std::int16_t x, y;
        const Bitmap* image;
        const Bitmap* mask;
        Picture picture;
    } cases[] = {
        {"mask clear leaves the pixel", 1, 1, &image, &mask, {"ggggg", "g#r#g", "gr#gg", "ggggg"}},
        {"no mask paints the whole image",
         1,
         1,
         &image,
         nullptr,
         {"ggggg", "g#r#g", "gr##g", "ggggg"}},
        {"the hot spot is placed at the point",
         2,
         1,
         &shiftedImage,
         &mask,
         {"ggggg", "g#r#g", "gr#gg", "ggggg"}},
        {"a smaller mask is clear beyond its pixels",
         1,
         1,
         &image,
         &narrowMask,
         {"ggggg", "g#rgg", "ggggg", "ggggg"}},
    };
    for (const auto& c : cases) {
        Window window(5, 4);
        window.Fill(RGB(0, 255, 0));
        context->SetColors(black, red);
        context->StencilBitmap(window.surface, c.x, c.y, c.image, c.mask);
        EXPECT_EQ(window.Pixels(), c.picture) << c.what << Show(window.Pixels());
    }
}

TEST_F(ImageTest, AStencilEndsXorModeAndHonoursTheClip) {
    Bitmap image(imageBits, 3, 2, 0, 0);
    Window window(5, 4);
    window.Fill(RGB(0, 255, 0));
    context->SetColors(black, red);
    context->BeginXorMode();
    // Columns 0 and 1 are open and the image covers columns 1 to 3, so just its left column
    // appears.
    context->SetClip(window.surface, 0, 0, 1, 3);
    context->StencilBitmap(window.surface, 1, 1, &image, nullptr);
    EXPECT_FALSE(context->Device().IsXorMode());
    EXPECT_EQ(window.Pixels(), Picture({"ggggg", "g#ggg", "grggg", "ggggg"}))
        << Show(window.Pixels());
}

TEST_F(ImageTest, PixelMapsAreCopiedWithTheirBottomLeftAtThePointAndNoClip) {
    PixelMap map(3, 2);
    map.Poke(0, 0, red);
    map.Poke(2, 1, blue);
    Window window(5, 4);
    // The clip admits the pixel (4, 3) alone, which the map does not cover, so a copy that obeyed
    // it would leave the window blank.
    context->SetClip(window.surface, 4, 3, 4, 3);
    context->DrawPixelMap(window.surface, 1, 1, &map);
    EXPECT_EQ(window.Pixels(), Picture({".....", ".##b.", ".r##.", "....."}))
        << Show(window.Pixels());
}

// A window whose pixel at device (x, y) has a colour of its own.
COLORREF Marked(int x, int y) {
    return RGB(static_cast<BYTE>(10 + x), static_cast<BYTE>(20 + y), 30);
}

void Mark(const Window& window) {
    const HDC dc = GetDC(window.surface->Handle());
    for (INT y = 0; y < window.surface->Height(); ++y) {
        for (INT x = 0; x < window.surface->Width(); ++x) {
            SetPixel(dc, x, y, Marked(x, y));
        }
    }
    ReleaseDC(window.surface->Handle(), dc);
}

TEST_F(ImageTest, CopyAreaMovesPixelsSoTheFirstCornerLandsOnThePoint) {
    const struct {
        const char* what;
        std::int16_t x1, y1, x2, y2, x, y;
        // The toolkit rectangle that changes and the shift of its pixels.
        int left, bottom, right, top, dx, dy;
    } cases[] = {
        {"corners in order", 1, 1, 2, 2, 5, 3, 5, 3, 6, 4, 4, 2},
        {"corners reversed", 2, 2, 1, 1, 5, 3, 4, 2, 5, 3, 3, 1},
        {"a source reaching left of the window", -2, 0, 1, 1, 4, 0, 6, 0, 7, 1, 6, 0},
        {"a source reaching below the window", 0, -3, 1, 1, 2, 2, 2, 5, 3, 6, 2, 5},
        {"a source reaching beyond the top", 1, 4, 2, 9, 4, 0, 4, 0, 5, 1, 3, -4},
        {"a source wholly outside", -9, -9, -5, -5, 2, 2, 0, 0, -1, -1, 0, 0},
        {"a one-pixel source", 7, 5, 7, 5, 0, 0, 0, 0, 0, 0, -7, -5},
    };
    for (const auto& c : cases) {
        Window window(8, 6);
        Mark(window);
        context->CopyArea(window.surface, c.x1, c.y1, c.x2, c.y2, window.surface, c.x, c.y);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The shift is the point less the first corner given: for (2, 2) and (1, 1) to (5,
                // 3) it is (3, 1). Pixels whose source lies outside the window keep their colour;
                // an empty rectangle, right below left, means nothing moves.
                const bool moved = x >= c.left && x <= c.right && y >= c.bottom && y <= c.top;
                const int sx = moved ? x - c.dx : x;
                const int sy = moved ? y - c.dy : y;
                EXPECT_EQ(window.AtToolkit(x, y), Marked(sx, 5 - sy))
                    << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(ImageTest, CopyAreaGoesBetweenWindowsOfDifferentHeights) {
    Window source(4, 4);
    Mark(source);
    Window target(6, 8);
    context->SetOrigin(1, 1);
    context->CopyArea(source.surface, 0, 0, 1, 1, target.surface, 3, 5);
    // Toolkit (0, 0) of the source is device (1, 2) with the origin; it lands
    // on toolkit (4, 6) of the target.
    EXPECT_EQ(target.AtToolkit(4, 6), Marked(1, 2));
    EXPECT_EQ(target.AtToolkit(5, 7), Marked(2, 1));
    // Without the origin on the target side the copy would start at (3, 5) and cover this pixel.
    EXPECT_EQ(target.AtToolkit(3, 6), RGB(255, 255, 255));
}

}  // namespace
