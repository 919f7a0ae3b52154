// Windows and classes: creation and destruction, the tree and its z-order,
// geometry, visibility, and the sending of messages to window procedures.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/Notes.h"
#include "user/UserState.h"
#include "utf8.h"
#include "wingdi.h"

namespace platform::user {

namespace {

constexpr char desktopClassName[] = "#32769";  // the desktop's class, as Windows names it
constexpr int cascadeStep = 20;                // CW_USEDEFAULT positions move by a caption
// CreateWindow takes its running count modulo this, so default positions go 0, 20, 40 and on to
// 140, and the ninth window starts at 0 again.
constexpr int cascadeSlots = 8;

LRESULT DesktopProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// Case is ignored byte by byte. The lengths are compared first, so one index stays inside both
// strings, and the casts to unsigned char are needed because tolower is undefined for negative
// values other than EOF.
bool SameName(const std::string& a, const char* b) {
    std::size_t n = std::strlen(b);
    if (a.size() != n) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// An integer passed in place of a name is turned away before it could be read as a pointer. The
// pointer returned stays good while the class is registered: the list owns its classes through
// unique_ptr, so growth moves the owners and not the classes.
WindowClass* FindClass(const char* name) {
    if (name == nullptr || IS_INTRESOURCE(name)) {
        return nullptr;
    }
    for (auto& c : State().classes) {
        if (SameName(c->name, name)) {
            return c.get();
        }
    }
    return nullptr;
}

// State calls this while s.desktop is still null, so it must work on s alone: calling State from
// here would start the setup over again. The rect is taken from the screen size, which ReadScreen
// has to fill in first. The parent is left null, which is how other functions recognise the
// desktop.
void MakeDesktop(UserState& s) {
    auto cls = std::make_unique<WindowClass>();
    cls->name = desktopClassName;
    cls->procedure = DesktopProcedure;
    auto w = std::make_unique<Window>();
    Window* d = w.get();
    d->windowClass = cls.get();
    // The desktop counts as a live window of its class, so UnregisterClass refuses to remove the
    // class.
    cls->windowCount = 1;
    s.classes.push_back(std::move(cls));
    d->style = WS_VISIBLE | WS_CLIPCHILDREN;
    d->rect = {0, 0, s.screenWidth, s.screenHeight};
    // No store yet: the compositor shows the desktop colour where no window
    // is, and a screen-sized store only comes with the first context on it.
    d->created = true;
    d->handle = HWND(s.windows.Add(std::move(w)));
    s.desktop = d;
}

// Takes w out of its parent's list but leaves w->parent set. SetWindowPos relies on that to put w
// back into the same list at another place.
void Unlink(Window* w) {
    if (w->parent) {
        auto& list = w->parent->children;
        list.erase(std::remove(list.begin(), list.end(), w), list.end());
        TreeChanged();
    }
}

// Hides w without WM_SHOWWINDOW, uncovering what it covered.
void HideQuietly(Window* w) {
    if (!w->IsVisibleFlag()) {
        return;
    }
    // Asked before WS_VISIBLE is cleared, since IsShown would answer false afterwards and nothing
    // would be repainted.
    bool shown = IsShown(*w);
    Region::Box box = WindowBoxInStore(*w);
    w->style &= ~WS_VISIBLE;
    TreeChanged();
    if (!shown) {
        return;
    }
    // A top-level window has its own store, so the windows behind it have lost no pixels and
    // composing the screen again is enough. A child shares its top-level window's store, so
    // whatever lay under it has to be painted anew.
    if (w->IsTopLevel()) {
        AddScreenDamage(WindowBoxOnScreen(*w));
    } else {
        Expose(TopLevelOf(w), Region(box));
    }
    RefreshContexts(TopLevelOf(w));
}

// Lists a window before its children, to any depth. DestroyWindow depends on this order to send
// WM_DESTROY to a parent before its children.
void CollectSubtree(Window* w, std::vector<Window*>* out) {
    out->push_back(w);
    for (Window* c : w->children) {
        CollectSubtree(c, out);
    }
}

// The screen's size comes from GDI's display context, so both agree.
void ReadScreen(UserState& s) {
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // A size of at least 1 each way is kept even if the device reports 0, so the desktop's rect is
    // not empty.
    s.screenWidth = std::max<int>(GetDeviceCaps(dc, HORZRES), 1);
    s.screenHeight = std::max<int>(GetDeviceCaps(dc, VERTRES), 1);
    DeleteDC(dc);
    // The whole screen starts out as damage, so the first composition covers all of it.
    s.screenDamage.push_back({0, 0, s.screenWidth, s.screenHeight});
}

// CORVEX_USER_WINDOWS: the most windows that may exist at once, below what
// 16-bit handles hold, so that a program's running out can be tried.
void ReadWindowLimit(UserState& s) {
    const char* setting = std::getenv("CORVEX_USER_WINDOWS");
    if (setting == nullptr || *setting == '\0') {
        return;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise be taken for this one.
    errno = 0;
    const long most = std::strtol(setting, &end, 10);
    const long highest = static_cast<long>(ObjectTable<Window>::mostObjects);
    // The number must fill the whole setting: "12x" stops at the x and is refused, as are "0" and
    // a value above the table's capacity. A refused setting leaves the table's limit as it was.
    if (errno != 0 || *end != '\0' || end == setting || most < 1 || most > highest) {
        PlatformNote("CORVEX_USER_WINDOWS '" + utf8::Printable(setting) +
                     "' is not a whole number from 1 to " + std::to_string(highest) + "; using " +
                     std::to_string(highest));
        return;
    }
    s.windows.SetLimit(static_cast<std::size_t>(most));
}

}  // namespace

UserState& State() {
    // Never destroyed: windows may be touched by static destructors of programs.
    static UserState* state = new UserState();
    // A null desktop means the setup has not been done. The order matters: the limit is set before
    // the first window is added, and the screen is measured before MakeDesktop uses its size.
    if (state->desktop == nullptr) {
        ReadWindowLimit(*state);
        ReadScreen(*state);
        MakeDesktop(*state);
    }
    return *state;
}

Window* FindWindow(HWND handle) {
    Window* w = State().windows.Find(handle.value);
    // A destroyed window may still be in the table while DestroyWindow finishes, yet its handle
    // already counts as stale. During its own WM_DESTROY the flag is not yet set, so the procedure
    // can still use the handle.
    if (w == nullptr || w->destroyed) {
        return nullptr;
    }
    return w;
}

// Climbs through WS_CHILD windows to the one whose store they draw into. A top-level window and
// the desktop give themselves, a child placed directly on the desktop gives the desktop, and null
// gives null.
Window* TopLevelOf(Window* w) {
    while (w && w->parent && (w->style & WS_CHILD)) {
        w = w->parent;
    }
    return w;
}

Insets NonClientInsets(const Window& w) {
    Insets in;
    // No frame is taken from the client area of a minimized window, the desktop, or any top-level
    // window while ownWindows is set; the whole rect is then client area.
    if (w.IsMinimized() || w.parent == nullptr || (w.IsTopLevel() && State().ownWindows)) {
        return in;
    }
    int frame = 0;
    if (w.style & WS_THICKFRAME) {
        frame = GetSystemMetrics(SM_CXFRAME);
    } else if ((w.style & WS_CAPTION) == WS_CAPTION || (w.style & WS_BORDER)) {
        frame = GetSystemMetrics(SM_CXBORDER);
    } else if (w.style & WS_DLGFRAME) {
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    }
    in.left = in.right = in.top = in.bottom = frame;
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be present; a plain
    // bit test would give a merely bordered window a caption. With a frame of 1 and a caption of
    // 20, the insets are 1 at the left, right and bottom and 21 at the top.
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        in.top += GetSystemMetrics(SM_CYCAPTION);
    }
    return in;
}

// The result is in the same coordinates as w.rect: the screen for a top-level window, the parent's
// client area for a child.
Region::Box ClientBox(const Window& w) {
    Insets in = NonClientInsets(w);
    Region::Box b{w.rect.left + in.left, w.rect.top + in.top, w.rect.right - in.right,
                  w.rect.bottom - in.bottom};
    // A window smaller than its frame gets an empty client box, not an inverted one. A rect from 0
    // to 10 with insets of 8 gives left 8 and right 2, and right is then raised to 8.
    b.right = std::max(b.right, b.left);
    b.bottom = std::max(b.bottom, b.top);
    return b;
}

// A top-level window's store begins at the window's own corner, so its screen position drops out
// and the recursion with ClientBoxInStore ends there. If its insets are 4 at the left and 24 at
// the top, a child whose rect starts at (10, 10) lies at (14, 34) in the store.
Region::Box WindowBoxInStore(const Window& w) {
    if (w.parent == nullptr || w.IsTopLevel()) {
        return {0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    }
    Region::Box p = ClientBoxInStore(*w.parent);
    return {p.left + w.rect.left, p.top + w.rect.top, p.left + w.rect.right, p.top + w.rect.bottom};
}

Region::Box ClientBoxInStore(const Window& w) {
    Region::Box b = WindowBoxInStore(w);
    Region::Box c = ClientBox(w);
    // The distance between the window's place in the store and its rect also carries the client
    // box over, since both boxes share the rect's coordinates.
    int dx = b.left - w.rect.left, dy = b.top - w.rect.top;
    return {c.left + dx, c.top + dy, c.right + dx, c.bottom + dy};
}

// Climbs as WindowBoxInStore does, through ClientOriginOnScreen, but ends at a top-level rect that
// is already on the screen.
Region::Box WindowBoxOnScreen(const Window& w) {
    if (w.parent == nullptr || w.IsTopLevel()) {
        return w.rect;
    }
    POINT p = ClientOriginOnScreen(*w.parent);
    return {p.x + w.rect.left, p.y + w.rect.top, p.x + w.rect.right, p.y + w.rect.bottom};
}

POINT ClientOriginOnScreen(const Window& w) {
    Region::Box b = WindowBoxOnScreen(w);
    Insets in = NonClientInsets(w);
    return {static_cast<INT>(b.left + in.left), static_cast<INT>(b.top + in.top)};
}

// One hidden or destroyed ancestor hides everything below it. Minimizing is not looked at here, so
// a child of a minimized window still counts as shown; WorkOutVisibleRegion tests for that itself.
bool IsShown(const Window& w) {
    for (const Window* a = &w; a != nullptr; a = a->parent) {
        if (!a->IsVisibleFlag() || a->destroyed) {
            return false;
        }
    }
    return true;
}

// Gives the desktop its store on first need and does nothing for other windows, whose stores are
// made in CreateWindow.
void MakeStore(Window* top) {
    UserState& s = State();
    if (top == s.desktop && !top->store) {
        top->store = std::make_unique<Framebuffer>(s.screenWidth, s.screenHeight, desktopColor);
        TreeChanged();
    }
}

// Returns whether the order changed, so BringWindowToTop can skip the repaint for a window that
// was already in front.
bool ToTopOf(std::vector<Window*>& siblings, Window* w) {
    if (!siblings.empty() && siblings.front() == w) {
        return false;
    }
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    siblings.insert(siblings.begin(), w);
    TreeChanged();
    return true;
}

// Must follow each change to a rect, the z-order, WS_VISIBLE or a store's size. VisibleRegion
// compares this count with the one it last worked from, so a change that is not counted leaves
// windows drawing with an old clip.
void TreeChanged() {
    UserState& s = State();
    ++s.treeChanges;
    // A move found its pixels where the screen showed them before the
    // change; the screen may no longer show them there.
    if (s.desktop == nullptr) {
        return;
    }
    if (s.desktop->store) {
        s.desktop->store->SettleMoves();
    }
    for (Window* w : s.desktop->children) {
        if (w->store) {
            w->store->SettleMoves();
        }
    }
}

namespace {

// The result is in store coordinates. It starts as w's client box, is cut to the client box of
// each ancestor up to the top, loses the siblings lying above at each level that has
// WS_CLIPSIBLINGS, then the children if w has WS_CLIPCHILDREN, and is last cut to the store.
Region WorkOutVisibleRegion(const Window& w) {
    Window* top = TopLevelOf(const_cast<Window*>(&w));
    // The desktop counts as having its store before it is made.
    const bool lazyDesktop = top != nullptr && top == State().desktop;
    if (!IsShown(w) || top == nullptr || (!top->store && !lazyDesktop)) {
        return Region();
    }
    if (top->IsMinimized()) {
        return Region();
    }
    // The client boxes of w and its ancestors in store coordinates, worked
    // out once from the top down: chain[0] is w, chain.back() the top.
    struct Link {
        const Window* window;
        Region::Box client;
    };
    std::vector<Link> chain;
    for (const Window* a = &w; a != top; a = a->parent) {
        chain.push_back({a, {}});
    }
    chain.push_back({top, ClientBoxInStore(*top)});
    // Runs from the link below the top down to 0, so chain[i + 1] is filled in before it is read:
    // with three links, i is 1 and then 0. With the top alone the loop does not run.
    for (std::size_t i = chain.size() - 1; i-- > 0;) {
        const Window& a = *chain[i].window;
        const Region::Box& p = chain[i + 1].client;
        Region::Box c = ClientBox(a);
        chain[i].client = {p.left + c.left, p.top + c.top, p.left + c.right, p.top + c.bottom};
    }
    auto boxIn = [](const Region::Box& parentClient, const Window& child) {
        return Region::Box{parentClient.left + child.rect.left, parentClient.top + child.rect.top,
                           parentClient.left + child.rect.right,
                           parentClient.top + child.rect.bottom};
    };
    Region r(chain[0].client);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const Window* a = chain[i].window;
        const Region::Box& parentClient = chain[i + 1].client;
        r.Intersect(parentClient);
        if (a->style & WS_CLIPSIBLINGS) {
            // The front of the list is the top of the z-order, so the siblings met before a itself
            // are the ones that can cover it. Their whole boxes are taken away, frames included.
            for (const Window* s : a->parent->children) {
                if (s == a) {
                    break;
                }
                if (s->IsVisibleFlag()) {
                    r.Subtract(boxIn(parentClient, *s));
                }
            }
        }
    }
    // Top-level windows, the desktop's children, draw into stores of their own.
    if (w.style & WS_CLIPCHILDREN) {
        for (const Window* c : w.children) {
            if (c->IsVisibleFlag() && !c->IsTopLevel()) {
                r.Subtract(boxIn(chain[0].client, *c));
            }
        }
    }
    r.Intersect(top->store ? top->store->Bounds()
                           : Region::Box{0, 0, State().screenWidth, State().screenHeight});
    return r;
}

}  // namespace

// Worked out again only after the tree changed: a window is drawn on through
// many short-lived contexts between changes.
Region VisibleRegion(const Window& w) {
    // The region is handed back by value, so a caller such as Expose can cut its copy down without
    // spoiling the one kept here.
    const std::uint64_t now = State().treeChanges;
    if (w.visibleAt != now) {
        w.visible = WorkOutVisibleRegion(w);
        w.visibleAt = now;
    }
    return w.visible;
}

// The area is in store coordinates. Each window of the subtree takes the part it can see into its
// update region, to be painted later through BeginPaint. A parent without WS_CLIPCHILDREN sees the
// area under its children too, so parent and child may both receive the same part.
void Expose(Window* top, const Region& area) {
    if (top == nullptr || area.IsEmpty()) {
        return;
    }
    std::vector<Window*> all;
    CollectSubtree(top, &all);
    for (Window* w : all) {
        Region v = VisibleRegion(*w);
        v.Intersect(area);
        if (v.IsEmpty()) {
            continue;
        }
        Region::Box c = ClientBoxInStore(*w);
        // Update regions are kept in client coordinates: with a client origin of (4, 24), the
        // store point (14, 34) becomes (10, 10).
        v.Offset(-c.left, -c.top);
        w->update.Unite(v);
        w->erasePending = true;
    }
    if (top->parent != nullptr) {
        // The frame is drawn again only when the area reaches it.
        Region frame = area;
        frame.Subtract(ClientBoxInStore(*top));
        if (!frame.IsEmpty()) {
            DrawNonClient(top);
        }
    }
}

// Calls the procedure directly and returns its result, or 0 for a null or destroyed window, so a
// caller may pass on what FindWindow returned. The procedure can destroy w or change the tree, so
// callers have to look at w->destroyed before they go on. sendDepth counts the calls still
// running, nested ones included.
LRESULT Send(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (w == nullptr || w->destroyed || w->windowClass == nullptr ||
        w->windowClass->procedure == nullptr) {
        return 0;
    }
    UserState& s = State();
    ++s.sendDepth;
    LRESULT r = w->windowClass->procedure(w->handle, message, wParam, lParam);
    --s.sendDepth;
    return r;
}

void AddScreenDamage(const Region::Box& box) {
    if (box.right <= box.left || box.bottom <= box.top) {
        return;
    }
    // A display that composes seldom (headless, between screenshots) must not
    // let the record grow: past 64 boxes it becomes the one box around them.
    std::vector<Region::Box>& damage = State().screenDamage;
    if (damage.size() >= 64) {
        // Starting from the new box puts it into the union with the 64 recorded ones. The list
        // then holds one box and grows again from there.
        Region::Box u = box;
        for (const Region::Box& d : damage) {
            u = {std::min(u.left, d.left), std::min(u.top, d.top), std::max(u.right, d.right),
                 std::max(u.bottom, d.bottom)};
        }
        damage.assign(1, u);
        return;
    }
    damage.push_back(box);
}

// The children are listed from the top of the z-order, so this finds the uppermost visible window
// other than but, or null. A minimized window qualifies as well.
Window* NextActivatable(Window* but) {
    for (Window* w : State().desktop->children) {
        if (w != but && w->IsVisibleFlag() && !w->destroyed) {
            return w;
        }
    }
    return nullptr;
}

void ActivateNext(Window* but) {
    // Cleared first, so no window is left marked active when there is none to take over.
    State().active = HWND();
    if (Window* next = NextActivatable(but)) {
        Activate(next, WA_ACTIVE);
    }
}

// Gives w a new rect and brings all that follows from it into line: visible regions, the store,
// the areas to paint and the contexts. The old boxes are read before the rect changes. WM_MOVE and
// WM_SIZE come last, because a procedure may draw, move or destroy windows and must find the new
// state complete.
void Place(Window* w, const Region::Box& next, WPARAM sizeKind) {
    int nw = next.right - next.left, nh = next.bottom - next.top;
    Region::Box oldRect = w->rect;
    Region::Box oldClient = ClientBox(*w);
    Window* top = TopLevelOf(w);
    bool shown = IsShown(*w);
    if (w->IsTopLevel()) {
        Region::Box oldScreen = w->rect;
        Region::Box oldClientInStore = ClientBoxInStore(*w);
        w->rect = next;
        TreeChanged();
        // The maximized state follows sizeKind alone, so an ordinary MoveWindow, which passes
        // SIZE_RESTORED, ends it.
        w->style &= ~WS_MAXIMIZE;
        if (sizeKind == SIZE_MAXIMIZED) {
            w->style |= WS_MAXIMIZE;
        }
        bool sized = (oldRect.right - oldRect.left != nw) || (oldRect.bottom - oldRect.top != nh);
        if (sized) {
            w->store->Resize(nw, nh, 0xFFFFFF);
            // Visible regions are cut to the store's bounds, so the change of the store's size has
            // to be counted in its own right.
            TreeChanged();
            Region all(w->store->Bounds());
            UINT cs = w->windowClass->style;
            // A class with CS_HREDRAW or CS_VREDRAW is painted whole when that side changes.
            // Otherwise the old client area keeps its pixels: if a client area from 4 to 104 in
            // the store grows 50 wider, only the part from 104 on and the frame are exposed.
            bool whole = ((cs & CS_HREDRAW) && oldRect.right - oldRect.left != nw) ||
                         ((cs & CS_VREDRAW) && oldRect.bottom - oldRect.top != nh);
            if (!whole) {
                all.Subtract(oldClientInStore);
            }
            Expose(w, all);
            DrawNonClient(w);
        }
        if (shown) {
            // Both places are recorded: the old one shows what was behind the window, the new one
            // shows the window. A move without a change of size needs no painting, as the store
            // still holds the picture.
            AddScreenDamage(oldScreen);
            AddScreenDamage(w->rect);
        }
    } else {
        // A child's pixels lie in the shared store, so the box it leaves and the box it enters are
        // both painted again.
        Region::Box oldBox = WindowBoxInStore(*w);
        w->rect = next;
        TreeChanged();
        if (shown) {
            Region area(oldBox);
            area.Unite(Region(WindowBoxInStore(*w)));
            Expose(top, area);
        }
    }
    // Done before the messages, since a procedure may draw while it handles them.
    RefreshContexts(top);
    Region::Box nc = ClientBox(*w);
    // The client corner is compared, not the window's, because that is what WM_MOVE reports.
    if (nc.left != oldClient.left || nc.top != oldClient.top) {
        Send(w, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(nc.left), static_cast<WORD>(nc.top)));
    }
    // WM_MOVE may have destroyed the window. Reading w is still possible then, since DestroyWindow
    // keeps the object in the graveyard.
    if (!w->destroyed && (nc.right - nc.left != oldClient.right - oldClient.left ||
                          nc.bottom - nc.top != oldClient.bottom - oldClient.top)) {
        Send(w, WM_SIZE, sizeKind,
             MAKELPARAM(static_cast<WORD>(nc.right - nc.left),
                        static_cast<WORD>(nc.bottom - nc.top)));
    }
}

}  // namespace platform::user

