// HScroller: the scroller that runs horizontally and controls the view's x position.
#ifndef CORVEX_CONTROLS_HSCROLLER_H
#define CORVEX_CONTROLS_HSCROLLER_H

#include <cstdint>

#include "controls/Scroller.h"

class HScroller : public Scroller {
  public:
    // scrolled must already have its ViewExtent; a thickness of 0 is the
    // default of a fifth of an inch. The form with a context applies the
    // properties at once.
    HScroller(Widget* scrolled, std::int16_t barThickness);
    HScroller(const char* instanceName, Widget* scrolled, std::int16_t barThickness);
    HScroller(Widget* scrolled, std::int16_t barThickness, DrawContext* context);

    // The natural thickness, stretch along the bar only, the trough context
    // and "syncScroll" ("true" or "on", exactly).
    void ApplyProperties() override;
    // A press drags the bar until the pointer button is let go, moving the
    // view with every motion (synchronous) or once at the end; the control
    // key inverts "syncScroll" for that drag.
    void HandleEvent(Event& event) override;
    // The view changed: only the ends of the bar that moved are redrawn.
    void Refresh() override;
    // The trough in the area, then the whole bar as last shown.
    void RedrawArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
};

#endif
