// One window: its place in the tree, its geometry, its update region, and for
// a top-level window the backing store it and its children draw into.
#ifndef CORVEX_PLATFORM_USER_WINDOW_H
#define CORVEX_PLATFORM_USER_WINDOW_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/Framebuffer.h"
#include "gdi/Region.h"
#include "winuser.h"

namespace platform::user {

struct WindowClass;

// Boxes are half-open. A top-level window's rect is on the screen; a child's
// is in its parent's client coordinates.
struct Window {
    HWND handle;
    WindowClass* windowClass = nullptr;
    DWORD style = 0;  // WS_*; WS_VISIBLE, WS_MINIMIZE and WS_MAXIMIZE follow the state
    std::string text;
    Window* parent = nullptr;       // the desktop for a top-level window; null for the desktop
    HWND owner;                     // a top-level window's owner, given at creation; none
    std::vector<Window*> children;  // front is the top of the z-order
    Region::Box rect{0, 0, 0, 0};   // the whole window, frame included
    Region::Box restoreRect{0, 0, 0, 0};  // the normal rect while minimized or maximized
    // CorvexSetSizeLimits: the window's least and greatest size, frame
    // included; 0 for a side without a limit of its own.
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    // Own windows: a change of state the program asked for, which the host's
    // window manager makes (the display takes it with TakeTopLevels).
    enum class HostAsk { None, Maximize, Restore } hostAsk = HostAsk::None;
    bool hostLower = false;              // the program put the window below the others
    Region update;                       // client coordinates
    bool erasePending = false;           // the next BeginPaint sends WM_ERASEBKGND
    bool destroying = false;             // DestroyWindow is at work on it
    bool destroyed = false;              // WM_DESTROY has been sent; the handle is stale
    bool created = false;                // WM_CREATE has returned
    std::unique_ptr<Framebuffer> store;  // top-level windows and the desktop only
    struct Context {
        HDC dc;
        bool paint;          // from BeginPaint: clipped to paintRegion as well
        Region paintRegion;  // client coordinates
    };
    std::vector<Context> contexts;  // device contexts handed out and not yet released
    // The last context released, kept for the next GetDC or BeginPaint, as
    // Windows keeps its cache of common contexts; cachedClipAt is the tree's
    // change count its clip is right for (0: a paint clip, or none).
    HDC cachedDC;
    std::uint64_t cachedClipAt = 0;
    // VisibleRegion as of the tree's change count visibleAt (0: never worked out).
    mutable Region visible;
    mutable std::uint64_t visibleAt = 0;

    bool IsTopLevel() const { return parent != nullptr && (style & WS_CHILD) == 0; }
    bool IsVisibleFlag() const { return (style & WS_VISIBLE) != 0; }
    bool IsMinimized() const { return (style & WS_MINIMIZE) != 0; }
    bool IsMaximized() const { return (style & WS_MAXIMIZE) != 0; }
};

}  // namespace platform::user

#endif
