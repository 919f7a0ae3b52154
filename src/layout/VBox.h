// VBox: the box that lines its children up from top to bottom.
#ifndef CORVEX_LAYOUT_VBOX_H
#define CORVEX_LAYOUT_VBOX_H

#include <cstdint>

#include "layout/Box.h"

// Children are inserted in argument order, as Insert does; null ones are
// skipped. The box starts rigid vertically, with the fill amount
// horizontally, and aligns children at the left.
class VBox : public Box {
  public:
    VBox();
    explicit VBox(const char* instanceName);
    explicit VBox(Widget* c1, Widget* c2 = nullptr, Widget* c3 = nullptr, Widget* c4 = nullptr,
                  Widget* c5 = nullptr, Widget* c6 = nullptr, Widget* c7 = nullptr);

    // Heights, stretches and shrinks add up; the width is the widest
    // child's, bounded by the least stretchable and least shrinkable child.
    void ComputeSizeSpec(SizeSpec& sizeSpec) override;
    void GetAxisExtents(std::int16_t& length, std::int16_t& span) override;
    void GetAxisSizes(const SizeSpec& sizeSpec, AxisSizes& sizes) override;
    // Children run downwards from the top edge. Right puts the child at the
    // right of the span, Center in its middle, every other alignment at the
    // left.
    void PlaceAlongAxis(Widget* child, std::int16_t position, std::int16_t length,
                        std::int16_t span, std::int16_t crossSize) override;

  private:
    void Initialise();
};

#endif
