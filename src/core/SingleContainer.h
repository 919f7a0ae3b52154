// SingleContainer: the base of containers with exactly one child (frames,
// borders with a body, dialogs): it owns the child, takes its natural size
// from it and gives it its whole area.
#ifndef CORVEX_CORE_SINGLECONTAINER_H
#define CORVEX_CORE_SINGLECONTAINER_H

#include <cstdint>

#include "core/Container.h"

class SingleContainer : public Container {
  public:
    SingleContainer();
    SingleContainer(EventFilter* filter, DrawContext* context);
    // Deletes the child.
    ~SingleContainer() override;

    // Takes over the child's natural size.
    void ApplyProperties() override;
    // The child, if any.
    void ListChildren(Widget** buffer, std::int16_t capacity, Widget**& list,
                      std::int16_t& count) override;
    // Its own DrawWhole, then the child's.
    void DrawWhole() override;
    // Erases in the draw context's background and gives the child the whole
    // area.
    void Resized() override;

    // Deletes the present child (unless it is child itself) and keeps child.
    void PlaceChild(Widget* child, std::int16_t placed, std::int16_t& x, std::int16_t& y) override;
    void ChildChanged(Widget* child) override;
    // Forgets the child when it is the one leaving.
    void DetachChild(Widget* child) override;

    Widget* child = nullptr;  // owned
};

#endif
