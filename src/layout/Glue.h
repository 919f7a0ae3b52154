// Glue: invisible filler that boxes lay out like any other child; all it has
// is its SizeSpec, by default nothing that can grow or shrink without limit.
#ifndef CORVEX_LAYOUT_GLUE_H
#define CORVEX_LAYOUT_GLUE_H

#include <cstdint>

#include "core/Widget.h"

class DrawContext;

class Glue : public Widget {
  public:
    Glue();
    explicit Glue(const char* instanceName);
    explicit Glue(DrawContext* context);
    ~Glue() override;

    // Glue shows nothing.
    void RedrawArea(std::int16_t left, std::int16_t bottom, std::int16_t right,
                    std::int16_t top) override;
};

#endif
