// Fuzz target for the compiler and the matcher together: the input is a syntax byte, a pattern,
// a zero byte and a text. Any pattern must compile or give an error text, and any compiled
// program must end on any text with a length, no match, or the overflow result.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "text/regexpr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096)
        return 0;
    std::uint16_t previous = SetSyntax(data[0]);
    const char* rest = reinterpret_cast<const char*>(data + 1);
    std::size_t restSize = size - 1;
    const void* zero = std::memchr(rest, 0, restSize);
    std::size_t patternSize = zero ? static_cast<const char*>(zero) - rest : restSize;
    std::string pattern(rest, patternSize);
    std::string text = zero ? std::string(rest + patternSize + 1, restSize - patternSize - 1) : "";
    auto n = static_cast<std::int16_t>(text.size());

    unsigned char map[256];
    CompiledPattern cp{};
    cp.firstCharMap = map;
    if (!CompilePattern(pattern.data(), static_cast<std::int16_t>(pattern.size()), &cp)) {
        MatchRegisters registers;
        int found = SearchOne(&cp, text.data(), n, 0, n, &registers);
        if (found >= 0 &&
            (registers.start[0] != found || registers.end[0] < found || registers.end[0] > n))
            __builtin_trap();
        MatchOne(&cp, text.data(), n, 0, nullptr);
        SearchOne(&cp, text.data(), n, n, static_cast<std::int16_t>(-n), nullptr);
        std::int16_t half = n / 2;
        int split = SearchTwo(&cp, text.data(), half, text.data() + half,
                              static_cast<std::int16_t>(n - half), 0, n, nullptr, n);
        if (split >= 0 && found >= 0 && split != found)
            __builtin_trap();
    }
    FreePattern(&cp);
    SetSyntax(previous);
    return 0;
}
