// The toolkit palette once every entry is in use. In an executable of its
// own, as nothing gives an entry back.
#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/Color.h"
#include "graphics/ColorPalette.h"
#include "windows.h"

namespace {

TEST(PaletteFullTest, AFullPaletteGivesTheNearestColourNotBlack) {
    ColorPalette& palette = ColorPalette::Toolkit();
    // Slots 1 to 235 hold red 1 to 235.
    for (int red = 1; palette.NextSlot() < ColorPalette::entryCount; ++red) {
        ASSERT_LE(red, 255);
        const Color color(std::uint32_t{RGB(static_cast<BYTE>(red), 0, 0)});
        ASSERT_EQ(color.Slot(), red);
    }
    EXPECT_EQ(palette.NextSlot(), ColorPalette::entryCount);

    const struct {
        BYTE red, green, blue;
        std::int16_t slot;
    } cases[] = {
        {100, 3, 0, 100},  // nearest is red 100
        {250, 0, 0, 235},  // beyond the last: the reddest there is
        {0, 0, 1, 0},      // nearest is black
        {120, 0, 0, 120},  // an exact colour is still found
    };
    for (const auto& c : cases) {
        const Color color(std::uint32_t{RGB(c.red, c.green, c.blue)});
        EXPECT_EQ(color.Slot(), c.slot) << int(c.red) << " " << int(c.green) << " " << int(c.blue);
        EXPECT_EQ(palette.NearestSlot(RGB(c.red, c.green, c.blue)), c.slot)
            << "asked of the palette itself";
        std::int16_t r = 0, g = 0, b = 0;
        color.GetEntryComponents(r, g, b);
        EXPECT_EQ(r, c.red) << "the colour keeps its own components";
        EXPECT_EQ(g, c.green);
    }
    EXPECT_EQ(palette.NextSlot(), ColorPalette::entryCount);
}

}  // namespace
