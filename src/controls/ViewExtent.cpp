// View extents: the twelve values a scrollable widget shares with its
// controls, and the observer list through which they follow it.
#include "controls/ViewExtent.h"

// Stores the twelve view values and counts references for its creator and its observers.
// Construction takes the creator's reference, each AddObserver takes one more and each successful
// RemoveObserver gives one back. Assignment and InitTotal change values silently, so the owner
// calls NotifyObservers once its changes are complete.
ViewExtent::ViewExtent() {
    Reference();
}

// The base is default-constructed on purpose: a copy is a separate object, so it starts with its
// own count and an empty observer list.
ViewExtent::ViewExtent(const ViewExtent& other) : RefCounted() {
    CopyValues(other);
    Reference();
}

ViewExtent& ViewExtent::operator=(const ViewExtent& other) {
    if (this != &other) {
        CopyValues(other);
    }
    return *this;
}

void ViewExtent::CopyValues(const ViewExtent& other) {
    totalX = other.totalX;
    totalY = other.totalY;
    totalWidth = other.totalWidth;
    totalHeight = other.totalHeight;
    viewX = other.viewX;
    viewY = other.viewY;
    viewWidth = other.viewWidth;
    viewHeight = other.viewHeight;
    stepX = other.stepX;
    stepY = other.stepY;
    pageX = other.pageX;
    pageY = other.pageY;
}

bool ViewExtent::operator==(const ViewExtent& other) const {
    return totalX == other.totalX && totalY == other.totalY && totalWidth == other.totalWidth &&
           totalHeight == other.totalHeight && viewX == other.viewX && viewY == other.viewY &&
           viewWidth == other.viewWidth && viewHeight == other.viewHeight && stepX == other.stepX &&
           stepY == other.stepY && pageX == other.pageX && pageY == other.pageY;
}

// The view lands at the bottom-left corner. With y 0, height 100 and a viewHeight of 20, showing
// the top still needs viewY set to 80.
void ViewExtent::InitTotal(std::int64_t x, std::int64_t y, std::int64_t width,
                           std::int64_t height) {
    totalX = x;
    totalY = y;
    totalWidth = width;
    totalHeight = height;
    viewX = x;
    viewY = y;
}

void ViewExtent::AddObserver(Widget* widget) {
    observers.Add(widget);
    Reference();
}

void ViewExtent::RemoveObserver(Widget* widget) {
    if (observers.Remove(widget)) {
        Unreference();
    }
}

void ViewExtent::NotifyObservers() {
    observers.Notify(*this);
}
