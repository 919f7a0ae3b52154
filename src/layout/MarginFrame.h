// MarginFrame: a frame of empty space round its child, with margins that
// take their share of extra or missing space by their own stretch and
// shrink, split evenly between the two sides.
#ifndef CORVEX_LAYOUT_MARGINFRAME_H
#define CORVEX_LAYOUT_MARGINFRAME_H

#include <cstdint>

#include "layout/Frame.h"

// Each value is given for one side and stored for both together (twice the
// argument, held at 32767); a negative shrink or stretch counts as 0. The
// forms without shrink or stretch give 0 for them. The frame's own bands are
// 0 wide.
class MarginFrame : public Frame {
  public:
    MarginFrame(Widget* content, std::int16_t margin);
    MarginFrame(const char* instanceName, Widget* content, std::int16_t margin);
    MarginFrame(Widget* content, std::int16_t margin, std::int16_t shrink, std::int16_t stretch);
    MarginFrame(Widget* content, std::int16_t horizontalMargin, std::int16_t verticalMargin);
    MarginFrame(Widget* content, std::int16_t horizontalMargin, std::int16_t horizontalShrink,
                std::int16_t horizontalStretch, std::int16_t verticalMargin,
                std::int16_t verticalShrink, std::int16_t verticalStretch);

    // The child's size with the margins and their allowances added.
    void ApplyProperties() override;
    // Draws nothing: the margins show the window's background.
    void RedrawArea(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) override;
    // Gives the margins their share of the difference from the natural size
    // and places the child between them.
    void Resized() override;

    std::int16_t hmargin;  // both sides together
    std::int16_t hshrinkMargin;
    std::int16_t hstretchMargin;
    std::int16_t vmargin;
    std::int16_t vshrinkMargin;
    std::int16_t vstretchMargin;

  private:
    void SetMargins(std::int16_t horizontalMargin, std::int16_t horizontalShrink,
                    std::int16_t horizontalStretch, std::int16_t verticalMargin,
                    std::int16_t verticalShrink, std::int16_t verticalStretch);
};

#endif
