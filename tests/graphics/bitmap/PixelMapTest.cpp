// PixelMap: the y-up pixel convention over stored rows, blank maps, copies
// and sizes.
#include <gtest/gtest.h>

#include "graphics/Color.h"
#include "graphics/PixelMap.h"
#include "windows.h"

namespace {

// The stored pixel at column x, row y of a pixel map's bitmap.
COLORREF Stored(PixelMap& map, int x, int y) {
    // Reads through GDI instead of Peek, so the stored row order is checked independently of the
    // map's own y conversion.
    HDC memory = CreateCompatibleDC(HDC());
    HGDIOBJ previous = SelectObject(memory, map.Handle());
    const COLORREF pixel = GetPixel(memory, INT(x), INT(y));
    // A bitmap can be selected into only one device context at a time, so it is released before
    // the context is deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
    return pixel;
}

TEST(PixelMapTest, ToolkitRowZeroIsTheLastStoredRow) {
    PixelMap map(3, 2);
    EXPECT_EQ(map.Peek(0, 0), RGB(0, 0, 0));  // a new map is black
    Color orange(std::uint32_t(RGB(255, 128, 0)));
    // 0x80FF and 0x8000 both come out as 0x80 = 128: the low byte is dropped, not rounded up.
    Color teal(std::uint16_t(0), std::uint16_t(0x80FF), std::uint16_t(0x8000));
    map.Poke(0, 0, &orange);
    // With height 2, y = 1 is stored row 2 - 1 - 1 = 0.
    map.Poke(2, 1, &teal);
    EXPECT_EQ(Stored(map, 0, 1), RGB(255, 128, 0));
    EXPECT_EQ(Stored(map, 2, 0), RGB(0, 128, 128));  // the components' high bytes
    EXPECT_EQ(map.Peek(0, 0), RGB(255, 128, 0));
    EXPECT_EQ(map.Peek(2, 1), RGB(0, 128, 128));
    EXPECT_EQ(map.Peek(0, 1), RGB(0, 0, 0));
}

TEST(PixelMapTest, PixelsOutsideAreInvalidAndIgnored) {
    PixelMap map(2, 2);
    Color white(std::uint32_t(RGB(255, 255, 255)));
    // One point just past each of the four edges.
    for (const auto& p : {std::pair<int, int>{-1, 0}, {2, 0}, {0, -1}, {0, 2}}) {
        EXPECT_EQ(map.Peek(std::int16_t(p.first), std::int16_t(p.second)), CLR_INVALID);
        map.Poke(std::int16_t(p.first), std::int16_t(p.second), &white);
    }
    // A null colour must leave the pixel black, which the loop below checks.
    map.Poke(0, 0, nullptr);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(map.Peek(std::int16_t(x), std::int16_t(y)), RGB(0, 0, 0));
        }
    }
}

TEST(PixelMapTest, CopiesAreIndependentAndSizesCount) {
    PixelMap map(4, 3);
    Color green(std::uint32_t(RGB(0, 255, 0)));
    map.Poke(3, 2, &green);
    PixelMap copy(map);
    Color red(std::uint32_t(RGB(255, 0, 0)));
    // Changing the source after the copy would show through if both shared one bitmap.
    map.Poke(3, 2, &red);
    EXPECT_EQ(copy.Peek(3, 2), RGB(0, 255, 0));
    // 4 x 3 pixels at 4 bytes each.
    EXPECT_EQ(copy.ByteSize(), 48);

    PixelMap empty(0, 5);
    EXPECT_FALSE(empty.Handle());
    EXPECT_EQ(empty.ByteSize(), 0);
    PixelMap negative(-3, 2);
    EXPECT_EQ(negative.Width(), 0);
    EXPECT_EQ(PixelMap(200, 300).ByteSize(), 240000);  // beyond 16 bits
}

TEST(PixelMapTest, ASurfaceWithoutWindowGivesBlackPixels) {
    // Black instead of CLR_INVALID shows that the map still has its pixels.
    PixelMap map(nullptr, 0, 0, 2, 2);
    EXPECT_EQ(map.Peek(1, 1), RGB(0, 0, 0));
}

}  // namespace
