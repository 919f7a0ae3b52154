// The order of the steps of inserting, removing, changing, moving and placing
// children; the bookkeeping is the hooks', which do nothing here.
#include "core/Container.h"

#include "core/SizeSpec.h"
#include "shell/NativeWindow.h"
#include "shell/Surface.h"

namespace {

// Calls visit on each child of widget, in ListChildren order.
template <typename Visit>
void ForEachChild(Widget* widget, Visit visit) {
    // ListChildren may fill this buffer or point list at an array of its own. In the second case
    // the array belongs to this function and is deleted after the walk.
    Widget* buffer[Container::listCapacity];
    Widget** list = buffer;
    std::int16_t count = 0;
    widget->ListChildren(buffer, Container::listCapacity, list, count);
    for (std::int16_t i = 0; i < count; ++i) {
        visit(list[i]);
    }
    if (list != buffer) {
        delete[] list;
    }
}

}  // namespace

Container::Container() = default;

Container::Container(EventFilter* filter, DrawContext* context) : Widget(filter, context) {}

void Container::SetHighlight(std::int16_t on) {
    ForEachChild(this, [on](Widget* child) {
        if (child != nullptr) {
            child->SetHighlight(on);
        }
    });
}

// The widget returned is the one that gets attached and placed. An override that returns null
// cancels the insertion before anything has changed.
Widget* Container::EncloseChild(Widget* child) {
    return child;
}

void Container::PlaceChild(Widget*, std::int16_t, std::int16_t&, std::int16_t&) {}

void Container::ChildChanged(Widget*) {}

void Container::MoveChild(Widget*, std::int16_t&, std::int16_t&) {}

void Container::DetachChild(Widget*) {}

void Container::RaiseChild(Widget*) {}

void Container::LowerChild(Widget*) {}

// The steps run in a fixed order: enclose, attach, place. Attaching first lets the subtree be
// configured before PlaceChild looks at it.
void Container::Insert(Widget* child) {
    Widget* enclosed = child != nullptr ? EncloseChild(child) : nullptr;
    if (enclosed == nullptr) {
        return;
    }
    if (parent != nullptr || IsMapped()) {
        enclosed->SetParent(this);
    }
    // Passes the child's own left and bottom by reference, so whatever the hook changes is written
    // straight into the child. InsertAt passes its local x and y instead.
    PlaceChild(enclosed, 0, enclosed->left, enclosed->bottom);
}

void Container::InsertAt(Widget* child, std::int16_t x, std::int16_t y, std::int16_t alignment) {
    Widget* enclosed = child != nullptr ? EncloseChild(child) : nullptr;
    if (enclosed == nullptr) {
        return;
    }
    if (parent != nullptr || IsMapped()) {
        enclosed->SetParent(this);
    }
    // Uses the size of the enclosing widget, not of the child passed in, and reads it after
    // SetParent because configuring can affect it.
    AlignedToBottomLeft(alignment, enclosed->naturalSize->width, enclosed->naturalSize->height, x,
                        y);
    PlaceChild(enclosed, 1, x, y);
}

void Container::AlignedToBottomLeft(std::int16_t alignment, std::int16_t w, std::int16_t h,
                                    std::int16_t& x, std::int16_t& y) {
    // One switch per axis, each moving by the whole size, half of it or nothing. A 30 x 20 box
    // with TopRight at (100, 50) ends at (70, 30); BottomLeft stays put.
    switch (alignment) {
        case TopCenter:
        case Center:
        case BottomCenter:
            x = static_cast<std::int16_t>(x - w / 2);
            break;
        case TopRight:
        case CenterRight:
        case BottomRight:
            x = static_cast<std::int16_t>(x - w);
            break;
        default:
            break;
    }
    switch (alignment) {
        case TopLeft:
        case TopCenter:
        case TopRight:
            y = static_cast<std::int16_t>(y - h);
            break;
        case CenterLeft:
        case Center:
        case CenterRight:
            y = static_cast<std::int16_t>(y - h / 2);
            break;
        default:
            break;
    }
}

// The change climbs from parent to parent while passChanges is 1. The first container with another
// value ends the climb and lays itself out, provided it has a surface.
void Container::Change(Widget* child) {
    if (passChanges == 1) {
        ChildChanged(child);
        if (parent != nullptr) {
            parent->Change(this);
        }
    } else if (surface != nullptr) {
        Resized();
    }
}

// DetachChild runs while child->parent is still set, so the hook can rely on it. The window is
// then unmapped, and a top-level child told it is hidden, before any surface is destroyed.
void Container::Remove(Widget* child) {
    if (child == nullptr) {
        return;
    }
    DetachChild(child);
    child->parent = nullptr;
    if (child->surface != nullptr) {
        UnmapWindow(child);
        if (child->GetTopLevelKind() != NotTopLevel) {
            child->Hidden();
        }
        DestroySurfaces(child);
    }
}

// Recurses before deleting, so no surface outlives the surface of its parent widget. Clearing the
// pointer marks the widget as having none and makes a second call harmless.
void Container::DestroySurfaces(Widget* widget) {
    ForEachChild(widget, [](Widget* child) {
        if (child != nullptr) {
            DestroySurfaces(child);
        }
    });
    delete widget->surface;
    widget->surface = nullptr;
}

// Records nothing itself: the window code calls back MoveChild, where the container can alter the
// position.
void Container::Move(Widget* child, std::int16_t x, std::int16_t y, std::int16_t alignment) {
    if (child != nullptr) {
        MoveWindowOf(this, child, x, y, alignment);
    }
}

void Container::Raise(Widget* child) {
    if (child != nullptr) {
        RaiseWindowOf(this, child);
    }
}

void Container::Lower(Widget* child) {
    if (child != nullptr) {
        LowerWindowOf(this, child);
    }
}

// xmax and ymax are the last pixels inside, so a width of 100 gives xmax 99 and a width of 0 gives
// -1. The surface gets its size before Resized runs, so a layout done there finds both in
// agreement. The child must not be null.
void Container::AssignArea(Widget* child, std::int16_t newLeft, std::int16_t newBottom,
                           std::int16_t width, std::int16_t height) {
    child->left = newLeft;
    child->bottom = newBottom;
    child->xmax = static_cast<std::int16_t>(width - 1);
    child->ymax = static_cast<std::int16_t>(height - 1);
    if (child->surface != nullptr) {
        child->surface->SetSize(width, height);
    }
    child->Resized();
}
