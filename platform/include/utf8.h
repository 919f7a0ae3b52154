// Characters of a UTF-8 text held as bytes, the one set of rules the
// platform's drawing and the toolkit's text both follow: where a character
// begins and ends, which bytes are a valid text, the characters of code page
// 1252, and the form of outside bytes a terminal can show. No Windows
// interface: it sits here, whole in this header, so that both sides use it
// without either linking the other.
//
// A byte that begins no whole, shortest-form sequence of a scalar value is a
// character of its own (shown as U+FFFD). A combining mark belongs to the
// character before it: the caret never stops in front of one (except at the
// start of a text or of a line).
#ifndef CORVEX_PLATFORM_UTF8_H
#define CORVEX_PLATFORM_UTF8_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace utf8 {

constexpr char32_t replacement = 0xFFFD;

// The length of the valid sequence at text[0] of n > 0 bytes, 0 when the
// byte begins none; the character in *c when valid (else U+FFFD).
inline int SequenceAt(const char* text, std::int64_t n, char32_t* c) {
    const auto b = static_cast<unsigned char>(text[0]);
    *c = replacement;
    if (b < 0x80) {
        *c = b;
        return 1;
    }
    int length;
    char32_t value;
    char32_t least;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        value = b & 0x1Fu;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        value = b & 0x0Fu;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        value = b & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (n < length) {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *c = value;
    return length;
}

// The character at text[0] of n > 0 bytes, and in *size the bytes it takes:
// a byte that begins no valid sequence is one character, U+FFFD.
inline char32_t Decode(const char* text, std::int64_t n, int* size) {
    char32_t c;
    const int length = SequenceAt(text, n, &c);
    *size = length > 0 ? length : 1;
    return c;
}

// Whether c is a combining mark of the common blocks of them.
inline bool IsCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

// How many of the n bytes from text on are ASCII before the first that is
// not (n when all are): eight bytes a step read as one word, four words a
// round, since a text is mostly ASCII even where it is UTF-8.
inline std::int64_t AsciiSpan(const char* text, std::int64_t n) {
    constexpr std::uint64_t high = 0x8080808080808080u;
    std::int64_t i = 0;
    for (; i + 32 <= n; i += 32) {
        std::uint64_t w[4];
        std::memcpy(w, text + i, sizeof w);
        if (((w[0] | w[1] | w[2] | w[3]) & high) != 0) {
            break;
        }
    }
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text + i, sizeof w);
        if ((w & high) != 0) {
            break;
        }
    }
    while (i < n && static_cast<unsigned char>(text[i]) < 0x80) {
        ++i;
    }
    return i;
}

// Whether the bytes are valid UTF-8 throughout (plain ASCII is).
inline bool IsValid(const char* text, std::int64_t n) {
    for (std::int64_t i = 0; i < n;) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            i += AsciiSpan(text + i, n - i);
            continue;
        }
        char32_t c;
        const int length = SequenceAt(text + i, n - i, &c);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

// Whether the bytes are UTF-8 with at least one sequence of two or more
// bytes: the rule by which a window's or a buffer's text is UTF-8 rather
// than code page 1252.
inline bool LooksLikeUtf8(const char* text, std::int64_t n) {
    const std::int64_t ascii = AsciiSpan(text, n);
    return ascii < n && IsValid(text + ascii, n - ascii);
}

inline bool LooksLikeUtf8(const std::string& text) {
    return LooksLikeUtf8(text.data(), static_cast<std::int64_t>(text.size()));
}

// The character a byte of code page 1252 stands for (U+FFFD for the five it
// leaves undefined; its control bytes are themselves).
inline char32_t FromCp1252(unsigned char byte) {
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
    };
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : byte;
}

// Appends the UTF-8 form of c.
inline void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The byte of code page 1252 for a character, or -1 when it has none. The
// five bytes 1252 leaves undefined stand for the C1 controls of their own
// number, as Windows maps them, so that every byte comes back as itself.
inline int ToCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (int b = 0x80; b < 0xA0; ++b) {
        const char32_t meant = FromCp1252(static_cast<unsigned char>(b));
        if (meant == replacement ? c == static_cast<char32_t>(b) : meant == c) {
            return b;
        }
    }
    return -1;
}

// A text in code page 1252 in UTF-8 (an undefined byte as U+FFFD).
inline std::string Cp1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        Append(out, FromCp1252(static_cast<unsigned char>(c)));
    }
    return out;
}

// n bytes from outside (a name, a setting, a line of a file) as a terminal
// can show them in a message: printable ASCII and well-formed UTF-8 of
// printable characters stay; a line end is \n, a tab \t, any other byte
// (a control, a C1 control's sequence, a stray byte) \xHH.
inline std::string Printable(const char* bytes, std::size_t n) {
    static const char digits[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(n);
    for (std::size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char32_t c = replacement;
        const int length =
            b < 0x80 ? 0 : SequenceAt(bytes + i, static_cast<std::int64_t>(n - i), &c);
        if (b >= 0x20 && b < 0x7F) {
            shown += static_cast<char>(b);
            ++i;
        } else if (length > 0 && (c < 0x80 || c >= 0xA0)) {
            shown.append(bytes + i, static_cast<std::size_t>(length));
            i += static_cast<std::size_t>(length);
        } else {
            if (b == '\n') {
                shown += "\\n";
            } else if (b == '\t') {
                shown += "\\t";
            } else {
                shown += "\\x";
                shown += digits[b >> 4];
                shown += digits[b & 0xF];
            }
            ++i;
        }
    }
    return shown;
}

inline std::string Printable(const std::string& bytes) {
    return Printable(bytes.data(), bytes.size());
}

// Bytes reached through a reader, so that a gap buffer and a line's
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
    if (n == 0) {
        *size = 1;
        return replacement;
    }
    return Decode(buffer, n, size);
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