using namespace platform::user;
using platform::Framebuffer;
using platform::Region;

// Returns 0 and registers nothing when the procedure or name is missing, the name is an integer,
// empty or longer than 255 characters, or a class of that name exists in any mix of case.
ATOM RegisterClass(const WNDCLASS* windowClass) {
    UserState& s = State();
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr || IS_INTRESOURCE(windowClass->lpszClassName) ||
        windowClass->lpszClassName[0] == '\0' || std::strlen(windowClass->lpszClassName) > 255) {
        return 0;
    }
    if (FindClass(windowClass->lpszClassName) != nullptr) {
        return 0;
    }
    auto c = std::make_unique<WindowClass>();
    c->name = windowClass->lpszClassName;
    c->style = windowClass->style;
    c->procedure = windowClass->lpfnWndProc;
    c->instance = windowClass->hInstance;
    c->icon = windowClass->hIcon;
    c->cursor = windowClass->hCursor;
    c->background = windowClass->hbrBackground;
    // The desktop's class is already in the list, so the first class a program registers makes the
    // count 2 and gets 0xC002.
    s.classes.push_back(std::move(c));
    // Atoms of registered classes start at 0xC000 in Windows.
    return static_cast<ATOM>(0xC000 + s.classes.size());
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    (void)instance;
    UserState& s = State();
    WindowClass* c = FindClass(className);
    // Windows point straight at their class, so it may go only when the count has fallen to 0.
    if (c == nullptr || c->windowCount > 0) {
        return FALSE;
    }
    auto& list = s.classes;
    list.erase(
        std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
        list.end());
    return TRUE;
}

