// AxisSizes: a SizeSpec read along a box's main axis and across it, so that
// one piece of layout code serves both kinds of box.
#ifndef CORVEX_LAYOUT_AXISSIZES_H
#define CORVEX_LAYOUT_AXISSIZES_H

#include <cstdint>

// The allowances are carried in 32 bits, so that totals over many children
// (eleven fill amounts already pass 32767) keep their proportions; they are
// never negative here.
struct AxisSizes {
    std::int16_t natural = 0;  // along the main axis
    std::int32_t stretch = 0;
    std::int32_t shrink = 0;
    std::int16_t crossNatural = 0;  // across it
    std::int32_t crossStretch = 0;
    std::int32_t crossShrink = 0;
};

#endif
