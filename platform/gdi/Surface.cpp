// The framebuffer with its damage record and screen-text runs.
#include "gdi/Surface.h"

#include <algorithm>

#include "gdi/HandleTable.h"

namespace platform {

namespace {

bool Meets(const Region::Box& a, const Region::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Region::Box& inner, const Region::Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

Region::Box Clamp(const Region::Box& b, int w, int h) {
    return {std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, w), std::min(b.bottom, h)};
}

bool IsEmpty(const Region::Box& b) {
    return b.left >= b.right || b.top >= b.bottom;
}

}  // namespace

Surface::Surface(int w, int h, std::uint32_t fill, bool track, bool mono)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      tracking(track),
      monochrome(mono),
      pixels(static_cast<std::size_t>(width) * height, fill) {
    if (tracking)
        DamageAll();
}

Surface::~Surface() {
    if (!tracking)
        return;
    // Window contexts on this store must not draw into freed memory.
    Handles().ForEach([this](GdiObject& o) {
        if (o.kind != ObjectKind::DeviceContext)
            return;
        auto& dc = static_cast<DeviceContextObject&>(o);
        if (dc.windowSurface == this)
            dc.windowSurface = nullptr;
    });
}

void Surface::Resize(int newWidth, int newHeight, std::uint32_t fill) {
    newWidth = std::max(newWidth, 0);
    newHeight = std::max(newHeight, 0);
    std::vector<std::uint32_t> next(static_cast<std::size_t>(newWidth) * newHeight, fill);
    int w = std::min(width, newWidth);
    int h = std::min(height, newHeight);
    for (int y = 0; y < h; ++y) {
        std::copy(Row(y), Row(y) + w, next.data() + static_cast<std::size_t>(y) * newWidth);
    }
    pixels.swap(next);
    width = newWidth;
    height = newHeight;
    Region::Box all = Bounds();
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [&](const TextRun& r) { return !Inside(r.box, all); }),
               runs.end());
    if (tracking)
        DamageAll();
}

void Surface::Clear(std::uint32_t fill) {
    std::fill(pixels.begin(), pixels.end(), fill);
    runs.clear();
    runBounds = {0, 0, 0, 0};
    if (tracking)
        DamageAll();
}

void Surface::AddDamage(const Region::Box& box) {
    if (!tracking)
        return;
    Region::Box b = Clamp(box, width, height);
    if (IsEmpty(b))
        return;
    // Most drawing repeats into the same area; swallow boxes already covered
    // and keep the list short so taking it stays cheap.
    for (Region::Box& d : damage) {
        if (Inside(b, d))
            return;
        if (Inside(d, b)) {
            d = b;
            return;
        }
    }
    if (damage.size() >= 64) {
        Region::Box u = damage.front();
        for (const Region::Box& d : damage) {
            u = {std::min(u.left, d.left), std::min(u.top, d.top), std::max(u.right, d.right),
                 std::max(u.bottom, d.bottom)};
        }
        damage.clear();
        damage.push_back(u);
        AddDamage(b);
        return;
    }
    damage.push_back(b);
}

void Surface::Touch(const Region::Box& box) {
    AddDamage(box);
    ForgetRunsMeeting(box);
}

void Surface::ForgetRunsMeeting(const Region::Box& box) {
    if (runs.empty() || !Meets(box, runBounds))
        return;
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [&](const TextRun& r) { return Meets(r.box, box); }),
               runs.end());
}

std::vector<TextRun> Surface::RunsCarriedTo(const Region& area, int dx, int dy) const {
    std::vector<TextRun> carried;
    if (runs.empty() || area.IsEmpty())
        return carried;
    for (const TextRun& r : runs) {
        Region::Box to{r.box.left + dx, r.box.top + dy, r.box.right + dx, r.box.bottom + dy};
        // The area's boxes are disjoint, so the box is covered exactly when
        // the parts of it they hold add up to the whole of it.
        long covered = 0;
        for (const Region::Box& b : area.Boxes()) {
            Region::Box m{std::max(to.left, b.left), std::max(to.top, b.top),
                          std::min(to.right, b.right), std::min(to.bottom, b.bottom)};
            if (!IsEmpty(m))
                covered += static_cast<long>(m.right - m.left) * (m.bottom - m.top);
        }
        if (covered == static_cast<long>(to.right - to.left) * (to.bottom - to.top)) {
            carried.push_back(r);
            carried.back().box = to;
        }
    }
    return carried;
}

void Surface::AddTextRun(TextRun run) {
    if (IsEmpty(run.box))
        return;
    if (runs.empty()) {
        runBounds = run.box;
    } else {
        runBounds = {std::min(runBounds.left, run.box.left), std::min(runBounds.top, run.box.top),
                     std::max(runBounds.right, run.box.right),
                     std::max(runBounds.bottom, run.box.bottom)};
    }
    runs.push_back(std::move(run));
}

std::vector<RECT> Surface::TakeDamage() {
    Region r;
    for (const Region::Box& d : damage)
        r.Unite(Region(d));
    damage.clear();
    std::vector<RECT> out;
    for (const Region::Box& b : r.Boxes()) {
        out.push_back({static_cast<INT>(b.left), static_cast<INT>(b.top), static_cast<INT>(b.right),
                       static_cast<INT>(b.bottom)});
    }
    return out;
}

void Surface::DamageAll() {
    damage.clear();
    if (width > 0 && height > 0)
        damage.push_back(Bounds());
}

}  // namespace platform
