// EventFilter: the shared description of the input a widget wants, tested
// against each platform message as it is read, with an optional timer; and
// the four standard filters every program shares.
#ifndef CORVEX_CORE_EVENTFILTER_H
#define CORVEX_CORE_EVENTFILTER_H

#include <cstdint>

#include "core/RefCounted.h"

class Event;

// A code c is bit (c AND 15) of word ((c >> 4) AND 7) of a mask, so codes
// from 128 up fold onto c AND 127. Button codes 0 to 2 and character codes
// 3 to 127 share downMask. Construction leaves one reference for the creator.
class EventFilter : public RefCounted {
  public:
    enum Interest : std::uint16_t {
        MotionInterest = 0x0001,
        KeyInterest = 0x0002,
        EnterInterest = 0x0004,
        LeaveInterest = 0x0008,
        FocusInterest = 0x0010,       // both FocusIn and FocusOut
        UpInterest = 0x0040,          // ButtonUp
        DownInterest = 0x0080,        // ButtonDown
        CloseInterest = 0x0100,       // CloseRequest
        EditKeyInterest = 0x0200,     // EditKey
        WheelInterest = 0x0400,       // Wheel
        UnicodeKeyInterest = 0x0800,  // UnicodeKey
    };
    static constexpr int maskWords = 8;
    static constexpr std::uint8_t firstKeyCode = 3;  // codes below are buttons

    // Wants nothing, no timer.
    EventFilter();
    // The interests, both masks and the timer of other.
    explicit EventFilter(const EventFilter& other);
    EventFilter& operator=(const EventFilter&) = delete;
    ~EventFilter() override;

    // Kinds other than those named in each operation change nothing.
    // Motion, Enter, Leave, FocusIn/FocusOut, CloseRequest, EditKey, Wheel and
    // UnicodeKey set their bit; ButtonDown and
    // ButtonUp also every button of their mask; Key every character code 3 to
    // 127; Timer switches the timer on with the seconds and milliseconds
    // cleared (the ticks stay).
    void Accept(std::int16_t kind);
    // ButtonDown, ButtonUp and Key: the kind's bit and the one code.
    void AcceptCode(std::int16_t kind, std::uint8_t code);
    // The reverse of Accept. Refusing one of the button kinds keeps the
    // other's interest bit while the other mask still holds a button, because
    // the two share the reading of the press and the release.
    void Refuse(std::int16_t kind);
    // Clears one code; the kind's bit stays exactly while its mask still holds
    // a code of the kind (for buttons: of either mask).
    void RefuseCode(std::int16_t kind, std::uint8_t code);
    // Switches the timer on: ticks = seconds x 18.2 + milliseconds x 18.2 /
    // 1000, truncated toward zero.
    void SetTimeout(std::int16_t seconds, std::int16_t milliseconds);

    // Whether the filter wants the platform message in event.message; when it
    // does, fills in the event's kind, time, position, code, text, modifiers
    // and desktop from the message (y still in window rows, top down: the
    // reader turns it) and returns 1, else 0.
    virtual std::int16_t Wants(Event& event);

    // 1 when the mask holds the code (folded onto 0..127).
    static std::int16_t HasCode(const std::uint16_t (&mask)[maskWords], std::uint8_t code);
    // The filter remembered from the last press it wanted whose release it
    // also wants, or null. Only its presence counts: the release that follows
    // is wanted by any filter interested in releases.
    static const EventFilter* RememberedPress();

    std::uint16_t interests;  // Interest bits
    std::uint16_t downMask[maskWords];
    std::uint16_t upMask[maskWords];
    std::int16_t timerOn;       // 1 when the filter has a timer
    std::int32_t timerTicks;    // processor-clock ticks, 18.2 a second
    std::int16_t timerSeconds;  // as given to SetTimeout
    std::int16_t timerMilliseconds;
};

// The standard filters, null until CreateStandardFilters, each holding one
// permanent reference. AllEventsFilter: Motion, ButtonDown, ButtonUp, Key,
// Enter, Leave; EnterLeaveFilter: Enter, Leave; ButtonFilter: ButtonUp,
// ButtonDown; NoEventsFilter: nothing.
extern EventFilter* AllEventsFilter;
extern EventFilter* EnterLeaveFilter;
extern EventFilter* ButtonFilter;
extern EventFilter* NoEventsFilter;

// Creates the standard filters where they do not exist yet; called by the
// first Desktop, later calls change nothing.
void CreateStandardFilters();

#endif
