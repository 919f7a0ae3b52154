// Scroller: the thin bar beside a scrolled widget that shows which part of the
// widget's whole area is visible and lets the user drag that part around; the
// common part of HScroller and VScroller, written once for either axis.
#ifndef CORVEX_CONTROLS_SCROLLER_H
#define CORVEX_CONTROLS_SCROLLER_H

#include <cstdint>

#include "core/Widget.h"

class ViewExtent;

// A scroller observes the scrolled widget's ViewExtent for its whole life and
// never changes it: it redraws from it and asks the widget to move its view
// through AdjustView. Along the bar, "position" and "length" are x and xmax + 1
// for an HScroller, y and ymax + 1 for a VScroller; "across" is the other
// axis, with the bar's outline one pixel inside the scroller's sides.
class Scroller : public Widget {
  public:
    enum class Axis : std::int16_t {
        Horizontal,  // controls the view's x (HScroller)
        Vertical,    // controls the view's y (VScroller)
    };

    // The bar that shows an extent: its first pixel along the scroller and
    // its size, in 32 bits so that the far end never wraps.
    struct Bar {
        std::int32_t position;
        std::int32_t size;
    };

    // Leaves the view (which may destroy it) and releases shownExtent.
    ~Scroller() override;
    // The next full redraw shows the view as it is now.
    void Resized() override;

    // The bar that shows e along axis on this scroller; sets scale. A total
    // size of 0 gives scale 0 and a bar from -1 to length over the whole
    // scroller; otherwise the bar is never shorter than 5 pixels.
    Bar ComputeBar(const ViewExtent& e, Axis axis);

    Widget* scrolledWidget;       // not owned
    std::int16_t thickness;       // across the bar, in pixels; 0 (or less) means the default
    ViewExtent* view;             // the scrolled widget's extent, observed; null without one
    ViewExtent* shownExtent;      // owned: the values the bar was last drawn from
    double scale = 0.0;           // bar pixels per view unit, from the last ComputeBar
    std::int16_t syncScroll = 0;  // 1: a drag moves the view with every motion

  protected:
    // scrolled must already have its ViewExtent; a null widget or extent
    // gives a scroller that draws a full bar and ignores presses.
    Scroller(Widget* scrolled, std::int16_t barThickness);
    Scroller(const char* instanceName, Widget* scrolled, std::int16_t barThickness);
    Scroller(Widget* scrolled, std::int16_t barThickness, DrawContext* context);

    // The four operations HScroller and VScroller override, for their axis.
    void ApplyPropertiesAlong(Axis axis);
    void RedrawAreaAlong(Axis axis, std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d);
    void RefreshAlong(Axis axis);
    void HandleEventAlong(Axis axis, Event& event);

  private:
    enum class Paint : std::int16_t {
        Fill,     // the trough pattern
        Clear,    // the background colour
        Line,     // one pixel wide
        Outline,  // a rectangle's edges
    };

    void Initialise(Widget* scrolled);
    // Paints in bar coordinates (u along, v across), clamped to just outside
    // the scroller so that no coordinate wraps.
    void PaintBar(Axis axis, Paint how, std::int32_t u0, std::int32_t v0, std::int32_t u1,
                  std::int32_t v1);
    std::int32_t Length(Axis axis) const;
    std::int32_t Across(Axis axis) const;
    // Runs the drag that starts with press until the pointer button is let
    // go; 1 with the view position the bar was left at in position, 0 when
    // the scroller shows no total and nothing should be requested.
    std::int16_t Drag(Axis axis, Event& press, bool synchronous, std::int64_t& position);
    // The view position a bar whose outline starts at edge stands for.
    std::int64_t PositionOf(Axis axis, std::int32_t edge) const;
};

#endif