INT GetClassName(HWND window, LPSTR buffer, INT size) {
    Window* w = FindWindow(window);
    if (w == nullptr || buffer == nullptr || size < 1) {
        return 0;
    }
    // One byte is kept for the terminator: a size of 5 turns "Button" into "Butt" and returns 4.
    // The test above has ruled out sizes below 1, so size - 1 cannot wrap around.
    std::size_t n = std::min<std::size_t>(w->windowClass->name.size(), size - 1);
    std::memcpy(buffer, w->windowClass->name.data(), n);
    buffer[n] = '\0';
    return static_cast<INT>(n);
}

// Links the new window in hidden, sends WM_CREATE, WM_SIZE and WM_MOVE in that order, and shows it
// last. The result is null for an unknown class, a stale parent or owner, a full table, a
// WM_CREATE that returns -1, or a window destroyed by its own procedure along the way.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, INT x, INT y, INT width,
                  INT height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    (void)menu;
    (void)instance;
    (void)param;
    UserState& s = State();
    WindowClass* c = FindClass(className);
    if (c == nullptr) {
        return HWND();
    }
    // With WS_CHILD, parent is the place in the tree and must be a live window. Without it, the
    // window hangs from the desktop and parent names only its owner.
    Window* parentWindow = s.desktop;
    if (style & WS_CHILD) {
        parentWindow = FindWindow(parent);
        if (parentWindow == nullptr) {
            return HWND();
        }
    } else if (parent && FindWindow(parent) == nullptr) {
        return HWND();  // a stale owner
    }
    // The owner of a top-level window is the top-level window it was given.
    Window* owner = (style & WS_CHILD) ? nullptr : TopLevelOf(FindWindow(parent));
    int w = width, h = height;
    int left = x, top = y;
    if (!(style & WS_CHILD)) {
        // A default x decides y as well, and a default width decides the height. On a screen of
        // 1024 by 768 the default size is 768 by 576.
        if (x == CW_USEDEFAULT) {
            left = top = (s.cascade++ % cascadeSlots) * cascadeStep;
        }
        if (width == CW_USEDEFAULT) {
            w = s.screenWidth * 3 / 4;
            h = s.screenHeight * 3 / 4;
        }
    } else if (x == CW_USEDEFAULT) {
        left = top = 0;
    }
    w = std::max(w, 0);
    h = std::max(h, 0);

    auto owned = std::make_unique<Window>();
    Window* win = owned.get();
    win->windowClass = c;
    // The window is hidden while WM_CREATE runs; ShowWindow sets WS_VISIBLE at the end if the
    // caller's style asks for it.
    win->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    win->text = (windowName != nullptr && !IS_INTRESOURCE(windowName)) ? windowName : "";
    win->parent = parentWindow;
    // An owner given as a child has been replaced by its top-level window above. The desktop
    // counts as no owner.
    if (owner != nullptr && owner != s.desktop) {
        win->owner = owner->handle;
    }
    win->rect = {left, top, left + w, top + h};
    std::uint16_t handle = s.windows.Add(std::move(owned));
    // The table is full. The class count and the parent's list have not been touched yet, so there
    // is nothing to undo.
    if (handle == 0) {
        return HWND();
    }
    win->handle = HWND(handle);
    ++c->windowCount;
    // The front of the list is the top of the z-order, so a new window starts above its siblings.
    parentWindow->children.insert(parentWindow->children.begin(), win);
    TreeChanged();
    if (win->IsTopLevel()) {
        // The store covers the whole window, frame included. Without one the visible region is
        // empty, hence the second TreeChanged once it exists.
        win->store = std::make_unique<Framebuffer>(w, h, 0xFFFFFF);
        TreeChanged();
        DrawNonClient(win);
    }

    HWND result = win->handle;
    if (Send(win, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(result);
        return HWND();
    }
    win->created = true;
    // The procedure may have destroyed the window from inside WM_CREATE. The object is then in the
    // graveyard, so win can still be read here and after the next two messages.
    if (win->destroyed) {
        return HWND();
    }
    Region::Box cb = ClientBox(*win);
    Send(win, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(static_cast<WORD>(cb.right - cb.left), static_cast<WORD>(cb.bottom - cb.top)));
    if (win->destroyed) {
        return HWND();
    }
    Send(win, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(cb.left), static_cast<WORD>(cb.top)));
    if (win->destroyed) {
        return HWND();
    }
    if (style & WS_MINIMIZE) {
        ShowWindow(result, (style & WS_VISIBLE) ? SW_SHOWMINIMIZED : SW_MINIMIZE);
    } else if (style & WS_VISIBLE) {
        ShowWindow(result, SW_SHOW);
    }
    // ShowWindow runs the procedure too, so the handle is looked up once more before it is given
    // out.
    return FindWindow(result) ? result : HWND();
}

