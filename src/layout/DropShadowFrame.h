// DropShadowFrame: a frame that draws a one-pixel outline round its child and
// a shadow offset below or above and to the right or left of it.
#ifndef CORVEX_LAYOUT_DROPSHADOWFRAME_H
#define CORVEX_LAYOUT_DROPSHADOWFRAME_H

#include <cstdint>

#include "layout/Frame.h"

// Keeps the class name "Frame". All four bands start 1 wide (the outline);
// a positive vertical depth widens the bottom band (shadow below), any other
// the top; a positive horizontal depth widens the right band, any other the
// left.
class DropShadowFrame : public Frame {
  public:
    DropShadowFrame(Widget* content, std::int16_t verticalDepth, std::int16_t horizontalDepth);
    DropShadowFrame(const char* instanceName, Widget* content, std::int16_t verticalDepth,
                    std::int16_t horizontalDepth);

    // The outline pieces, shadow bands and the one corner square that the
    // area touches.
    void RedrawArea(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) override;

  private:
    void AddDepths(std::int16_t verticalDepth, std::int16_t horizontalDepth);
};

#endif
