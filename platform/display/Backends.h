// The display backends' start-up, for the entry: the one place that picks
// which backend shows the screen.
#ifndef CORVEX_PLATFORM_DISPLAY_BACKENDS_H
#define CORVEX_PLATFORM_DISPLAY_BACKENDS_H

#include <string>

namespace platform {

// What CORVEX_DISPLAY asks for: headless, or an X server (own windows, or the
// whole desktop in one window).
struct DisplayChoice {
    bool x11 = false;
    bool desktop = false;  // x11-desktop
    std::string server;    // the X server by name; empty: DISPLAY's
    // Asked for by name (CORVEX_DISPLAY or -display): a server that does not
    // answer ends the run, where the default falls back to headless.
    bool named = false;
    std::string refused;  // a setting that names no backend (printable), else empty
};

// The choice for a CORVEX_DISPLAY setting (empty when unset), whether DISPLAY
// is set, and the program's -display option (empty without one), which
// names the server when the setting does not.
DisplayChoice ChooseDisplay(const std::string& setting, bool hostDisplaySet,
                            const std::string& displayOption);

// Picks the backend by CORVEX_DISPLAY (headless, x11[:NAME],
// x11-desktop[:NAME]; unset, X11 when DISPLAY is set or -display given and
// the server answers, else headless, saying so), opens it and makes it the
// current display (user/Display.h). A choice that cannot be honoured ends
// the process with the script-error code and a note.
void StartDisplay();

}  // namespace platform

#endif
