// FontCatalog: font names resolved through the four font catalogs: aliases
// ("fonts.ali"), descriptions ("fonts.dir"), the typeface of a family
// ("fonts.tfc") and the font file of a typeface ("fonts.rsc").
#ifndef CORVEX_GRAPHICS_FONTCATALOG_H
#define CORVEX_GRAPHICS_FONTCATALOG_H

#include <cstdint>

#include "wingdi.h"

class FontCatalog {
  public:
    static constexpr const char* aliasFileName = "fonts.ali";
    static constexpr const char* descriptionFileName = "fonts.dir";
    static constexpr const char* typefaceFileName = "fonts.tfc";
    static constexpr const char* fontFileFileName = "fonts.rsc";

    // Longest line of each file, counting its newline; longer lines are read
    // as several.
    static constexpr int aliasLineLength = 84;
    static constexpr int descriptionLineLength = 84;
    static constexpr int typefaceLineLength = 127;
    static constexpr int fontFileLineLength = 127;

    static constexpr int nameSize = 85;               // font names and alias targets, with the zero
    static constexpr int faceNameSize = LF_FACESIZE;  // typeface names, with the zero
    static constexpr int fileNameSize = 13;           // an 8.3 file name, with the zero

    // Replaces name by its alias target: the first line of "fonts.ali" that
    // begins with name followed by a blank (space or tab) gives the rest of
    // the line, leading blanks skipped. Lines whose target is empty do not
    // match. name is a buffer of nameSize bytes holding a zero-terminated
    // name; it is left alone (and the result is 0) when it is null, empty or
    // not terminated within nameSize, or when no line matches. The target is
    // not looked up again.
    static std::int16_t ApplyFontAlias(char* name);

    // Fills font from the first line of "fonts.dir" that holds every
    // '*'-separated piece of name in order and has at least a family field:
    // height, weight, italic, pitch and character set, with the typeface name
    // from the family's line in "fonts.tfc", or the family itself (either cut
    // to 31 characters); every other field is 0. A name without pieces
    // matches the first line. 0, with font untouched, for a null name, one of
    // nameSize characters or more, or no matching line.
    static std::int16_t DescribeFont(const char* name, LOGFONT& font);

    // Copies into fileName (fileNameSize bytes) the font file that "fonts.rsc"
    // gives for faceName: the text after the first '@' of the first line that
    // contains faceName and an '@' followed by 1 to 12 characters. 0, with
    // fileName untouched, for a null or empty faceName or no such line.
    static std::int16_t FindFontFile(const char* faceName, char* fileName);
};

#endif
