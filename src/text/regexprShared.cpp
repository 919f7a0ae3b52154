// Entry point CompileShared: the engine's one shared pattern and ContainsMatch, the pair on
// which the text widgets' pattern object is built.
#include <cstring>

#include "text/regexpr.h"

namespace {

CompiledPattern shared;
unsigned char sharedMap[256];
bool sharedUsable = false;  // the last compile succeeded

}  // namespace

const char* CompileShared(const char* text) {
    if (!text)
        return sharedUsable ? nullptr : "Out of memory";
    shared.firstCharMap = sharedMap;
    std::size_t length = std::strlen(text);
    if (length > 32767)
        length = 32767;
    const char* error = CompilePattern(text, static_cast<std::int16_t>(length), &shared);
    sharedUsable = error == nullptr;
    return error;
}

std::int16_t ContainsMatch(const char* text) {
    if (!sharedUsable || !text)
        return 0;
    auto n = static_cast<std::int64_t>(std::strlen(text));
    return SearchOne(&shared, text, n, 0, n, nullptr) >= 0 ? 1 : 0;
}

CompiledPattern* SharedPattern() {
    return sharedUsable ? &shared : nullptr;
}
