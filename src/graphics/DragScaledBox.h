// DragScaledBox: a rectangle scaled about a centre as the pointer moves away
// from it or towards it.
#ifndef CORVEX_GRAPHICS_DRAGSCALEDBOX_H
#define CORVEX_GRAPHICS_DRAGSCALEDBOX_H

#include <cstdint>

#include "graphics/DragOutline.h"

class DragScaledBox : public DragOutline {
  public:
    // Tracking starts at the corner (x1, y1).
    DragScaledBox(const DrawContext* context, const Surface* target, std::int16_t x0,
                  std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t centerX,
                  std::int16_t centerY, std::int16_t xOffset = 0, std::int16_t yOffset = 0);

    virtual void GetOriginal(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                             std::int16_t& outY1) const;
    // Each corner moved from the centre by the scale: twice the pointer's
    // distance from the centre along the axis where it is farther, over the
    // box's extent along that axis.
    virtual void GetCurrent(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                            std::int16_t& outY1) const;
    float CurrentScale() const;

  protected:
    void DrawFigure() override;

  private:
    std::int16_t x0;
    std::int16_t y0;
    std::int16_t x1;
    std::int16_t y1;
    std::int16_t centerX;
    std::int16_t centerY;
    std::int16_t boxWidth;   // |x0 - x1|
    std::int16_t boxHeight;  // |y0 - y1|
};

#endif
