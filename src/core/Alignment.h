// Alignment: where a w x h box sits inside an area or around a point. The
// nine corner and centre values fix both coordinates; the last six fix one.
#ifndef CORVEX_CORE_ALIGNMENT_H
#define CORVEX_CORE_ALIGNMENT_H

#include <cstdint>

enum Alignment : std::int16_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    CenterLeft = 3,
    Center = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    Left = 9,               // x only
    Right = 10,             // x only
    Top = 11,               // y only
    Bottom = 12,            // y only
    HorizontalCenter = 13,  // x only
    VerticalCenter = 14,    // y only
};

#endif
