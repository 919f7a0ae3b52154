// VBorder: a vertical rule, as wide as its thickness and as high as the
// box it is in.
#ifndef CORVEX_LAYOUT_VBORDER_H
#define CORVEX_LAYOUT_VBORDER_H

#include <cstdint>

#include "layout/Border.h"

class VBorder : public Border {
  public:
    explicit VBorder(std::int16_t size);
    VBorder(const char* instanceName, std::int16_t size);
    // Sizes itself at once, since a context of its own needs no
    // configuration to draw.
    VBorder(DrawContext* context, std::int16_t size);

    // Natural width the thickness, rigid horizontally, the fill amount
    // vertically; the natural height is left as it is.
    void ApplyProperties() override;
};

#endif
