// TextButton: a button with a text and the extra draw contexts the drawn
// kinds paint with: the inverted one (colours exchanged), the grey one (a
// half-tone of the background colour laid over a disabled button) and the
// grey one for a dark face (a half-tone of the foreground colour, laid over
// a disabled button whose face is drawn inverted).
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
    // Releases the contexts.
    ~TextButton() override;

    void DrawFace() override;

    const char* text;
    DrawContext* invertedContext = nullptr;  // one reference held; null until configured
    DrawContext* greyContext = nullptr;      // one reference held; null until configured
    // The half-tone over an inverted face: the face keeps its dark colour and
    // the light text on it is greyed, as greyContext greys dark text on a
    // light face; the background colour laid over a dark face would leave
    // light text on a checkerboard. One reference held; null until configured.
    DrawContext* greyInvertedContext = nullptr;

  protected:
    // Makes the contexts afresh from the button's draw context.
    void PrepareContexts();
    // Whether the face can be drawn: a window and the contexts.
    bool CanDraw() const;
    // Adds the text's width and the font's height to sizeSpec and makes it rigid.
    void AddTextSize(SizeSpec& sizeSpec) const;
    // The font's height, 0 without a font.
    std::int16_t FontHeight() const;
    // The text's width in the font, 0 without a text or a font.
    std::int16_t TextWidth(const char* what) const;
};

#endif
