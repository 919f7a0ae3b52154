// Scan conversion of polygons by pixel centres: a pixel is inside when its
// centre is, so shared edges of adjacent polygons paint each pixel once.
#include "gdi/PolygonScan.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

void ScanPolygon(const POINT* points, int count, bool winding, int top, int bottom,
                 const std::function<void(int, int, int)>& span) {
    if (count < 3) {
        return;
    }
    int minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min<int>(minY, points[i].y);
        maxY = std::max<int>(maxY, points[i].y);
    }
    top = std::max(top, minY);
    bottom = std::min(bottom, maxY);
    struct Cross {
        double x;
        int dir;
    };
    std::vector<Cross> cross;
    for (int y = top; y < bottom; ++y) {
        double cy = y + 0.5;
        cross.clear();
        for (int i = 0; i < count; ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % count];
            if (a.y == b.y) {
                continue;
            }
            bool down = a.y < b.y;
            double y0 = down ? a.y : b.y, y1 = down ? b.y : a.y;
            if (cy < y0 || cy >= y1) {
                continue;
            }
            double x = a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
            cross.push_back({x, down ? 1 : -1});
        }
        std::sort(cross.begin(), cross.end(),
                  [](const Cross& p, const Cross& q) { return p.x < q.x; });
        int wind = 0;
        for (std::size_t i = 0; i + 1 < cross.size(); ++i) {
            wind += winding ? cross[i].dir : 1;
            bool inside = winding ? wind != 0 : (wind & 1) != 0;
            if (!inside) {
                continue;
            }
            int x0 = static_cast<int>(std::ceil(cross[i].x - 0.5));
            int x1 = static_cast<int>(std::ceil(cross[i + 1].x - 0.5));
            if (x0 < x1) {
                span(y, x0, x1);
            }
        }
    }
}

}  // namespace platform
