// DragSideBox: a rectangle one of whose sides follows the pointer.
#ifndef CORVEX_GRAPHICS_DRAGSIDEBOX_H
#define CORVEX_GRAPHICS_DRAGSIDEBOX_H

#include <cstdint>

#include "graphics/DragOutline.h"

class DragSideBox : public DragOutline {
  public:
    enum Side : std::int16_t {
        LeftSide = 0,    // x0 follows the pointer
        RightSide = 1,   // x1
        BottomSide = 2,  // y0
        TopSide = 3,     // y1
    };

    // Tracking starts on the moving side (x0 or x1, y0 or y1 by the side),
    // so the box starts as given. Any other side never changes the box.
    DragSideBox(const DrawContext* context, const Surface* target, std::int16_t x0, std::int16_t y0,
                std::int16_t x1, std::int16_t y1, std::int16_t side, std::int16_t xOffset = 0,
                std::int16_t yOffset = 0);

    virtual void GetOriginal(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                             std::int16_t& outY1) const;
    virtual void GetCurrent(std::int16_t& outX0, std::int16_t& outY0, std::int16_t& outX1,
                            std::int16_t& outY1) const;
    // The current extent over the starting one along the moving side's axis,
    // both counted inclusive (difference + 1); 10000 when the starting extent
    // is 0 or the side is unknown.
    float CurrentStretch() const;

  protected:
    void DrawFigure() override;

  private:
    std::int16_t x0;
    std::int16_t y0;
    std::int16_t x1;
    std::int16_t y1;
    std::int16_t side;  // a Side
};

#endif
