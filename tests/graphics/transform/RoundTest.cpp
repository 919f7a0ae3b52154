// Round: halves away from zero, clamped to 16 bits, NaN to 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "graphics/Round.h"

namespace {

struct RoundCase {
    double value;
    std::int16_t expected;
};

TEST(Round, HalvesAwayFromZeroAndClampsToSixteenBits) {
    const double inf = std::numeric_limits<double>::infinity();
    const RoundCase cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.5, 1},
        {-0.5, -1},
        {2.5, 3},
        {-2.5, -3},
        {2.4999, 2},
        {-2.4999, -2},
        // The largest double below one half: adding 0.5 would round it up.
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {32766.5, 32767},
        {32767.4, 32767},
        {32767.5, 32767},
        {-32767.5, -32768},
        {-32768.4, -32768},
        {40000.0, 32767},
        {-40000.0, -32768},
        {1e300, 32767},
        {-1e300, -32768},
        {inf, 32767},
        {-inf, -32768},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.value), c.expected) << "value " << c.value;
    }
}

}  // namespace
