// Scrollers: bar geometry, the full and the minimal redraw, and the drag
// with its moving box, for either axis.
#include "controls/Scroller.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "controls/ReleaseWatch.h"
#include "controls/ViewExtent.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "core/EventLoop.h"
#include "core/Narrowing.h"
#include "core/SizeSpec.h"
#include "graphics/DragMovingBox.h"
#include "graphics/DrawContext.h"
#include "graphics/Round.h"
#include "shell/EventReader.h"
#include "shell/ScreenSetup.h"

namespace {

// The view's fields along one axis.
struct AxisView {
    // The range may start at a value other than 0. view is in the same coordinates, so ComputeBar
    // subtracts total from it and PositionOf adds total back.
    std::int64_t total;
    std::int64_t totalSize;
    std::int64_t view;
    std::int64_t viewSize;
};

AxisView Along(const ViewExtent& e, Scroller::Axis axis) {
    if (axis == Scroller::Axis::Horizontal) {
        return {e.totalX, e.totalWidth, e.viewX, e.viewWidth};
    }
    return {e.totalY, e.totalHeight, e.viewY, e.viewHeight};
}

void SetViewAlong(ViewExtent& e, Scroller::Axis axis, std::int64_t position) {
    if (axis == Scroller::Axis::Horizontal) {
        e.viewX = position;
    } else {
        e.viewY = position;
    }
}

}  // namespace

Scroller::Scroller(Widget* scrolled, std::int16_t barThickness)
    : Widget(), thickness(barThickness) {
    Initialise(scrolled);
}

Scroller::Scroller(const char* instanceName, Widget* scrolled, std::int16_t barThickness)
    : Widget(instanceName), thickness(barThickness) {
    Initialise(scrolled);
}

Scroller::Scroller(Widget* scrolled, std::int16_t barThickness, DrawContext* context)
    : Widget(nullptr, context), thickness(barThickness) {
    Initialise(scrolled);
}

void Scroller::Initialise(Widget* scrolled) {
    SetClassName("Scroller");
    scrolledWidget = scrolled;
    view = scrolled != nullptr ? scrolled->viewExtent : nullptr;
    if (view != nullptr) {
        // The destructor detaches again; otherwise the extent would keep a pointer to a scroller
        // that is gone.
        view->AddObserver(this);
    }
    // Holds the extent that the bar on the screen was drawn from, so RefreshAlong can compare it
    // with the live view and paint just the difference.
    shownExtent = new ViewExtent();
    naturalSize->SetAllowances(0, 0, 0, 0);
    inputFilter = new EventFilter();
    inputFilter->Accept(ButtonDown);
    inputFilter->Accept(ButtonUp);
    inputFilter->Accept(Motion);
    inputFilter->Accept(Wheel);
}

Scroller::~Scroller() {
    if (view != nullptr) {
        view->RemoveObserver(this);
    }
    Release(shownExtent);
}

// RedrawAreaAlong draws from shownExtent, not from view, so the copy is brought up to date here
// for the redraw at the new size.
void Scroller::Resized() {
    if (view != nullptr) {
        *shownExtent = *view;
    }
}

std::int32_t Scroller::Length(Axis axis) const {
    return (axis == Axis::Horizontal ? xmax : ymax) + 1;
}

// The last coordinate across the bar, not a count as in Length: a scroller 16 pixels thick gives
// 15.
std::int32_t Scroller::Across(Axis axis) const {
    return axis == Axis::Horizontal ? ymax : xmax;
}

// Converts an extent to pixels and, as a side effect, leaves the pixels per view unit in scale for
// PositionOf. With length 200, a total of 1000 from 0, view 250 and viewSize 300, scale is 0.2 and
// the bar starts at 50 with size 60.
Scroller::Bar Scroller::ComputeBar(const ViewExtent& e, Axis axis) {
    const AxisView a = Along(e, axis);
    const std::int32_t length = Length(axis);
    if (a.totalSize == 0) {
        // With an empty range the bar reaches one pixel past both ends, so its end lines fall
        // outside the scroller. The zero scale tells Drag that no position can be worked out.
        scale = 0.0;
        return {-1, length + 2};
    }
    scale = static_cast<double>(length) / static_cast<double>(a.totalSize);
    const std::int32_t position = Round(static_cast<double>(a.view - a.total) * scale);
    // The minimum of 5 pixels keeps the bar visible and possible to grab when the view is a tiny
    // part of the total.
    const std::int32_t size =
        std::max<std::int32_t>(Round(static_cast<double>(a.viewSize) * scale), 5);
    return {position, size};
}

