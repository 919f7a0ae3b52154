// Entry point MatchTwo: runs a compiled program at one position by backtracking.
#include "text/regexpr.h"

// FIXME: the matcher is being written; every match fails for now.
std::int16_t MatchTwo(CompiledPattern*, const char*, std::int16_t, const char*, std::int16_t,
                      std::int16_t, MatchRegisters*, std::int16_t) {
    return NoMatch;
}

std::int16_t MatchOne(CompiledPattern* pattern, const char* text, std::int16_t size,
                      std::int16_t pos, MatchRegisters* registers) {
    return MatchTwo(pattern, text, size, nullptr, 0, pos, registers, size);
}
