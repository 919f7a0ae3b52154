// The spans of a filled polygon, for Polygon and CreatePolygonRgn alike.
#ifndef CORVEX_PLATFORM_GDI_POLYGONSCAN_H
#define CORVEX_PLATFORM_GDI_POLYGONSCAN_H

#include <functional>

#include "wintypes.h"

namespace platform {

// Calls span(y, x0, x1) for each run of pixels x0 .. x1 - 1 of row y whose
// centre lies inside the polygon (fill mode ALTERNATE or WINDING), for rows
// top .. bottom - 1 only. The polygon is closed implicitly.
void ScanPolygon(const POINT* points, int count, bool winding, int top, int bottom,
                 const std::function<void(int, int, int)>& span);

}  // namespace platform

#endif
