// The pending-event queue and the filter timer: pushed-back events come back
// last first, only for widgets that have a window, and never for a widget
// that is gone; the timer fires after its ticks of quiet and again until
// input comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/EventFilter.h"
#include "core/EventLoop.h"
#include "core/Widget.h"
#include "kernel/Clock.h"
#include "shell/Surface.h"
#include "windows.h"
#include "winkernel.h"

namespace {

// A widget with a window-less surface, so that events for it are kept, that
// logs what it handles.
class Handler : public Widget {
  public:
    // A null log makes HandleEvent record nothing, which suits the tests that read events straight
    // from the queue.
    explicit Handler(std::string label, std::vector<std::string>* log = nullptr)
        : name(std::move(label)), seen(log) {
        surface = new Surface(HWND());
    }
    void HandleEvent(Event& event) override {
        if (seen != nullptr) {
            seen->push_back(name + ":" + std::to_string(event.code));
        }
        // Code 0 is the stop signal of these tests. The event arrives by reference, so
        // RunEventLoop sees the cleared target once the handler returns and ends there.
        if (event.code == 0) {
            event.target = nullptr;
        }
    }

    std::string name;
    std::vector<std::string>* seen;
};

// The text is derived from the code, so code 2 carries "c" and a reader can tell whose text it
// got. The event here is a local that ends with this function, so what is read later cannot lean
// on its buffer.
void PushFor(Widget& reader, Widget* target, std::uint8_t code) {
    Event event;
    event.target = target;
    event.code = code;
    event.SetText(static_cast<char>('a' + code));
    reader.PushBackEvent(event);
}

class EventLoopTest : public ::testing::Test {
  protected:
    // The queue is reached through static functions and outlives a test, so leftovers would turn
    // up in the next one.
    void TearDown() override { EventLoop::Clear(); }
};

TEST_F(EventLoopTest, PushedBackEventsComeBackLastFirst) {
    Handler reader("reader");
    PushFor(reader, &reader, 1);
    PushFor(reader, &reader, 2);
    Event event;
    reader.NextEvent(event);
    EXPECT_EQ(event.code, 2);
    EXPECT_STREQ(event.text, "c") << "the text came along in the event's own buffer";
    EXPECT_EQ(event.text, event.textBuffer);
    reader.NextEvent(event);
    EXPECT_EQ(event.code, 1);
    EXPECT_TRUE(EventLoop::IsEmpty());
}

TEST_F(EventLoopTest, EventsForWidgetsWithoutAWindowOrGoneAreDropped) {
    Handler reader("reader");
    Widget windowless;
    // This widget was given no surface, so its event is dropped at the push, as is the one without
    // a target.
    PushFor(reader, &windowless, 3);
    PushFor(reader, nullptr, 4);
    EXPECT_TRUE(EventLoop::IsEmpty());

    auto* doomed = new Handler("doomed");
    PushFor(reader, &reader, 5);
    PushFor(reader, doomed, 6);
    PushFor(reader, &reader, 7);
    PushFor(reader, doomed, 8);
    // From last to first the queue held 8, 7, 6, 5. Deleting the widget takes out 8 and 6 from
    // between the others, and 7 and 5 keep their order.
    delete doomed;
    Event event;
    reader.NextEvent(event);
    EXPECT_EQ(event.code, 7);
    reader.NextEvent(event);
    EXPECT_EQ(event.code, 5);
    EXPECT_TRUE(EventLoop::IsEmpty());
}

TEST_F(EventLoopTest, RunEventLoopEndsWhenAHandlerClearsTheTarget) {
    std::vector<std::string> log;
    Handler reader("reader", &log);
    Handler other("other", &log);
    PushFor(reader, &reader, 0);  // the last read: it ends the loop
    PushFor(reader, &other, 9);
    PushFor(reader, &reader, 8);
    reader.RunEventLoop();
    EXPECT_EQ(log, (std::vector<std::string>{"reader:8", "other:9", "reader:0"}));
}

TEST_F(EventLoopTest, TheTimerFiresAfterItsTicksOfQuietUntilInputComes) {
    UseVirtualClock(true);
    EventLoop::ResetTimer();
    Handler reader("reader");
    EventFilter filter;
    filter.SetTimeout(0, 500);  // 9 ticks
    Event event;
    EXPECT_EQ(EventLoop::CheckTimer(&reader, filter, event), 0) << "the first check starts it";
    // 500 ms at 18.2 ticks a second is 9.1, cut to 9, and the timer needs more than 9. Another 100
    // ms makes 10.92, cut to 10, and it fires.
    AdvanceVirtualClock(500);  // 9.1 ticks: not more than 9 whole ones
    EXPECT_EQ(EventLoop::CheckTimer(&reader, filter, event), 0);
    AdvanceVirtualClock(100);
    ASSERT_EQ(EventLoop::CheckTimer(&reader, filter, event), 1);
    EXPECT_EQ(event.kind, Timer);
    EXPECT_EQ(event.target, &reader);
    EXPECT_EQ(event.time, GetCurrentTime());
    EXPECT_EQ(EventLoop::CheckTimer(&reader, filter, event), 1) << "not reset by firing";

    // A waiting message restarts the count.
    ASSERT_TRUE(PostMessage(HWND(), WM_USER + 7, 0, 0));
    EXPECT_EQ(EventLoop::CheckTimer(&reader, filter, event), 0);
    MSG message{};
    ASSERT_TRUE(PeekMessage(&message, HWND(), 0, 0, PM_REMOVE));
    // The count has started over although the clock has not moved since the last firing, so a
    // further 600 ms of quiet is needed.
    EXPECT_EQ(EventLoop::CheckTimer(&reader, filter, event), 0);
    AdvanceVirtualClock(600);
    EXPECT_EQ(EventLoop::CheckTimer(&reader, filter, event), 1);
}

TEST_F(EventLoopTest, NextEventTakesTheTimerOfTheReadersActiveFilter) {
    UseVirtualClock(true);
    EventLoop::ResetTimer();
    Handler reader("reader");
    EventFilter filter;
    filter.SetTimeout(0, 0);
    reader.activeFilter = &filter;
    Event event;
    // Even a length of 0 does not fire at once: the first check starts the count, and the 100 ms
    // that follow give 1 whole tick, which is more than 0.
    EXPECT_EQ(EventLoop::CheckTimer(&reader, filter, event), 0);
    AdvanceVirtualClock(100);
    // Set to another kind first, so that finding Timer afterwards proves NextEvent wrote it.
    event.kind = Motion;
    reader.NextEvent(event);
    EXPECT_EQ(event.kind, Timer);
    EXPECT_EQ(event.target, &reader);
    // The filter is declared after the reader and so destroyed before it. Clearing the pointer
    // keeps the reader from pointing at a dead filter while it is destroyed.
    reader.activeFilter = nullptr;
}

}  // namespace
