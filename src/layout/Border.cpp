// Border: the thickness and the solid fill shared by both rules.
#include "layout/Border.h"

#include "graphics/DrawContext.h"

// Keeps the thickness given at construction and paints a redraw by filling just the requested
// area; the thickness itself plays no part in the fill.
Border::Border(std::int16_t newThickness) : thickness(newThickness) {}

Border::Border(const char* instanceName, std::int16_t newThickness)
    : Widget(instanceName), thickness(newThickness) {}

Border::Border(DrawContext* context, std::int16_t newThickness)
    : Widget(nullptr, context), thickness(newThickness) {}

Border::~Border() = default;

void Border::RedrawArea(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
    // A border may have no draw context; the redraw then paints nothing instead of calling through
    // null.
    if (drawContext != nullptr) {
        drawContext->FillRectangle(surface, a, b, c, d);
    }
}