// The inverse of ComputeBar for an edge of the drag box, which lies one pixel inside the bar: edge
// 51 at scale 0.2 gives 50 / 0.2 = 250. It divides by scale, so scale must not be 0 and must
// belong to shownExtent.
std::int64_t Scroller::PositionOf(Axis axis, std::int32_t edge) const {
    const std::int64_t total = Along(*shownExtent, axis).total;
    // Rounded half away from zero, as Round does, but in 64 bits: the total
    // may be far larger than the bar.
    return total + std::llround(static_cast<double>(edge - 1) / scale);
}

void Scroller::PaintBar(Axis axis, Paint how, std::int32_t u0, std::int32_t v0, std::int32_t u1,
                        std::int32_t v1) {
    if (drawContext == nullptr || surface == nullptr) {
        return;
    }
    // Anything beyond one pixel outside the scroller is clipped anyway; the
    // clamp keeps a bar far off either end from wrapping onto the screen.
    const std::int32_t length = Length(axis);
    const std::int32_t across = Across(axis);
    // The limits themselves lie off the scroller, so an edge outside stays outside: with length
    // 200, an end at 40000 becomes 201, past the last pixel 199.
    u0 = std::clamp<std::int32_t>(u0, -2, length + 1);
    u1 = std::clamp<std::int32_t>(u1, -2, length + 1);
    v0 = std::clamp<std::int32_t>(v0, -2, across + 2);
    v1 = std::clamp<std::int32_t>(v1, -2, across + 2);
    std::int16_t x0 = static_cast<std::int16_t>(u0), y0 = static_cast<std::int16_t>(v0);
    std::int16_t x1 = static_cast<std::int16_t>(u1), y1 = static_cast<std::int16_t>(v1);
    // Callers give u along the bar and v across it; for a vertical bar u is the y coordinate.
    if (axis == Axis::Vertical) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    switch (how) {
        case Paint::Fill:
            drawContext->FillRectangle(surface, x0, y0, x1, y1);
            break;
        case Paint::Clear:
            drawContext->ClearRectangle(surface, x0, y0, x1, y1);
            break;
        case Paint::Line:
            drawContext->DrawLine(surface, x0, y0, x1, y1);
            break;
        case Paint::Outline:
            drawContext->DrawRectangle(surface, x0, y0, x1, y1);
            break;
    }
}

void Scroller::ApplyPropertiesAlong(Axis axis) {
    SizeSpec sizeSpec = *naturalSize;
    // A thickness of 0 or less means a fifth of an inch, which is 19 pixels at 96 per inch.
    const std::int16_t across = thickness > 0 ? thickness : Round(0.2 * PixelsPerInch());
    if (axis == Axis::Horizontal) {
        sizeSpec.height = across;
        // The scroller may stretch and shrink along its axis, while the zeros hold its thickness
        // fixed.
        sizeSpec.SetAllowances(FillAmount, FillAmount, 0, 0);
    } else {
        sizeSpec.width = across;
        sizeSpec.SetAllowances(0, 0, FillAmount, FillAmount);
    }
    SetNaturalSize(sizeSpec);

    // The fill pattern is changed below, so the scroller needs a context of its own; setting it on
    // the old one would change the fills of whoever shares that. The old context is released only
    // after it has been copied.
    auto* own = drawContext != nullptr ? new DrawContext(*drawContext) : new DrawContext();
    own->Reference();
    own->SetFillPattern(sparseDither);
    Release(drawContext);
    drawContext = own;

    const char* value = FindProperty("syncScroll");
    // The comparison is exact: a missing property, "True" or "yes" all leave synchronous scrolling
    // off.
    syncScroll =
        value != nullptr && (std::strcmp(value, "true") == 0 || std::strcmp(value, "on") == 0);
}

void Scroller::RedrawAreaAlong(Axis axis, std::int16_t a, std::int16_t b, std::int16_t c,
                               std::int16_t d) {
    if (drawContext == nullptr) {
        return;
    }
    drawContext->FillRectangle(surface, a, b, c, d);
    // Uses the extent already on the screen even if view has moved on, because a partial redraw
    // must match the untouched rest and RefreshAlong starts from that state.
    const Bar bar = ComputeBar(*shownExtent, axis);
    const std::int32_t across = Across(axis);
    const std::int32_t end = bar.position + bar.size - 1;
    // The clear also covers the columns of the two end lines, so the outline has to come after it.
    PaintBar(axis, Paint::Clear, bar.position, 2, end, across - 2);
    PaintBar(axis, Paint::Outline, bar.position, 1, end, across - 1);
}

