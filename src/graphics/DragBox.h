// DragBox: a rubber rectangle from a fixed corner to the pointer.
#ifndef CORVEX_GRAPHICS_DRAGBOX_H
#define CORVEX_GRAPHICS_DRAGBOX_H

#include <cstdint>

#include "graphics/DragOutline.h"

class DragBox : public DragOutline {
  public:
    // Tracking starts at the moving corner.
    DragBox(const DrawContext* context, const Surface* target, std::int16_t fixedX,
            std::int16_t fixedY, std::int16_t movingX, std::int16_t movingY,
            std::int16_t xOffset = 0, std::int16_t yOffset = 0);

    // The fixed and the moving corner as constructed.
    virtual void GetOriginal(std::int16_t& x0, std::int16_t& y0, std::int16_t& x1,
                             std::int16_t& y1) const;
    // The fixed corner and the tracking point.
    virtual void GetCurrent(std::int16_t& x0, std::int16_t& y0, std::int16_t& x1,
                            std::int16_t& y1) const;

  protected:
    void DrawFigure() override;

    std::int16_t fixedX;
    std::int16_t fixedY;
    std::int16_t movingX;
    std::int16_t movingY;
};

#endif
