// RightMover: the mover drawn as an arrow pointing right; it shows content further right.
#ifndef CORVEX_CONTROLS_RIGHTMOVER_H
#define CORVEX_CONTROLS_RIGHTMOVER_H

#include <cstdint>

#include "controls/Mover.h"

// Stretches vertically only; every RightMover shares one set of glyphs.
class RightMover : public Mover {
  public:
    explicit RightMover(Widget* scrolled, std::int16_t repeatDelay);
    RightMover(const char* instanceName, Widget* scrolled, std::int16_t repeatDelay);
    RightMover(Widget* scrolled, std::int16_t repeatDelay, DrawContext* context);

    // The glyphs every RightMover draws with, made by the first construction.
    static const Glyphs& SharedGlyphs();
};

#endif
