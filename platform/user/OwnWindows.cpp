// Own windows: what a display that shows each top-level window in a host
// window of its own reads of them (place, state, text, owner, icon and the
// pixels that changed), and the acts of the host's window manager brought
// into USER as the same acts inside the desktop.
#include <algorithm>
#include <cstring>

#include "user/User.h"
#include "user/UserState.h"

namespace platform::user {

namespace {

// The moves and damage of one store, in its own coordinates: a move carries
// the damage not yet shown along with the pixels, as TakeScreenChanges does
// on the screen. The host clips to what it shows and reports the rest lost.
ScreenChanges TakeStoreChanges(Framebuffer& store) {
    ScreenChanges changes;
    const Region::Box bounds = store.Bounds();
    Region damage;
    for (const Framebuffer::Move& m : store.TakeMoves()) {
        Region carried = damage;
        carried.Intersect(m.from);
        carried.Offset(m.dx, m.dy);
        damage.Subtract(m.To());
        damage.Unite(carried);
        changes.moves.push_back(m);
    }
    for (const RECT& r : store.TakeDamage()) {
        damage.Unite(Region(Meet({r.left, r.top, r.right, r.bottom}, bounds)));
    }
    changes.damage = damage.Boxes().ToVector();
    return changes;
}

}  // namespace

void UseOwnWindows(bool on) {
    State().ownWindows = on;
}

bool OwnWindows() {
    return State().ownWindows;
}

std::vector<TopLevelWindow> TakeTopLevels() {
    UserState& s = State();
    // The screen's record serves no one here; it must not grow.
    s.screenDamage.clear();
    if (s.desktop->store) {
        s.desktop->store->TakeMoves();
        s.desktop->store->TakeDamage();
    }
    std::vector<TopLevelWindow> all;
    for (Window* w : s.desktop->children) {
        if (!w->store || w->destroyed) {
            continue;
        }
        TopLevelWindow t;
        t.handle = w->handle;
        t.owner = FindWindow(w->owner) ? w->owner : HWND();
        t.rect = w->rect;
        t.shown = IsShown(*w);
        t.minimized = w->IsMinimized();
        t.maximized = w->IsMaximized();
        t.popup = (w->style & WS_CAPTION) != WS_CAPTION;
        t.text = w->text;
        t.minWidth = w->minWidth;
        t.minHeight = w->minHeight;
        t.maxWidth = w->maxWidth;
        t.maxHeight = w->maxHeight;
        t.maximizeAsked = w->hostAsk == Window::HostAsk::Maximize;
        t.restoreAsked = w->hostAsk == Window::HostAsk::Restore;
        t.lowered = w->hostLower;
        w->hostAsk = Window::HostAsk::None;
        w->hostLower = false;
        t.changes = TakeStoreChanges(*w->store);
        if (!t.shown || t.minimized) {
            t.changes = ScreenChanges();  // drawn again whole when it shows
        }
        all.push_back(std::move(t));
    }
    return all;
}

void ComposeWindow(HWND window, const Region::Box& box, std::uint32_t* pixels, std::size_t stride) {
    Window* w = FindWindow(window);
    for (int y = box.top; y < box.bottom; ++y) {
        std::uint32_t* row = pixels + static_cast<std::size_t>(y - box.top) * stride;
        std::fill(row, row + (box.right - box.left), 0xFFFFFF);
        if (w == nullptr || !w->store || y < 0 || y >= w->store->Height()) {
            continue;
        }
        int left = std::max(box.left, 0), right = std::min(box.right, w->store->Width());
        if (left < right) {
            std::memcpy(row + (left - box.left), w->store->Row(y) + left,
                        static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
        }
    }
}

bool WindowIcon(HWND window, CursorImage* image) {
    Window* w = FindWindow(window);
    if (w == nullptr || image == nullptr) {
        return false;
    }
    const Picture* p = w->windowClass ? PictureOfIcon(w->windowClass->icon) : nullptr;
    if (p == nullptr) {
        p = PictureOfIcon(LoadIcon(HINSTANCE(), IDI_APPLICATION));
    }
    if (p == nullptr) {
        return false;
    }
    image->width = p->width;
    image->height = p->height;
    image->hotX = image->hotY = 0;
    image->andPlane.assign(p->andPlane.begin(), p->andPlane.end());
    image->xorPlane.assign(p->xorPlane.begin(), p->xorPlane.end());
    return true;
}

void HostPlaced(HWND window, const Region::Box& rect, bool maximized) {
    Window* w = FindWindow(window);
    if (w == nullptr || !w->IsTopLevel() || w->destroying) {
        return;
    }
    Region::Box next = rect;
    next.right = std::max(next.right, next.left);
    next.bottom = std::max(next.bottom, next.top);
    if (w->IsMinimized()) {
        w->restoreRect = next;
        return;
    }
    bool same = next.left == w->rect.left && next.top == w->rect.top &&
                next.right == w->rect.right && next.bottom == w->rect.bottom;
    if (same && w->IsMaximized() == maximized) {
        return;
    }
    if (same) {
        // Only the kind changed: the window is told its size again with it.
        if (maximized) {
            w->style |= WS_MAXIMIZE;
        } else {
            w->style &= ~WS_MAXIMIZE;
        }
        Region::Box c = ClientBox(*w);
        Send(w, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
             MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top)));
        return;
    }
    Place(w, next, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

void HostMinimized(HWND window, bool minimized) {
    Window* w = FindWindow(window);
    if (w == nullptr || !w->IsTopLevel() || w->IsMinimized() == minimized) {
        return;
    }
    if (minimized) {
        Minimize(w);
        UserState& s = State();
        if (s.active == w->handle) {
            HostActivated(HWND());
        }
    } else {
        Restore(w);
    }
}

void HostActivated(HWND window) {
    UserState& s = State();
    Window* w = FindWindow(window);
    if (w != nullptr && w->IsTopLevel()) {
        if (s.active != w->handle || FindWindow(s.focus) == nullptr) {
            Window* old = FindWindow(s.active);
            if (old == w) {
                s.active = HWND();  // activated again after another program had the keyboard
            }
            Activate(w, WA_ACTIVE);
        }
        return;
    }
    Window* old = FindWindow(s.active);
    if (old == nullptr) {
        return;
    }
    // Another program has the keyboard: the window stays on top of ours and
    // gets it back when the host gives it back.
    SetFocus(HWND());
    s.active = HWND();
    Send(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(0, old->IsMinimized() ? 1 : 0));
}

HWND ActiveWindow() {
    UserState& s = State();
    return FindWindow(s.active) ? s.active : HWND();
}

void HostRaised(HWND window) {
    UserState& s = State();
    Window* w = FindWindow(window);
    if (w == nullptr || !w->IsTopLevel()) {
        return;
    }
    ToTopOf(s.desktop->children, w);
}

}  // namespace platform::user
