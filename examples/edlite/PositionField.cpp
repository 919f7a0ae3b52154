// The line and column field: its text, size and drawing.
#include "PositionField.h"

#include <cstdio>
#include <cstring>

#include "core/Alignment.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/Surface.h"

// Room for a text of ten million lines and lines of ten thousand columns.
const char PositionField::sample[] = "L00000000 C00000";

PositionField::PositionField() : Message(nullptr, CenterRight, 0, 0, 0), shown{} {
    SetClassName("PositionField");
    text = shown;
}

void PositionField::Show(std::int64_t line, std::int64_t column) {
    char next[sizeof shown];
    std::snprintf(next, sizeof next, "L%lld C%lld", static_cast<long long>(line < 1 ? 1 : line),
                  static_cast<long long>(column < 1 ? 1 : column));
    if (std::strcmp(next, shown) == 0) {
        return;
    }
    std::size_t same = 0;
    while (shown[same] != '\0' && shown[same] == next[same]) {
        ++same;
    }
    const std::int16_t oldWidth = WidthOf(shown, std::strlen(shown));
    const std::int16_t newWidth = WidthOf(next, std::strlen(next));
    std::memcpy(shown, next, sizeof shown);
    if (surface == nullptr || drawContext == nullptr || surface->State() == Surface::Unmapped) {
        return;
    }
    if (oldWidth != newWidth) {
        RedrawArea(0, 0, xmax, ymax);
        return;
    }
    // Mostly only the last digits change, and the text keeps its width: only
    // the characters from the first changed one on are drawn again. Text
    // that fills its cells' background covers what it replaces, needing
    // neither a clear nor a clip while it lies inside the field.
    const auto changed = static_cast<std::int16_t>(xmax + 1 - newWidth + WidthOf(shown, same));
    if (xmax + 1 - newWidth >= 0 && drawContext->FillsBackground()) {
        drawContext->DrawStringAt(surface, shown + same, changed, TextBottom());
        return;
    }
    Paint(changed < 0 ? 0 : changed, 0, xmax, ymax, changed, shown + same);
}

std::int16_t PositionField::TextBottom() const {
    const Font* font = drawContext->GetFont();
    std::int16_t ignored = 0;
    std::int16_t y = 0;
    Align(CenterRight, 0, font != nullptr ? font->Height() : 0, ignored, y);
    return y;
}

std::int16_t PositionField::WidthOf(const char* chars, std::size_t n) const {
    const Font* font = drawContext != nullptr ? drawContext->GetFont() : nullptr;
    if (font == nullptr) {
        return 0;
    }
    // Digits and two letters: the font's table of widths, without asking the
    // platform, when it has one.
    if (const std::int16_t* widths = font->CharacterWidths()) {
        std::int32_t width = 0;
        for (std::size_t i = 0; i < n; ++i) {
            width += widths[static_cast<unsigned char>(chars[i])];
        }
        return static_cast<std::int16_t>(width);
    }
    return font->Width(chars, static_cast<std::int16_t>(n));
}

void PositionField::ApplyProperties() {
    text = sample;
    Message::ApplyProperties();
    text = shown;
    // In a narrow window the field gives up its width before the prompt
    // does (twice as fast), yet neither is squeezed out while the other
    // keeps its own.
    naturalSize->hshrink = 2 * FillAmount;
}

void PositionField::RedrawArea(std::int16_t areaLeft, std::int16_t areaBottom,
                               std::int16_t areaRight, std::int16_t areaTop) {
    if (surface == nullptr || drawContext == nullptr) {
        return;
    }
    const std::int16_t width = WidthOf(shown, std::strlen(shown));
    Paint(areaLeft, areaBottom, areaRight, areaTop, static_cast<std::int16_t>(xmax + 1 - width),
          shown);
}

void PositionField::Paint(std::int16_t areaLeft, std::int16_t areaBottom, std::int16_t areaRight,
                          std::int16_t areaTop, std::int16_t x, const char* from) {
    drawContext->SetClip(surface, areaLeft, areaBottom, areaRight, areaTop);
    drawContext->ClearRectangle(surface, areaLeft, areaBottom, areaRight, areaTop);
    drawContext->DrawStringAt(surface, from, x, TextBottom());
    drawContext->ClearClip(surface);
}
