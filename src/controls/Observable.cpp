// Observables: attaching holds a reference and detaching releases one, so an
// object nobody else holds goes away with its last observer.
#include "controls/Observable.h"

void Observable::AddObserver(Widget* widget) {
    observers.Add(widget);
    Reference();
}

void Observable::RemoveObserver(Widget* widget) {
    if (observers.Remove(widget)) {
        Unreference();
    }
}

void Observable::NotifyObservers() {
    observers.Notify(*this);
}