// Works in passes over the whole subtree: hide it, mark it, send WM_DESTROY to each window, drop
// what refers to the handles, unlink, and release the objects. Focus and activation are passed on
// last, when the tree no longer holds the windows.
BOOL DestroyWindow(HWND window) {
    UserState& s = State();
    Window* w = FindWindow(window);
    if (w == nullptr || w == s.desktop || !w->windowClass) {
        return FALSE;
    }
    // A second DestroyWindow from inside WM_DESTROY finds the window busy.
    if (w->destroying) {
        return FALSE;
    }
    Window* top = TopLevelOf(w);
    bool wasActive = (w->IsTopLevel() && s.active == w->handle);
    // Hidden while still in the tree, because its boxes and the area it uncovers are worked out
    // through its parents.
    HideQuietly(w);

    std::vector<Window*> all;
    CollectSubtree(w, &all);
    // The whole subtree is marked before any message goes out, so a procedure that tries to
    // destroy one of the children from WM_DESTROY gets FALSE and the list stays valid.
    for (Window* d : all) {
        d->destroying = true;
    }
    Window* f = FindWindow(s.focus);
    // Without a focus window f is null, and null is not in the list, so the answer is false. The
    // capture below works the same way.
    bool focusInside = std::find(all.begin(), all.end(), f) != all.end();
    Window* cap = FindWindow(s.capture);
    if (std::find(all.begin(), all.end(), cap) != all.end()) {
        s.capture = HWND();
    }
    if (focusInside) {
        s.focus = HWND();
    }
    // Procedures hear of the destruction parent first, as Windows documents;
    // a procedure that destroys its own window again meets a stale handle.
    for (Window* d : all) {
        if (!d->destroyed) {
            Send(d, WM_DESTROY, 0, 0);
            d->destroyed = true;
        }
    }
    // A second pass, run when the messages are done, so timers, contexts and posted messages that
    // a procedure added while handling WM_DESTROY are cleared too.
    for (Window* d : all) {
        DropTimers(d->handle);
        ClipboardWindowGone(d->handle);
        ReleaseContexts(d);
        auto& q = s.posted;
        q.erase(
            std::remove_if(q.begin(), q.end(), [d](const MSG& m) { return m.hwnd == d->handle; }),
            q.end());
        if (d->windowClass) {
            --d->windowClass->windowCount;
        }
    }
    Unlink(w);
    TreeChanged();
    for (Window* d : all) {
        // The objects are moved to the graveyard, not freed, because functions further up the
        // stack, such as CreateWindow or Place waiting in Send, still hold pointers and read the
        // destroyed flag.
        auto owned = s.windows.Release(d->handle.value);
        if (owned) {
            s.graveyard.push_back(std::move(owned));
        }
    }
    // When a child held the focus, its top-level window takes it, provided that window is still
    // alive and active. If the top-level window itself is going, activation passes to another
    // window instead.
    if (focusInside && top != w && FindWindow(top->handle) && s.active == top->handle) {
        SetFocus(top->handle);
    }
    if (wasActive) {
        ActivateNext(nullptr);
    }
    return TRUE;
}

