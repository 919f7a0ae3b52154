// HScroller: the scroller's operations along the horizontal axis.
#include "controls/HScroller.h"

// Binds the shared scroller code to the horizontal axis: each override passes its arguments on to
// the Scroller method of the same purpose with Axis::Horizontal, and keeps no state of its own.
HScroller::HScroller(Widget* scrolled, std::int16_t barThickness)
    : Scroller(scrolled, barThickness) {
    SetClassName("HScroller");
}

HScroller::HScroller(const char* instanceName, Widget* scrolled, std::int16_t barThickness)
    : Scroller(instanceName, scrolled, barThickness) {
    SetClassName("HScroller");
}

HScroller::HScroller(Widget* scrolled, std::int16_t barThickness, DrawContext* context)
    : Scroller(scrolled, barThickness, context) {
    SetClassName("HScroller");
    // Done here because the base constructor is given no axis and so cannot apply the properties
    // itself.
    ApplyPropertiesAlong(Axis::Horizontal);
}

void HScroller::ApplyProperties() {
    ApplyPropertiesAlong(Axis::Horizontal);
}

void HScroller::HandleEvent(Event& event) {
    HandleEventAlong(Axis::Horizontal, event);
}

void HScroller::Refresh() {
    RefreshAlong(Axis::Horizontal);
}

void HScroller::RedrawArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    RedrawAreaAlong(Axis::Horizontal, x1, y1, x2, y2);
}
