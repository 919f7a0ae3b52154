// The text button: construction and the contexts and sizes the drawn kinds
// share.
#include "controls/TextButton.h"

#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"

// Keeps a button's text pointer, builds the three draw contexts derived from its own, and measures
// the text. The constructors leave those contexts null, and CanDraw answers false while one of
// them is missing, so PrepareContexts has to run before a face is painted. It derives them from
// drawContext as it is at that moment, so it must run again after that context is replaced.
TextButton::TextButton(const char* newText, ChoiceState* newState, std::int32_t newValue)
    : Button(newState, newValue), text(newText) {
    SetClassName("TextButton");
}

TextButton::TextButton(const char* instanceName, const char* newText, ChoiceState* newState,
                       std::int32_t newValue)
    : Button(instanceName, newState, newValue), text(newText) {
    SetClassName("TextButton");
}

TextButton::TextButton(const char* newText, ChoiceState* newState, std::int32_t newValue,
                       DrawContext* context)
    : Button(newState, newValue, context), text(newText) {
    SetClassName("TextButton");
}

TextButton::~TextButton() {
    Release(invertedContext);
    Release(greyContext);
    Release(greyInvertedContext);
}

void TextButton::DrawFace() {}

// Each pointer is nulled right after its release, so the early return without a draw context
// leaves no stale pointer for the destructor to release a second time.
void TextButton::PrepareContexts() {
    Release(invertedContext);
    invertedContext = nullptr;
    Release(greyContext);
    greyContext = nullptr;
    Release(greyInvertedContext);
    greyInvertedContext = nullptr;
    if (drawContext == nullptr) {
        return;
    }
    invertedContext = new DrawContext(*drawContext);
    invertedContext->SetColors(drawContext->GetBackground(), drawContext->GetForeground());
    invertedContext->Reference();
    // Copied from the inverted context, so its colours must already be exchanged: the pattern then
    // paints in the button's background colour. The copy of drawContext further down paints in the
    // foreground colour instead.
    greyContext = new DrawContext(*invertedContext);
    // Only the pattern's set pixels are painted, so the face shows through
    // the other half.
    greyContext->SetFillPattern(halfDither);
    greyContext->SetFillBackground(false);
    greyContext->Reference();
    greyInvertedContext = new DrawContext(*drawContext);
    greyInvertedContext->SetFillPattern(halfDither);
    greyInvertedContext->SetFillBackground(false);
    greyInvertedContext->Reference();
}

bool TextButton::CanDraw() const {
    return surface != nullptr && drawContext != nullptr && invertedContext != nullptr &&
           greyContext != nullptr && greyInvertedContext != nullptr;
}

std::int16_t TextButton::FontHeight() const {
    const Font* font = drawContext != nullptr ? drawContext->GetFont() : nullptr;
    return font != nullptr ? font->Height() : 0;
}

std::int16_t TextButton::TextWidth(const char* what) const {
    const Font* font = drawContext != nullptr ? drawContext->GetFont() : nullptr;
    return font != nullptr && what != nullptr ? font->Width(what) : 0;
}

// Adds to what sizeSpec already holds: a width of 8 with a text 40 wide becomes 48. Without a text
// the size stays, but the allowances are still set to zero.
void TextButton::AddTextSize(SizeSpec& sizeSpec) const {
    if (text != nullptr) {
        sizeSpec.width = static_cast<std::int16_t>(sizeSpec.width + TextWidth(text));
        sizeSpec.height = static_cast<std::int16_t>(sizeSpec.height + FontHeight());
    }
    sizeSpec.SetAllowances(0, 0, 0, 0);
}
