// UpMover: the mover drawn as an arrow pointing up; it shows content further up.
#ifndef CORVEX_CONTROLS_UPMOVER_H
#define CORVEX_CONTROLS_UPMOVER_H

#include <cstdint>

#include "controls/Mover.h"

// Stretches horizontally only; every UpMover shares one set of glyphs.
class UpMover : public Mover {
  public:
    explicit UpMover(Widget* scrolled, std::int16_t repeatDelay);
    UpMover(const char* instanceName, Widget* scrolled, std::int16_t repeatDelay);
    UpMover(Widget* scrolled, std::int16_t repeatDelay, DrawContext* context);

    // The glyphs every UpMover draws with, made by the first construction.
    static const Glyphs& SharedGlyphs();
};

#endif
