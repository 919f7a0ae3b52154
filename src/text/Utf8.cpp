// Decoding UTF-8 one sequence at a time.
#include "text/Utf8.h"

namespace utf8 {

// Turns UTF-8 and code page 1252 bytes into characters, and characters back into UTF-8. SequenceAt
// decodes one sequence strictly: its zero makes LooksLikeUtf8 reject the whole text, and makes
// CharAt in the header step over a single byte. It reads text[0] before it looks at n, so a caller
// must have at least one byte left. The functions share no state.
int SequenceAt(const char* text, std::int64_t n, char32_t* c) {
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
        // The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    // The first byte alone does not rule these out: E0 80 80 decodes to 0, below 0x800, ED A0 80
    // to the surrogate 0xD800, and F4 90 80 80 to 0x110000. *c still holds the replacement
    // character then.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *c = value;
    return length;
}

char32_t FromCp1252(unsigned char byte) {
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
    };
    // Outside 0x80 to 0x9F the byte is its own code, as in Latin-1.
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : byte;
}

bool IsCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

bool LooksLikeUtf8(const char* text, std::int64_t n) {
    bool multiByte = false;
    for (std::int64_t i = 0; i < n;) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t c;
        const int length = SequenceAt(text + i, n - i, &c);
        if (length == 0) {
            return false;
        }
        multiByte = true;
        i += length;
    }
    // Plain ASCII and empty text end here with false.
    return multiByte;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9.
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

}  // namespace utf8
