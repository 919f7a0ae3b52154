// DashList: the run lengths of a dashed line, alternately drawn and skipped,
// starting with a drawn run.
#ifndef CORVEX_GRAPHICS_DASHLIST_H
#define CORVEX_GRAPHICS_DASHLIST_H

#include <cstdint>

// Every length is at least 1; a count of 0 is a solid line.
struct DashList {
    std::int16_t* dashes = nullptr;  // owned; null when dashCount is 0
    std::int16_t dashCount = 0;
};

#endif
