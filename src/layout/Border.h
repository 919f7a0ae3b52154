// Border: a solid line of a given thickness that a box stretches along one
// axis, such as a rule between the parts of a window.
#ifndef CORVEX_LAYOUT_BORDER_H
#define CORVEX_LAYOUT_BORDER_H

#include <cstdint>

#include "core/Widget.h"

class DrawContext;

// Never made by itself; HBorder and VBorder give it an axis and a class
// name.
class Border : public Widget {
  public:
    ~Border() override;

    // Fills exactly the area in the draw context's colours and pattern.
    void RedrawArea(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) override;

    std::int16_t thickness;  // pixels across the line

  protected:
    explicit Border(std::int16_t newThickness);
    Border(const char* instanceName, std::int16_t newThickness);
    Border(DrawContext* context, std::int16_t newThickness);
};

#endif
