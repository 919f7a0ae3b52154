// The one-child container: it owns its child, takes the child's natural size
// and gives it its whole area.
#include "core/SingleContainer.h"

#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "shell/NativeWindow.h"
#include "shell/Surface.h"

SingleContainer::SingleContainer() = default;

SingleContainer::SingleContainer(EventFilter* filter, DrawContext* context)
    : Container(filter, context) {}

SingleContainer::~SingleContainer() {
    delete child;
    child = nullptr;
}

void SingleContainer::ApplyProperties() {
    if (child != nullptr) {
        *naturalSize = *child->naturalSize;
    }
}

void SingleContainer::ListChildren(Widget** buffer, std::int16_t capacity, Widget**& list,
                                   std::int16_t& count) {
    list = buffer;
    count = 0;
    if (child == nullptr) {
        return;
    }
    if (capacity <= 0 || buffer == nullptr) {
        list = new Widget*[1];
    }
    list[0] = child;
    count = 1;
}

void SingleContainer::DrawWhole() {
    Widget::DrawWhole();
    if (child != nullptr) {
        child->DrawWhole();
    }
}

void SingleContainer::Resized() {
    if (drawContext != nullptr && surface != nullptr) {
        surface->SetBackground(drawContext->GetBackground());
    }
    if (child != nullptr) {
        PlaceWindow(this, child, 0, 0, xmax, ymax, 1);
    }
}

void SingleContainer::PlaceChild(Widget* newChild, std::int16_t, std::int16_t&, std::int16_t&) {
    // Placing the present child again must not delete it.
    if (child != newChild) {
        delete child;
    }
    child = newChild;
}

void SingleContainer::ChildChanged(Widget*) {
    ApplyProperties();
}

void SingleContainer::DetachChild(Widget* leaving) {
    // Another widget leaving (one that was never ours) keeps the child.
    if (leaving == child) {
        child = nullptr;
    }
}
