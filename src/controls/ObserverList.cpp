// Observer lists: attaching, detaching and telling each observer of a change
// through its Refresh.
#include "controls/ObserverList.h"

#include <vector>

#include "core/RefCounted.h"
#include "core/Widget.h"

// Each next pointer is read before its node is deleted, since the node cannot be read afterwards.
ObserverList::~ObserverList() {
    while (first != nullptr) {
        ObserverNode* node = first;
        first = node->next;
        delete node;
    }
}

void ObserverList::Add(Widget* widget) {
    first = new ObserverNode{widget, first};
}

bool ObserverList::Remove(Widget* widget) {
    // link addresses the pointer that leads to the node, be it first or a next field, so the head
    // is unlinked like any other node.
    for (ObserverNode** link = &first; *link != nullptr; link = &(*link)->next) {
        ObserverNode* node = *link;
        if (node->observer == widget) {
            *link = node->next;
            node->observer = nullptr;
            node->next = nullptr;
            delete node;
            return true;
        }
    }
    return false;
}

void ObserverList::Notify(RefCounted& owner) const {
    if (first == nullptr) {
        return;
    }
    std::vector<Widget*> snapshot;
    for (const ObserverNode* node = first; node != nullptr; node = node->next) {
        snapshot.push_back(node->observer);
    }
    // Taken before the first Refresh, because a Refresh that detaches the last observer could
    // otherwise destroy owner while the loop still calls Has.
    owner.Reference();
    for (Widget* observer : snapshot) {
        if (observer != nullptr && Has(observer)) {
            observer->Refresh();
        }
    }
    // This may destroy owner and this list with it, so no member may be touched after it.
    owner.Unreference();
}

bool ObserverList::Has(const Widget* widget) const {
    for (const ObserverNode* node = first; node != nullptr; node = node->next) {
        if (node->observer == widget) {
            return true;
        }
    }
    return false;
}
