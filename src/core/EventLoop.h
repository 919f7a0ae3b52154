// EventLoop: the process-wide state behind Widget's event operations
// (NextEvent, PushBackEvent, HasPendingEvent, RunEventLoop, defined in
// EventLoop.cpp): the queue of pushed-back events and the filter timer.
#ifndef CORVEX_CORE_EVENTLOOP_H
#define CORVEX_CORE_EVENTLOOP_H

#include <cstdint>

class Event;
class EventFilter;
class Widget;

// Static only: there is one queue per process.
class EventLoop {
  public:
    EventLoop() = delete;

    // Puts a copy of event at the head of the queue (the queue is last in,
    // first out). The caller checks that the target has a surface.
    static void Push(const Event& event);
    // Copies the head into event and drops it; 0 when the queue is empty.
    static std::int16_t Pop(Event& event);
    static bool IsEmpty();
    // Drops every queued event whose target is widget; called when a widget
    // is destroyed, so that no event reaches a widget that is gone.
    static void DropEventsFor(const Widget* widget);
    // Drops every queued event.
    static void Clear();

    // The timer check of a reading widget whose filter has its timer on: any
    // message waiting in the platform queue resets the reference time and
    // produces nothing (0); otherwise, once more ticks than the filter's
    // timerTicks have passed since the reference time, event becomes a Timer
    // event for reader and the result is 1. The reference time is not reset
    // then, so the next check fires again unless input came in between.
    static std::int16_t CheckTimer(Widget* reader, const EventFilter& filter, Event& event);
    // Forgets the reference time, so that the next check starts it afresh.
    static void ResetTimer();
};

#endif
