// HBox: the box that lines its children up from left to right.
#ifndef CORVEX_LAYOUT_HBOX_H
#define CORVEX_LAYOUT_HBOX_H

#include <cstdint>

#include "layout/Box.h"

// Children are inserted in argument order, as Insert does; null ones are
// skipped. The box starts rigid horizontally, with the fill amount
// vertically, and aligns children at the bottom.
class HBox : public Box {
  public:
    HBox();
    explicit HBox(const char* instanceName);
    explicit HBox(Widget* c1, Widget* c2 = nullptr, Widget* c3 = nullptr, Widget* c4 = nullptr,
                  Widget* c5 = nullptr, Widget* c6 = nullptr, Widget* c7 = nullptr);

    // Widths, stretches and shrinks add up; the height is the tallest
    // child's, bounded by the least stretchable and least shrinkable child.
    void ComputeSizeSpec(SizeSpec& sizeSpec) override;
    void GetAxisExtents(std::int16_t& length, std::int16_t& span) override;
    void GetAxisSizes(const SizeSpec& sizeSpec, AxisSizes& sizes) override;
    // Top puts the child at the top of the span, Center in its middle, every
    // other alignment at the bottom.
    void PlaceAlongAxis(Widget* child, std::int16_t position, std::int16_t length,
                        std::int16_t span, std::int16_t crossSize) override;

  private:
    void Initialise();
};

#endif
