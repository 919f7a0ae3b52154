// The highlighting frame: entry and exit of the pointer, and the rest of the
// input passed on to the child.
#include "layout/HighlightFrame.h"

#include "core/Event.h"
#include "core/EventFilter.h"

HighlightFrame::HighlightFrame(Widget* content, std::int16_t width) : Frame(content, width) {
    UseEnterLeaveFilter();
}

HighlightFrame::HighlightFrame(const char* instanceName, Widget* content, std::int16_t width)
    : Frame(instanceName, content, width) {
    UseEnterLeaveFilter();
}

void HighlightFrame::UseEnterLeaveFilter() {
    // A frame made before the first Desktop still finds the shared filter.
    CreateStandardFilters();
    Release(inputFilter);
    inputFilter = EnterLeaveFilter;
    if (inputFilter != nullptr) {
        inputFilter->Reference();
    }
}

void HighlightFrame::HandleEvent(Event& event) {
    if (event.kind == Enter) {
        ShowHighlighted(1);
    } else if (event.kind == Leave) {
        ShowHighlighted(0);
    } else {
        ForwardEvent(event);
    }
}

void HighlightFrame::ForwardEvent(Event& event) {
    if (child != nullptr) {
        child->HandleEvent(event);
    }
}

void HighlightFrame::ShowHighlighted(std::int16_t) {}
