// Entry point Utf8Character: how the engine reads a UTF-8 text, one whole character at a time, and
// which letters it takes for one another when case does not matter. A byte that begins no whole,
// shortest-form sequence before the stop is a character of its own (a stray byte), standing
// for the code StrayByte + the byte, which no sequence gives (those are surrogates).
#ifndef CORVEX_TEXT_REGEXPRUTF8_H
#define CORVEX_TEXT_REGEXPRUTF8_H

#include <cstdint>
#include <utility>
#include <vector>

#include "text/CaseFold.h"

#include "utf8.h"

constexpr char32_t StrayByte = 0xDC00;  // a stray byte b reads as StrayByte + b

// The character at p (p < stop) and, in *length, its length, 1 to 4, by the rules of utf8.h.
// Bytes(p) gives the byte at p.
template <typename Bytes>
char32_t Utf8Character(const Bytes& at, std::int64_t p, std::int64_t stop, int* length) {
    char bytes[4] = {};
    std::int64_t n = 0;
    for (; n < 4 && p + n < stop; ++n) {
        bytes[n] = static_cast<char>(at(p + n));
    }
    char32_t c;
    const int valid = utf8::SequenceAt(bytes, n, &c);
    *length = valid > 0 ? valid : 1;
    return valid > 0 ? c : StrayByte + static_cast<unsigned char>(bytes[0]);
}

// The length, 1 to 4, of the character at p (p < stop).
template <typename Bytes>
int Utf8Length(const Bytes& at, std::int64_t p, std::int64_t stop) {
    if (at(p) < 0xC2) {
        return 1;  // ASCII, a byte that only follows, or one that begins nothing
    }
    int length;
    Utf8Character(at, p, stop, &length);
    return length;
}

// Where the character that ends at q begins (low <= the result < q; q itself between
// characters).
template <typename Bytes>
std::int64_t Utf8StartBefore(const Bytes& at, std::int64_t q, std::int64_t low, std::int64_t stop) {
    for (int k = 1; k <= 4 && q - k >= low; ++k) {
        if ((at(q - k) & 0xC0) != 0x80) {
            return Utf8Length(at, q - k, stop) == k ? q - k : q - 1;
        }
    }
    return q - 1;
}

// Where the character that holds p begins, looking back no further than low: p itself, or
// where its sequence began.
template <typename Bytes>
std::int64_t Utf8StartOf(const Bytes& at, std::int64_t p, std::int64_t low, std::int64_t stop) {
    if (p >= stop || (at(p) & 0xC0) != 0x80) {
        return p;
    }
    for (int k = 1; k <= 3 && p - k >= low; ++k) {
        if ((at(p - k) & 0xC0) != 0x80) {
            return Utf8Length(at, p - k, stop) > k ? p - k : p;
        }
    }
    return p;
}

// Ranges of characters, low to high inclusive.
using CharacterRanges = std::vector<std::pair<char32_t, char32_t>>;

// Sorts the ranges and joins those that touch or overlap.
void JoinRanges(CharacterRanges& ranges);

// Adds to sorted, joined ranges every character beyond ASCII that folds alike with one of
// them; sorted and joined again.
void AddOtherCases(CharacterRanges& ranges);

#endif
