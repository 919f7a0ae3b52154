// A region of pixels as a list of disjoint rectangles: the clip and visible
// regions of device contexts and the HRGN objects, in one representation.
#ifndef CORVEX_PLATFORM_GDI_REGION_H
#define CORVEX_PLATFORM_GDI_REGION_H

#include <vector>

#include "wintypes.h"

namespace platform {

// Rectangles are half-open (right and bottom exclusive) and never overlap, so
// the pixel count is the sum of their areas. Empty rectangles are never kept.
// Coordinates are held as int so that offsets beyond 16 bits do not wrap.
class Region {
  public:
    struct Box {
        int left, top, right, bottom;

        Box Shifted(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    };

    Region() = default;
    explicit Region(const RECT& rect);
    explicit Region(const Box& box);
    // A region from rectangles that may overlap; empty ones are dropped.
    static Region FromRects(const std::vector<RECT>& rects);

    bool IsEmpty() const { return boxes.empty(); }
    // The smallest box holding the region; all zero when empty.
    Box Bounds() const;
    bool Contains(int x, int y) const;
    const std::vector<Box>& Boxes() const { return boxes; }

    void Unite(const Region& other);
    void Intersect(const Region& other);
    void Intersect(const Box& box);
    void Subtract(const Region& other);
    void Subtract(const Box& box);
    void Offset(int dx, int dy);

    bool operator==(const Region& other) const;  // same pixels

  private:
    void Add(const Box& box);  // box must not overlap the region
    std::vector<Box> boxes;
};

}  // namespace platform

#endif
