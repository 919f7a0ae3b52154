// RadioButton: a round 11 x 11 glyph followed by text; the glyph shows
// whether the button is pressed and whether it is chosen.
#ifndef CORVEX_CONTROLS_RADIOBUTTON_H
#define CORVEX_CONTROLS_RADIOBUTTON_H

#include <cstdint>

#include "controls/TextButton.h"

class Bitmap;

class RadioButton : public TextButton {
  public:
    // The glyphs' width and height, and the gap between glyph and text.
    static constexpr std::int16_t glyphSize = 11;
    static constexpr std::int16_t textGap = 3;

    // The glyphs of the four looks and the disc that masks them.
    enum Glyph : std::int16_t {
        MaskGlyph = 0,       // filled disc
        PlainGlyph = 1,      // one-pixel ring
        HitGlyph = 2,        // ring two pixels thick
        ChosenGlyph = 3,     // one-pixel ring with a dot
        HitChosenGlyph = 4,  // thick ring with the dot
    };

    RadioButton(const char* text, ChoiceState* state, std::int16_t value);
    RadioButton(const char* text, ChoiceState* state, std::int32_t value);
    RadioButton(const char* instanceName, const char* text, ChoiceState* state, std::int16_t value);
    RadioButton(const char* instanceName, const char* text, ChoiceState* state, std::int32_t value);
    RadioButton(const char* text, ChoiceState* state, std::int16_t value, DrawContext* context);
    RadioButton(const char* text, ChoiceState* state, std::int32_t value, DrawContext* context);

    // The text, then room for the glyph and the gap: max(font height, 11) +
    // 3, so that a small font still leaves the glyph its width.
    void ApplyProperties() override;
    void RedrawArea(std::int16_t left, std::int16_t bottom, std::int16_t right,
                    std::int16_t top) override;
    void DrawFace() override;

    // The shared glyph bitmaps, made on first use and kept for the run.
    static Bitmap* GlyphBitmap(std::int16_t glyph);
};

#endif
