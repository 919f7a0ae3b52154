// Own windows on the X server: a host window for each top-level window of
// USER as it is shown, kept in line with what the program does to it (text,
// owner, showing, hiding, minimizing, moving, raising, activating), and the
// acts of the window manager brought back into USER (places, sizes,
// maximizing, iconifying, the keyboard focus); and what a window manager
// reads of any host window: names, class, process, protocols and hints.
#include <X11/Xatom.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "display/x11/X11Host.h"
#include "kernel/Kernel.h"
#include "utf8.h"
#include "winkernel.h"

namespace platform {

namespace x11 {

namespace {

bool ValidUtf8(const std::string& s) {
    return utf8::IsValid(s.data(), static_cast<std::int64_t>(s.size()));
}

int FloorDivide(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

// The program's name from the executable, for WM_CLASS and the title.
std::string ProgramName() {
    std::string path = HostExecutablePath();
    std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? std::string("corvex") : name;
}

// Host names are UTF-8 as a rule; a name that is not is taken as Latin-1.
std::string AsUtf8(const std::string& s) {
    if (ValidUtf8(s)) {
        return s;
    }
    std::string out;
    for (char c : s) {
        utf8::Append(out, static_cast<unsigned char>(c));
    }
    return out;
}

// WM_NAME is Latin-1: the characters of a valid UTF-8 name that fit, '?' for
// the others.
std::string AsLatin1(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        int size;
        const char32_t c =
            utf8::Decode(text.data() + i, static_cast<std::int64_t>(text.size() - i), &size);
        out += c <= 0xFF ? static_cast<char>(c) : '?';
        i += static_cast<std::size_t>(size);
    }
    return out;
}

std::string WindowTextUtf8(const std::string& text) {
    if (ValidUtf8(text)) {
        return text;  // ASCII, or a host name that came in UTF-8
    }
    return utf8::Cp1252ToUtf8(text);
}

}  // namespace x11

namespace {

using x11::FloorDivide;

// The resource name, as the toolkit finds it: the word after the last
// -name, else RESOURCE_NAME, else the program's name.
std::string ResourceName() {
    std::string name;
    for (INT i = 1; i + 1 < CorvexArgumentCount(); ++i) {
        if (std::strcmp(CorvexArgument(i), "-name") == 0) {
            name = CorvexArgument(i + 1);
        }
    }
    if (name.empty()) {
        const char* resource = std::getenv("RESOURCE_NAME");
        name = resource != nullptr ? resource : "";
    }
    return name.empty() ? x11::ProgramName() : name;
}

// What -geometry asked for: a position (USPosition), a size (USSize).
void GeometryAsked(bool* position, bool* size) {
    *position = *size = false;
    for (INT i = 1; i + 1 < CorvexArgumentCount(); ++i) {
        if (std::strcmp(CorvexArgument(i), "-geometry") != 0) {
            continue;
        }
        std::string g = CorvexArgument(i + 1);
        std::size_t sign = g.find_first_of("+-");
        *position = sign != std::string::npos;
        *size = g.find('x') != std::string::npos && g.find('x') < sign;
    }
}

std::vector<Atom> AtomList(::Display* display, ::Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(display, window, property, 0, 64, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        auto* values = reinterpret_cast<unsigned long*>(data);
        atoms.assign(values, values + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return atoms;
}

bool WindowManagerRunning(::Display* display, ::Window root) {
    return !AtomList(display, root, XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False))
                .empty();
}

// _NET_WM_ICON: width, height and premultiplied 0xAARRGGBB pixels, one a long.
std::vector<long> IconProperty(const user::CursorImage& icon) {
    std::vector<long> data{icon.width, icon.height};
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * 4 + static_cast<std::size_t>(x / 8);
            int bit = 0x80 >> (x % 8);
            bool a = i < icon.andPlane.size() && (icon.andPlane[i] & bit);
            bool o = i < icon.xorPlane.size() && (icon.xorPlane[i] & bit);
            // An inverting pixel shows black, as over a white window.
            long pixel = a && !o ? 0 : (!a && o ? 0xFFFFFFFFL : 0xFF000000L);
            data.push_back(pixel);
        }
    }
    return data;
}

}  // namespace

void X11Display::Host::Identify(View& view, int hostWidth, int hostHeight, bool fixed) {
    std::string program = x11::ProgramName();
    std::string resource = ResourceName();
    std::string className = program;
    className[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(className[0])));
    XSizeHints* size = XAllocSizeHints();
    if (fixed) {
        size->flags = PSize | PMinSize | PMaxSize | PBaseSize;
        size->width = size->min_width = size->max_width = size->base_width = hostWidth;
        size->height = size->min_height = size->max_height = size->base_height = hostHeight;
    } else {
        // The window's own top-left pixel goes where the program put it;
        // sizes come in whole pixels of USER's.
        size->flags = PPosition | PSize | PWinGravity | PResizeInc | PBaseSize | PMinSize;
        size->x = view.rect.left * scale;
        size->y = view.rect.top * scale;
        size->width = hostWidth;
        size->height = hostHeight;
        size->win_gravity = StaticGravity;
        size->width_inc = size->height_inc = scale;
        size->base_width = size->base_height = 0;
        size->min_width = size->min_height = scale;
        if (!geometryUsed) {
            geometryUsed = true;
            bool position = false, sized = false;
            GeometryAsked(&position, &sized);
            size->flags |= (position ? USPosition : 0) | (sized ? USSize : 0);
        }
    }
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    XClassHint* classes = XAllocClassHint();
    classes->res_name = resource.data();
    classes->res_class = className.data();
    // Also WM_CLIENT_MACHINE and WM_LOCALE_NAME.
    XSetWMProperties(display, view.window, nullptr, nullptr, nullptr, 0, size, hints, classes);
    view.sizeHints = *size;
    XFree(size);
    XFree(hints);
    XFree(classes);
    long pid = static_cast<long>(getpid());
    XChangeProperty(display, view.window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XSetWMProtocols(display, view.window, &wmDeleteWindow, 1);
}

void X11Display::Host::Name(View& view, const std::string& utf8) {
    std::string latin = x11::AsLatin1(utf8);
    XTextProperty name;
    char* list[] = {latin.data()};
    if (XStringListToTextProperty(list, 1, &name)) {
        XSetWMName(display, view.window, &name);
        XSetWMIconName(display, view.window, &name);
        XFree(name.value);
    }
    Atom utf8Type = XInternAtom(display, "UTF8_STRING", False);
    for (const char* property : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
        XChangeProperty(display, view.window, XInternAtom(display, property, False), utf8Type, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                        static_cast<int>(utf8.size()));
    }
}

::Window X11Display::Host::MakeWindow(int x, int y, int w, int h, long events) {
    XSetWindowAttributes a{};
    a.background_pixmap = None;  // the image covers everything; no flash of a background
    a.border_pixel = 0;
    a.colormap = colormap != 0 ? colormap : DefaultColormap(display, DefaultScreen(display));
    a.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                   ButtonReleaseMask | PointerMotionMask | EnterWindowMask | FocusChangeMask |
                   StructureNotifyMask | events;
    return XCreateWindow(display, root, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                         depth, InputOutput, visual,
                         CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &a);
}

void X11Display::Host::MakeView(const user::TopLevelWindow& top) {
    View& view = views.emplace_back();
    view.handle = top.handle;
    view.rect = top.rect;
    int w = std::max((top.rect.right - top.rect.left) * scale, 1);
    int h = std::max((top.rect.bottom - top.rect.top) * scale, 1);
    // The window manager's states of it are read from its properties.
    view.window = MakeWindow(top.rect.left * scale, top.rect.top * scale, w, h, PropertyChangeMask);
    Identify(view, w, h, false);
    Atom type = XInternAtom(
        display,
        top.popup && top.owner ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL",
        False);
    XChangeProperty(display, view.window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False),
                    XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    user::CursorImage icon;
    if (user::WindowIcon(top.handle, &icon)) {
        std::vector<long> data = IconProperty(icon);
        XChangeProperty(display, view.window, XInternAtom(display, "_NET_WM_ICON", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
    }
    if (cursor != None) {
        XDefineCursor(display, view.window, cursor);
    }
}

void X11Display::Host::SizeLimits(View& view, const user::TopLevelWindow& top) {
    if (view.minWidth == top.minWidth && view.minHeight == top.minHeight &&
        view.maxWidth == top.maxWidth && view.maxHeight == top.maxHeight) {
        return;
    }
    view.minWidth = top.minWidth;
    view.minHeight = top.minHeight;
    view.maxWidth = top.maxWidth;
    view.maxHeight = top.maxHeight;
    // The hints keep the rest of what Identify put in them.
    XSizeHints* size = &view.sizeHints;
    // X sizes are at most 32767 pixels.
    const int most = 32767 / scale;
    auto side = [&](int limit, int fallback) {
        return std::min(limit > 0 ? limit : fallback, most);
    };
    size->flags |= PMinSize;
    size->min_width = side(top.minWidth, 1) * scale;
    size->min_height = side(top.minHeight, 1) * scale;
    if (top.maxWidth > 0 || top.maxHeight > 0) {
        size->flags |= PMaxSize;
        size->max_width = std::max(side(top.maxWidth, most) * scale, size->min_width);
        size->max_height = std::max(side(top.maxHeight, most) * scale, size->min_height);
    } else {
        size->flags &= ~PMaxSize;
    }
    XSetWMNormalHints(display, view.window, size);
}

void X11Display::Host::AskMaximized(View& view, bool maximize) {
    if (WindowManagerRunning(display, root)) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = view.window;
        e.xclient.message_type = netWmState;
        e.xclient.format = 32;
        e.xclient.data.l[0] = maximize ? 1 : 0;  // add, remove
        e.xclient.data.l[1] =
            static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        e.xclient.data.l[2] =
            static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        e.xclient.data.l[3] = 1;  // asked by a program
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        return;  // the state and the size come back as the window manager's acts
    }
    // Without one the window covers the server's screen, or goes back; the
    // ConfigureNotify brings the place into USER with the state.
    if (maximize == view.maximized) {
        return;
    }
    if (maximize) {
        view.normal = view.rect;
        XMoveResizeWindow(display, view.window, 0, 0,
                          static_cast<unsigned>(DisplayWidth(display, DefaultScreen(display))),
                          static_cast<unsigned>(DisplayHeight(display, DefaultScreen(display))));
    } else {
        const Region::Box& r = view.normal;
        XMoveResizeWindow(display, view.window, r.left * scale, r.top * scale,
                          static_cast<unsigned>(std::max((r.right - r.left) * scale, 1)),
                          static_cast<unsigned>(std::max((r.bottom - r.top) * scale, 1)));
    }
    view.maximized = maximize;  // told with the size, when its ConfigureNotify comes
}

void X11Display::Host::SyncWindows(const std::vector<user::TopLevelWindow>& tops) {
    // Host windows of windows that are gone go with them.
    for (auto it = views.begin(); it != views.end();) {
        bool alive = std::any_of(tops.begin(), tops.end(), [&](const user::TopLevelWindow& t) {
            return t.handle == it->handle;
        });
        if (alive) {
            ++it;
            continue;
        }
        if (it->window != 0) {
            XDestroyWindow(display, it->window);
        }
        it = views.erase(it);
    }
    // Moves and sizes an X window to where the program put its window.
    auto place = [&](View& view, const Region::Box& rect) {
        const Region::Box& r = view.rect;
        if (rect.left == r.left && rect.top == r.top && rect.right == r.right &&
            rect.bottom == r.bottom) {
            return;
        }
        view.rect = rect;
        XMoveResizeWindow(display, view.window, rect.left * scale, rect.top * scale,
                          static_cast<unsigned>(std::max((rect.right - rect.left) * scale, 1)),
                          static_cast<unsigned>(std::max((rect.bottom - rect.top) * scale, 1)));
    };
    for (const user::TopLevelWindow& top : tops) {
        View* view = ViewFor(top.handle);
        if (view == nullptr) {
            if (!top.shown) {
                continue;  // a window never shown (the toolkit's timer window) has none
            }
            MakeView(top);
            view = &views.back();
        }
        if (view->text != top.text || view->text.empty()) {
            view->text = top.text;
            Name(*view, top.text.empty() ? x11::AsUtf8(x11::ProgramName())
                                         : x11::WindowTextUtf8(top.text));
        }
        if (top.owner != view->owner) {
            View* owner = ViewFor(top.owner);
            if (owner != nullptr) {
                XSetTransientForHint(display, view->window, owner->window);
                view->owner = top.owner;
            } else if (!top.owner) {
                XDeleteProperty(display, view->window, XA_WM_TRANSIENT_FOR);
                view->owner = HWND();
            }
        }
        SizeLimits(*view, top);
        if (top.shown && !view->mapped) {
            XWMHints* hints = XAllocWMHints();
            hints->flags = InputHint | StateHint;
            hints->input = True;
            hints->initial_state = top.minimized ? IconicState : NormalState;
            XSetWMHints(display, view->window, hints);
            XFree(hints);
            place(*view, top.rect);
            if (top.maximizeAsked && WindowManagerRunning(display, root)) {
                // Shown maximized: a window not yet mapped states it itself.
                Atom both[2] = {XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                                XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
                XChangeProperty(display, view->window, netWmState, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(both), 2);
            } else if (top.maximizeAsked) {
                AskMaximized(*view, true);
            }
            XMapWindow(display, view->window);
            view->mapped = true;
            view->minimized = top.minimized;
            continue;
        }
        if (!top.shown && view->mapped) {
            XWithdrawWindow(display, view->window, DefaultScreen(display));
            view->mapped = view->viewable = false;
            continue;
        }
        if (!view->mapped) {
            continue;
        }
        if (top.minimized != view->minimized) {
            if (top.minimized) {
                XIconifyWindow(display, view->window, DefaultScreen(display));
            } else {
                XMapWindow(display, view->window);
            }
            view->minimized = top.minimized;
        }
        if (!top.minimized) {
            place(*view, top.rect);
        }
        if (top.maximizeAsked || top.restoreAsked) {
            AskMaximized(*view, top.maximizeAsked);
        }
        if (top.lowered) {
            // A window manager is asked to restack it (the request is
            // redirected to it).
            XLowerWindow(display, view->window);
        }
    }
    // Activating and raising that the program did itself.
    HWND active = user::ActiveWindow();
    if (active != activeSeen) {
        activeSeen = active;
        if (View* view = ViewFor(active); view != nullptr && view->mapped && !view->minimized) {
            Activate(*view);
        }
    }
    for (const user::TopLevelWindow& top : tops) {
        if (!top.shown) {
            continue;
        }
        if (top.handle != frontSeen) {
            frontSeen = top.handle;
            if (View* view = ViewFor(top.handle); view != nullptr && view->mapped) {
                XRaiseWindow(display, view->window);
            }
        }
        break;
    }
}

// Asks for the keyboard for a window: of the window manager where one runs,
// else of the server, once the window shows.
void X11Display::Host::Activate(View& view) {
    if (!view.viewable) {
        view.wantsFocus = true;
        return;
    }
    view.wantsFocus = false;
    if (WindowManagerRunning(display, root)) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = view.window;
        e.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 1;  // asked by a program
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
        XSetInputFocus(display, view.window, RevertToPointerRoot, CurrentTime);
    }
    XRaiseWindow(display, view.window);
}

void X11Display::Host::HandleOwn(XEvent& e, View& view) {
    auto activating = [](const XFocusChangeEvent& f) {
        return (f.mode == NotifyNormal || f.mode == NotifyWhileGrabbed) &&
               f.detail != NotifyInferior && f.detail != NotifyPointer &&
               f.detail != NotifyPointerRoot && f.detail != NotifyDetailNone;
    };
    switch (e.type) {
        case FocusIn:
            if (activating(e.xfocus)) {
                focusLeft = false;
                user::HostActivated(view.handle);
                activeSeen = user::ActiveWindow();
                frontSeen = view.handle;
            }
            break;
        case FocusOut:
            if (activating(e.xfocus)) {
                focusLeft = true;  // settled once the batch shows where the keyboard went
            }
            break;
        case ConfigureNotify:
            view.configured = true;
            view.hostWidth = e.xconfigure.width;
            view.hostHeight = e.xconfigure.height;
            break;
        case MapNotify:
            view.viewable = true;
            if (view.wantsFocus && user::ActiveWindow() == view.handle) {
                Activate(view);
            }
            break;
        case UnmapNotify:
            view.viewable = false;
            break;
        case PropertyNotify:
            if (e.xproperty.atom == wmState) {
                std::vector<Atom> state = AtomList(display, view.window, wmState);
                if (!state.empty() && (state[0] == IconicState) != view.minimized) {
                    view.minimized = state[0] == IconicState;
                    user::HostMinimized(view.handle, view.minimized);
                    activeSeen = user::ActiveWindow();
                }
            } else if (e.xproperty.atom == netWmState) {
                std::vector<Atom> state = AtomList(display, view.window, netWmState);
                auto has = [&](const char* name) {
                    return std::find(state.begin(), state.end(),
                                     XInternAtom(display, name, False)) != state.end();
                };
                bool maximized =
                    (has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ")) ||
                    has("_NET_WM_STATE_FULLSCREEN");
                if (maximized != view.maximized) {
                    // Told with the size the window manager gives it along
                    // with the state, when that comes in the same batch.
                    view.maximized = maximized;
                    view.restated = true;
                }
            }
            break;
        case DestroyNotify: {
            // Destroyed by another client: as if closed; a window the
            // program keeps gets a new one.
            HWND handle = view.handle;
            view.window = 0;
            views.erase(std::find_if(views.begin(), views.end(),
                                     [&](const View& v) { return v.handle == handle; }));
            user::RequestClose(handle);
            break;
        }
        default:
            break;
    }
}

void X11Display::Host::Settle() {
    for (View& view : views) {
        if (view.restated && !view.configured) {
            view.restated = false;
            user::HostPlaced(view.handle, view.rect, view.maximized);
        }
        if (!view.configured || view.window == 0) {
            continue;
        }
        bool restated = view.restated;
        view.configured = view.restated = false;
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates(display, view.window, root, 0, 0, &x, &y, &child);
        Region::Box rect{FloorDivide(x, scale), FloorDivide(y, scale), 0, 0};
        rect.right = rect.left + view.hostWidth / scale;
        rect.bottom = rect.top + view.hostHeight / scale;
        // A place the host had already (a program's move may be on its way
        // to it) changes nothing.
        if (restated || rect.left != view.rect.left || rect.top != view.rect.top ||
            rect.right != view.rect.right || rect.bottom != view.rect.bottom) {
            view.rect = rect;
            user::HostPlaced(view.handle, rect, view.maximized);
        }
    }
    if (focusLeft) {
        focusLeft = false;
        user::HostActivated(HWND());
        activeSeen = user::ActiveWindow();
    }
}

}  // namespace platform
