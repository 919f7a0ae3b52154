// The display backend interface: what USER asks of whatever shows the screen
// and brings the input in. USER owns it and calls the display only through
// it; the backends in platform/display implement it (the headless one runs a
// script, a live one shows host windows) and talk back only through User.h.
// Nothing in USER knows which backend runs.
#ifndef CORVEX_PLATFORM_USER_DISPLAY_H
#define CORVEX_PLATFORM_USER_DISPLAY_H

#include <memory>
#include <string>

namespace platform {

// The two texts a host shares between programs: the clipboard (copy and
// paste) and the primary selection (X's PRIMARY: what was last selected).
enum class Selection { Clipboard, Primary };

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
    // The program put text on a selection (USER's clipboard calls): the
    // host's form of it, UTF-8 with LF line ends. The display offers it to
    // other programs until another takes the selection, when it calls
    // user::HostTookSelection.
    virtual void OfferSelection(Selection /*which*/, const std::string& /*text*/) {}
    // Whether another program (or the script) holds the selection now.
    virtual bool HostHoldsSelection(Selection /*which*/) { return false; }
    // The text another program holds on the selection, in the host's form;
    // false when there is none or it did not come in time.
    virtual bool ReadSelection(Selection /*which*/, std::string* /*text*/) { return false; }
    virtual const char* Name() const = 0;
};

// The backend in use, which the entry's StartDisplay (display/Backends.h)
// chose; null before it ran (platform tests), when USER falls back to jumping
// the clock to the next timer.
Display* CurrentDisplay();
void SetCurrentDisplay(std::unique_ptr<Display> display);

}  // namespace platform

#endif
