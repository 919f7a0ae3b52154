// One level of the property tree: the values and child levels reached from it
// through a tight ('.') or a loose ('*') binding, each kept in a list searched
// by interned name.
#ifndef CORVEX_CORE_PROPERTYLEVEL_H
#define CORVEX_CORE_PROPERTYLEVEL_H

#include <cstdint>

struct NameEntry;
class PropertyLevel;

// A named node of a level's list. Lists are circular and doubly linked with a
// sentinel head; new nodes go at the tail.
class PropertyNode {
  public:
    explicit PropertyNode(const NameEntry* nodeName) : name(nodeName) {}
    PropertyNode(const PropertyNode&) = delete;
    PropertyNode& operator=(const PropertyNode&) = delete;
    virtual ~PropertyNode();

    const NameEntry* name;  // compared by address
    PropertyNode* previous = this;
    PropertyNode* next = this;
};

// A defined property: its value text lives in the store's pool and is never
// freed; a redefinition repoints the node.
class PropertyValue : public PropertyNode {
  public:
    using PropertyNode::PropertyNode;
    const char* value = "";
};

// A child level, owned by its node.
class PropertyChild : public PropertyNode {
  public:
    PropertyChild(const NameEntry* nodeName, PropertyLevel* parent);
    ~PropertyChild() override;
    PropertyLevel* level;
};

// The list of one binding kind; it deletes its nodes.
class PropertyList {
  public:
    PropertyList() : head(nullptr) {}
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;
    ~PropertyList();

    // The first node named name, from the head on, or null.
    PropertyNode* Find(const NameEntry* name) const;
    // Links node at the tail and takes it over.
    void Append(PropertyNode* node);

  private:
    PropertyNode head;  // sentinel; its name is null
};

class PropertyLevel {
  public:
    explicit PropertyLevel(PropertyLevel* enclosing) : parent(enclosing) {}
    PropertyLevel(const PropertyLevel&) = delete;
    PropertyLevel& operator=(const PropertyLevel&) = delete;

    // The value named name in the tight (loose = false) or loose list, or null.
    PropertyValue* FindValue(bool loose, const NameEntry* name) const;
    // The child level named name in the tight or loose children, or null.
    PropertyLevel* FindChild(bool loose, const NameEntry* name) const;
    // The child level named name, created and appended when absent.
    PropertyLevel* Child(bool loose, const NameEntry* name);
    // The value node named name, appended with an empty value when absent;
    // created tells which.
    PropertyValue* Value(bool loose, const NameEntry* name, bool& created);

    PropertyLevel* const parent;  // null for the root
    PropertyList tightValues;
    PropertyList tightChildren;
    PropertyList looseValues;
    PropertyList looseChildren;
};

#endif
