// ViewExtent: what a scrollable widget shows (the whole area, the part now
// visible and its scrolling steps) and the scrollers and adjusters that
// follow it.
#ifndef CORVEX_CONTROLS_VIEWEXTENT_H
#define CORVEX_CONTROLS_VIEWEXTENT_H

#include <cstdint>

#include "controls/ObserverList.h"
#include "controls/ObserverNode.h"
#include "core/RefCounted.h"

class Widget;

// Only the widget that owns a ViewExtent changes it. A control that wants the
// view moved copies it, changes the view fields of the copy and hands the copy
// to the widget's AdjustView; the widget clamps, moves, updates its own extent
// and calls NotifyObservers. Values are in the owner's units, y growing
// upwards, so a list shown from its top has viewY = totalY + totalHeight -
// viewHeight. The values are 64-bit and published unscaled, so a step is one
// line or one page at any size of the whole area.
class ViewExtent : public RefCounted {
  public:
    // All twelve values 0, no observers, one reference: the creator's.
    ViewExtent();
    // The twelve values of other, no observers, one reference.
    ViewExtent(const ViewExtent& other);
    // The twelve values only; the observers and the count stay.
    ViewExtent& operator=(const ViewExtent& other);
    // Frees the attachments without telling the observers.
    ~ViewExtent() override = default;

    // Equal when the twelve values are; observers do not count.
    bool operator==(const ViewExtent& other) const;
    bool operator!=(const ViewExtent& other) const { return !(*this == other); }

    // The whole area, with the view's corner put at (x, y); the view's size
    // and the steps stay.
    void InitTotal(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height);

    // Attaches widget in front of the others and takes a reference.
    void AddObserver(Widget* widget);
    // Detaches the most recent attachment of widget and releases its
    // reference, which may destroy this extent. A widget that is not attached
    // changes nothing.
    void RemoveObserver(Widget* widget);
    // Refresh on every observer, the most recently attached first. An
    // observer may detach itself or others from inside its Refresh.
    void NotifyObservers();

    bool HasObserver(const Widget* widget) const { return observers.Has(widget); }
    const ObserverNode* FirstObserver() const { return observers.First(); }

    std::int64_t totalX = 0;  // bottom-left corner of the whole area
    std::int64_t totalY = 0;
    std::int64_t totalWidth = 0;
    std::int64_t totalHeight = 0;
    std::int64_t viewX = 0;  // bottom-left corner of the part shown
    std::int64_t viewY = 0;
    std::int64_t viewWidth = 0;
    std::int64_t viewHeight = 0;
    std::int64_t stepX = 0;  // one small scrolling step
    std::int64_t stepY = 0;
    std::int64_t pageX = 0;  // one large scrolling step
    std::int64_t pageY = 0;

  private:
    void CopyValues(const ViewExtent& other);

    ObserverList observers;  // most recently attached first
};

#endif
