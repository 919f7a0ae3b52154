// Line styles: dash lists decoded from 16-bit patterns or copied from runs.
#include "graphics/Brush.h"

namespace {

struct FixedPattern {
    std::uint16_t bits[2];  // the pattern and its complement
    std::int16_t on, off;
};

// The common patterns keep the runs the pattern shows on the screen rather
// than what the bit scan would make of them.
const FixedPattern fixedPatterns[] = {
    {{0x5555, 0xAAAA}, 1, 1},  {{0x3333, 0xCCCC}, 2, 2}, {{0x0F0F, 0xF0F0}, 4, 4},
    {{0x000F, 0xF000}, 4, 12}, {{0x00FF, 0xFF00}, 8, 8}, {{0x0FFF, 0xFFF0}, 12, 4},
};

void Assign(DashList& list, const std::int16_t* runs, std::int16_t runCount) {
    if (runCount <= 0) {
        return;
    }
    list.dashes = new std::int16_t[static_cast<std::size_t>(runCount)];
    for (std::int16_t i = 0; i < runCount; ++i) {
        list.dashes[i] = runs[i];
    }
    list.dashCount = runCount;
}

}  // namespace

Brush::Brush(std::uint16_t bitPattern, std::int16_t lineWidth) : width(lineWidth) {
    if (bitPattern == 0xFFFF || bitPattern == 0x0000) {
        return;
    }
    for (const FixedPattern& fixed : fixedPatterns) {
        if (bitPattern == fixed.bits[0] || bitPattern == fixed.bits[1]) {
            const std::int16_t runs[2] = {fixed.on, fixed.off};
            Assign(dashList, runs, 2);
            return;
        }
    }
    // At most 16 runs in 16 bits.
    std::int16_t runs[16];
    std::int16_t found = 0;
    int bit = 15;
    while (((bitPattern >> bit) & 1) == 0) {
        --bit;
    }
    while (bit >= 0) {
        const unsigned value = (bitPattern >> bit) & 1u;
        std::int16_t length = 0;
        while (bit >= 0 && ((bitPattern >> bit) & 1u) == value) {
            ++length;
            --bit;
        }
        runs[found++] = length;
    }
    // The run that reaches bit 0 is left out.
    Assign(dashList, runs, static_cast<std::int16_t>(found - 1));
}

Brush::Brush(const std::int16_t* dashes, std::int16_t runCount, std::int16_t lineWidth)
    : width(lineWidth) {
    std::int16_t kept = 0;
    for (std::int16_t i = 0; dashes != nullptr && i < runCount; ++i) {
        if (dashes[i] > 0) {
            ++kept;
        }
    }
    if (kept == 0) {
        return;
    }
    dashList.dashes = new std::int16_t[static_cast<std::size_t>(kept)];
    for (std::int16_t i = 0; i < runCount; ++i) {
        if (dashes[i] > 0) {
            dashList.dashes[dashList.dashCount++] = dashes[i];
        }
    }
}

Brush::~Brush() {
    delete[] dashList.dashes;
}