BOOL MoveWindow(HWND window, INT x, INT y, INT width, INT height, BOOL repaint) {
    (void)repaint;
    UserState& s = State();
    Window* w = FindWindow(window);
    if (w == nullptr || w == s.desktop) {
        return FALSE;
    }
    int nw = std::max<int>(width, 0), nh = std::max<int>(height, 0);
    Region::Box next{x, y, x + nw, y + nh};
    // A minimized window keeps its present rect and gets no messages; the new box is stored for
    // when it is restored.
    if (w->IsMinimized()) {
        w->restoreRect = next;
        return TRUE;
    }
    Place(w, next, SIZE_RESTORED);
    return TRUE;
}

// Returns whether the window's own WS_VISIBLE was set before the call, whatever its parents'
// state. Since messages are sent along the way, w is tested again after them.
BOOL ShowWindow(HWND window, INT command) {
    UserState& s = State();
    Window* w = FindWindow(window);
    if (w == nullptr || w == s.desktop) {
        return FALSE;
    }
    BOOL was = w->IsVisibleFlag() ? TRUE : FALSE;
    if (command == SW_HIDE) {
        if (!was) {
            return FALSE;
        }
        Send(w, WM_SHOWWINDOW, FALSE, 0);
        // The procedure may have destroyed or hidden the window itself while handling
        // WM_SHOWWINDOW, and then nothing is left to do.
        if (w->destroyed || !w->IsVisibleFlag()) {
            return was;
        }
        bool wasActive = w->IsTopLevel() && s.active == w->handle;
        HideQuietly(w);
        DropFocusWithin(w);
        Window* cap = FindWindow(s.capture);
        // A hidden window must not keep the mouse capture, nor may one inside it, so the search
        // climbs from the capture window to see whether it passes w.
        for (Window* a = cap; a; a = a->parent) {
            if (a == w) {
                s.capture = HWND();
                break;
            }
        }
        if (wasActive) {
            ActivateNext(w);
        }
        return was;
    }
    bool activate =
        command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
    if (!was) {
        Send(w, WM_SHOWWINDOW, TRUE, 0);
        if (w->destroyed) {
            return was;
        }
        w->style |= WS_VISIBLE;
        TreeChanged();
        // Under a hidden ancestor only the flag changes. Exposing that ancestor later reaches this
        // window too, as Expose goes through the subtree.
        if (IsShown(*w)) {
            if (w->IsTopLevel()) {
                DrawNonClient(w);
                Expose(w, Region(w->store->Bounds()));
                AddScreenDamage(w->rect);
            } else {
                Expose(TopLevelOf(w), Region(WindowBoxInStore(*w)));
            }
            RefreshContexts(TopLevelOf(w));
        }
    }
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE) {
        if (w->IsTopLevel() && !w->IsMinimized()) {
            Minimize(w);
        }
        // Of the minimizing commands only SW_SHOWMINIMIZED goes on to activate the window.
        activate = activate && command == SW_SHOWMINIMIZED;
    } else if ((command == SW_RESTORE || command == SW_SHOWNORMAL) && w->IsMinimized()) {
        Restore(w);
    } else if (command == SW_SHOWMAXIMIZED && w->IsTopLevel() && !w->destroyed) {
        MaximizeAsked(w);
    }
    if (activate && w->IsTopLevel() && !w->destroyed && w->IsVisibleFlag()) {
        Activate(w, WA_ACTIVE);
    }
    return was;
}

