// One run of text drawn by TextOut, remembered by the surface it was drawn on
// so that the screen can be read back as text.
#ifndef CORVEX_PLATFORM_GDI_TEXTRUN_H
#define CORVEX_PLATFORM_GDI_TEXTRUN_H

#include <string>

#include "gdi/Region.h"

namespace platform {

struct TextRun {
    std::string text;  // UTF-8, decoded through the font's code page
    std::string font;  // "family style pixels", for dumps and diagnostics
    Region::Box box;   // the character cells, in surface coordinates
};

}  // namespace platform

#endif
