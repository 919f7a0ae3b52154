// Container: a widget that holds children and fixes the order of the steps of
// inserting, removing, changing and placing them; the bookkeeping is left to
// the hooks each container class implements. It never deletes a child.
#ifndef CORVEX_CORE_CONTAINER_H
#define CORVEX_CORE_CONTAINER_H

#include <cstdint>

#include "core/Widget.h"

// The platform side of placement is in shell/NativeWindow.h, which provides
//   void PlaceWindow(Container* container, Widget* widget, std::int16_t left,
//                    std::int16_t bottom, std::int16_t right, std::int16_t top,
//                    std::int16_t show);
//   void UnmapWindow(Widget* widget);
//   void MoveWindowOf(Container* container, Widget* child, std::int16_t x,
//                     std::int16_t y, std::int16_t alignment);
//   void RaiseWindowOf(Container* container, Widget* child);
//   void LowerWindowOf(Container* container, Widget* child);
// and calls back the hooks MoveChild, RaiseChild and LowerChild, and
// AssignArea once a child's window exists.
class Container : public Widget {
  public:
    Container();
    Container(EventFilter* filter, DrawContext* context);

    // Slot 5: SetHighlight on every child, in ListChildren order.
    void SetHighlight(std::int16_t on) override;

    // Slot 15: the widget actually inserted for child (a wrapper, or child).
    virtual Widget* EncloseChild(Widget* child);
    // Slot 16: take child in; placed is 1 when (x, y) is a position the
    // inserter asked for. The container may change x and y.
    virtual void PlaceChild(Widget* child, std::int16_t placed, std::int16_t& x, std::int16_t& y);
    // Slot 17: child's natural size changed.
    virtual void ChildChanged(Widget* child);
    // Slot 18: child is being moved to (x, y); the container may change them.
    virtual void MoveChild(Widget* child, std::int16_t& x, std::int16_t& y);
    // Slot 19: child is leaving.
    virtual void DetachChild(Widget* child);
    // Slot 20 and 21: child goes to the top or the bottom of the stacking.
    virtual void RaiseChild(Widget* child);
    virtual void LowerChild(Widget* child);

    // Encloses, attaches (configuring the subtree when this container is
    // attached or mapped) and places at the child's own position.
    void Insert(Widget* child);
    // The same with child's aligned corner at (x, y).
    void InsertAt(Widget* child, std::int16_t x, std::int16_t y, std::int16_t alignment);
    // A child's natural size changed: pass it up, or lay this container out
    // again when passChanges is 0.
    void Change(Widget* child);
    // Detaches child; a mapped child's window is hidden and the surfaces of
    // its whole subtree are destroyed, children first. A null child is
    // ignored.
    void Remove(Widget* child);
    void Move(Widget* child, std::int16_t x, std::int16_t y, std::int16_t alignment);
    void Raise(Widget* child);
    void Lower(Widget* child);
    void SetPassChanges(std::int16_t flag) { passChanges = flag; }
    // Records child's position and size (and the size in its surface, if it
    // has one) and calls its Resized.
    void AssignArea(Widget* child, std::int16_t newLeft, std::int16_t newBottom, std::int16_t width,
                    std::int16_t height);

    // Moves (x, y) from the aligned corner of a w x h box to its bottom-left
    // corner, as InsertAt does.
    static void AlignedToBottomLeft(std::int16_t alignment, std::int16_t w, std::int16_t h,
                                    std::int16_t& x, std::int16_t& y);
    // Destroys the surfaces of widget's subtree, children before parents.
    static void DestroySurfaces(Widget* widget);

    std::int16_t passChanges = 1;  // 0: lay out again instead of telling the parent

    // The room the tree walks give ListChildren.
    static constexpr std::int16_t listCapacity = 100;
};

#endif