// Asks about the ancestors as well, so a window with WS_VISIBLE set inside a hidden parent gives
// FALSE.
BOOL IsWindowVisible(HWND window) {
    Window* w = FindWindow(window);
    return (w && IsShown(*w)) ? TRUE : FALSE;
}

BOOL IsWindow(HWND window) {
    return FindWindow(window) ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) {
    Window* w = FindWindow(window);
    return (w && w->IsMinimized()) ? TRUE : FALSE;
}

namespace {

// w moved in its siblings' z-order: what it covered, or now covers, is
// painted again.
void Restacked(Window* w) {
    if (!IsShown(*w)) {
        return;
    }
    // The stores of top-level windows do not overlap, so a new order only needs composing again,
    // while children compete for the same pixels and must repaint.
    if (w->IsTopLevel()) {
        AddScreenDamage(w->rect);
    } else {
        Expose(TopLevelOf(w), Region(WindowBoxInStore(*w)));
    }
    RefreshContexts(TopLevelOf(w));
}

}  // namespace

BOOL BringWindowToTop(HWND window) {
    UserState& s = State();
    Window* w = FindWindow(window);
    if (w == nullptr || w == s.desktop) {
        return FALSE;
    }
    if (ToTopOf(w->parent->children, w)) {
        Restacked(w);
    }
    // A child is raised among its siblings without any activation, and so is a hidden top-level
    // window.
    if (w->IsTopLevel() && w->IsVisibleFlag()) {
        Activate(w, WA_ACTIVE);
    }
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, INT x, INT y, INT width, INT height, UINT flags) {
    UserState& s = State();
    Window* w = FindWindow(window);
    if (w == nullptr || w == s.desktop) {
        return FALSE;
    }
    // Checked before anything is moved, so a refused call changes nothing. The window to go behind
    // must be a live sibling other than w itself.
    if (!(flags & SWP_NOZORDER) && insertAfter != HWND_TOP && insertAfter != HWND_BOTTOM) {
        Window* after = FindWindow(insertAfter);
        if (after == nullptr || after->parent != w->parent || after == w) {
            return FALSE;
        }
    }
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        RECT r{};
        GetWindowRect(window, &r);
        // MoveWindow expects a child's position in its parent's client coordinates, while
        // GetWindowRect gives the screen. With the parent's client origin at (100, 100), a child
        // from (110, 120) to (160, 150) becomes (10, 20) to (60, 50). The right and bottom are
        // worked out first, as they need the old left and top.
        if (w->parent != s.desktop) {
            POINT corner{r.left, r.top};
            ScreenToClient(w->parent->handle, &corner);
            r.right = static_cast<INT>(corner.x + (r.right - r.left));
            r.bottom = static_cast<INT>(corner.y + (r.bottom - r.top));
            r.left = corner.x;
            r.top = corner.y;
        }
        INT nx = (flags & SWP_NOMOVE) ? r.left : x;
        INT ny = (flags & SWP_NOMOVE) ? r.top : y;
        INT nw = (flags & SWP_NOSIZE) ? static_cast<INT>(r.right - r.left) : width;
        INT nh = (flags & SWP_NOSIZE) ? static_cast<INT>(r.bottom - r.top) : height;
        MoveWindow(window, nx, ny, nw, nh, TRUE);
    }
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOP) {
            if (flags & SWP_NOACTIVATE) {
                ToTopOf(w->parent->children, w);
            } else {
                BringWindowToTop(window);
            }
        } else {
            auto& list = w->parent->children;
            // Taken out first, so the place of after is looked up in the list without w. Putting A
            // behind B in A, B, C gives B, C and then B, A, C.
            Unlink(w);
            if (insertAfter == HWND_BOTTOM) {
                list.push_back(w);
                w->hostLower = w->IsTopLevel() && s.ownWindows;
                TreeChanged();
            } else {
                Window* after = FindWindow(insertAfter);
                list.insert(std::find(list.begin(), list.end(), after) + 1, w);
                TreeChanged();
            }
        }
        Restacked(w);
    }
    // If both flags are given, showing wins over hiding.
    if (flags & SWP_SHOWWINDOW) {
        ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    } else if (flags & SWP_HIDEWINDOW) {
        ShowWindow(window, SW_HIDE);
    }
    return TRUE;
}

