// TextButton: a button with a text and the two extra draw contexts the drawn
// kinds paint with, the inverted one (colours exchanged) and the grey one (a
// half-tone of the background colour laid over a disabled button).
#ifndef CORVEX_CONTROLS_TEXTBUTTON_H
#define CORVEX_CONTROLS_TEXTBUTTON_H

#include <cstdint>

#include "controls/Button.h"

class TextButton : public Button {
  public:
    // The text is not copied: it must outlive the button. A null text is no
    // text.
    TextButton(const char* text, ChoiceState* state, std::int32_t value);
    TextButton(const char* instanceName, const char* text, ChoiceState* state, std::int32_t value);
    TextButton(const char* text, ChoiceState* state, std::int32_t value, DrawContext* context);
    // Releases the two contexts.
    ~TextButton() override;

    void DrawFace() override;

    const char* text;
    DrawContext* invertedContext = nullptr;  // one reference held; null until configured
    DrawContext* greyContext = nullptr;      // one reference held; null until configured

  protected:
    // Makes both contexts afresh from the button's draw context.
    void PrepareContexts();
    // Whether the face can be drawn: a window and both contexts.
    bool CanDraw() const;
    // Adds the text's width and the font's height to sizeSpec and makes it rigid.
    void AddTextSize(SizeSpec& sizeSpec) const;
    // The font's height, 0 without a font.
    std::int16_t FontHeight() const;
    // The text's width in the font, 0 without a text or a font.
    std::int16_t TextWidth(const char* what) const;
};

#endif
