// FontDescription: what the font catalogs say of one font, the part of a
// logical font record that "fonts.dir" and "fonts.tfc" decide.
#ifndef CORVEX_GRAPHICS_FONTDESCRIPTION_H
#define CORVEX_GRAPHICS_FONTDESCRIPTION_H

#include <cstdint>

// The rest of the logical font record (width, escapement, orientation,
// underline, strike-out and the precisions and quality) is 0 for every
// catalog font.
struct FontDescription {
    std::int16_t height = 0;    // pixels; 0 asks for the platform's default height
    std::int16_t weight = 400;  // 400 normal, 700 bold
    std::uint8_t italic = 0;    // 1 for an italic or oblique slant
    std::uint8_t pitch = 0;     // 0 default, 1 fixed, 2 variable
    std::uint8_t charSet = 0;   // 0 ANSI, 255 OEM
    char faceName[32] = {};     // zero-terminated typeface name
};

#endif