void Scroller::RefreshAlong(Axis axis) {
    if (surface == nullptr || view == nullptr) {
        return;
    }
    const Bar before = ComputeBar(*shownExtent, axis);
    // Computed last on purpose: scale then belongs to the new view, which becomes shownExtent at
    // the end, and PositionOf needs the two to match.
    const Bar after = ComputeBar(*view, axis);
    if (before.position != after.position || before.size != after.size) {
        const std::int32_t b = before.position;
        const std::int32_t d = b + before.size - 1;
        const std::int32_t c = after.position;
        const std::int32_t e = c + after.size - 1;
        const std::int32_t inside = Across(axis) - 2;
        const std::int32_t t = Across(axis) - 1;  // the outline's far side
        // The old and new bars share no pixel, so the old one is filled over and the new one drawn
        // whole.
        if (d < c || e < b) {
            PaintBar(axis, Paint::Fill, b, 1, d, t);
            PaintBar(axis, Paint::Clear, c, 2, e, inside);
            PaintBar(axis, Paint::Outline, c, 1, e, t);
        } else {
            // Only the strips at the two ends change.
            if (e < d) {
                // The end moved back: the dither covers everything past it, including the old end
                // line, and a new end line closes the bar.
                PaintBar(axis, Paint::Fill, e + 1, 1, d, t);
                PaintBar(axis, Paint::Line, e, 1, e, t);
            } else if (d < e) {
                // Clearing starts at d to remove the old end line. When a bar at 50..109 moves to
                // 70..129, this clears 109..128, extends both sides to 129 and closes the end
                // there; the branch for b < c then fills 50..69 and draws the new start line at
                // 70.
                PaintBar(axis, Paint::Clear, d, 2, e - 1, inside);
                PaintBar(axis, Paint::Line, d, 1, e, 1);
                PaintBar(axis, Paint::Line, d, t, e, t);
                PaintBar(axis, Paint::Line, e, 1, e, t);
            }
            if (c < b) {
                // Clearing runs up to and including b, where the old start line stood.
                PaintBar(axis, Paint::Clear, c + 1, 2, b, inside);
                PaintBar(axis, Paint::Line, c, 1, b, 1);
                PaintBar(axis, Paint::Line, c, t, b, t);
                PaintBar(axis, Paint::Line, c, 1, c, t);
            } else if (b < c) {
                PaintBar(axis, Paint::Fill, b, 1, c - 1, t);
                PaintBar(axis, Paint::Line, c, 1, c, t);
            }
        }
    }
    *shownExtent = *view;
}

void Scroller::HandleEventAlong(Axis axis, Event& event) {
    if (event.kind == Wheel && view != nullptr && scrolledWidget != nullptr) {
        // Three steps a notch, a page with shift; up and right are positive.
        // A horizontal bar takes either turn, a vertical one only its own.
        const bool horizontal = axis == Axis::Horizontal;
        if (!horizontal && event.code != 0) {
            return;
        }
        ViewExtent request(*view);
        const std::int64_t step = horizontal ? (event.shift != 0 ? view->pageX : 3 * view->stepX)
                                             : (event.shift != 0 ? view->pageY : 3 * view->stepY);
        // Multiplying before dividing lets parts of a notch count: half a notch with a step of 30
        // moves by 15, where dividing first would give 0.
        const std::int64_t by = event.delta * step / WheelNotch;
        if (horizontal) {
            request.viewX += by;
        } else {
            request.viewY += by;
        }
        scrolledWidget->AdjustView(request);
        return;
    }
    if (event.kind != ButtonDown || view == nullptr || scrolledWidget == nullptr) {
        return;
    }
    // The request is a copy taken before the drag; Drag's result replaces its position along this
    // axis only.
    ViewExtent request(*view);
    bool synchronous = syncScroll != 0;
    // Control reverses the mode for this one drag and leaves syncScroll as it is.
    if (event.control != 0) {
        synchronous = !synchronous;
    }
    std::int64_t position = 0;
    // A synchronous drag has already asked for its last position from inside the loop, so only the
    // other mode sends a request here. A result of 0 means there was no range to scroll in.
    if (Drag(axis, event, synchronous, position) != 0 && !synchronous) {
        SetViewAlong(request, axis, position);
        scrolledWidget->AdjustView(request);
    }
}

