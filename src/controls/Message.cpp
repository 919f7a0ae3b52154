// The message label: its properties, its size and its drawing.
#include "controls/Message.h"

#include <cstdlib>

#include "core/Narrowing.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"

namespace {

// Sizes are 16-bit; a huge padding makes the biggest size, not a wrapped one.
}  // namespace

Message::Message(const char* newText, std::int16_t newAlignment, std::int16_t newPadding,
                 std::int16_t hstretch, std::int16_t vstretch) {
    Construct(newText, newAlignment, newPadding, hstretch, vstretch);
}

Message::Message(const char* instanceName, const char* newText, std::int16_t newAlignment,
                 std::int16_t newPadding, std::int16_t hstretch, std::int16_t vstretch)
    : Widget(instanceName) {
    Construct(newText, newAlignment, newPadding, hstretch, vstretch);
}

void Message::Construct(const char* newText, std::int16_t newAlignment, std::int16_t newPadding,
                        std::int16_t hstretch, std::int16_t vstretch) {
    SetClassName("Message");
    text = newText;
    alignment = newAlignment;
    // A negative padding counts as 0, since the field is unsigned and would otherwise hold a huge
    // value.
    padding = static_cast<std::uint16_t>(newPadding < 0 ? 0 : newPadding);
    highlighted = 0;
    naturalSize->hstretch = hstretch;
    naturalSize->vstretch = vstretch;
}

Message::~Message() = default;

// The number is read as decimal up to the first character that does not fit, so "12px" gives 12
// and text without a leading number gives 0. Negative values become 0 and larger ones stop at
// maxPadding before the narrowing cast.
std::int16_t Message::ParsePadding(const char* value) {
    const long parsed = std::strtol(value, nullptr, 10);
    if (parsed < 0) {
        return 0;
    }
    return static_cast<std::int16_t>(parsed > maxPadding ? maxPadding : parsed);
}

// Properties that are found replace the constructor's text and padding, so they must be read
// before the size is computed from them. The stretch keeps its constructed values.
void Message::ApplyProperties() {
    if (const char* value = FindProperty("text")) {
        text = value;
    }
    if (const char* value = FindProperty("padding")) {
        padding = static_cast<std::uint16_t>(ParsePadding(value));
    }
    const Font* font = drawContext != nullptr ? drawContext->GetFont() : nullptr;
    const std::int32_t width = font != nullptr && text != nullptr ? font->Width(text) : 0;
    const std::int32_t height = font != nullptr ? font->Height() : 0;
    // Worked out in 32 bits because twice a large 16-bit padding does not fit in 16.
    const std::int32_t around = 2 * static_cast<std::int32_t>(padding);
    naturalSize->width = Clamp16(width + around);
    naturalSize->height = Clamp16(height + around);
    // Only the padding may be given up: text 50 wide with padding 4 is 58 wide and shrinks by 8,
    // back to 50.
    naturalSize->hshrink = around;
    naturalSize->vshrink = around;
}

void Message::SetHighlight(std::int16_t on) {
    // Reduced to 0 or 1 so that two different nonzero arguments count as the same state and cause
    // no redraw.
    const std::uint16_t flag = on != 0 ? 1 : 0;
    if (flag == highlighted) {
        return;
    }
    highlighted = flag;
    DrawWhole();
}

void Message::SetAlignment(std::int16_t newAlignment) {
    alignment = newAlignment;
    DrawWhole();
}

void Message::RedrawArea(std::int16_t areaLeft, std::int16_t areaBottom, std::int16_t areaRight,
                         std::int16_t areaTop) {
    if (surface == nullptr || drawContext == nullptr) {
        return;
    }
    std::int16_t x = 0;
    std::int16_t y = 0;
    // The aligned box includes the padding, which is why the text is drawn at x and y plus
    // padding.
    Align(alignment, naturalSize->width, naturalSize->height, x, y);
    drawContext->SetClip(surface, areaLeft, areaBottom, areaRight, areaTop);
    // Swapped before the clear, so that the background and the text are both inverted.
    if (highlighted != 0) {
        drawContext->SetColors(drawContext->GetBackground(), drawContext->GetForeground());
    }
    drawContext->ClearRectangle(surface, areaLeft, areaBottom, areaRight, areaTop);
    if (text != nullptr) {
        drawContext->DrawStringAt(surface, text, static_cast<std::int16_t>(x + padding),
                                  static_cast<std::int16_t>(y + padding));
    }
    // The getters now return the swapped pair, so the same call swaps it back; without it the
    // context would stay inverted for later drawing.
    if (highlighted != 0) {
        drawContext->SetColors(drawContext->GetBackground(), drawContext->GetForeground());
    }
    drawContext->ClearClip(surface);
}
