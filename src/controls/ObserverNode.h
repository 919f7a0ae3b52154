// ObserverNode: one attachment of a widget to an Observable.
#ifndef CORVEX_CONTROLS_OBSERVERNODE_H
#define CORVEX_CONTROLS_OBSERVERNODE_H

class Widget;

struct ObserverNode {
    Widget* observer;
    ObserverNode* next;  // the attachment made before this one, or null
};

#endif
