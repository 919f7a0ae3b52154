// DragMovingBox: a rectangle that follows the pointer, as a scroll thumb
// being dragged.
#ifndef CORVEX_GRAPHICS_DRAGMOVINGBOX_H
#define CORVEX_GRAPHICS_DRAGMOVINGBOX_H

#include <cstdint>

#include "graphics/DragOutline.h"

class DragMovingBox : public DragOutline {
  public:
    // Tracking starts at (startX, startY), where the pointer took the box.
    DragMovingBox(const DrawContext* context, const Surface* target, std::int16_t x0,
                  std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t startX,
                  std::int16_t startY, std::int16_t xOffset = 0, std::int16_t yOffset = 0);

    virtual void GetOriginal(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                             std::int16_t& outY1) const;
    // The rectangle moved by the pointer's way from the start.
    virtual void GetCurrent(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                            std::int16_t& outY1) const;

  protected:
    void DrawFigure() override;

  private:
    std::int16_t x0;
    std::int16_t y0;
    std::int16_t x1;
    std::int16_t y1;
    std::int16_t startX;
    std::int16_t startY;
};

#endif
