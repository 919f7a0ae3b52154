// Screen units from a screen's width in pixels and millimetres.
#include <gtest/gtest.h>

#include "shell/ScreenSetup.h"

namespace {

TEST(ScreenUnitsTest, RoundToTheNearestPixel) {
    struct Case {
        std::int16_t pixels, millimetres, perCentimetre, perInch;
    };
    const Case cases[] = {
        {640, 208, 31, 78},
        {1024, 271, 38, 96},
        {1024, 2048, 5, 13},  // 0.5 per millimetre: 12.7 per inch
        {800, 160, 50, 127},
        // An unknown width would divide by zero: a 96-dpi screen instead.
        {640, 0, 38, 96},
        {640, -3, 38, 96},
    };
    for (const Case& c : cases) {
        const ScreenUnits units = ComputeScreenUnits(c.pixels, c.millimetres);
        EXPECT_EQ(units.pixelsPerCentimetre, c.perCentimetre) << c.pixels << "/" << c.millimetres;
        EXPECT_EQ(units.pixelsPerInch, c.perInch) << c.pixels << "/" << c.millimetres;
    }
}

TEST(ScreenUnitsTest, HalvesGoAwayFromZero) {
    // 5 pixels across 20 mm: 2.5 a centimetre.
    EXPECT_EQ(ComputeScreenUnits(5, 20).pixelsPerCentimetre, 3);
}

}  // namespace
