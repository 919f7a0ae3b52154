// The case pairs of the letters beyond ASCII, in blocks of pairs, blocks a
// fixed distance apart and single letters.
#include "text/CaseFold.h"

#include <utility>

namespace {

// A block of pairs: the capital at an even (or odd) code, its small letter right after it.
struct Pairs {
    char32_t first;
    char32_t last;
    bool capitalEven;
};

const Pairs pairBlocks[] = {
    {0x0100, 0x0137, true},  {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
    {0x0179, 0x017E, false}, {0x01CD, 0x01DC, false}, {0x01DE, 0x01EF, true},
    {0x01F4, 0x01F5, true},  {0x01F8, 0x021F, true},  {0x0222, 0x0233, true},
    {0x03D8, 0x03EF, true},  {0x0460, 0x0481, true},  {0x048A, 0x04BF, true},
    {0x04C1, 0x04CE, false}, {0x04D0, 0x052F, true},  {0x1E00, 0x1E95, true},
    {0x1EA0, 0x1EFF, true},
};

// A block of capitals whose small letters lie a fixed distance on.
struct Shifted {
    char32_t first;
    char32_t last;
    char32_t by;
};

const Shifted shiftedBlocks[] = {
    {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20}, {0x0388, 0x038A, 0x25},
    {0x038E, 0x038F, 0x3F}, {0x0391, 0x03A1, 0x20}, {0x03A3, 0x03AB, 0x20},
    {0x0400, 0x040F, 0x50}, {0x0410, 0x042F, 0x20}, {0x0531, 0x0556, 0x30},
};

// Single letters with a small letter elsewhere.
const std::pair<char32_t, char32_t> singles[] = {
    {0x00B5, 0x03BC},  // micro sign, small mu
    {0x0178, 0x00FF},  // Y with diaeresis
    {0x0386, 0x03AC},  // Greek alpha with tonos
    {0x038C, 0x03CC},  // omicron with tonos
    {0x03C2, 0x03C3},  // final sigma
    {0x04C0, 0x04CF},  // palochka
    {0x1E9E, 0x00DF},  // capital sharp s
};

}  // namespace

char32_t FoldCase(char32_t c) {
    if (c < 0xB5) {
        return c;
    }
    for (const Shifted& s : shiftedBlocks) {
        if (c >= s.first && c <= s.last) {
            return c + s.by;
        }
    }
    for (const Pairs& p : pairBlocks) {
        if (c >= p.first && c <= p.last) {
            const bool even = c % 2 == 0;
            return even == p.capitalEven ? c + 1 : c;
        }
    }
    for (const auto& s : singles) {
        if (c == s.first) {
            return s.second;
        }
    }
    return c;
}
