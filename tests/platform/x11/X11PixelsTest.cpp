// The pixel work of the X11 backend without a server: the screen scaled into
// the host image, cursor bitmaps from the AND and XOR planes, the scale.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "display/x11/X11Pixels.h"
#include "support/CaseName.h"

namespace {

using platform::x11::ChooseScale;
using platform::x11::CopyScaled;
using platform::x11::CursorBitmaps;
using platform::x11::CursorColours;

// Each source pixel becomes a block; the source's own rows may be longer than
// what is copied, and so may the image's: what lies beyond stays as it was.
TEST(CopyScaled, FillsOneBlockAPixel) {
    constexpr int width = 3, height = 2, fromStride = 5;
    std::vector<std::uint32_t> from(fromStride * height);
    for (std::size_t i = 0; i < from.size(); ++i) {
        from[i] = static_cast<std::uint32_t>(i + 1);
    }
    for (int scale : {1, 3}) {
        int stride = width * scale + 2;
        std::vector<std::uint32_t> image(static_cast<std::size_t>(stride) * (height * scale + 1),
                                         0xDEAD);
        CopyScaled(from.data(), fromStride, width, height, scale, image.data(), stride);
        for (int y = 0; y < height * scale + 1; ++y) {
            for (int x = 0; x < stride; ++x) {
                bool inside = x < width * scale && y < height * scale;
                std::uint32_t want =
                    inside ? from[static_cast<std::size_t>(y / scale) * fromStride + x / scale]
                           : 0xDEAD;
                ASSERT_EQ(image[static_cast<std::size_t>(y) * stride + x], want)
                    << "scale " << scale << " at " << x << "," << y;
            }
        }
    }
}

TEST(CopyScaled, NothingToCopyChangesNothing) {
    std::vector<std::uint32_t> from(16, 1);
    std::vector<std::uint32_t> image(16, 7);
    for (auto [w, h] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-2, 2}}) {
        CopyScaled(from.data(), 4, w, h, 1, image.data(), 4);
    }
    EXPECT_EQ(image, std::vector<std::uint32_t>(16, 7));
}

// The four kinds of cursor pixel of Windows, at scale 1 and 2: transparent
// (AND 1, XOR 0), black (0, 0), white (0, 1), inverted (1, 1), shown black.
TEST(CursorBitmaps, MapsTheFourKindsOfPixel) {
    // Row 0: pixels 0..3 have AND 1 0 0 1 and XOR 0 0 1 1.
    std::vector<std::uint8_t> andPlane = {0x90, 0, 0, 0};
    std::vector<std::uint8_t> xorPlane = {0x30, 0, 0, 0};
    struct Want {
        bool mask, source;
    };
    const Want want[4] = {{false, false}, {true, false}, {true, true}, {true, false}};
    for (int scale : {1, 2}) {
        std::vector<std::uint8_t> source, mask;
        CursorBitmaps(4, 1, andPlane, xorPlane, scale, &source, &mask);
        int rowBytes = (4 * scale + 7) / 8;
        ASSERT_EQ(source.size(), static_cast<std::size_t>(rowBytes * scale));
        for (int y = 0; y < scale; ++y) {
            for (int x = 0; x < 4 * scale; ++x) {
                std::size_t i = static_cast<std::size_t>(y * rowBytes + x / 8);
                bool m = (mask[i] >> (x % 8)) & 1, s = (source[i] >> (x % 8)) & 1;
                EXPECT_EQ(m, want[x / scale].mask) << "scale " << scale << " x " << x;
                EXPECT_EQ(s, want[x / scale].source) << "scale " << scale << " x " << x;
            }
        }
    }
}

// A 32-pixel row uses all four bytes of the plane, leftmost bit first; the
// last column lands in the last bit of the XBM row.
TEST(CursorBitmaps, TheLastColumnOfAWideCursor) {
    std::vector<std::uint8_t> andPlane = {0xFF, 0xFF, 0xFF, 0xFE};  // only pixel 31 shows
    std::vector<std::uint8_t> xorPlane = {0, 0, 0, 0};
    std::vector<std::uint8_t> source, mask;
    CursorBitmaps(32, 1, andPlane, xorPlane, 1, &source, &mask);
    EXPECT_EQ(mask, (std::vector<std::uint8_t>{0, 0, 0, 0x80}));
}

// The colour image of the same four pixels, on a row wider than a byte so
// that the padding of the bitmaps' rows counts: clear, black, white, black.
TEST(CursorColours, ShowsTheBitmapsPixelsOpaqueOrClear) {
    std::vector<std::uint8_t> andPlane = {0xFF, 0x90, 0, 0};  // pixels 8..11 as above
    std::vector<std::uint8_t> xorPlane = {0x00, 0x30, 0, 0};
    std::vector<std::uint8_t> source, mask;
    CursorBitmaps(12, 2, andPlane, xorPlane, 1, &source, &mask);
    std::vector<std::uint32_t> colours = CursorColours(12, 2, source, mask);
    ASSERT_EQ(colours.size(), 24u);
    const std::uint32_t want[4] = {0, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u};
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(colours[x], x < 8 ? 0u : want[x - 8]) << "x " << x;
        EXPECT_EQ(colours[12 + x], 0xFF000000u) << "row 1 (both planes 0) is black, x " << x;
    }
}

struct ScaleCase {
    const char* setting;
    double dpi;
    int screenW, screenH, hostW, hostH;
    int scale;
    bool invalid;
};

class ScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTable, ChoosesTheScale) {
    const ScaleCase& c = GetParam();
    bool invalid = !c.invalid;
    EXPECT_EQ(ChooseScale(c.setting, c.dpi, c.screenW, c.screenH, c.hostW, c.hostH, &invalid),
              c.scale);
    EXPECT_EQ(invalid, c.invalid);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScaleTable,
    ::testing::Values(
        // A setting is taken as it is, even when the window outgrows the screen.
        ScaleCase{"3", 96, 1024, 768, 1280, 1024, 3, false},
        ScaleCase{"1", 300, 1024, 768, 3840, 2160, 1, false},
        // Unset: by the resolution, rounded, within the screen.
        ScaleCase{nullptr, 96, 1024, 768, 1920, 1080, 1, false},
        ScaleCase{"", 144, 1024, 768, 3840, 2160, 2, false},
        ScaleCase{nullptr, 130, 1024, 768, 3840, 2160, 1, false},
        ScaleCase{nullptr, 288, 1024, 768, 3840, 2160, 2, false},  // 3 would not fit
        ScaleCase{nullptr, 288, 1024, 768, 3840, 2400, 3, false},
        ScaleCase{nullptr, 0, 1024, 768, 3840, 2160, 1, false},  // no resolution known
        // A setting that is no whole number from 1 to 8 is set aside.
        ScaleCase{"0", 192, 400, 300, 1280, 1024, 2, true},
        ScaleCase{"9", 96, 400, 300, 1280, 1024, 1, true},
        ScaleCase{"2x", 96, 400, 300, 1280, 1024, 1, true},
        ScaleCase{"-2", 96, 400, 300, 1280, 1024, 1, true}),
    [](const auto& testCase) {
        const ScaleCase& c = testCase.param;
        const std::string setting = c.setting == nullptr ? "Unset"
                                    : *c.setting == 0    ? "Empty"
                                    : *c.setting == '-'  ? std::string("Minus") + (c.setting + 1)
                                                         : c.setting;
        return testsupport::CaseName(
            {"Setting" + setting, "Dpi" + std::to_string(static_cast<int>(c.dpi)),
             "Host" + std::to_string(c.hostW) + "x" + std::to_string(c.hostH)});
    });

}  // namespace