void SetWindowText(HWND window, LPCSTR text) {
    Window* w = FindWindow(window);
    if (w == nullptr) {
        return;
    }
    std::string t = (text != nullptr && !IS_INTRESOURCE(text)) ? text : "";
    // An unchanged text costs no redrawing of the frame. A null or integer text has already become
    // the empty string.
    if (t == w->text) {
        return;
    }
    w->text = t;
    if (w->IsTopLevel()) {
        DrawNonClient(w);
    }
}

INT GetWindowText(HWND window, LPSTR buffer, INT size) {
    Window* w = FindWindow(window);
    if (w == nullptr || buffer == nullptr || size < 1) {
        return 0;
    }
    std::size_t n = std::min<std::size_t>(w->text.size(), size - 1);
    std::memcpy(buffer, w->text.data(), n);
    buffer[n] = '\0';
    return static_cast<INT>(n);
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
    Window* w = FindWindow(window);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    Region::Box b = WindowBoxOnScreen(*w);
    *rect = {static_cast<INT>(b.left), static_cast<INT>(b.top), static_cast<INT>(b.right),
             static_cast<INT>(b.bottom)};
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
    Window* w = FindWindow(window);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    Region::Box c = ClientBox(*w);
    *rect = {0, 0, static_cast<INT>(c.right - c.left), static_cast<INT>(c.bottom - c.top)};
    return TRUE;
}

