// A region of pixels as a list of disjoint rectangles: the clip and visible
// regions of device contexts and the HRGN objects, in one representation.
#ifndef CORVEX_PLATFORM_GDI_REGION_H
#define CORVEX_PLATFORM_GDI_REGION_H

#include <algorithm>
#include <cstddef>
#include <memory>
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

    // The boxes, held in the region itself while there are few: most
    // regions are one box or a handful, and drawing makes several a call.
    class BoxList {
      public:
        BoxList() = default;
        BoxList(const BoxList& other) { Append(other.begin(), other.end()); }
        BoxList(BoxList&& other) noexcept { Take(other); }
        BoxList& operator=(const BoxList& other) {
            if (this != &other) {
                clear();
                Append(other.begin(), other.end());
            }
            return *this;
        }
        BoxList& operator=(BoxList&& other) noexcept {
            if (this != &other) {
                heap.reset();
                capacity = inlineCount;
                Take(other);
            }
            return *this;
        }
        ~BoxList() = default;

        const Box* begin() const { return Data(); }
        const Box* end() const { return Data() + count; }
        Box* begin() { return Data(); }
        Box* end() { return Data() + count; }
        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
        const Box& operator[](std::size_t i) const { return Data()[i]; }
        const Box& front() const { return Data()[0]; }
        const Box& back() const { return Data()[count - 1]; }
        Box& back() { return Data()[count - 1]; }
        void clear() { count = 0; }
        void push_back(const Box& b) {
            if (count == capacity) {
                Grow();
            }
            Data()[count++] = b;
        }
        void swap(BoxList& other) noexcept {
            if (!heap && !other.heap) {
                std::swap(local, other.local);
            } else if (heap && other.heap) {
                heap.swap(other.heap);
            } else {
                BoxList t(std::move(other));
                other = std::move(*this);
                *this = std::move(t);
                return;
            }
            std::swap(count, other.count);
            std::swap(capacity, other.capacity);
        }
        std::vector<Box> ToVector() const { return std::vector<Box>(begin(), end()); }

      private:
        static constexpr std::size_t inlineCount = 4;
        const Box* Data() const { return heap ? heap.get() : local; }
        Box* Data() { return heap ? heap.get() : local; }
        void Append(const Box* from, const Box* to) {
            for (; from != to; ++from) {
                push_back(*from);
            }
        }
        void Grow() {
            std::size_t more = capacity * 2;
            std::unique_ptr<Box[]> next(new Box[more]);
            std::copy(begin(), end(), next.get());
            heap = std::move(next);
            capacity = more;
        }
        void Take(BoxList& other) {
            count = other.count;
            if (other.heap) {
                heap = std::move(other.heap);
                capacity = other.capacity;
            } else {
                std::copy(other.local, other.local + other.count, local);
            }
            other.count = 0;
            other.capacity = inlineCount;
        }
        Box local[inlineCount];
        std::unique_ptr<Box[]> heap;  // beyond the few, null until then
        std::size_t count = 0;
        std::size_t capacity = inlineCount;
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
    const BoxList& Boxes() const { return boxes; }

    void Unite(const Region& other);
    void Intersect(const Region& other);
    void Intersect(const Box& box);
    void Subtract(const Region& other);
    void Subtract(const Box& box);
    void Offset(int dx, int dy);

    bool operator==(const Region& other) const;  // same pixels

  private:
    void Add(const Box& box);  // box must not overlap the region
    BoxList boxes;
};

// A box with no pixels (a left edge not left of the right, or a top not
// above the bottom).
inline bool IsEmpty(const Region::Box& b) {
    return b.left >= b.right || b.top >= b.bottom;
}

// Where two boxes overlap; empty when they do not.
inline Region::Box Meet(const Region::Box& a, const Region::Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Appends to out the parts of a that lie outside b: a itself when they do
// not meet, else at most four boxes (the bands above and below the overlap,
// then its sides).
template <typename Boxes>
void AppendOutside(const Region::Box& a, const Region::Box& b, Boxes& out) {
    const Region::Box m = Meet(a, b);
    if (IsEmpty(m)) {
        out.push_back(a);
        return;
    }
    if (a.top < m.top) {
        out.push_back({a.left, a.top, a.right, m.top});
    }
    if (m.bottom < a.bottom) {
        out.push_back({a.left, m.bottom, a.right, a.bottom});
    }
    if (a.left < m.left) {
        out.push_back({a.left, m.top, m.left, m.bottom});
    }
    if (m.right < a.right) {
        out.push_back({m.right, m.top, a.right, m.bottom});
    }
}

}  // namespace platform

#endif
