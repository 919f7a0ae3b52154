// The lists of a property level.
#include "core/PropertyLevel.h"

// Keeps the nodes of a level in four lists, split by binding and by values versus child levels.
// Child and Value look a name up first and append a node only when it is absent, so they add a
// name once per list. Destroying a level destroys its lists, whose child nodes delete their own
// levels, so the whole subtree goes.
PropertyNode::~PropertyNode() = default;

PropertyChild::PropertyChild(const NameEntry* nodeName, PropertyLevel* parent)
    : PropertyNode(nodeName), level(new PropertyLevel(parent)) {}

PropertyChild::~PropertyChild() {
    delete level;
}

PropertyList::~PropertyList() {
    PropertyNode* node = head.next;
    while (node != &head) {
        // Read before the delete, since the link lies inside the node being freed.
        PropertyNode* next = node->next;
        delete node;
        node = next;
    }
}

PropertyNode* PropertyList::Find(const NameEntry* name) const {
    for (PropertyNode* node = head.next; node != &head; node = node->next) {
        if (node->name == name) {
            return node;
        }
    }
    return nullptr;
}

void PropertyList::Append(PropertyNode* node) {
    PropertyNode* sentinel = &head;
    // In an empty list the sentinel's previous is the sentinel itself, so the same four steps link
    // the first node too; the old tail must be used before the last step overwrites it.
    node->previous = sentinel->previous;
    node->next = sentinel;
    sentinel->previous->next = node;
    sentinel->previous = node;
}

PropertyValue* PropertyLevel::FindValue(bool loose, const NameEntry* name) const {
    return static_cast<PropertyValue*>((loose ? looseValues : tightValues).Find(name));
}

PropertyLevel* PropertyLevel::FindChild(bool loose, const NameEntry* name) const {
    auto* child = static_cast<PropertyChild*>((loose ? looseChildren : tightChildren).Find(name));
    return child != nullptr ? child->level : nullptr;
}

PropertyLevel* PropertyLevel::Child(bool loose, const NameEntry* name) {
    PropertyLevel* found = FindChild(loose, name);
    if (found != nullptr) {
        return found;
    }
    auto* child = new PropertyChild(name, this);
    (loose ? looseChildren : tightChildren).Append(child);
    return child->level;
}

PropertyValue* PropertyLevel::Value(bool loose, const NameEntry* name, bool& created) {
    PropertyValue* found = FindValue(loose, name);
    created = found == nullptr;
    if (found != nullptr) {
        return found;
    }
    auto* value = new PropertyValue(name);
    (loose ? looseValues : tightValues).Append(value);
    return value;
}
