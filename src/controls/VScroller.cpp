// VScroller: the scroller's operations along the vertical axis.
#include "controls/VScroller.h"

VScroller::VScroller(Widget* scrolled, std::int16_t barThickness)
    : Scroller(scrolled, barThickness) {
    SetClassName("VScroller");
}

VScroller::VScroller(const char* instanceName, Widget* scrolled, std::int16_t barThickness)
    : Scroller(instanceName, scrolled, barThickness) {
    SetClassName("VScroller");
}

VScroller::VScroller(Widget* scrolled, std::int16_t barThickness, DrawContext* context)
    : Scroller(scrolled, barThickness, context) {
    SetClassName("VScroller");
    // Names the axis directly, because a virtual call made while the Scroller base was being
    // constructed could not have reached VScroller's override.
    ApplyPropertiesAlong(Axis::Vertical);
}

void VScroller::ApplyProperties() {
    ApplyPropertiesAlong(Axis::Vertical);
}

void VScroller::HandleEvent(Event& event) {
    HandleEventAlong(Axis::Vertical, event);
}

void VScroller::Refresh() {
    RefreshAlong(Axis::Vertical);
}

// The corners go on in plain x, y order. Nothing is swapped for the vertical axis, which the first
// argument alone conveys.
void VScroller::RedrawArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    RedrawAreaAlong(Axis::Vertical, x1, y1, x2, y2);
}
