// The radio button: its size, its text and its glyphs.
#include "controls/RadioButton.h"

#include <algorithm>

#include "core/SizeSpec.h"
#include "graphics/Bitmap.h"
#include "graphics/DrawContext.h"

namespace {

// Must match the Glyph enum, whose values index both the row table and the bitmap cache.
constexpr int glyphCount = 5;
constexpr int glyphRows = RadioButton::glyphSize;

// Each row as a 16-bit number whose low byte is the row's first byte (X
// bitmap layout: the leftmost pixel in bit 0), top row first.
constexpr std::uint16_t glyphRowBits[glyphCount][glyphRows] = {
    {0x0070, 0x01FC, 0x03FE, 0x03FE, 0x07FF, 0x07FF, 0x07FF, 0x03FE, 0x03FE, 0x01FC, 0x0070},
    {0x0070, 0x018C, 0x0202, 0x0202, 0x0401, 0x0401, 0x0401, 0x0202, 0x0202, 0x018C, 0x0070},
    {0x0070, 0x01FC, 0x038E, 0x0306, 0x0603, 0x0603, 0x0603, 0x0306, 0x038E, 0x01FC, 0x0070},
    {0x0070, 0x018C, 0x0202, 0x0272, 0x04F9, 0x04F9, 0x04F9, 0x0272, 0x0202, 0x018C, 0x0070},
    {0x0070, 0x01FC, 0x038E, 0x0376, 0x06FB, 0x06FB, 0x06FB, 0x0376, 0x038E, 0x01FC, 0x0070},
};

// Splits each row into two bytes, low byte first, because 11 pixels do not fit in one: 0x01FC
// becomes 0xFC, then 0x01. The 11 rows fill 22 bytes.
Bitmap* MakeGlyph(const std::uint16_t (&rows)[glyphRows]) {
    std::uint8_t bytes[glyphRows * 2];
    for (int i = 0; i < glyphRows; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(rows[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(rows[i] >> 8);
    }
    auto* bitmap = new Bitmap(bytes, RadioButton::glyphSize, RadioButton::glyphSize, 0, 0);
    bitmap->Reference();  // never released: the glyphs live for the run
    return bitmap;
}

}  // namespace

// Widens the value and delegates, so the 32-bit constructor does the set-up for both.
RadioButton::RadioButton(const char* newText, ChoiceState* newState, std::int16_t newValue)
    : RadioButton(newText, newState, static_cast<std::int32_t>(newValue)) {}

RadioButton::RadioButton(const char* newText, ChoiceState* newState, std::int32_t newValue)
    : TextButton(newText, newState, newValue) {
    SetClassName("RadioButton");
}

RadioButton::RadioButton(const char* instanceName, const char* newText, ChoiceState* newState,
                         std::int16_t newValue)
    : RadioButton(instanceName, newText, newState, static_cast<std::int32_t>(newValue)) {}

RadioButton::RadioButton(const char* instanceName, const char* newText, ChoiceState* newState,
                         std::int32_t newValue)
    : TextButton(instanceName, newText, newState, newValue) {
    SetClassName("RadioButton");
}

RadioButton::RadioButton(const char* newText, ChoiceState* newState, std::int16_t newValue,
                         DrawContext* context)
    : RadioButton(newText, newState, static_cast<std::int32_t>(newValue), context) {}

RadioButton::RadioButton(const char* newText, ChoiceState* newState, std::int32_t newValue,
                         DrawContext* context)
    : TextButton(newText, newState, newValue, context) {
    SetClassName("RadioButton");
}

// Returns null for a glyph outside 0 to 4. Callers get a shared pointer with no reference taken
// for them, so they must not release it.
Bitmap* RadioButton::GlyphBitmap(std::int16_t glyph) {
    static Bitmap* glyphs[glyphCount] = {};
    if (glyph < 0 || glyph >= glyphCount) {
        return nullptr;
    }
    // A null slot marks a glyph not built yet; later calls return the same bitmap.
    if (glyphs[glyph] == nullptr) {
        glyphs[glyph] = MakeGlyph(glyphRowBits[glyph]);
    }
    return glyphs[glyph];
}

// Prepares the contexts before the size test, so that a button with a given size can draw too.
// That early return also skips the loop below, in which case GlyphBitmap builds the glyphs at the
// first drawing.
void RadioButton::ApplyProperties() {
    PrepareContexts();
    if (naturalSize->IsDefined()) {
        return;
    }
    AddTextSize(*naturalSize);
    // A font 14 high reserves 14 + 3 = 17 pixels, and a font 9 high reserves 11 + 3 = 14. Only the
    // width grows; the height stays that of the text.
    const auto glyphRoom =
        static_cast<std::int16_t>(std::max<std::int16_t>(FontHeight(), glyphSize) + textGap);
    naturalSize->width = static_cast<std::int16_t>(naturalSize->width + glyphRoom);
    // Builds the whole set now, so later drawing finds the bitmaps ready.
    for (std::int16_t glyph = MaskGlyph; glyph <= HitChosenGlyph; ++glyph) {
        GlyphBitmap(glyph);
    }
}

// Clears the given area and draws the text, which DrawFace leaves alone; DrawFace then adds the
// glyph and, if needed, the grey. The text must come before DrawFace for the grey to cover it.
void RadioButton::RedrawArea(std::int16_t areaLeft, std::int16_t areaBottom, std::int16_t areaRight,
                             std::int16_t areaTop) {
    if (!CanDraw()) {
        return;
    }
    drawContext->ClearRectangle(surface, areaLeft, areaBottom, areaRight, areaTop);
    if (text != nullptr) {
        // The text starts at x = 14, past glyph and gap, and is centred vertically: with ymax 19
        // and a font height of 14 it sits at (19 - 14 + 1) / 2 = 3.
        drawContext->DrawStringAt(surface, text, glyphSize + textGap,
                                  static_cast<std::int16_t>((ymax - FontHeight() + 1) / 2));
    }
    DrawFace();
}

void RadioButton::DrawFace() {
    if (!CanDraw()) {
        return;
    }
    // The glyph combines two independent flags: hit thickens the ring and chosen adds the dot.
    std::int16_t glyph = PlainGlyph;
    if (hit != 0) {
        glyph = chosen != 0 ? HitChosenGlyph : HitGlyph;
    } else if (chosen != 0) {
        glyph = ChosenGlyph;
    }
    // Centres the glyph's 11 rows: with ymax 19 it starts at (19 - 10) / 2 = 4 and ends at 14. The
    // mask disc confines the drawing to the round shape, leaving the corners of the square as they
    // were.
    drawContext->StencilBitmap(surface, 0, static_cast<std::int16_t>((ymax - (glyphSize - 1)) / 2),
                               GlyphBitmap(glyph), GlyphBitmap(MaskGlyph));
    // The grey covers the whole button, text included, not just the glyph.
    if (enabled == 0) {
        greyContext->FillRectangle(surface, 0, 0, xmax, ymax);
    }
}
