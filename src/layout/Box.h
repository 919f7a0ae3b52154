// Box: the container that lines its children up along one axis and shares
// the box's length out among them by their stretch and shrink; HBox and VBox
// say which axis. A box owns its children.
#ifndef CORVEX_LAYOUT_BOX_H
#define CORVEX_LAYOUT_BOX_H

#include <cstdint>

#include "core/Container.h"
#include "layout/AxisSizes.h"
#include "layout/BoxElement.h"

class SizeSpec;

// Never made by itself: the four axis slots are empty here and the layout
// does nothing useful without them.
class Box : public Container {
  public:
    // Deletes every child still in the box, in layout order.
    ~Box() override;

    // Recomputes the box's own SizeSpec from its children.
    void ApplyProperties() override;
    // The children in layout order.
    void ListChildren(Widget** buffer, std::int16_t capacity, Widget**& list,
                      std::int16_t& count) override;
    // The box draws nothing itself: each child placed by the last layout
    // draws itself whole.
    void DrawWhole() override;
    // Shares the box's length out among the children and places them.
    void Resized() override;

    // Appends child at the end of the layout order; the position is ignored.
    void PlaceChild(Widget* child, std::int16_t placed, std::int16_t& x, std::int16_t& y) override;
    void ChildChanged(Widget* child) override;
    // Boxes keep their own order, so moving and stacking change nothing.
    void MoveChild(Widget* child, std::int16_t& x, std::int16_t& y) override;
    // Forgets the first element holding child (which is not deleted) and
    // recomputes the SizeSpec; a widget that is not a child changes nothing
    // else.
    void DetachChild(Widget* child) override;
    void RaiseChild(Widget* child) override;
    void LowerChild(Widget* child) override;

    // Slot 22: combines the children's SizeSpecs into sizeSpec; aspect and size
    // steps are left as they are.
    virtual void ComputeSizeSpec(SizeSpec& sizeSpec);
    // Slot 23: the box's size along (length) and across (span) its axis.
    virtual void GetAxisExtents(std::int16_t& length, std::int16_t& span);
    // Slot 24: sizeSpec read along the axes; negative allowances read as 0.
    virtual void GetAxisSizes(const SizeSpec& sizeSpec, AxisSizes& sizes);
    // Slot 25: gives child the run [position, position + length) of the
    // axis and crossSize of the span, placed by the alignment.
    virtual void PlaceAlongAxis(Widget* child, std::int16_t position, std::int16_t length,
                                std::int16_t span, std::int16_t crossSize);

    // Only Center and the two values of the box's cross axis (Top and Bottom
    // for an HBox, Left and Right for a VBox) mean anything; every other value
    // puts children at the bottom or the left. Used from the next layout on.
    void SetAlignment(std::int16_t newAlignment) { alignment = newAlignment; }

    // The element of child, or null.
    BoxElement* FindElement(const Widget* child) const;

    std::int16_t alignment = Bottom;  // across the main axis
    std::int16_t count = 0;           // number of children
    BoxElement* first = nullptr;      // layout order
    BoxElement* last = nullptr;

  protected:
    Box();
    explicit Box(const char* instanceName);

    // The main-axis sums and the cross-axis bounds of the children, read
    // through GetAxisSizes, for ComputeSizeSpec.
    void CombineChildren(AxisSizes& total);
    // Inserts each non-null child in order, as Insert does.
    void InsertChildren(Widget* c1, Widget* c2, Widget* c3, Widget* c4, Widget* c5, Widget* c6,
                        Widget* c7);
};

#endif
