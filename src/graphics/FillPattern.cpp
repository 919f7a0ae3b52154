// Fill patterns as platform pattern brushes, from dither values, rows and
// bitmaps.
#include "graphics/FillPattern.h"

#include "graphics/Bitmap.h"
#include "windows.h"

// Each constructor reduces its source to an inverted 8 x 8 monochrome bitmap, makes the pattern
// brush from it and deletes the bitmap, which GDI allows because the brush keeps its own pixels.
// The dither and row forms share MakeBrush, which inverts bytes; the bitmap form inverts with
// raster operations between two memory device contexts. The destructor frees the brush if one was
// made.
FillPattern::FillPattern(std::uint16_t dither) {
    std::uint8_t pattern[8];
    for (int r = 0; r < 4; ++r) {
        // For 0xA5A5, r = 0 shifts by 12 and takes 0xA, r = 1 shifts by 8 and takes 0x5; doubled,
        // they become 0xAA and 0x55.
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

FillPattern::FillPattern(const Bitmap& bitmap) {
    const INT width = bitmap.Width();
    const INT height = bitmap.Height();
    if (!bitmap.Handle() || width < 1 || height < 1) {
        return;
    }
    // The brush uses 8 x 8 pixels: a larger bitmap gives its top-left
    // corner, a smaller one is repeated to fill them.
    const INT workWidth = 8;
    const INT workHeight = 8;
    const HDC work = CreateCompatibleDC(HDC());
    const HDC source = CreateCompatibleDC(HDC());
    const HBITMAP inverted = CreateBitmap(workWidth, workHeight, 1, 1, nullptr);
    if (work && source && inverted) {
        const HGDIOBJ oldWork = SelectObject(work, inverted);
        const HGDIOBJ oldSource = SelectObject(source, bitmap.Handle());
        // White sets every target bit to 1, so the XOR of SRCINVERT below turns a set source pixel
        // into 0.
        PatBlt(work, 0, 0, workWidth, workHeight, WHITENESS);
        // Stepping by the bitmap's own size tiles it: a width of 3 copies at x = 0, 3 and 6, and
        // the target clips the last copy.
        for (INT y = 0; y < workHeight; y = static_cast<INT>(y + height)) {
            for (INT x = 0; x < workWidth; x = static_cast<INT>(x + width)) {
                BitBlt(work, x, y, width, height, source, 0, 0, SRCINVERT);
            }
        }
        // Both bitmaps leave their contexts first, as GDI does not delete a bitmap that is still
        // selected.
        SelectObject(source, oldSource);
        SelectObject(work, oldWork);
        brushHandle = CreatePatternBrush(inverted);
    }
    if (inverted) {
        DeleteObject(inverted);
    }
    if (source) {
        DeleteDC(source);
    }
    if (work) {
        DeleteDC(work);
    }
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
