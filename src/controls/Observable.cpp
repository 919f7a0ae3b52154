// Observer lists: attaching holds a reference, detaching releases one, and a
// change is told to each observer through its Refresh.
#include "controls/Observable.h"

#include <vector>

#include "core/Widget.h"

Observable::~Observable() {
    while (observers != nullptr) {
        ObserverNode* node = observers;
        observers = node->next;
        delete node;
    }
}

void Observable::AddObserver(Widget* widget) {
    observers = new ObserverNode{widget, observers};
    Reference();
}

void Observable::RemoveObserver(Widget* widget) {
    for (ObserverNode** link = &observers; *link != nullptr; link = &(*link)->next) {
        ObserverNode* node = *link;
        if (node->observer == widget) {
            *link = node->next;
            delete node;
            Unreference();
            return;
        }
    }
}

void Observable::NotifyObservers() {
    if (observers == nullptr) {
        return;
    }
    // A Refresh may detach observers, or the last one, which would destroy
    // this object under the walk: the walk goes over a copy of the list and
    // skips observers detached meanwhile, and holds a reference of its own.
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

bool Observable::HasObserver(const Widget* widget) const {
    for (const ObserverNode* node = observers; node != nullptr; node = node->next) {
        if (node->observer == widget) {
            return true;
        }
    }
    return false;
}
