// LeftMover: the mover drawn as an arrow pointing left; it shows content further left.
#ifndef CORVEX_CONTROLS_LEFTMOVER_H
#define CORVEX_CONTROLS_LEFTMOVER_H

#include <cstdint>

#include "controls/Mover.h"

// Stretches vertically only; every LeftMover shares one set of glyphs.
class LeftMover : public Mover {
  public:
    explicit LeftMover(Widget* scrolled, std::int16_t repeatDelay);
    LeftMover(const char* instanceName, Widget* scrolled, std::int16_t repeatDelay);
    LeftMover(Widget* scrolled, std::int16_t repeatDelay, DrawContext* context);

    // The glyphs every LeftMover draws with, made by the first construction.
    static const Glyphs& SharedGlyphs();
};

#endif
