// Observable: a shared object that keeps the widgets interested in it and
// tells each of them when it changes, through the widget's Refresh.
#ifndef CORVEX_CONTROLS_OBSERVABLE_H
#define CORVEX_CONTROLS_OBSERVABLE_H

#include "controls/ObserverList.h"
#include "controls/ObserverNode.h"
#include "core/RefCounted.h"

class Widget;

// Every attachment holds a reference and every detachment releases one, so
// an Observable nobody else holds goes away with its last observer.
class Observable : public RefCounted {
  public:
    Observable() = default;
    // Frees the attachments without telling the observers.
    ~Observable() override = default;

    // Attaches widget in front of the others and takes a reference. The same
    // widget attached twice is told twice.
    virtual void AddObserver(Widget* widget);
    // Detaches the most recent attachment of widget and releases its
    // reference, which may destroy this object. A widget that is not
    // attached changes nothing.
    virtual void RemoveObserver(Widget* widget);
    // Refresh on every observer, the most recently attached first. An
    // observer may detach itself or others from inside its Refresh.
    virtual void NotifyObservers();

    bool HasObserver(const Widget* widget) const { return observers.Has(widget); }
    const ObserverNode* FirstObserver() const { return observers.First(); }

  private:
    ObserverList observers;  // most recently attached first
};

#endif
