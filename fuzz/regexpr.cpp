// Fuzz target for the compiler and the matcher together: the input is a syntax byte, a pattern,
// a zero byte and a text. Any pattern must compile or give an error text, and any compiled
// program must end on any text with a length, no match, or the too-complex result, and the
// memo, forced from the first step, must find what plain backtracking finds; in a UTF-8 text
// as in a single-byte one.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "text/regexpr.h"
#include "text/regexprMatch.h"
#include "utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) {
        return 0;
    }
    std::uint16_t previous = SetSyntax(data[0]);
    const char* rest = reinterpret_cast<const char*>(data + 1);
    std::size_t restSize = size - 1;
    const void* zero = std::memchr(rest, 0, restSize);
    std::size_t patternSize = zero ? static_cast<const char*>(zero) - rest : restSize;
    std::string pattern(rest, patternSize);
    std::string text = zero ? std::string(rest + patternSize + 1, restSize - patternSize - 1) : "";
    auto n = static_cast<std::int64_t>(text.size());
    auto byteAt = [&text](std::int64_t i) {
        return i < 0 || i >= static_cast<std::int64_t>(text.size())
                   ? -1
                   : static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    };

    // Every input in a single-byte text, and again in a UTF-8 one, where a match must also
    // begin and end between characters; without regard to case when the syntax byte is odd.
    for (const bool utf8 : {false, true}) {
        unsigned char map[256];
        CompiledPattern cp{};
        cp.firstCharMap = map;
        cp.utf8 = utf8 ? 1 : 0;
        cp.foldCase = utf8 && (data[0] & 1) ? 1 : 0;
        cp.translation = cp.foldCase ? CaseFoldingTable(true) : nullptr;
        if (!CompilePattern(pattern.data(), static_cast<std::int16_t>(pattern.size()), &cp)) {
            MatchRegisters registers;
            std::int64_t found = SearchOne(&cp, text.data(), n, 0, n, &registers);
            if (found >= 0 &&
                (registers.start[0] != found || registers.end[0] < found || registers.end[0] > n)) {
                __builtin_trap();
            }
            if (utf8 && found >= 0 &&
                (!utf8::IsBoundary(byteAt, found) || !utf8::IsBoundary(byteAt, registers.end[0]))) {
                __builtin_trap();
            }
            MatchOne(&cp, text.data(), n, 0, nullptr);
            SearchOne(&cp, text.data(), n, n, -n, nullptr);
            std::int64_t half = n / 2;
            std::int64_t split =
                SearchTwo(&cp, text.data(), half, text.data() + half, n - half, 0, n, nullptr, n);
            if (split >= 0 && found >= 0 && split != found) {
                __builtin_trap();
            }
            MatchOptions memo = DefaultOptions();
            memo.engine = MatchEngine::Memo;
            const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
            MatchRegisters memoRegisters;
            std::int64_t memoFound =
                SearchText(&cp, MatchText{bytes, n, nullptr, 0, n, n}, 0, n, &memoRegisters, memo);
            if (found != MatchTooComplex && memoFound != MatchTooComplex && memoFound != found) {
                __builtin_trap();
            }
            for (int g = 0; found >= 0 && memoFound >= 0 && g < 10; ++g) {
                if (memoRegisters.start[g] != registers.start[g] ||
                    memoRegisters.end[g] != registers.end[g]) {
                    __builtin_trap();
                }
            }
        }
        FreePattern(&cp);
    }
    SetSyntax(previous);
    return 0;
}