// Only a WS_CHILD window has a parent in this sense: a top-level window gives null, even though
// its place in the tree is under the desktop and it may have an owner.
HWND GetParent(HWND window) {
    Window* w = FindWindow(window);
    if (w == nullptr || w->parent == nullptr || !(w->style & WS_CHILD)) {
        return HWND();
    }
    return w->parent->handle;
}

BOOL IsChild(HWND parent, HWND child) {
    Window* p = FindWindow(parent);
    Window* c = FindWindow(child);
    if (p == nullptr || c == nullptr) {
        return FALSE;
    }
    // Climbs only through WS_CHILD windows, so ordinary top-level windows are not children of the
    // desktop. The first comparison is with c's parent, so a window is not its own child.
    for (Window* a = c; a && (a->style & WS_CHILD); a = a->parent) {
        if (a->parent == p) {
            return TRUE;
        }
    }
    return FALSE;
}

HWND GetDesktopWindow() {
    return State().desktop->handle;
}

HWND WindowFromPoint(POINT point) {
    UserState& s = State();
    auto inside = [](const Region::Box& b, POINT p) {
        // Boxes are half-open: one from 0 to 10 holds 9 but not 10, so two boxes that touch never
        // both claim a point.
        return p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom;
    };
    for (Window* top : s.desktop->children) {
        if (!top->IsVisibleFlag() || !inside(top->rect, point)) {
            continue;
        }
        Window* w = top;
        bool deeper = !top->IsMinimized();
        // Each round goes one level down, to the uppermost visible child under the point. It stops
        // when no child is there or when the point is on w's frame, outside the client area, and w
        // is then the answer. A minimized window is not searched inside.
        while (deeper) {
            deeper = false;
            POINT o = ClientOriginOnScreen(*w);
            Region::Box cb = ClientBox(*w);
            Region::Box clientOnScreen{o.x, o.y, o.x + cb.right - cb.left,
                                       o.y + cb.bottom - cb.top};
            if (!inside(clientOnScreen, point)) {
                break;
            }
            for (Window* c : w->children) {
                if (c->IsVisibleFlag() && inside(WindowBoxOnScreen(*c), point)) {
                    w = c;
                    deeper = true;
                    break;
                }
            }
        }
        return w->handle;
    }
    return s.desktop->handle;
}

// With the client origin at (100, 50), the screen point (130, 70) becomes (30, 20). For an unknown
// window the point is left as it was.
void ScreenToClient(HWND window, LPPOINT point) {
    Window* w = FindWindow(window);
    if (w == nullptr || point == nullptr) {
        return;
    }
    POINT o = ClientOriginOnScreen(*w);
    point->x = static_cast<INT>(point->x - o.x);
    point->y = static_cast<INT>(point->y - o.y);
}

void ClientToScreen(HWND window, LPPOINT point) {
    Window* w = FindWindow(window);
    if (w == nullptr || point == nullptr) {
        return;
    }
    POINT o = ClientOriginOnScreen(*w);
    point->x = static_cast<INT>(point->x + o.x);
    point->y = static_cast<INT>(point->y + o.y);
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Runs the procedure before returning, without going through the posted messages. A stale
    // handle becomes null, for which Send returns 0.
    return Send(FindWindow(window), message, wParam, lParam);
}
