// Event filters: what accepting and refusing kinds and codes leaves in the
// interest bits and masks, the timer length in ticks, and which platform
// messages a filter wants and how it fills the event from them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/Event.h"
#include "core/EventFilter.h"
#include "windows.h"

namespace {

// One row of the mask test: steps run on a fresh filter, and then its interest bits and the first
// word of both masks are compared. A word holds 16 codes with the lowest in bit 0, so word 0
// covers codes 0 to 15, the buttons among them.
struct MaskCase {
    std::string what;
    std::function<void(EventFilter&)> steps;
    std::uint16_t interests;
    // Keys and pressed buttons share the down mask: bits 0 to 2 are the buttons, and the key codes
    // start at bit 3. Accepting all keys therefore gives 0xFFF8 here, and all buttons 0x0007.
    std::uint16_t downWord0;
    std::uint16_t upWord0;
};

TEST(FilterMaskTest, AcceptAndRefuseLeaveTheBitsTheMasksCallFor) {
    const MaskCase cases[] = {
        {"key then one code refused keeps the key bit",
         [](EventFilter& f) {
             // 'a' is 97, which is bit 1 of word 6, so refusing it leaves word 0 at 0xFFF8. Other
             // key codes remain, and the key bit with them.
             f.Accept(Key);
             f.RefuseCode(Key, 'a');
         },
         EventFilter::KeyInterest, 0xFFF8, 0},
        {"refusing the only accepted code clears the key bit",
         [](EventFilter& f) {
             f.AcceptCode(Key, 'q');
             f.RefuseCode(Key, 'q');
         },
         0, 0, 0},
        {"downs refused while ups remain keep the down bit",
         [](EventFilter& f) {
             // The down bit depends on the up mask too: with releases still accepted, refusing all
             // presses empties the down buttons but leaves the bit set.
             f.Accept(ButtonDown);
             f.Accept(ButtonUp);
             f.Refuse(ButtonDown);
         },
         EventFilter::DownInterest | EventFilter::UpInterest, 0, 0x0007},
        {"ups refused after the downs: the down bit kept before stays, with no button",
         [](EventFilter& f) {
             // The order matters. The first refusal keeps the down bit because ups are still
             // accepted, and the second clears the up bit alone, so a down interest without any
             // button code is left.
             f.Accept(ButtonDown);
             f.Accept(ButtonUp);
             f.Refuse(ButtonDown);
             f.Refuse(ButtonUp);
         },
         EventFilter::DownInterest, 0, 0},
        {"one down code refused with none left and no ups",
         [](EventFilter& f) {
             // Here neither mask holds a button after the refusal, so nothing keeps the down bit.
             f.AcceptCode(ButtonDown, RightButton);
             f.RefuseCode(ButtonDown, RightButton);
         },
         0, 0, 0},
        {"one down code refused while the up mask holds a button",
         [](EventFilter& f) {
             // The left button is bit 0 of both masks. Refusing its press empties the down mask,
             // and the 0x0001 left in the up mask keeps the down bit.
             f.AcceptCode(ButtonDown, LeftButton);
             f.AcceptCode(ButtonUp, LeftButton);
             f.RefuseCode(ButtonDown, LeftButton);
         },
         EventFilter::DownInterest | EventFilter::UpInterest, 0, 0x0001},
        {"one down code refused while another down remains",
         [](EventFilter& f) {
             // The middle button is bit 1, so 0x0007 without 0x0002 leaves 0x0005.
             f.Accept(ButtonDown);
             f.RefuseCode(ButtonDown, MiddleButton);
         },
         EventFilter::DownInterest, 0x0005, 0},
        {"refusing Key keeps the button codes of the down mask",
         [](EventFilter& f) {
             // Refusing Key must clear codes from 3 up and no others, since the button codes 0 to
             // 2 lie in the same mask.
             f.Accept(ButtonDown);
             f.Accept(Key);
             f.Refuse(Key);
         },
         EventFilter::DownInterest, 0x0007, 0},
        {"focus in and out share one bit",
         [](EventFilter& f) {
             // Refusing FocusOut takes back what accepting FocusIn set. Enter is accepted last to
             // show that other bits can still be set afterwards.
             f.Accept(FocusIn);
             f.Refuse(FocusOut);
             f.Accept(Enter);
         },
         EventFilter::EnterInterest, 0, 0},
        {"the reserved kind 6 and unknown kinds change nothing",
         [](EventFilter& f) {
             // Motion has no codes, so AcceptCode for it sets neither a mask bit nor the motion
             // interest.
             f.Accept(6);
             f.Accept(99);
             f.AcceptCode(Motion, 5);
         },
         0, 0, 0},
    };
    for (const MaskCase& c : cases) {
        auto* filter = new EventFilter();
        c.steps(*filter);
        EXPECT_EQ(filter->interests, c.interests) << c.what;
        EXPECT_EQ(filter->downMask[0], c.downWord0) << c.what;
        EXPECT_EQ(filter->upMask[0], c.upWord0) << c.what;
        // A new filter starts with one reference held by its creator, so this release is the last
        // one and frees it.
        filter->Unreference();
    }
}

TEST(FilterMaskTest, CodesFoldOntoSevenBitsAndKeyCoversThreeTo127) {
    auto* filter = new EventFilter();
    EXPECT_EQ(filter->Count(), 1) << "the creator holds one reference";
    // 200 is 128 + 72, so it is stored as code 72. The lookup folds its argument in the same way,
    // which is why asking for 72 and for 200 both succeed.
    filter->AcceptCode(Key, 200);
    EXPECT_EQ(EventFilter::HasCode(filter->downMask, 200 & 127), 1);
    EXPECT_EQ(EventFilter::HasCode(filter->downMask, 200), 1);
    filter->Unreference();

    EventFilter keys;
    keys.Accept(Key);
    for (int c = 0; c < 128; ++c) {
        // Codes 0 to 2 must stay clear: they are the buttons, and accepting keys must not accept
        // presses.
        EXPECT_EQ(EventFilter::HasCode(keys.downMask, static_cast<std::uint8_t>(c)), c >= 3 ? 1 : 0)
            << c;
    }
    const EventFilter copy(keys);
    EXPECT_EQ(std::memcmp(copy.downMask, keys.downMask, sizeof keys.downMask), 0);
    EXPECT_EQ(copy.interests, keys.interests);
}

// The length is the whole time in milliseconds times 18.2 / 1000, cut to whole ticks. 54 ms is
// 0.98 and gives 0, 55 ms is 1.001 and gives 1, and 2 s 750 ms is 50.05 and gives 50.
TEST(FilterTimerTest, TimeoutsBecomeTicksAt18Point2ASecond) {
    const struct {
        std::int16_t seconds, milliseconds;
        std::int32_t ticks;
    } cases[] = {
        {0, 500, 9}, {1, 0, 18}, {0, 0, 0}, {0, 54, 0}, {0, 55, 1}, {2, 750, 50}, {100, 0, 1820},
    };
    for (const auto& c : cases) {
        EventFilter filter;
        filter.SetTimeout(c.seconds, c.milliseconds);
        EXPECT_EQ(filter.timerTicks, c.ticks) << c.seconds << " s " << c.milliseconds << " ms";
        // A length of 0 ticks still turns the timer on; timerOn, not the length, tells whether
        // there is one.
        EXPECT_EQ(filter.timerOn, 1);
    }
    EventFilter filter;
    // 1500 ms is 27.3 ticks, cut to 27.
    filter.SetTimeout(1, 500);
    filter.Accept(Timer);
    EXPECT_EQ(filter.timerTicks, 27) << "Accept(Timer) keeps the length";
    EXPECT_EQ(filter.timerSeconds, 0);
    EXPECT_EQ(filter.timerMilliseconds, 0);
    filter.Refuse(Timer);
    EXPECT_EQ(filter.timerOn, 0);
}

// A shown popup window at (10, 20) without a frame, so client and window
// coordinates differ only by that offset.
class FilterWantsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASS c{};
        c.lpfnWndProc = DefWindowProc;
        c.lpszClassName = "FilterTestWindow";
        RegisterClass(&c);
        window = CreateWindow("FilterTestWindow", "", WS_POPUP, 10, 20, 100, 50, HWND(), HMENU(),
                              HINSTANCE(), nullptr);
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        // The window goes first, because a class cannot be unregistered while a window of it
        // exists. Unregistering lets SetUp register the same name for the next test.
        DestroyWindow(window);
        UnregisterClass("FilterTestWindow", HINSTANCE());
    }

    // Fills event's message as the reader would have read it.
    void Read(Event& event, UINT message, WPARAM wParam, LPARAM lParam) const {
        *event.message = MSG{window, message, wParam, lParam, 1234, POINT{40, 60}};
    }

    HWND window;
};

