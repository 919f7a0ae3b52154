// The reading widget's event operations and the process-wide state behind
// them: the pushed-back events (last in, first out) and the reference time of
// the filter timers.
#include "core/EventLoop.h"

#include <algorithm>
#include <vector>

#include "core/Event.h"
#include "core/EventFilter.h"
#include "core/Widget.h"
#include "shell/Surface.h"
#include "winkernel.h"
#include "winuser.h"

namespace {

// The back of the vector is the head of the queue.
std::vector<Event*>& Pending() {
    // The vector owns its events: Push allocates them, and Pop, DropEventsFor and Clear delete
    // them.
    static std::vector<Event*> pending;
    return pending;
}

bool referenceSet = false;
std::int32_t referenceTime = 0;  // processor-clock ticks

// PM_NOREMOVE leaves the message in the platform queue, so CheckTimer can ask without taking input
// that ReadPlatformEvent has still to read.
bool PlatformMessageWaiting() {
    MSG message{};
    return PeekMessage(&message, HWND(), 0, 0, PM_NOREMOVE) != FALSE;
}

}  // namespace

// The message is copied by value through its pointer, so the queued event keeps its own contents
// after the caller reuses or destroys the original.
void EventLoop::Push(const Event& event) {
    auto* copy = new Event();
    copy->CopyFrom(event);
    *copy->message = *event.message;
    Pending().push_back(copy);
}

std::int16_t EventLoop::Pop(Event& event) {
    std::vector<Event*>& pending = Pending();
    if (pending.empty()) {
        return 0;
    }
    Event* head = pending.back();
    pending.pop_back();
    event.CopyFrom(*head);
    *event.message = *head->message;
    delete head;
    return 1;
}

bool EventLoop::IsEmpty() {
    return Pending().empty();
}

void EventLoop::DropEventsFor(const Widget* widget) {
    std::vector<Event*>& pending = Pending();
    // The predicate deletes each match as it is visited. The slots remove_if leaves past the new
    // end may still hold freed pointers, so they are only erased, not followed.
    auto gone = std::remove_if(pending.begin(), pending.end(), [widget](Event* queued) {
        if (queued->target != widget) {
            return false;
        }
        delete queued;
        return true;
    });
    pending.erase(gone, pending.end());
}

void EventLoop::Clear() {
    for (Event* queued : Pending()) {
        delete queued;
    }
    Pending().clear();
}

std::int16_t EventLoop::CheckTimer(Widget* reader, const EventFilter& filter, Event& event) {
    std::int32_t now = CorvexProcessorClock();
    if (!referenceSet) {
        referenceTime = now;
        referenceSet = true;
    }
    // Waiting input restarts the measurement, so the timer counts idle time only.
    if (PlatformMessageWaiting()) {
        referenceTime = now;
        return 0;
    }
    // Subtracted in 32 bits unsigned, so the count stays right across a wrap.
    auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                             static_cast<std::uint32_t>(referenceTime));
    // The comparison is strict: with timerTicks 18 the timer fires at 19 elapsed ticks, not at 18.
    if (elapsed <= filter.timerTicks) {
        return 0;
    }
    event.target = reader;
    event.kind = Timer;
    event.time = GetCurrentTime();
    return 1;
}

// Clearing the flag is enough, since CheckTimer overwrites the old referenceTime before using it.
void EventLoop::ResetTimer() {
    referenceSet = false;
}

// Pushed-back events go first: the timer and the platform are consulted only while the queue is
// empty. The queue is tested again on each pass, after a read that yielded no event.
void Widget::NextEvent(Event& event) {
    while (EventLoop::IsEmpty()) {
        if (activeFilter != nullptr && activeFilter->timerOn != 0 &&
            EventLoop::CheckTimer(this, *activeFilter, event) != 0) {
            return;
        }
        if (ReadPlatformEvent(event, 1) != 0) {
            return;
        }
    }
    EventLoop::Pop(event);
}

void Widget::PushBackEvent(const Event& event) {
    if (event.target != nullptr && event.target->surface != nullptr) {
        EventLoop::Push(event);
    }
}

// Only platform messages count here; a pushed-back event does not make the result 1.
std::int16_t Widget::HasPendingEvent() {
    Event event;
    while (PlatformMessageWaiting()) {
        if (ReadPlatformEvent(event, 0) != 0) {
            return 1;
        }
    }
    return 0;
}

void Widget::RunEventLoop() {
    Event event;
    for (;;) {
        NextEvent(event);
        if (event.target == nullptr) {
            return;
        }
        event.target->HandleEvent(event);
        // The target is tested again because handling the event may clear it, which ends the loop.
        if (event.target == nullptr) {
            return;
        }
    }
}
