// The line and column field: its text, size and drawing.
#include "PositionField.h"

#include <cstdio>
#include <cstring>

#include "core/Alignment.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"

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
    std::memcpy(shown, next, sizeof shown);
    DrawWhole();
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
    const Font* font = drawContext->GetFont();
    const std::int16_t width = font != nullptr ? font->Width(shown) : 0;
    const std::int16_t height = font != nullptr ? font->Height() : 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    Align(CenterRight, width, height, x, y);
    drawContext->SetClip(surface, areaLeft, areaBottom, areaRight, areaTop);
    drawContext->ClearRectangle(surface, areaLeft, areaBottom, areaRight, areaTop);
    drawContext->DrawStringAt(surface, shown, x, y);
    drawContext->ClearClip(surface);
}
