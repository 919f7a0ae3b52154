// DragTurnedBox: a rectangle turned about a centre by the angle the pointer
// has swept from a reference point.
#ifndef CORVEX_GRAPHICS_DRAGTURNEDBOX_H
#define CORVEX_GRAPHICS_DRAGTURNEDBOX_H

#include <cstdint>

#include "graphics/DragOutline.h"

class DragTurnedBox : public DragOutline {
  public:
    // Tracking starts at the reference point.
    DragTurnedBox(const DrawContext* context, const Surface* target, std::int16_t x0,
                  std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t centerX,
                  std::int16_t centerY, std::int16_t referenceX, std::int16_t referenceY,
                  std::int16_t xOffset = 0, std::int16_t yOffset = 0);

    virtual void GetOriginal(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                             std::int16_t& outY1) const;
    // The corners (x0, y0), (x1, y0), (x1, y1), (x0, y1) turned
    // counter-clockwise about the centre by the angle from the reference
    // point to the pointer; unturned while either lies on the centre.
    virtual void GetCurrent(std::int16_t& cx1, std::int16_t& cy1, std::int16_t& cx2,
                            std::int16_t& cy2, std::int16_t& cx3, std::int16_t& cy3,
                            std::int16_t& cx4, std::int16_t& cy4) const;
    // The direction of the current first edge, in degrees.
    float CurrentAngle() const;

  protected:
    void DrawFigure() override;

  private:
    std::int16_t x0;
    std::int16_t x1;
    std::int16_t centerX;
    std::int16_t referenceX;
    std::int16_t y0;
    std::int16_t y1;
    std::int16_t centerY;
    std::int16_t referenceY;
};

#endif
