// Enlarger: the zoomer drawn as a roof over an open box; it halves the view, so the content looks
// twice as large.
#ifndef CORVEX_CONTROLS_ENLARGER_H
#define CORVEX_CONTROLS_ENLARGER_H

#include <cstdint>

#include "controls/Zoomer.h"

// Stretches horizontally only; every Enlarger shares one set of glyphs.
class Enlarger : public Zoomer {
  public:
    explicit Enlarger(Widget* scrolled);
    Enlarger(const char* instanceName, Widget* scrolled);
    Enlarger(Widget* scrolled, DrawContext* context);

    // The glyphs every Enlarger draws with, made by the first construction.
    static const Glyphs& SharedGlyphs();
};

#endif
