// The display backend interface: what USER asks of whatever shows the screen
// and brings the input in. USER owns it and calls the display only through
// it; the backends in platform/display implement it (the headless one runs a
// script, a live one shows host windows) and talk back only through User.h.
// Nothing in USER knows which backend runs.
#ifndef CORVEX_PLATFORM_USER_DISPLAY_H
#define CORVEX_PLATFORM_USER_DISPLAY_H

#include <memory>

namespace platform {

class Display {
  public:
    virtual ~Display() = default;

    // The program waits for input: blocking when GetMessage found nothing,
    // polling when a PeekMessage found nothing or the pointer buttons are
    // read. Returns once input may have come in or time may have moved; it
    // may also end the process (a script's end, a closed host window).
    virtual void WaitForInput(bool blocking) = 0;
    // Takes in input that is already waiting, without waiting for more.
    virtual void Pump() {}
    // The cursor shown changed (SetCursor).
    virtual void CursorChanged() {}
    // MessageBeep: the host's bell where there is one (none headless).
    virtual void Beep() {}
    virtual const char* Name() const = 0;
};

// The backend in use, which the entry's StartDisplay (display/Backends.h)
// chose; null before it ran (platform tests), when USER falls back to jumping
// the clock to the next timer.
Display* CurrentDisplay();
void SetCurrentDisplay(std::unique_ptr<Display> display);

}  // namespace platform

#endif
