// Reducer: the zoomer drawn as a funnel narrowing downwards; it doubles the view.
#ifndef CORVEX_CONTROLS_REDUCER_H
#define CORVEX_CONTROLS_REDUCER_H

#include <cstdint>

#include "controls/Zoomer.h"

// Stretches horizontally only; every Reducer shares one set of glyphs.
class Reducer : public Zoomer {
  public:
    explicit Reducer(Widget* scrolled);
    Reducer(const char* instanceName, Widget* scrolled);
    Reducer(Widget* scrolled, DrawContext* context);

    // The glyphs every Reducer draws with, made by the first construction.
    static const Glyphs& SharedGlyphs();
};

#endif
