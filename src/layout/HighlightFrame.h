// HighlightFrame: a frame that asks for the pointer's entry and exit and
// shows itself highlighted while the pointer is inside; the other input it
// is given goes on to its child.
#ifndef CORVEX_LAYOUT_HIGHLIGHTFRAME_H
#define CORVEX_LAYOUT_HIGHLIGHTFRAME_H

#include <cstdint>

#include "layout/Frame.h"

class Event;

// Keeps the class name "Frame" and draws the plain frame's bands; its input
// filter is the shared one for Enter and Leave.
class HighlightFrame : public Frame {
  public:
    HighlightFrame(Widget* content, std::int16_t width);
    HighlightFrame(const char* instanceName, Widget* content, std::int16_t width);

    // Enter shows the highlight, Leave takes it away; anything else is
    // forwarded.
    void HandleEvent(Event& event) override;

    // Slot 22: hands the event, unchanged, to the child's HandleEvent.
    virtual void ForwardEvent(Event& event);
    // Slot 23: shows the frame highlighted or not. Nothing here.
    virtual void ShowHighlighted(std::int16_t on);

  private:
    void UseEnterLeaveFilter();
};

#endif
