// Brush: dash lists decoded from 16-bit line patterns and copied from runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/Brush.h"

namespace {

// Checks the dash list a Brush builds, either from a 16-bit line pattern or from a list of run
// lengths. Runs copies the list into a vector, so that a whole list is compared at once and a
// wrong count shows as well as a wrong length. An empty list means a solid line, and IsDashed must
// agree with it.
std::vector<std::int16_t> Runs(const Brush& brush) {
    const DashList& list = brush.Dashes();
    return std::vector<std::int16_t>(list.dashes, list.dashes + list.dashCount);
}

// Names a failing pattern in hex without leading zeros: 0x0F0F appears as "f0f".
std::string Hex(std::uint16_t v) {
    std::ostringstream out;
    out << std::hex << v;
    return out.str();
}

TEST(BrushTest, BitPatternsDecodeIntoRuns) {
    // 0xE0E0 is 1110 0000 1110 0000, which gives runs of 3, 5, 3 and 5, and the last 5 is dropped.
    // For 0x1248 the three leading zeros are skipped and the final run of 3 is dropped. 0x000F
    // would scan to a single run and so to nothing; the table gives it 4 and 12.
    const struct {
        std::uint16_t pattern;
        std::vector<std::int16_t> runs;
    } cases[] = {
        {0xFFFF, {}},
        {0x0000, {}},
        // The fixed table, both phases of each.
        {0x5555, {1, 1}},
        {0xAAAA, {1, 1}},
        {0x3333, {2, 2}},
        {0xCCCC, {2, 2}},
        {0x0F0F, {4, 4}},
        {0xF0F0, {4, 4}},
        {0x000F, {4, 12}},
        {0xF000, {4, 12}},
        {0x00FF, {8, 8}},
        {0xFF00, {8, 8}},
        {0x0FFF, {12, 4}},
        {0xFFF0, {12, 4}},
        // Scanned from the top set bit; the last run is dropped.
        {0xE0E0, {3, 5, 3}},
        {0x1248, {1, 2, 1, 2, 1, 2, 1}},
        {0x8000, {1}},
        {0x00F0, {4}},
        {0xFFFE, {15}},
        {0x8001, {1, 14}},
        {0x0001, {}},  // one run, dropped: solid
        {0x7FFF, {}},
    };
    for (const auto& c : cases) {
        const Brush brush(c.pattern, 1);
        EXPECT_EQ(Runs(brush), c.runs) << Hex(c.pattern);
        EXPECT_EQ(brush.IsDashed(), !c.runs.empty()) << Hex(c.pattern);
    }
}

TEST(BrushTest, RunListsAreCopiedWithoutNonPositiveLengths) {
    const std::int16_t some[] = {4, 0, 2, -3, 6};
    const std::int16_t zeros[] = {0, 0};
    const struct {
        const std::int16_t* dashes;
        std::int16_t count;
        std::vector<std::int16_t> runs;
    } cases[] = {
        {some, 5, {4, 2, 6}}, {some, 3, {4, 2}}, {some, 0, {}},
        {some, -1, {}},       {zeros, 2, {}},    {nullptr, 4, {}},
    };
    for (const auto& c : cases) {
        const Brush brush(c.dashes, c.count, 3);
        EXPECT_EQ(Runs(brush), c.runs) << c.count;
        EXPECT_EQ(brush.IsDashed(), !c.runs.empty());
        EXPECT_EQ(brush.Width(), 3);
    }
    std::int16_t runs[] = {5, 7};
    const Brush copied(runs, 2, 0);
    // Changed after construction, so a brush that kept the pointer would now show 1 and 7.
    runs[0] = 1;
    EXPECT_EQ(Runs(copied), (std::vector<std::int16_t>{5, 7})) << "a copy, not the caller's array";
}

TEST(BrushTest, WidthIsKept) {
    EXPECT_EQ(Brush(std::uint16_t{0xFFFF}, 0).Width(), 0);
    EXPECT_EQ(Brush(std::uint16_t{0xE0E0}, 7).Width(), 7);
}

}  // namespace
