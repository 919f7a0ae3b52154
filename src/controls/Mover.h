// Mover: the adjuster that shifts the scrolled widget's view by its small
// step, or by its large step while Shift is held, in one of four directions.
#ifndef CORVEX_CONTROLS_MOVER_H
#define CORVEX_CONTROLS_MOVER_H

#include <cstdint>

#include "controls/Adjuster.h"

class Mover : public Adjuster {
  public:
    enum Direction : std::int16_t {
        MoveLeft = 0,   // viewX decreases
        MoveRight = 1,  // viewX increases
        MoveUp = 2,     // viewY increases: y grows upwards, so content further up shows
        MoveDown = 3,   // viewY decreases
    };

    // Any other direction asks for nothing.
    Mover(Widget* scrolled, std::int16_t repeatDelay, std::int16_t moveDirection);
    Mover(const char* instanceName, Widget* scrolled, std::int16_t repeatDelay,
          std::int16_t moveDirection);
    Mover(Widget* scrolled, std::int16_t repeatDelay, std::int16_t moveDirection,
          DrawContext* context);

    // Asks for the view moved by stepX or stepY (pageX or pageY when the
    // event's Shift flag is set), with 16-bit wraparound.
    void AdjustStep(const Event& event) override;

    std::int16_t direction;  // Direction
};

#endif
