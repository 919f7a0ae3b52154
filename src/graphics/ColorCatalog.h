// ColorCatalog: colour names looked up in "colors.ali", one colour a line as
// a name, spaces, and decimal red, green and blue.
#ifndef CORVEX_GRAPHICS_COLORCATALOG_H
#define CORVEX_GRAPHICS_COLORCATALOG_H

#include <cstdint>

class ColorCatalog {
  public:
    static constexpr const char* fileName = "colors.ali";
    // The file is read in pieces of this many characters, each taken as a
    // line; the lookup key (name and one space) must fit one.
    static constexpr int pieceLength = 49;
    static constexpr int maxNameLength = pieceLength - 1;  // after spaces are removed

    // Looks up name with its spaces removed and its ASCII letters in lower
    // case, so "Light Blue" finds the line that starts "lightblue ". The
    // first line that starts with the name and a space gives its second,
    // third and fourth space-separated fields as 8-bit red, green and blue,
    // each clamped to 0..255 (a missing or non-numeric field is 0), and 1.
    // When no "colors.ali" is found at all, the table built in from the
    // shipped one is read instead. A null or empty name, one longer than
    // maxNameLength after the spaces are removed, or no matching line give
    // 0, 0, 0 and 0.
    static std::int16_t LookUpColor(const char* name, std::int16_t& red, std::int16_t& green,
                                    std::int16_t& blue);
    // The same for the first length characters of name (fewer when a zero
    // comes first; none when length is negative).
    static std::int16_t LookUpColor(const char* name, std::int16_t length, std::int16_t& red,
                                    std::int16_t& green, std::int16_t& blue);
};

#endif