// A row passes when the filter's answer matches and, if the message is wanted, the event has the
// expected kind. Focus messages need just the shared focus bit, so accepting FocusIn also lets
// WM_KILLFOCUS through, as FocusOut. WM_USER and WM_USER + 1 stand for entering and leaving, which
// have separate bits.
TEST_F(FilterWantsTest, MessagesNeedTheirInterestAndBecomeEventsOfTheirKind) {
    const struct {
        UINT message;
        WPARAM wParam;
        std::int16_t acceptKind;  // what the filter accepts; -1 nothing
        std::int16_t wanted;
        // Compared for wanted messages alone; in the other rows the 0 is a filler.
        std::int16_t kind;
    } cases[] = {
        {WM_MOUSEMOVE, 0, Motion, 1, Motion},
        {WM_MOUSEMOVE, 0, Key, 0, 0},
        {WM_LBUTTONDOWN, 0, ButtonDown, 1, ButtonDown},
        {WM_RBUTTONUP, 0, ButtonUp, 1, ButtonUp},
        {WM_MBUTTONUP, 0, ButtonDown, 0, 0},
        {WM_CHAR, 'x', Key, 1, Key},
        {WM_CHAR, 1, Key, 0, 0},  // Ctrl-A: codes below 3 are buttons
        {WM_SETFOCUS, 0, FocusIn, 1, FocusIn},
        {WM_KILLFOCUS, 0, FocusIn, 1, FocusOut},
        {WM_USER, 0, Enter, 1, Enter},
        {WM_USER + 1, 0, Enter, 0, 0},
        {WM_USER + 1, 0, Leave, 1, Leave},
        {WM_PAINT, 0, Motion, 0, 0},
        {WM_LBUTTONDBLCLK, 0, ButtonDown, 0, 0},
    };
    for (const auto& c : cases) {
        EventFilter filter;
        filter.Accept(c.acceptKind);
        Event event;
        // No row expects -1, so a matching kind must have been written by Wants.
        event.kind = -1;
        Read(event, c.message, c.wParam, MAKELPARAM(3, 4));
        EXPECT_EQ(filter.Wants(event), c.wanted) << "message 0x" << std::hex << c.message;
        if (c.wanted != 0) {
            EXPECT_EQ(event.kind, c.kind) << "message 0x" << std::hex << c.message;
        }
    }
}

