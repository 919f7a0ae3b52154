// ObserverIterator: a cursor over the observers of an Observable, most
// recently attached first. It holds no reference; the list must not change
// while it is used.
#ifndef CORVEX_CONTROLS_OBSERVERITERATOR_H
#define CORVEX_CONTROLS_OBSERVERITERATOR_H

#include "controls/Observable.h"

class ObserverIterator {
  public:
    explicit ObserverIterator(const Observable& observable) : node(observable.FirstObserver()) {}

    bool More() const { return node != nullptr; }
    void Next() {
        if (node != nullptr) {
            node = node->next;
        }
    }
    // The observer of the current node; null past the end.
    Widget* Observer() const { return node != nullptr ? node->observer : nullptr; }

  private:
    const ObserverNode* node;
};

#endif