std::int16_t Scroller::Drag(Axis axis, Event& press, bool synchronous, std::int64_t& position) {
    const bool horizontal = axis == Axis::Horizontal;
    ViewExtent moving(*view);
    const Bar bar = ComputeBar(*shownExtent, axis);
    const std::int32_t p = bar.position;
    const std::int32_t s = bar.size;
    const std::int32_t length = Length(axis);
    const std::int32_t across = Across(axis);
    const std::int32_t x0 = horizontal ? press.x : press.y;

    // A press outside the bar takes it centred on the pointer, never past
    // either end.
    std::int32_t q = p;
    // For a bar at 50 of size 60 in a length of 200, a press at 150 moves the start to 120, a
    // press at 20 gives 0 instead of -10, and a press at 80 leaves it at 50.
    if (x0 < p) {
        q = std::max<std::int32_t>(0, x0 - s / 2);
    } else if (p + s < x0) {
        q = std::min<std::int32_t>(x0 - s / 2, length - 1 - s);
    }
    // The bar's start may normally go from 0 to length - s, here 0 to 140. A bar already past an
    // end widens the range to where it is, so grabbing it does not make it jump.
    const std::int32_t lowest = std::min<std::int32_t>(p, 0);
    const std::int32_t highest = std::max<std::int32_t>(length, p + s) - s;
    // The pointer's distance from the bar's start stays the same for the whole drag; adding it to
    // both limits turns them into limits for the pointer.
    const std::int32_t grip = x0 - q;

    // The box lies one pixel inside the bar at either end, which is the 1 that PositionOf takes
    // off again.
    std::int16_t bx0 = Clamp16(q + 1), by0 = 2;
    std::int16_t bx1 = Clamp16(q + s - 2), by1 = Clamp16(across - 2);
    std::int16_t sx = Clamp16(x0), sy = 0;
    if (!horizontal) {
        std::swap(bx0, by0);
        std::swap(bx1, by1);
        std::swap(sx, sy);
    }
    auto* box = new DragMovingBox(drawContext, surface, bx0, by0, bx1, by1, sx, sy);
    box->Reference();
    box->Draw();

    // The outline's edge along the bar, where the view position is read.
    auto leadingEdge = [&]() {
        std::int16_t cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
        box->GetCurrent(cx0, cy0, cx1, cy1);
        return static_cast<std::int32_t>(horizontal ? cx0 : cy0);
    };
    // With an empty range the box still follows the pointer, but no view is asked for, since
    // PositionOf would divide by zero.
    const bool requests = scale != 0.0;

    // The timeout gives the loop a Timer event when nothing else arrives, so a release that went
    // elsewhere is still noticed.
    inputFilter->SetTimeout(0, releaseWatch);
    EventLoop::ResetTimer();
    Event next;
    // The first pass handles the press itself, so in synchronous mode a press beside the bar
    // scrolls at once, before any motion.
    Event* current = &press;
    for (;;) {
        const std::int16_t kind = current->kind;
        if (kind == Motion || kind == ButtonDown || kind == ButtonUp) {
            std::int16_t x = current->x, y = current->y;
            // Events for other widgets can arrive during the drag; their coordinates must be
            // converted to this scroller's before they move the box.
            if (current->target != nullptr && current->target != this) {
                TranslateTo(current->target, x, y, this);
            }
            const std::int32_t along =
                std::clamp<std::int32_t>(horizontal ? x : y, lowest + grip, highest + grip);
            if (horizontal) {
                box->Track(Clamp16(along), 0);
            } else {
                box->Track(0, Clamp16(along));
            }
            if (synchronous && requests) {
                // Off the screen before the widget redraws under it, or the
                // XOR would leave a trace.
                box->Erase();
                SetViewAlong(moving, axis, PositionOf(axis, leadingEdge()));
                scrolledWidget->AdjustView(moving);
            }
            // A motion with no button held means the release went to a
            // window that did not want it.
            if (kind == ButtonUp || (kind == Motion && !AnyButtonHeld(*current))) {
                break;
            }
        } else {
            // Any other event (a key, a crossing, the watch timer) is a
            // chance to see that the buttons were let go where no window
            // took the release.
            if (ButtonsLetGo(this)) {
                break;
            }
            if (kind == Timer) {
                EventLoop::ResetTimer();
            }
        }
        NextEvent(next);
        current = &next;
    }
    // Takes back the timer set up for the loop, which is of no use to the scroller outside a drag.
    inputFilter->Refuse(Timer);

    // Read before the box is released, because leadingEdge asks the box.
    const std::int32_t edge = leadingEdge();
    box->Erase();
    Release(box);
    if (!requests) {
        return 0;
    }
    position = PositionOf(axis, edge);
    return 1;
}
