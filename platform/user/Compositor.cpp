// The screen image, composed from the desktop and the top-level backing
// stores in z-order, only where something changed; and the move and size
// outline drawn over it.
#include <algorithm>
#include <cstring>

#include "user/User.h"
#include "user/UserState.h"

namespace platform::user {

namespace {

Region::Box Meet(const Region::Box& a, const Region::Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool Empty(const Region::Box& b) {
    return b.left >= b.right || b.top >= b.bottom;
}

void CopyFrom(Surface& screen, const Surface& store, const Region::Box& onScreen, int dx, int dy) {
    for (int y = onScreen.top; y < onScreen.bottom; ++y) {
        const std::uint32_t* from = store.Row(y - dy) + (onScreen.left - dx);
        std::memcpy(
            screen.Row(y) + onScreen.left, from,
            static_cast<std::size_t>(onScreen.right - onScreen.left) * sizeof(std::uint32_t));
    }
}

void FillBox(Surface& screen, const Region::Box& box, std::uint32_t pixel) {
    for (int y = box.top; y < box.bottom; ++y) {
        std::uint32_t* row = screen.Row(y);
        std::fill(row + box.left, row + box.right, pixel);
    }
}

void InvertBox(Surface& screen, const Region::Box& box) {
    for (int y = box.top; y < box.bottom; ++y) {
        std::uint32_t* row = screen.Row(y);
        for (int x = box.left; x < box.right; ++x) {
            row[x] = ~row[x] & 0xFFFFFF;
        }
    }
}

// The outline is as thick as a sizing frame, inverted over what is below.
void DrawOutline(Surface& screen, const Region::Box& outline, const Region::Box& within) {
    int t = GetSystemMetrics(SM_CXFRAME);
    const Region::Box& o = outline;
    Region band(o);
    band.Subtract(Region::Box{o.left + t, o.top + t, o.right - t, o.bottom - t});
    band.Intersect(within);
    for (const Region::Box& b : band.Boxes()) {
        InvertBox(screen, b);
    }
}

}  // namespace

const Surface& ComposeScreen(std::vector<Region::Box>* changed) {
    UserState& s = State();
    Region::Box screenBox{0, 0, s.screenWidth, s.screenHeight};
    Region damage;
    for (const Region::Box& b : s.screenDamage) {
        damage.Unite(Region(Meet(b, screenBox)));
    }
    s.screenDamage.clear();
    auto takeStore = [&](Window* w) {
        if (!w->store) {
            return;
        }
        std::vector<RECT> rects = w->store->TakeDamage();
        if (!IsShown(*w)) {
            return;
        }
        for (const RECT& r : rects) {
            Region::Box b{r.left + w->rect.left, r.top + w->rect.top, r.right + w->rect.left,
                          r.bottom + w->rect.top};
            damage.Unite(Region(Meet(b, screenBox)));
        }
    };
    takeStore(s.desktop);
    for (Window* w : s.desktop->children) {
        takeStore(w);
    }
    Surface& screen = *s.screen;
    const auto& tops = s.desktop->children;
    for (const Region::Box& box : damage.Boxes()) {
        // Until something draws on the desktop it is all desktop colour.
        if (s.desktop->store) {
            CopyFrom(screen, *s.desktop->store, box, 0, 0);
        } else {
            FillBox(screen, box, desktopColor);
        }
        for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
            Window* w = *it;
            if (!w->IsVisibleFlag() || !w->store) {
                continue;
            }
            Region::Box m = Meet(box, w->rect);
            Region::Box inStore =
                Meet(m, {w->rect.left, w->rect.top, w->rect.left + w->store->Width(),
                         w->rect.top + w->store->Height()});
            if (!Empty(inStore)) {
                CopyFrom(screen, *w->store, inStore, w->rect.left, w->rect.top);
            }
        }
        if (s.outlineShown) {
            DrawOutline(screen, s.outline, box);
        }
    }
    if (changed) {
        *changed = damage.Boxes();
    }
    return screen;
}

}  // namespace platform::user
