// The display backends' start-up, for the entry: the one place that picks
// which backend shows the screen.
#ifndef CORVEX_PLATFORM_DISPLAY_BACKENDS_H
#define CORVEX_PLATFORM_DISPLAY_BACKENDS_H

namespace platform {

// Picks the backend by CORVEX_DISPLAY (headless, x11[:NAME],
// x11-desktop[:NAME]; unset, X11 when DISPLAY is set or -display given and
// the server answers, else headless, saying so), opens it and makes it the
// current display (user/Display.h). A choice that cannot be honoured ends
// the process with the script-error code and a note.
void StartDisplay();

}  // namespace platform

#endif
