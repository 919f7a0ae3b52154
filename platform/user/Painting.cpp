// Painting: update regions, WM_PAINT, BeginPaint with WM_ERASEBKGND, and the
// device contexts of windows, clipped to what each window may draw.
#include <algorithm>

#include "kernel/Clock.h"
#include "user/UserState.h"
#include "wingdi.h"

namespace platform::user {

namespace {

// The result is in client coordinates, the ones update regions are kept in, so the client area
// always starts at 0, 0: a ClientBox of 4, 20, 204, 120 gives 0, 0, 200, 100.
Region ClientRegion(const Window& w) {
    Region::Box c = ClientBox(w);
    return Region(Region::Box{0, 0, c.right - c.left, c.bottom - c.top});
}

// The clip of a context of w in store coordinates.
Region ContextClip(const Window& w, const Window::Context& c) {
    Region r = VisibleRegion(w);
    // A paint region is in client coordinates and the visible region in store coordinates, so it
    // is moved first: with the client area at 4, 20 in the store, its box 0, 0, 10, 10 becomes 4,
    // 20, 14, 30.
    if (c.paint) {
        Region p = c.paintRegion;
        Region::Box cb = ClientBoxInStore(w);
        p.Offset(cb.left, cb.top);
        r.Intersect(p);
    }
    return r;
}

POINT OriginInStore(const Window& w) {
    Region::Box cb = ClientBoxInStore(w);
    return {static_cast<INT>(cb.left), static_cast<INT>(cb.top)};
}

// A window draws into the store of its top-level window; without one there is no context. Each
// context handed out is recorded in w->contexts, where RefreshContexts finds it to clip it anew
// and DropContext to take it back.
HDC MakeContext(Window* w, bool paint, const Region& paintRegion) {
    Window* top = TopLevelOf(w);
    if (top != nullptr) {
        MakeStore(top);
    }
    if (top == nullptr || !top->store) {
        return HDC();
    }
    Window::Context c{HDC(), paint, paintRegion};
    HDC dc;
    if (w->cachedDC && FramebufferOfDC(w->cachedDC) == top->store.get()) {
        // The kept context, with the state of a new one: its clip is worked
        // out again only when the tree changed or a paint region is asked.
        dc = w->cachedDC;
        // Taken out of the cache while in use, so that a second request before the release gets a
        // context of its own.
        w->cachedDC = HDC();
        ResetWindowDC(dc);
        if (paint || w->cachedClipAt != State().treeChanges) {
            SetWindowDCClip(dc, OriginInStore(*w), ContextClip(*w, c));
        }
    } else {
        if (w->cachedDC) {
            ReleaseWindowDC(w->cachedDC);
            w->cachedDC = HDC();
        }
        dc = CreateWindowDC(top->store.get(), OriginInStore(*w), ContextClip(*w, c));
    }
    if (dc) {
        c.dc = dc;
        w->contexts.push_back(c);
    }
    return dc;
}

// Only a context found in w's list is taken back; a handle of another window, or one given back
// already, changes nothing and yields false.
bool DropContext(Window* w, HDC dc) {
    auto& list = w->contexts;
    auto it = std::find_if(list.begin(), list.end(), [dc](const auto& c) { return c.dc == dc; });
    if (it == list.end()) {
        return false;
    }
    if (!w->cachedDC && !w->destroying && !w->destroyed) {
        // Handed out contexts' clips follow the tree, so this one's is right
        // as it stands.
        w->cachedDC = dc;
        // A paint context's clip is cut to its paint region and must not be reused. treeChanges
        // starts at 1 and counts up, so the stamp 0 makes MakeContext work the clip out again.
        w->cachedClipAt = it->paint ? 0 : State().treeChanges;
    } else {
        ReleaseWindowDC(dc);
    }
    list.erase(it);
    return true;
}

// Depth first, a window before its children; a hidden window hides its whole subtree. The search
// goes on below a window that filter does not match, since the wanted one may be a descendant.
Window* FindPaint(Window* w, HWND filter) {
    if (!w->IsVisibleFlag()) {
        return nullptr;
    }
    if (!w->update.IsEmpty() && (!filter || filter == w->handle)) {
        return w;
    }
    for (Window* c : w->children) {
        if (c->IsTopLevel()) {
            continue;
        }
        if (Window* f = FindPaint(c, filter)) {
            return f;
        }
    }
    return nullptr;
}

void Collect(Window* w, std::vector<Window*>* out) {
    out->push_back(w);
    for (Window* c : w->children) {
        if (!c->IsTopLevel()) {
            Collect(c, out);
        }
    }
}

}  // namespace

// WM_PAINT is made up here from the update regions, not taken from a queue. Nothing is marked as
// done, so the same window is found again until BeginPaint or ValidateRect empties its region.
bool TakePaint(MSG* message, HWND filter, UINT first, UINT last) {
    UserState& s = State();
    if (!(first == 0 && last == 0) && !(first <= WM_PAINT && WM_PAINT <= last)) {
        return false;
    }
    Window* found = nullptr;
    for (Window* top : s.desktop->children) {
        if (top->IsMinimized()) {
            continue;
        }
        found = FindPaint(top, filter);
        if (found) {
            break;
        }
    }
    // The desktop's turn comes only when no window above it has anything to paint.
    if (found == nullptr && !s.desktop->update.IsEmpty() &&
        (!filter || filter == s.desktop->handle)) {
        found = s.desktop;
    }
    if (found == nullptr) {
        return false;
    }
    *message = MSG{found->handle, WM_PAINT, 0, 0, NowMilliseconds(), s.pointer};
    return true;
}

// Replaces the update region instead of adding to it, and does so for hidden windows too;
// FindPaint passes over those while they are hidden.
void InvalidateWhole(Window* w, bool children) {
    w->update = ClientRegion(*w);
    w->erasePending = true;
    if (children) {
        for (Window* c : w->children) {
            if (!c->IsTopLevel()) {
                InvalidateWhole(c, true);
            }
        }
    }
}

// Contexts in use get their new clip at once. Kept ones are not in the lists; the count raised by
// TreeChanged makes MakeContext clip them at their next use, which is why it is called even
// without a top.
void RefreshContexts(Window* top) {
    TreeChanged();
    if (top == nullptr) {
        return;
    }
    std::vector<Window*> all;
    Collect(top, &all);
    for (Window* w : all) {
        for (const auto& c : w->contexts) {
            SetWindowDCClip(c.dc, OriginInStore(*w), ContextClip(*w, c));
        }
    }
}

void ReleaseContexts(Window* w) {
    for (const auto& c : w->contexts) {
        ReleaseWindowDC(c.dc);
    }
    // With the list empty, a late EndPaint or ReleaseDC for one of these contexts finds nothing
    // and does not release it twice.
    w->contexts.clear();
    if (w->cachedDC) {
        ReleaseWindowDC(w->cachedDC);
        w->cachedDC = HDC();
    }
}

}  // namespace platform::user

