// Region algebra on disjoint rectangle lists. Regions here are small (a clip
// rectangle, a window's visible area less a few siblings, a polygon's spans),
// so the quadratic set operations are cheaper than a banded structure.
#include "gdi/Region.h"

#include <algorithm>

namespace platform {

Region::Region(const RECT& rect) : Region(Box{rect.left, rect.top, rect.right, rect.bottom}) {}

Region::Region(const Box& box) {
    if (!platform::IsEmpty(box)) {
        boxes.push_back(box);
    }
}

Region Region::FromRects(const std::vector<RECT>& rects) {
    Region r;
    for (const RECT& rect : rects) {
        r.Unite(Region(rect));
    }
    return r;
}

Region::Box Region::Bounds() const {
    if (boxes.empty()) {
        return {0, 0, 0, 0};
    }
    Box b = boxes.front();
    for (const Box& x : boxes) {
        b.left = std::min(b.left, x.left);
        b.top = std::min(b.top, x.top);
        b.right = std::max(b.right, x.right);
        b.bottom = std::max(b.bottom, x.bottom);
    }
    return b;
}

bool Region::Contains(int x, int y) const {
    for (const Box& b : boxes) {
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) {
            return true;
        }
    }
    return false;
}

void Region::Add(const Box& box) {
    // Join with a box of the same columns directly above or below, which keeps
    // the rectangle regions most callers build down to a single box.
    for (Box& b : boxes) {
        // Only the first neighbour that fits is joined, and the grown box is not compared with the
        // others again. The same pixels can therefore be stored as different lists, depending on
        // the order of calls.
        if (b.left == box.left && b.right == box.right) {
            if (b.bottom == box.top) {
                b.bottom = box.bottom;
                return;
            }
            if (b.top == box.bottom) {
                b.top = box.top;
                return;
            }
        }
        if (b.top == box.top && b.bottom == box.bottom) {
            if (b.right == box.left) {
                b.right = box.right;
                return;
            }
            if (b.left == box.right) {
                b.left = box.left;
                return;
            }
        }
    }
    boxes.push_back(box);
}

void Region::Unite(const Region& other) {
    for (const Box& add : other.boxes) {
        BoxList pieces;
        pieces.push_back(add);
        BoxList next;
        for (const Box& have : boxes) {
            next.clear();
            for (const Box& p : pieces) {
                AppendOutside(p, have, next);
            }
            pieces.swap(next);
            if (pieces.empty()) {
                break;
            }
        }
        for (const Box& p : pieces) {
            Add(p);
        }
    }
}

void Region::Intersect(const Box& box) {
    BoxList old = std::move(boxes);  // leaves boxes empty
    for (const Box& b : old) {
        Box m = Meet(b, box);
        if (!platform::IsEmpty(m)) {
            Add(m);
        }
    }
}

void Region::Intersect(const Region& other) {
    BoxList old = std::move(boxes);  // leaves boxes empty
    for (const Box& a : old) {
        for (const Box& b : other.boxes) {
            Box m = Meet(a, b);
            if (!platform::IsEmpty(m)) {
                Add(m);
            }
        }
    }
}

void Region::Subtract(const Box& box) {
    if (platform::IsEmpty(box)) {
        return;
    }
    BoxList old = std::move(boxes);  // leaves boxes empty
    BoxList pieces;
    for (const Box& b : old) {
        AppendOutside(b, box, pieces);
    }
    for (const Box& p : pieces) {
        Add(p);
    }
}

void Region::Subtract(const Region& other) {
    for (const Box& b : other.boxes) {
        Subtract(b);
    }
}

void Region::Offset(int dx, int dy) {
    for (Box& b : boxes) {
        b.left += dx;
        b.right += dx;
        b.top += dy;
        b.bottom += dy;
    }
}

// Compares pixels by subtracting each region from a copy of the other, since equal regions may be
// split into different boxes. Both differences are needed: one alone would also be empty for a
// region that lies within the other.
bool Region::operator==(const Region& other) const {
    Region a = *this;
    a.Subtract(other);
    Region b = other;
    b.Subtract(*this);
    return a.IsEmpty() && b.IsEmpty();
}

}  // namespace platform
