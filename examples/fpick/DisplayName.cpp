// UTF-8 names into code page 1252 for the screen.
#include "DisplayName.h"

#include <cstdint>
#include <cstring>

namespace {

// The characters of code page 1252 at 0x80 to 0x9F, by their Unicode
// numbers; 0 where the code page has none.
const std::uint16_t high1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code page 1252 byte of a Unicode character, or 0 when it has none.
unsigned char From1252(std::uint32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<unsigned char>(character);
    }
    for (unsigned i = 0; i < 32; ++i) {
        if (high1252[i] != 0 && high1252[i] == character) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return 0;
}

// Decodes the UTF-8 character at text[i], moving i past it; false when the
// bytes there are no well-formed UTF-8 (overlong forms and surrogates
// included).
bool NextCharacter(const unsigned char* text, std::size_t length, std::size_t& i,
                   std::uint32_t& character) {
    const unsigned char lead = text[i];
    std::size_t more = 0;
    std::uint32_t least = 0;
    if (lead < 0x80) {
        character = lead;
        ++i;
        return true;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        character = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        character = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        character = lead & 0x07u;
        least = 0x10000;
    } else {
        return false;
    }
    for (std::size_t k = 1; k <= more; ++k) {
        if (i + k >= length || (text[i + k] & 0xC0u) != 0x80) {
            return false;
        }
        character = (character << 6) | (text[i + k] & 0x3Fu);
    }
    if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        return false;
    }
    i += more + 1;
    return true;
}

}  // namespace

std::string DisplayName(const char* name) {
    if (name == nullptr) {
        return std::string();
    }
    const auto* text = reinterpret_cast<const unsigned char*>(name);
    const std::size_t length = std::strlen(name);
    std::string shown;
    shown.reserve(length);
    bool high = false;
    for (std::size_t i = 0; i < length;) {
        std::uint32_t character = 0;
        if (!NextCharacter(text, length, i, character)) {
            return std::string(name, length);  // not UTF-8: the bytes as they are
        }
        high = high || character >= 0x80;
        const unsigned char byte = From1252(character);
        shown += byte != 0 ? static_cast<char>(byte) : missingCharacter;
    }
    return high ? shown : std::string(name, length);
}
