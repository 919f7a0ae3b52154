// A realized font: a FreeType face at one pixel size, its Windows metrics and
// the cache of its monochrome glyphs, one per byte of its code page.
#ifndef CORVEX_PLATFORM_GDI_FONTFACE_H
#define CORVEX_PLATFORM_GDI_FONTFACE_H

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "wingdi.h"

namespace platform {

class FontFace {
  public:
    struct Glyph {
        bool loaded = false;
        int left = 0;                    // first column, relative to the pen position
        int top = 0;                     // first row, relative to the top of the cell
        int width = 0;                   // columns of bits
        int rows = 0;                    // rows of bits
        int advance = 0;                 // pen movement in pixels
        std::vector<std::uint8_t> bits;  // width * rows, 1 for ink
    };

    // The face a logical font asks for: the faces added by AddFontResource
    // whose family matches the face name ignoring case come first, then those
    // of the font files in the data directory, then fontconfig. Null when no
    // face can be loaded at all.
    static std::shared_ptr<FontFace> Realize(const LOGFONT& font);
    // Registers the faces of a font file's bytes; returns how many it holds
    // (0 when FreeType cannot read it). origin names the file in messages.
    static int AddFaces(std::vector<unsigned char> bytes, const std::string& origin);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const TEXTMETRIC& Metrics() const { return metrics; }
    bool IsOem() const { return oem; }
    const std::string& Description() const { return description; }
    const Glyph& GlyphOf(unsigned char byte);
    // The pen movement of a character, the same as its glyph's; measuring
    // renders nothing, so a font measured whole keeps only the glyphs drawn.
    int Advance(unsigned char byte);
    // A Unicode character, for text in UTF-8: this face's glyph when it has
    // one, else another installed face's that has it (fontconfig is asked
    // once per character), else a box of the average width. Characters of
    // the byte table's code page share its glyphs.
    const Glyph& GlyphOfChar(char32_t c);
    int AdvanceOfChar(char32_t c) { return GlyphOfChar(c).advance; }
    int textFont = -1;  // how the screen text names this face, once TextOut has asked

  private:
    struct Impl;
    FontFace();
    std::unique_ptr<Impl> impl;
    TEXTMETRIC metrics{};
    bool oem = false;
    std::string description;
    std::array<Glyph, 256> glyphs;
    std::array<int, 256> advances;             // of the glyphs not loaded, once measured
    std::unordered_map<char32_t, Glyph> wide;  // characters beyond the byte table
};

}  // namespace platform

#endif
