// Screen set-up: what ties a Desktop to the screen (its display connection,
// its size, the screen's resolution in physical units and the shared
// graphics defaults), and the screen units the layout sizes things with.
#ifndef CORVEX_SHELL_SCREENSETUP_H
#define CORVEX_SHELL_SCREENSETUP_H

#include <cstdint>

class Desktop;

// What a screen whose width in millimetres is unknown (0) is taken to have.
constexpr std::int16_t fallbackPixelsPerInch = 96;

// The screen's resolution, rounded to whole pixels, halves away from zero.
struct ScreenUnits {
    std::int16_t pixelsPerCentimetre;
    std::int16_t pixelsPerInch;
};

// The units of a screen widthPixels wide and widthMillimetres across; a width
// of 0 mm or less gives those of a 96-dpi screen.
ScreenUnits ComputeScreenUnits(std::int16_t widthPixels, std::int16_t widthMillimetres);

// The process-wide units, fixed when the first Desktop is set up. Before
// that, those of a 96-dpi screen, so that sizes made early are sensible.
std::int16_t PixelsPerCentimetre();
std::int16_t PixelsPerInch();

// Called once by each Desktop constructor: creates the display connection
// and makes it current, maps the desktop window to the desktop, gives the
// desktop a mapped surface of the screen's size, fixes the screen units (the
// first time) and creates the palette, black, white, the standard font and
// the default draw context where they do not exist yet.
void SetUpScreen(Desktop* desktop);

// The defaults text the display itself carries: none on this platform, so
// null, and the defaults file is always read.
const char* DisplayDefaultsText();

#endif
