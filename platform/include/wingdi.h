// GDI: device contexts, drawing objects, drawing, bitmaps, regions, palettes
// and fonts.
#ifndef CORVEX_PLATFORM_WINGDI_H
#define CORVEX_PLATFORM_WINGDI_H

#include "wintypes.h"

#endif
