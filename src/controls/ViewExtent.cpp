// View extents: the twelve values a scrollable widget shares with its
// controls, and the observer list through which they follow it.
#include "controls/ViewExtent.h"

#include <vector>

#include "core/Widget.h"

ViewExtent::ViewExtent() {
    Reference();
}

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

ViewExtent::~ViewExtent() {
    while (observers != nullptr) {
        ObserverNode* node = observers;
        observers = node->next;
        delete node;
    }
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

void ViewExtent::InitTotal(std::int16_t x, std::int16_t y, std::int16_t width,
                           std::int16_t height) {
    totalX = x;
    totalY = y;
    totalWidth = width;
    totalHeight = height;
    viewX = x;
    viewY = y;
}

void ViewExtent::AddObserver(Widget* widget) {
    observers = new ObserverNode{widget, observers};
    Reference();
}

void ViewExtent::RemoveObserver(Widget* widget) {
    for (ObserverNode** link = &observers; *link != nullptr; link = &(*link)->next) {
        ObserverNode* node = *link;
        if (node->observer == widget) {
            *link = node->next;
            node->observer = nullptr;
            node->next = nullptr;
            delete node;
            Unreference();
            return;
        }
    }
}

void ViewExtent::NotifyObservers() {
    if (observers == nullptr) {
        return;
    }
    // A scroller's Refresh may detach observers, even the last one, which
    // would destroy this extent under the walk: walk a copy, skip observers
    // detached meanwhile, and hold a reference for the duration.
    std::vector<Widget*> snapshot;
    for (ObserverNode* node = observers; node != nullptr; node = node->next) {
        snapshot.push_back(node->observer);
    }
    Reference();
    for (Widget* observer : snapshot) {
        if (observer != nullptr && HasObserver(observer)) {
            observer->Refresh();
        }
    }
    Unreference();
}

bool ViewExtent::HasObserver(const Widget* widget) const {
    for (const ObserverNode* node = observers; node != nullptr; node = node->next) {
        if (node->observer == widget) {
            return true;
        }
    }
    return false;
}
