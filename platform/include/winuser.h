// USER: windows, classes, messages, painting, input, timers, cursors, icons
// and metrics.
#ifndef CORVEX_PLATFORM_WINUSER_H
#define CORVEX_PLATFORM_WINUSER_H

#include "wingdi.h"
#include "wintypes.h"

#endif
