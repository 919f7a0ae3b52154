// ObserverList: the list of widgets attached to an Observable or a
// ViewExtent, which keep the reference counting to themselves.
#ifndef CORVEX_CONTROLS_OBSERVERLIST_H
#define CORVEX_CONTROLS_OBSERVERLIST_H

#include "controls/ObserverNode.h"

class RefCounted;
class Widget;

// One pointer wide, so it stands where the owner keeps its first node.
class ObserverList {
  public:
    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    // Frees the attachments without telling the observers.
    ~ObserverList();

    // Attaches widget in front of the others; twice gives two attachments.
    void Add(Widget* widget);
    // Detaches the most recent attachment of widget; false when it has none.
    bool Remove(Widget* widget);
    // Refresh on every observer, the most recently attached first. A Refresh
    // may detach observers, even the last one, whose release would destroy
    // owner (and this list) under the walk: the walk goes over a copy, skips
    // observers detached meanwhile, and holds a reference to owner.
    void Notify(RefCounted& owner) const;

    bool Has(const Widget* widget) const;
    const ObserverNode* First() const { return first; }

  private:
    ObserverNode* first = nullptr;  // most recently attached first
};

#endif
