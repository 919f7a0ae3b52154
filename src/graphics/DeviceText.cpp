// Text on the device: the whole run at once, or character by character where
// a transform moves the characters apart; overstrike, the top rule and
// inverse video around it.
#include "graphics/Color.h"
#include "graphics/DeviceState.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"

// Draws one run at a device position inside its own operation, so callers must not have one open
// around it. Overstrike prints the run again one pixel to the left, which thickens the strokes.
void DeviceState::TextRun(const Surface& s, std::int16_t dx, std::int16_t dy, const char* text,
                          std::int16_t n, bool overstrike, bool utf8) {
    if (!BeginOperation(s)) {
        return;
    }
    if (utf8) {
        SetTextCodePage(dc, CP_UTF8);
    }
    TextOut(dc, dx, dy, text, n);
    if (overstrike) {
        TextOut(dc, static_cast<INT>(dx - 1), dy, text, n);
    }
    if (utf8) {
        // The code page goes back to the ANSI one, not to a saved value, so later runs on dc start
        // from there.
        SetTextCodePage(dc, CP_ANSI_TEXT);
    }
    EndOperation(s);
}

void DeviceState::DrawText(DrawContext& context, const Surface& s, const char* text, std::int16_t n,
                           std::int16_t x, std::int16_t y) {
    const std::int16_t style = context.GetTextStyle();
    const bool inverse = (style & DrawContext::Inverse) != 0;
    const bool overstrike = (style & DrawContext::Overstrike) != 0;
    const bool utf8 = (style & DrawContext::Utf8) != 0;
    Color* const foregroundColor = context.GetForeground();
    Color* const backgroundColor = context.GetBackground();
    if (inverse) {
        // The swap changes the caller's context itself, so it must be undone before returning.
        context.SetColors(backgroundColor, foregroundColor);
    }
    const Font* const textFont = context.GetFont();
    const std::int16_t h = textFont != nullptr ? textFont->Height() : 0;
    const std::int16_t w =
        textFont != nullptr ? (utf8 ? textFont->Utf8Width(text, n) : textFont->Width(text, n)) : 0;
    // The top row of the text, y being the bottom one: y = 10 with a height of 16 gives 25.
    const auto top = static_cast<std::int16_t>(y + h - 1);
    std::int16_t dx;
    std::int16_t dy;
    if (!NeedsPlacement(context.GetTransform(), w, h)) {
        context.Map(&s, x, top, dx, dy);
        TextRun(s, dx, dy, text, n, overstrike, utf8);
    } else {
        std::int16_t xi = x;
        for (std::int16_t i = 0; i < n; ++i) {
            // Advances by the width of one character in untransformed units, and Map then places
            // each: widths of 8 from x = 10 give 10, 18, 26.
            const auto next = static_cast<std::int16_t>(
                xi + (textFont != nullptr ? textFont->Width(text + i, 1) : 0));
            if (fillBackground) {
                // The cell is cleared before its character is drawn, otherwise the clearing would
                // wipe it out.
                context.ClearRectangle(&s, xi, y, next, top);
            }
            context.Map(&s, xi, top, dx, dy);
            TextRun(s, dx, dy, text + i, 1, overstrike, false);
            xi = next;
        }
    }
    // Drawn before the colours are swapped back, and in logical coordinates: x = 10 and w = 40
    // rule columns 10 to 49.
    if (style & DrawContext::TopRule) {
        context.DrawLine(&s, x, top, static_cast<std::int16_t>(x + w - 1), top);
    }
    if (inverse) {
        context.SetColors(foregroundColor, backgroundColor);
    }
}
