// Fill patterns as platform pattern brushes, from dither values, rows and
// bitmaps.
#include "graphics/FillPattern.h"

FillPattern::FillPattern(std::uint16_t dither) {
    std::uint8_t pattern[8];
    for (int r = 0; r < 4; ++r) {
        const unsigned nibble = (dither >> (12 - 4 * r)) & 0xFu;
        pattern[r] = static_cast<std::uint8_t>(nibble << 4 | nibble);
        pattern[r + 4] = pattern[r];
    }
    MakeBrush(pattern);
}

FillPattern::FillPattern(const std::uint16_t (&rows)[16]) {
    std::uint8_t pattern[8];
    for (int r = 0; r < 8; ++r) {
        pattern[r] = static_cast<std::uint8_t>(rows[r] & 0xFF);
    }
    MakeBrush(pattern);
}

FillPattern::FillPattern(const Bitmap& /*bitmap*/) {
    // FIXME: needs the bitmaps' interface: an inverted monochrome copy made
    // with PatBlt WHITENESS and BitBlt SRCINVERT in a memory context; until
    // then the pattern has no brush and paints nothing.
}

void FillPattern::MakeBrush(const std::uint8_t (&pattern)[8]) {
    // Monochrome rows are padded to 16 bits: the pixel byte, then a filler.
    std::uint8_t bits[16];
    for (int r = 0; r < 8; ++r) {
        bits[2 * r] = static_cast<std::uint8_t>(~pattern[r]);
        bits[2 * r + 1] = 0xFF;
    }
    const HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, bits);
    if (!bitmap) {
        return;
    }
    brushHandle = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
}

FillPattern::~FillPattern() {
    if (brushHandle) {
        DeleteObject(brushHandle);
    }
}
