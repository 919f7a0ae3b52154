// DownMover: the mover drawn as an arrow pointing down; it shows content further down.
#ifndef CORVEX_CONTROLS_DOWNMOVER_H
#define CORVEX_CONTROLS_DOWNMOVER_H

#include <cstdint>

#include "controls/Mover.h"

// Stretches horizontally only; every DownMover shares one set of glyphs.
class DownMover : public Mover {
  public:
    explicit DownMover(Widget* scrolled, std::int16_t repeatDelay);
    DownMover(const char* instanceName, Widget* scrolled, std::int16_t repeatDelay);
    DownMover(Widget* scrolled, std::int16_t repeatDelay, DrawContext* context);

    // The glyphs every DownMover draws with, made by the first construction.
    static const Glyphs& SharedGlyphs();
};

#endif
