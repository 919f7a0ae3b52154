// ReleaseWatch: how the scrollers' and adjusters' inner loops see that the
// buttons were let go when the release went to a window that did not want it.
#ifndef CORVEX_CONTROLS_RELEASEWATCH_H
#define CORVEX_CONTROLS_RELEASEWATCH_H

#include <cstdint>

class Event;
class Widget;

// How often such a loop looks at the buttons itself while nothing else is
// due, in milliseconds.
constexpr std::int16_t releaseWatch = 200;

// Whether the event says any pointer button is down.
bool AnyButtonHeld(const Event& event);
// Whether the buttons are up now with no release still waiting in the
// platform queue, so the loop may end rather than leave that release unread.
bool ButtonsLetGo(Widget* widget);

#endif
