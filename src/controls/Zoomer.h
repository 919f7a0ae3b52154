// Zoomer: the adjuster that scales the scrolled widget's view about its
// centre by a fixed factor; it acts once a click and never repeats.
#ifndef CORVEX_CONTROLS_ZOOMER_H
#define CORVEX_CONTROLS_ZOOMER_H

#include <cstdint>

#include "controls/Adjuster.h"

class Zoomer : public Adjuster {
  public:
    // The view's size is divided by factor: above 1 the content looks
    // larger.
    Zoomer(Widget* scrolled, float zoomFactor);
    Zoomer(const char* instanceName, Widget* scrolled, float zoomFactor);
    Zoomer(Widget* scrolled, float zoomFactor, DrawContext* context);

    // Asks for the view divided by the factor about the same centre.
    void AdjustStep(const Event& event) override;

    float factor;
};

#endif
