// The border frame: grey bands until the pointer comes in.
#include "layout/BorderFrame.h"

#include "graphics/DrawContext.h"
#include "graphics/FillPattern.h"

BorderFrame::BorderFrame(Widget* content, std::int16_t width) : HighlightFrame(content, width) {
    SetClassName("BorderFrame");
}

BorderFrame::BorderFrame(const char* instanceName, Widget* content, std::int16_t width)
    : HighlightFrame(instanceName, content, width) {
    SetClassName("BorderFrame");
}

void BorderFrame::RedrawArea(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
    if (highlighted != 0 || drawContext == nullptr) {
        DrawBands(a, b, c, d);
        return;
    }
    // The context may hold the only reference to its pattern, which setting
    // another one would destroy before it could be put back.
    FillPattern* own = drawContext->GetFillPattern();
    if (own != nullptr) {
        own->Reference();
    }
    drawContext->SetFillPattern(halfDither);
    DrawBands(a, b, c, d);
    drawContext->SetFillPattern(own);
    Release(own);
}

void BorderFrame::ShowHighlighted(std::int16_t on) {
    highlighted = on != 0 ? 1 : 0;
    RedrawArea(0, 0, xmax, ymax);
}