using namespace platform::user;
using platform::Region;

void InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    Window* w = window ? FindWindow(window) : State().desktop;
    if (w == nullptr || !IsShown(*w)) {
        return;
    }
    Region r = ClientRegion(*w);
    if (rect != nullptr) {
        r.Intersect(Region(*rect));
    }
    if (r.IsEmpty()) {
        return;
    }
    w->update.Unite(r);
    // A FALSE erase leaves an earlier request standing: one erasing call is enough for the whole
    // region.
    if (erase) {
        w->erasePending = true;
    }
}

void ValidateRect(HWND window, const RECT* rect) {
    Window* w = window ? FindWindow(window) : State().desktop;
    if (w == nullptr) {
        return;
    }
    if (rect == nullptr) {
        w->update = Region();
    } else {
        w->update.Subtract(Region(*rect));
    }
    // With nothing left to paint the erase request goes too; otherwise a later InvalidateRect with
    // erase FALSE would still erase.
    if (w->update.IsEmpty()) {
        w->erasePending = false;
    }
}

// Sends WM_PAINT straight to the procedure, without waiting for TakePaint to find the window.
void UpdateWindow(HWND window) {
    Window* w = FindWindow(window);
    if (w && !w->update.IsEmpty() && IsShown(*w)) {
        Send(w, WM_PAINT, 0, 0);
    }
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
    Window* w = FindWindow(window);
    if (w == nullptr) {
        if (rect) {
            *rect = RECT{0, 0, 0, 0};
        }
        return FALSE;
    }
    if (erase && w->erasePending && !w->update.IsEmpty()) {
        // Cleared before the message is sent, so that a handler calling GetUpdateRect or
        // BeginPaint does not start another erase.
        w->erasePending = false;
        HDC dc = MakeContext(w, true, w->update);
        Send(w, WM_ERASEBKGND, dc.value, 0);
        if (!w->destroyed) {
            DropContext(w, dc);
        }
    }
    // Read after the erase, whose handler may have changed the region. Bounds spans all its boxes:
    // 0, 0, 10, 10 and 50, 50, 60, 60 give 0, 0, 60, 60.
    Region::Box b = w->update.Bounds();
    if (rect) {
        *rect = RECT{static_cast<INT>(b.left), static_cast<INT>(b.top), static_cast<INT>(b.right),
                     static_cast<INT>(b.bottom)};
    }
    return w->update.IsEmpty() ? FALSE : TRUE;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    Window* w = FindWindow(window);
    if (w == nullptr || paint == nullptr) {
        return HDC();
    }
    Region area = w->update;
    // The region was cut to the client area when it was invalidated; the window may have become
    // smaller since.
    area.Intersect(ClientRegion(*w));
    HDC dc = MakeContext(w, true, area);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    Region::Box b = area.Bounds();
    paint->rcPaint = RECT{static_cast<INT>(b.left), static_cast<INT>(b.top),
                          static_cast<INT>(b.right), static_cast<INT>(b.bottom)};
    bool erase = w->erasePending;
    w->erasePending = false;
    paint->fErase = FALSE;
    if (erase) {
        // The update region is still there while WM_ERASEBKGND runs, so that
        // its handler can ask GetUpdateRect what to erase.
        LRESULT erased = Send(w, WM_ERASEBKGND, dc.value, 0);
        // A zero answer means the background was not erased, and fErase leaves that to the
        // program.
        paint->fErase = erased ? FALSE : TRUE;
        if (w->destroyed) {
            return dc;
        }
    }
    w->update = Region();
    return dc;
}

// Only gives the context back; the update region was emptied by BeginPaint, so what was
// invalidated since then stays to be painted.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    Window* w = State().windows.Find(window.value);
    if (w == nullptr || paint == nullptr) {
        return FALSE;
    }
    return DropContext(w, paint->hdc) ? TRUE : FALSE;
}

// Clipped to the visible part of the window alone: the update region neither limits the drawing
// nor is emptied by it.
HDC GetDC(HWND window) {
    Window* w = window ? FindWindow(window) : State().desktop;
    if (w == nullptr) {
        return HDC();
    }
    return MakeContext(w, false, Region());
}

INT ReleaseDC(HWND window, HDC dc) {
    Window* w = window ? State().windows.Find(window.value) : State().desktop;
    if (w == nullptr) {
        return 0;
    }
    return DropContext(w, dc) ? 1 : 0;
}