// Pointer messages bring a client point in lParam, and the window's origin is added for the
// screen: (3, 4) + (10, 20) = (13, 24). The message's own screen point (40, 60) is not used for
// them.
TEST_F(FilterWantsTest, PointerMessagesCarryClientAndScreenPointsAndModifiers) {
    EventFilter filter;
    filter.Accept(ButtonDown);
    Event event;
    Read(event, WM_MBUTTONDOWN, MK_MBUTTON | MK_SHIFT | MK_CONTROL, MAKELPARAM(3, 4));
    ASSERT_EQ(filter.Wants(event), 1);
    EXPECT_EQ(event.code, MiddleButton);
    EXPECT_EQ(event.time, 1234u);
    EXPECT_EQ(event.x, 3);
    EXPECT_EQ(event.y, 4) << "still a window row; the reader turns it";
    EXPECT_EQ(event.screenX, 13);
    EXPECT_EQ(event.screenY, 24);
    EXPECT_EQ(event.middleDown, 1);
    EXPECT_EQ(event.shift, 1);
    EXPECT_EQ(event.control, 1);
    EXPECT_EQ(event.leftDown, 0);
    EXPECT_EQ(event.meta, 0);
    EXPECT_EQ(event.length, 0);

    // Keys and crossings carry only the screen point, which is made client.
    filter.Accept(Key);
    // Left over on purpose: the event is reused, and Wants has to clear the old modifier rather
    // than leave it.
    event.shift = 1;
    Read(event, WM_CHAR, 'k', 0);
    ASSERT_EQ(filter.Wants(event), 1);
    EXPECT_EQ(event.screenX, 40);
    EXPECT_EQ(event.screenY, 60);
    // The conversion runs the other way for keys: the message's screen point (40, 60) less the
    // window's origin (10, 20) is (30, 40).
    EXPECT_EQ(event.x, 30);
    EXPECT_EQ(event.y, 40);
    EXPECT_EQ(event.shift, 0) << "keys carry no modifiers";
    EXPECT_EQ(event.code, 'k');
    EXPECT_EQ(event.length, 1);
    EXPECT_STREQ(event.text, "k");
}

