// DragSquare: a rubber square from a fixed corner towards the pointer.
#ifndef CORVEX_GRAPHICS_DRAGSQUARE_H
#define CORVEX_GRAPHICS_DRAGSQUARE_H

#include <cstdint>

#include "graphics/DragBox.h"

class DragSquare : public DragBox {
  public:
    using DragBox::DragBox;

    // The square on the fixed corner whose side is the larger of the
    // pointer's distances along x and y, on the pointer's side.
    void GetCurrent(std::int16_t& x0, std::int16_t& y0, std::int16_t& x1,
                    std::int16_t& y1) const override;
};

#endif
