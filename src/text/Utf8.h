// Characters of a UTF-8 text held as bytes: where one begins and ends, so
// that positions, measures and motions step by whole characters while the
// bytes stay as they are. A byte that begins no whole, shortest-form
// sequence of a scalar value is a character of its own (shown as U+FFFD).
// A combining mark belongs to the character before it: the caret never
// stops in front of one (except at the start of a text or of a line).
#ifndef CORVEX_TEXT_UTF8_H
#define CORVEX_TEXT_UTF8_H

#include <cstdint>
#include <string>

namespace utf8 {

constexpr char32_t replacement = 0xFFFD;

// The length of the valid sequence at text[0] of n > 0 bytes, 0 when the
// byte begins none; the character in *c when valid (else U+FFFD).
int SequenceAt(const char* text, std::int64_t n, char32_t* c);
// Whether c is a combining mark of the common blocks of them.
bool IsCombiningMark(char32_t c);
// Whether the bytes are UTF-8 with at least one sequence of two or more bytes.
bool LooksLikeUtf8(const char* text, std::int64_t n);
// The character a byte of code page 1252 stands for (U+FFFD for the five it
// leaves undefined).
char32_t FromCp1252(unsigned char byte);
// Appends the UTF-8 form of c.
void Append(std::string& out, char32_t c);

// Bytes reached through a reader, so that the gap buffer and a line's
// characters step the same way. Reader(i) gives byte i, or -1 outside.
template <typename Reader>
char32_t CharAt(const Reader& byteAt, std::int64_t i, int* size) {
    char buffer[4];
    std::int64_t n = 0;
    for (; n < 4; ++n) {
        int b = byteAt(i + n);
        if (b < 0) {
            break;
        }
        buffer[n] = static_cast<char>(b);
    }
    char32_t c = replacement;
    int length = n > 0 ? SequenceAt(buffer, n, &c) : 0;
    *size = length > 0 ? length : 1;
    return c;
}

// Whether i is between characters (not inside a valid sequence).
template <typename Reader>
bool IsBoundary(const Reader& byteAt, std::int64_t i) {
    for (std::int64_t back = 1; back <= 3; ++back) {
        int b = byteAt(i - back);
        if (b < 0) {
            return true;
        }
        if ((b & 0xC0) != 0x80) {
            int size;
            CharAt(byteAt, i - back, &size);
            return size <= back;
        }
    }
    return true;
}

// Whether the caret may stand at i: a boundary not in front of a combining
// mark that follows a character of its line.
template <typename Reader>
bool IsStop(const Reader& byteAt, std::int64_t i) {
    if (!IsBoundary(byteAt, i)) {
        return false;
    }
    int before = byteAt(i - 1);
    if (before < 0 || before == '\n') {
        return true;
    }
    int size;
    return !IsCombiningMark(CharAt(byteAt, i, &size));
}

// The next and the previous caret stop from i, within [0, end].
template <typename Reader>
std::int64_t NextStop(const Reader& byteAt, std::int64_t i, std::int64_t end) {
    while (i < end) {
        int size;
        CharAt(byteAt, i, &size);
        i += size;
        if (i >= end || IsStop(byteAt, i)) {
            break;
        }
    }
    return i < end ? i : end;
}

template <typename Reader>
std::int64_t PreviousStop(const Reader& byteAt, std::int64_t i) {
    while (i > 0) {
        --i;
        if (IsStop(byteAt, i)) {
            break;
        }
    }
    return i > 0 ? i : 0;
}

}  // namespace utf8

#endif