TEST_F(FilterWantsTest, CharactersFrom128UpHaveAnEmptyText) {
    EventFilter filter;
    filter.AcceptCode(Key, 0xE9 & 127);
    Event event;
    Read(event, WM_CHAR, 0xE9, 0);
    ASSERT_EQ(filter.Wants(event), 1) << "0xE9 folds onto 0x69";
    // Folding serves the mask lookup alone; the event keeps the full character code.
    EXPECT_EQ(event.code, 0xE9);
    EXPECT_EQ(event.length, 0);
    EXPECT_STREQ(event.text, "");
}

// Remembering takes a filter that accepts both the press and the release of a button. The release
// is then wanted by another filter whose up mask lacks that button, so a press and its release are
// not separated.
TEST_F(FilterWantsTest, APressWantedWithItsReleaseMakesTheReleaseWantedElsewhere) {
    // Made on the heap, since the test has to destroy it midway by dropping its one reference.
    auto* pressing = new EventFilter();
    pressing->AcceptCode(ButtonDown, LeftButton);
    pressing->AcceptCode(ButtonUp, LeftButton);
    EventFilter releasesOfRight;  // interested in releases, not of the left button
    // The up interest is needed even for a remembered release; its mask names the right button so
    // that the left one can pass through the remembered press alone.
    releasesOfRight.AcceptCode(ButtonUp, RightButton);
    Event event;

    Read(event, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(releasesOfRight.Wants(event), 0) << "nothing remembered yet";

    Read(event, WM_LBUTTONDOWN, 0, 0);
    ASSERT_EQ(pressing->Wants(event), 1);
    // The remembered press is static, one for all filters, so a call on one filter changes what
    // another answers.
    EXPECT_EQ(EventFilter::RememberedPress(), pressing);
    Read(event, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(releasesOfRight.Wants(event), 1);

    // A press that no filter takes forgets the remembered one.
    Read(event, WM_RBUTTONDOWN, 0, 0);
    // This filter accepts the left button only, so the right press is refused, and the refusal
    // itself clears the remembered filter.
    EXPECT_EQ(pressing->Wants(event), 0);
    EXPECT_EQ(EventFilter::RememberedPress(), nullptr);

    // A remembered filter that goes away is forgotten, not left dangling.
    Read(event, WM_LBUTTONDOWN, 0, 0);
    // Remembered afresh, so that the release below destroys a filter that is still in use as the
    // remembered one.
    ASSERT_EQ(pressing->Wants(event), 1);
    pressing->Unreference();
    EXPECT_EQ(EventFilter::RememberedPress(), nullptr);
}

// The filters are global pointers that other code may hold, so a second call has to leave them as
// they are.
TEST(StandardFiltersTest, AreMadeOnceWithTheirKinds) {
    CreateStandardFilters();
    EventFilter* all = AllEventsFilter;
    CreateStandardFilters();
    EXPECT_EQ(AllEventsFilter, all);
    const std::uint16_t pointer = EventFilter::MotionInterest | EventFilter::EnterInterest |
                                  EventFilter::LeaveInterest | EventFilter::KeyInterest |
                                  EventFilter::DownInterest | EventFilter::UpInterest;
    // The focus bit is not in this set, so focus events have to be accepted separately.
    EXPECT_EQ(AllEventsFilter->interests, pointer);
    EXPECT_EQ(EnterLeaveFilter->interests, EventFilter::EnterInterest | EventFilter::LeaveInterest);
    EXPECT_EQ(ButtonFilter->interests, EventFilter::DownInterest | EventFilter::UpInterest);
    EXPECT_EQ(ButtonFilter->downMask[0], 0x0007);
    EXPECT_EQ(NoEventsFilter->interests, 0);
    // A lower bound, as other holders may have added references by now.
    EXPECT_GE(AllEventsFilter->Count(), 1);
}

}  // namespace
