// The box's list of children, its size from theirs and the layout that
// shares its length out among them; the axis is the subclass's.
#include "layout/Box.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Narrowing.h"
#include "core/SizeSpec.h"
#include "shell/NativeWindow.h"
#include "shell/Surface.h"

namespace {

constexpr std::int32_t crossLimit = FillAmount;  // how far the cross bounds may reach
constexpr std::int64_t int16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();

std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, -int32Max - 1, int32Max));
}

}  // namespace

Box::Box() = default;

Box::Box(const char* instanceName) : Container() {
    SetInstanceName(instanceName);
}

Box::~Box() {
    BoxElement* element = first;
    while (element != nullptr) {
        BoxElement* next = element->next;
        delete element->child;
        delete element;
        element = next;
    }
    first = nullptr;
    last = nullptr;
    count = 0;
}

void Box::InsertChildren(Widget* c1, Widget* c2, Widget* c3, Widget* c4, Widget* c5, Widget* c6,
                         Widget* c7) {
    for (Widget* child : {c1, c2, c3, c4, c5, c6, c7}) {
        Insert(child);  // a null child is ignored
    }
}

void Box::ApplyProperties() {
    ComputeSizeSpec(*naturalSize);
}

void Box::ListChildren(Widget** buffer, std::int16_t capacity, Widget**& list,
                       std::int16_t& number) {
    number = count;
    list = buffer;
    if (count <= 0) {
        number = 0;
        return;
    }
    if (buffer == nullptr || capacity < count) {
        list = new Widget*[count];
    }
    std::int16_t i = 0;
    for (BoxElement* element = first; element != nullptr && i < count; element = element->next) {
        list[i++] = element->child;
    }
    number = i;
}

void Box::DrawWhole() {
    for (BoxElement* element = first; element != nullptr; element = element->next) {
        if (element->placed != 0) {
            element->child->DrawWhole();
        }
    }
}

void Box::PlaceChild(Widget* child, std::int16_t, std::int16_t&, std::int16_t&) {
    if (child == nullptr) {
        return;
    }
    auto* element = new BoxElement;
    element->child = child;
    if (last != nullptr) {
        last->next = element;
    } else {
        first = element;
    }
    last = element;
    ++count;
}

void Box::ChildChanged(Widget*) {
    ApplyProperties();
}

void Box::MoveChild(Widget*, std::int16_t&, std::int16_t&) {}

void Box::DetachChild(Widget* child) {
    BoxElement* before = nullptr;
    BoxElement* element = first;
    while (element != nullptr && element->child != child) {
        before = element;
        element = element->next;
    }
    if (element != nullptr) {
        (before != nullptr ? before->next : first) = element->next;
        if (last == element) {
            last = before;
        }
        delete element;
        --count;
    }
    ComputeSizeSpec(*naturalSize);
}

void Box::RaiseChild(Widget*) {}

void Box::LowerChild(Widget*) {}

BoxElement* Box::FindElement(const Widget* child) const {
    for (BoxElement* element = first; element != nullptr; element = element->next) {
        if (element->child == child) {
            return element;
        }
    }
    return nullptr;
}

void Box::ComputeSizeSpec(SizeSpec&) {}

void Box::GetAxisExtents(std::int16_t& length, std::int16_t& span) {
    length = 0;
    span = 0;
}

void Box::GetAxisSizes(const SizeSpec&, AxisSizes& sizes) {
    sizes = AxisSizes();
}

void Box::PlaceAlongAxis(Widget*, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

void Box::CombineChildren(AxisSizes& total) {
    // Sums are taken wide and saturated, so hundreds of children cannot wrap
    // a length round to a small or negative one.
    std::int64_t natural = 0;
    std::int64_t stretch = 0;
    std::int64_t shrink = 0;
    std::int16_t cross = 0;
    std::int64_t low = -crossLimit;
    std::int64_t high = crossLimit;
    for (BoxElement* element = first; element != nullptr; element = element->next) {
        AxisSizes c;
        GetAxisSizes(*element->child->naturalSize, c);
        natural += c.natural;
        stretch = std::min<std::int64_t>(stretch + c.stretch, int32Max);
        shrink = std::min<std::int64_t>(shrink + c.shrink, int32Max);
        cross = std::max(cross, c.crossNatural);
        low = std::max<std::int64_t>(low, std::int64_t{c.crossNatural} - c.crossShrink);
        high = std::min<std::int64_t>(high, std::int64_t{c.crossNatural} + c.crossStretch);
    }
    total.natural = Clamp16(natural);
    total.stretch = Clamp32(stretch);
    total.shrink = Clamp32(shrink);
    total.crossNatural = cross;
    total.crossStretch = Clamp32(std::max<std::int64_t>(0, high - cross));
    total.crossShrink = Clamp32(std::max<std::int64_t>(0, cross - low));
}

void Box::Resized() {
    SizeSpec sizeSpec;
    ComputeSizeSpec(sizeSpec);
    std::int16_t length = 0;
    std::int16_t span = 0;
    GetAxisExtents(length, span);
    AxisSizes total;
    GetAxisSizes(sizeSpec, total);

    const bool grow = length > total.natural;
    // remaining: the allowance of the children not yet visited; excess: what
    // is still to be given out or taken away.
    std::int64_t remaining = grow ? total.stretch : total.shrink;
    std::int64_t excess = std::min<std::int64_t>(
        grow ? std::int64_t{length} - total.natural : std::int64_t{total.natural} - length,
        remaining);
    std::int64_t position = 0;

    for (BoxElement* element = first; element != nullptr; element = element->next) {
        Widget* child = element->child;
        AxisSizes c;
        GetAxisSizes(*child->naturalSize, c);
        std::int64_t size = c.natural;
        if (remaining > 0) {
            const std::int64_t part = grow ? c.stretch : c.shrink;
            // The last child with an allowance gets all that is left, so the
            // truncations lose no pixel; the clamp only matters when the
            // saturated total is smaller than the true sum.
            auto share =
                static_cast<std::int64_t>(static_cast<double>(part) * static_cast<double>(excess) /
                                          static_cast<double>(remaining));
            share = std::clamp<std::int64_t>(share, 0, excess);
            size += grow ? share : -share;
            remaining -= part;
            excess -= share;
        }

        std::int64_t crossSize = c.crossNatural;
        if (crossSize == 0) {
            crossSize = span;  // no natural cross size: fill the span
        } else if (crossSize > span) {
            crossSize = std::max<std::int64_t>(crossSize - c.crossShrink, span);
        } else if (crossSize < span) {
            crossSize = std::min<std::int64_t>(crossSize + c.crossStretch, span);
        }

        // A run that 16-bit coordinates cannot hold lies far outside the box
        // and is not placed either.
        const bool fits =
            position >= std::max<std::int64_t>(length, 0) + int16Min && position + size <= 32768;
        if (crossSize > 0 && size > 0 && fits) {
            element->placed = 1;
            PlaceAlongAxis(child, static_cast<std::int16_t>(position), Clamp16(size), span,
                           static_cast<std::int16_t>(crossSize));
        } else {
            element->placed = 0;
            // Its window would otherwise stay shown at its old place, over
            // the children that now occupy it.
            if (child->surface != nullptr && child->surface->State() == Surface::Mapped) {
                UnmapWindow(child);
            }
        }
        position += size;
    }
}
