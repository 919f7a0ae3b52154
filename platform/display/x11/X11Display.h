// The live display: each top-level window in a host window of its own on an
// X server, or the composed screen in one, its input brought into USER. Xlib stays inside
// X11Display.cpp, so that nothing else of the platform sees its names.
#ifndef CORVEX_PLATFORM_DISPLAY_X11_X11DISPLAY_H
#define CORVEX_PLATFORM_DISPLAY_X11_X11DISPLAY_H

#include <cstdint>
#include <memory>
#include <string>

#include "user/Display.h"

namespace platform {

// The exit code of a run whose X server went away.
constexpr int exitDisplayLost = 5;

class X11Display : public Display {
  public:
    // What went to the server since the display opened, for the benchmark.
    struct Traffic {
        std::uint64_t updates = 0;        // image requests for changed or exposed pixels
        std::uint64_t requestBytes = 0;   // their bytes on the connection
        std::uint64_t imageBytes = 0;     // pixels the server took, shared memory included
        std::uint64_t sharedUpdates = 0;  // of updates, those through MIT-SHM
        std::uint64_t copies = 0;         // pixels moved by the server within the window
    };

    enum class Mode {
        Desktop,     // the whole screen in one host window of a fixed size
        OwnWindows,  // each top-level window in a host window of its own
    };
    // Connects to the X server (name as for XOpenDisplay, empty: DISPLAY) and
    // shows the screen in a new host window, or each top-level window in one
    // of its own as it is shown. Null, with the reason in error, when there
    // is no server or it offers no true-colour visual. Own windows make
    // USER's screen the server's at the scale unless CORVEX_SCREEN is set,
    // so that they must be chosen before anything reads the screen.
    static std::unique_ptr<X11Display> Open(const std::string& name, std::string* error,
                                            Mode mode = Mode::Desktop);
    ~X11Display() override;

    void WaitForInput(bool blocking) override;
    void Pump() override;
    void CursorChanged() override;
    void Beep() override;
    // The clipboard and the primary selection as the X selections
    // CLIPBOARD and PRIMARY (X11Selections.cpp).
    void OfferSelection(Selection which, const std::string& text) override;
    bool HostHoldsSelection(Selection which) override;
    bool ReadSelection(Selection which, std::string* text) override;
    const char* Name() const override { return "x11"; }

    // Sends the parts of the screen that changed since the last call.
    void Present();
    int Scale() const;
    unsigned long HostWindow() const;  // the X window's id (the first one's)
    bool SharedMemory() const;         // updates go through MIT-SHM
    const Traffic& Sent() const;

    struct Host;  // the connection and its window (X11Display.cpp)

  private:
    explicit X11Display(std::unique_ptr<Host> host);

    std::unique_ptr<Host> host;
};

}  // namespace platform

#endif
