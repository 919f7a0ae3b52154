// BoxElement: one child of a box in layout order, with whether the last
// layout gave it an area.
#ifndef CORVEX_LAYOUT_BOXELEMENT_H
#define CORVEX_LAYOUT_BOXELEMENT_H

#include <cstdint>

class Widget;

struct BoxElement {
    Widget* child = nullptr;
    std::int16_t placed = 0;  // 1 when the last layout gave a positive length and cross size
    BoxElement* next = nullptr;
};

#endif
