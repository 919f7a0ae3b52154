// HBorder: a horizontal rule, as high as its thickness and as wide as the
// box it is in.
#ifndef CORVEX_LAYOUT_HBORDER_H
#define CORVEX_LAYOUT_HBORDER_H

#include <cstdint>

#include "layout/Border.h"

class HBorder : public Border {
  public:
    explicit HBorder(std::int16_t size);
    HBorder(const char* instanceName, std::int16_t size);
    // Sizes itself at once, since a context of its own needs no
    // configuration to draw.
    HBorder(DrawContext* context, std::int16_t size);

    // Natural height the thickness, rigid vertically, the fill amount
    // horizontally; the natural width is left as it is.
    void ApplyProperties() override;
};

#endif
