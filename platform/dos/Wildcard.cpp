// The matcher keeps only the last '*' as a backtracking point, which is
// enough for '*' and '?' alone and never takes more than
// length(pattern) x length(name) steps.
#include "dos/Wildcard.h"

#include <cstring>
#include <string>

namespace {

char Folded(char c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<char>(c - 'A' + 'a');
    }
    return c;
}

bool Matches(const char* pattern, std::size_t patternLength, const char* name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t nameLength = std::strlen(name);
    std::size_t starAt = std::string::npos;  // the pattern position after the last '*'
    std::size_t starName = 0;                // where that '*' stopped in the name
    while (n < nameLength) {
        if (p < patternLength && pattern[p] == '*') {
            starAt = ++p;
            starName = n;
        } else if (p < patternLength &&
                   (pattern[p] == '?' || Folded(pattern[p]) == Folded(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string::npos) {
            p = starAt;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < patternLength && pattern[p] == '*') {
        ++p;
    }
    return p == patternLength;
}

}  // namespace

bool MatchesDosPattern(const char* pattern, const char* name) {
    if (pattern == nullptr || name == nullptr) {
        return false;
    }
    std::size_t length = std::strlen(pattern);
    if (Matches(pattern, length, name)) {
        return true;
    }
    // "NAME.*" names NAME whether or not it has an extension.
    if (length >= 2 && pattern[length - 2] == '.' && pattern[length - 1] == '*') {
        return std::strchr(name, '.') == nullptr && Matches(pattern, length - 2, name);
    }
    return false;
}
