// The screen, composed from the desktop and the top-level backing stores in
// z-order into whatever pixels the display backend holds, with the move and
// size outline drawn over it; and the record of where it changed. No image
// of the whole screen is kept: a live display composes only what changed,
// a screenshot composes a picture of its own.
#include <algorithm>
#include <cstring>
#include <memory>

#include "user/User.h"
#include "user/UserState.h"

namespace platform::user {

namespace {

// Whether every pixel of box is in region.
bool Holds(const Region& region, const Region::Box& box) {
    Region outside(box);
    outside.Subtract(region);
    return outside.IsEmpty();
}

// The pixels of one composition: box of the screen, its top-left pixel at
// pixels[0], stride pixels a row.
struct Target {
    Region::Box box;
    std::uint32_t* pixels;
    std::size_t stride;

    std::uint32_t* At(int x, int y) const {
        return pixels + static_cast<std::size_t>(y - box.top) * stride +
               static_cast<std::size_t>(x - box.left);
    }
};

void CopyFrom(const Target& to, const Framebuffer& store, const Region::Box& onScreen, int dx,
              int dy) {
    auto count = static_cast<std::size_t>(onScreen.right - onScreen.left);
    for (int y = onScreen.top; y < onScreen.bottom; ++y) {
        const std::uint32_t* from = store.Row(y - dy) + (onScreen.left - dx);
        std::memcpy(to.At(onScreen.left, y), from, count * sizeof(std::uint32_t));
    }
}

void FillBox(const Target& to, const Region::Box& box, std::uint32_t pixel) {
    for (int y = box.top; y < box.bottom; ++y) {
        std::uint32_t* row = to.At(box.left, y);
        std::fill(row, row + (box.right - box.left), pixel);
    }
}

void InvertBox(const Target& to, const Region::Box& box) {
    for (int y = box.top; y < box.bottom; ++y) {
        std::uint32_t* row = to.At(box.left, y);
        for (int x = 0; x < box.right - box.left; ++x) {
            row[x] = ~row[x] & 0xFFFFFF;
        }
    }
}

// The outline is as thick as a sizing frame, inverted over what is below.
void DrawOutline(const Target& to, const Region::Box& outline) {
    int t = GetSystemMetrics(SM_CXFRAME);
    const Region::Box& o = outline;
    Region band(o);
    band.Subtract(Region::Box{o.left + t, o.top + t, o.right - t, o.bottom - t});
    band.Intersect(to.box);
    for (const Region::Box& b : band.Boxes()) {
        InvertBox(to, b);
    }
}

}  // namespace

ScreenChanges TakeScreenChanges() {
    UserState& s = State();
    const Region::Box screenBox{0, 0, s.screenWidth, s.screenHeight};
    ScreenChanges changes;
    Region damage;
    for (const Region::Box& b : s.screenDamage) {
        damage.Unite(Region(Meet(b, screenBox)));
    }
    s.screenDamage.clear();

    // Moves first, top-level window by window: what each may move is where
    // it is on top, and those places do not meet, so their order does not
    // matter. The desktop moves nothing: what it shows is mostly covered.
    if (s.desktop->store) {
        s.desktop->store->SettleMoves();
    }
    Region above;  // the windows above this one
    for (Window* w : s.desktop->children) {
        if (!w->store) {
            continue;
        }
        std::vector<Framebuffer::Move> moves = w->store->TakeMoves();
        if (!IsShown(*w)) {
            continue;
        }
        const Region::Box place =
            Meet(Meet(w->rect, {w->rect.left, w->rect.top, w->rect.left + w->store->Width(),
                                w->rect.top + w->store->Height()}),
                 screenBox);
        Region onTop(place);
        onTop.Subtract(above);
        above.Unite(Region(place));
        for (const Framebuffer::Move& m : moves) {
            const Region::Box from = m.from.Shifted(w->rect.left, w->rect.top);
            const Region::Box to = from.Shifted(m.dx, m.dy);
            if (s.outlineShown || !Holds(onTop, from) || !Holds(onTop, to)) {
                damage.Unite(Region(Meet(to, screenBox)));
                continue;
            }
            // What the display has yet to show moves with the pixels.
            Region carried = damage;
            carried.Intersect(from);
            carried.Offset(m.dx, m.dy);
            damage.Subtract(to);
            damage.Unite(carried);
            changes.moves.push_back({from, m.dx, m.dy});
        }
    }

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
    changes.damage = damage.Boxes().ToVector();
    return changes;
}

std::vector<Region::Box> TakeScreenDamage() {
    ScreenChanges changes = TakeScreenChanges();
    if (changes.moves.empty()) {
        return changes.damage;
    }
    Region all;
    for (const Region::Box& b : changes.damage) {
        all.Unite(Region(b));
    }
    for (const Framebuffer::Move& m : changes.moves) {
        all.Unite(Region(m.To()));
    }
    return all.Boxes().ToVector();
}

void ComposeScreen(const Region::Box& box, std::uint32_t* pixels, std::size_t stride) {
    UserState& s = State();
    Target to{Meet(box, {0, 0, s.screenWidth, s.screenHeight}), pixels, stride};
    if (IsEmpty(to.box)) {
        return;
    }
    const auto& tops = s.desktop->children;  // topmost first
    auto inStoreOf = [&](const Window* w) {
        return Meet(Meet(to.box, w->rect),
                    {w->rect.left, w->rect.top, w->rect.left + w->store->Width(),
                     w->rect.top + w->store->Height()});
    };
    // The topmost window whose store holds the whole box hides what is
    // below it: nothing under it is copied only to be copied over.
    auto bottom = tops.rbegin();
    bool covered = false;
    for (auto it = tops.begin(); it != tops.end() && !covered; ++it) {
        Window* w = *it;
        if (!w->IsVisibleFlag() || !w->store) {
            continue;
        }
        Region::Box b = inStoreOf(w);
        if (b.left == to.box.left && b.top == to.box.top && b.right == to.box.right &&
            b.bottom == to.box.bottom) {
            bottom = std::make_reverse_iterator(it + 1);
            covered = true;
        }
    }
    // Until something draws on the desktop it is all desktop colour.
    if (!covered && s.desktop->store) {
        CopyFrom(to, *s.desktop->store, to.box, 0, 0);
    } else if (!covered) {
        FillBox(to, to.box, desktopColor);
    }
    for (auto it = bottom; it != tops.rend(); ++it) {
        Window* w = *it;
        if (!w->IsVisibleFlag() || !w->store) {
            continue;
        }
        Region::Box inStore = inStoreOf(w);
        if (!IsEmpty(inStore)) {
            CopyFrom(to, *w->store, inStore, w->rect.left, w->rect.top);
        }
    }
    if (s.outlineShown) {
        DrawOutline(to, s.outline);
    }
}

void DamageScreen(const Region::Box& box) {
    AddScreenDamage(box);
}

std::unique_ptr<Framebuffer> ScreenPicture() {
    UserState& s = State();
    auto picture =
        std::make_unique<Framebuffer>(s.screenWidth, s.screenHeight, desktopColor, false);
    ComposeScreen(picture->Bounds(), picture->Row(0), static_cast<std::size_t>(s.screenWidth));
    return picture;
}

}  // namespace platform::user
