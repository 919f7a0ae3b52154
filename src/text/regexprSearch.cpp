// Entry point SearchTwo: finds the first position where a program matches, skipping positions
// through the first-character map that ComputeFirstCharMap derives from the program.
#include "text/regexpr.h"

// FIXME: the search is being written; nothing is found for now.
std::int16_t SearchTwo(CompiledPattern*, const char*, std::int16_t, const char*, std::int16_t,
                       std::int16_t, std::int16_t, MatchRegisters*, std::int16_t) {
    return NoMatch;
}

std::int16_t SearchOne(CompiledPattern* pattern, const char* text, std::int16_t size,
                       std::int16_t pos, std::int16_t range, MatchRegisters* registers) {
    return SearchTwo(pattern, text, size, nullptr, 0, pos, range, registers, size);
}

void ComputeFirstCharMap(CompiledPattern*) {}
