// Geometry texts, with or without their '=': which parts are read, which
// flags they set, what is written before a text turns out to be incomplete,
// and texts too long or too large.
#include <gtest/gtest.h>

#include <string>

#include "shell/Geometry.h"

namespace {

constexpr std::int16_t untouched = -7;

struct Case {
    const char* text;
    std::int16_t flags;
    std::int16_t x, y, width, height;  // untouched where nothing is written
};

constexpr std::int16_t allFour = HasX | HasY | HasWidth | HasHeight;

const Case cases[] = {
    {"=100x200+10+20", allFour, 10, 20, 100, 200},
    {"=100x200-10-20", allFour | XFromRight | YFromBottom, -10, -20, 100, 200},
    {"=100x200-10+20", allFour | XFromRight, -10, 20, 100, 200},
    {"=100x200+0-0", allFour | YFromBottom, 0, 0, 100, 200},
    {"=100x200", HasWidth | HasHeight, untouched, untouched, 100, 200},
    // Only a width: 0, though the width was written.
    {"=100", 0, untouched, untouched, 100, untouched},
    // One sign without a second: nothing at all is written.
    {"=100x200+10", 0, untouched, untouched, untouched, untouched},
    {"100x200+10", 0, untouched, untouched, untouched, untouched},
    // The '=' may be left out, as X programs allow.
    {"100x200+10+20", allFour, 10, 20, 100, 200},
    {"100x200-10-20", allFour | XFromRight | YFromBottom, -10, -20, 100, 200},
    {"400x300", HasWidth | HasHeight, untouched, untouched, 400, 300},
    {"0x50", HasHeight, untouched, untouched, 0, 50},
    {"100", 0, untouched, untouched, 100, untouched},
    // Without it, a text that starts as no size or position does is none.
    {"geometry", 0, untouched, untouched, untouched, untouched},
    {"x50", 0, untouched, untouched, untouched, untouched},
    {" 100x200", 0, untouched, untouched, untouched, untouched},
    {"", 0, untouched, untouched, untouched, untouched},
    {"=", 0, untouched, untouched, untouched, untouched},
    {"=x", 0, untouched, untouched, untouched, untouched},
    // A size of 0 is written without its flag.
    {"=0x50", HasHeight, untouched, untouched, 0, 50},
    {"=0x0+5+6", HasX | HasY, 5, 6, 0, 0},
    // Signs but no size: a position, the size left alone.
    {"=+10+20", HasX | HasY, 10, 20, untouched, untouched},
    {"+10+20", HasX | HasY, 10, 20, untouched, untouched},
    {"-10+20", HasX | HasY | XFromRight, -10, 20, untouched, untouched},
    {"=+0-0", HasX | HasY | YFromBottom, 0, 0, untouched, untouched},
    {"+10+y", HasX, 10, untouched, untouched, untouched},
    {"+a+5", 0, untouched, untouched, untouched, untouched},
    {"+10", 0, untouched, untouched, untouched, untouched},
    // A position that is not a number ends the reading there.
    {"=100x200+a+5", HasWidth | HasHeight, untouched, untouched, 100, 200},
    {"=1x2+3+y", HasWidth | HasHeight | HasX, 3, untouched, 1, 2},
    {"=1x2+3+4junk", allFour, 3, 4, 1, 2},
    {"=abcx7", HasHeight, untouched, untouched, 0, 7},
    // Numbers beyond 16 bits are held at 32767 rather than wrapped.
    {"=99999x70000+5+5", allFour, 5, 5, 32767, 32767},
    {"=1x1-40000-32768", allFour | XFromRight | YFromBottom, -32767, -32767, 1, 1},
    // The longest text read, and one character more, which is not cut; the
    // '=' counts whether it is written or not.
    {"=100x100+100+100000", allFour, 100, 32767, 100, 100},
    {"=1000x1000+1000+1000", 0, untouched, untouched, untouched, untouched},
    {"100x100+100+100000", allFour, 100, 32767, 100, 100},
    {"1000x1000+1000+1000", 0, untouched, untouched, untouched, untouched},
};

TEST(ReadGeometryTest, ReadsTheTable) {
    for (const Case& c : cases) {
        std::int16_t x = untouched, y = untouched, width = untouched, height = untouched;
        EXPECT_EQ(ReadGeometry(c.text, x, y, width, height), c.flags) << c.text;
        EXPECT_EQ(x, c.x) << c.text;
        EXPECT_EQ(y, c.y) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

TEST(ReadGeometryTest, NullAndHugeTextsReadAsNothing) {
    std::int16_t x = untouched, y = untouched, width = untouched, height = untouched;
    EXPECT_EQ(ReadGeometry(nullptr, x, y, width, height), 0);
    const std::string huge = "=" + std::string(5000, '9') + "x1+1+1";
    EXPECT_EQ(ReadGeometry(huge.c_str(), x, y, width, height), 0);
    EXPECT_EQ(width, untouched);
    EXPECT_EQ(x, untouched);
}

}  // namespace
