// The X11 backend: the host window and the properties a window manager reads,
// the band of the screen that goes to the server (in shared memory where the
// server offers it), the server's events turned into device input, the
// cursor, and the end of the run when the window is closed or the connection
// is lost.
#include "display/x11/X11Display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "display/x11/X11Host.h"
#include "display/x11/X11Pixels.h"
#include "gdi/Framebuffer.h"
#include "kernel/Clock.h"
#include "kernel/Kernel.h"
#include "user/User.h"
#include "winuser.h"

namespace platform {

namespace {

constexpr std::uint64_t putImageHeader = 24;      // bytes of a PutImage request before its pixels
constexpr std::uint64_t shmPutImageRequest = 40;  // bytes of a ShmPutImage request
constexpr std::uint64_t copyAreaRequest = 28;     // bytes of a CopyArea request
// Changed screen boxes go to the server in bands of rows through one image
// of the host window's width, so that no copy of the whole screen is kept:
// bandRows screen rows, at least a line of text and about bandPixels.
constexpr int bandPixels = 32 * 1024;
constexpr int leastBandRows = 16;
// Smaller images go on the connection even where shared memory is offered:
// a shared image must not be written again until the server has read it,
// which costs a round trip, and a busy server makes that wait longer than
// sending the pixels would take. A typed character changes only a few
// kilobytes, a scrolled line about fifty.
constexpr std::uint64_t sharedMinimumBytes = 64 * 1024;

// The order of the bytes of a 32-bit word in this process's memory, as an
// image's byte_order names it.
int HostByteOrder() {
    int one = 1;
    return *reinterpret_cast<char*>(&one) == 1 ? LSBFirst : MSBFirst;
}

// The server's name, for the message of a lost connection; kept in a plain
// buffer because the handler runs when nothing else may be trusted.
char serverName[256] = "";

// Xlib calls this when the connection breaks and ends the process if it
// returns; end it ourselves with a message a person understands. No
// destructor may run: they would talk to the dead connection again.
int OnConnectionLost(::Display*) {
    std::fflush(stdout);
    std::fprintf(stderr, "corvex: lost the connection to the X server %s\n", serverName);
    std::_Exit(exitDisplayLost);
}

bool trappingErrors = false;  // a request that may fail is being tried
bool errorTrapped = false;

int OnProtocolError(::Display* display, XErrorEvent* e) {
    if (trappingErrors) {
        errorTrapped = true;
        return 0;
    }
    char text[256];
    XGetErrorText(display, e->error_code, text, sizeof text);
    std::fprintf(stderr, "corvex: X error: %s (request %d.%d)\n", text, e->request_code,
                 e->minor_code);
    return 0;
}

int FloorDivide(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The server's resolution: Xft.dpi when the desktop set it (what desktops
// scale their own programs by), else the screen's size in millimetres.
double ServerDotsPerInch(::Display* display, int screen) {
    if (const char* resources = XResourceManagerString(display)) {
        const char* at = std::strstr(resources, "Xft.dpi:");
        if (at != nullptr) {
            double dpi = std::strtod(at + 8, nullptr);
            if (dpi > 0) {
                return dpi;
            }
        }
    }
    int millimetres = DisplayWidthMM(display, screen);
    if (millimetres <= 0) {
        return 96;
    }
    return DisplayWidth(display, screen) * 25.4 / millimetres;
}

}  // namespace

X11Display::Host::~Host() {
    if (display == nullptr) {
        return;
    }
    if (image != nullptr) {
        if (shared) {
            XShmDetach(display, &segment);
            image->data = nullptr;  // shared memory is not the image's to free
        }
        XDestroyImage(image);
        if (shared) {
            shmdt(segment.shmaddr);
        }
    }
    for (auto& entry : cursors) {
        XFreeCursor(display, entry.second);
    }
    if (selectionWindow != 0) {
        XDestroyWindow(display, selectionWindow);
    }
    if (gc != nullptr) {
        XFreeGC(display, gc);
    }
    for (View& v : views) {
        if (v.window != 0) {
            XDestroyWindow(display, v.window);
        }
    }
    if (colormap != 0) {
        XFreeColormap(display, colormap);
    }
    XCloseDisplay(display);
}

bool X11Display::Host::MakeImage() {
    // Own windows are narrower than the server's screen the image spans: a
    // band holds the rows of the default 1024-pixel screen, so that a
    // window's bands are about as large as that screen's are.
    const int bandWidth = own ? std::min(width, 1024 * scale) : width;
    bandRows = std::min(std::max(bandPixels / std::max(bandWidth, 1), leastBandRows),
                        std::max(height / scale, 1));
    int imageHeight = bandRows * scale;
    int major = 0, minor = 0, opcode = 0, event = 0, error = 0;
    Bool pixmaps = False;
    // Asked first by name: Xlib complains on standard error of an extension
    // that XShmQueryVersion finds missing.
    if (XQueryExtension(display, "MIT-SHM", &opcode, &event, &error) &&
        XShmQueryVersion(display, &major, &minor, &pixmaps)) {
        image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                                &segment, static_cast<unsigned>(width),
                                static_cast<unsigned>(imageHeight));
    }
    if (image != nullptr) {
        std::size_t size = static_cast<std::size_t>(image->bytes_per_line) * imageHeight;
        segment.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        void* address = segment.shmid >= 0 ? shmat(segment.shmid, nullptr, 0) : nullptr;
        if (address == nullptr || address == reinterpret_cast<void*>(-1)) {
            if (segment.shmid >= 0) {
                shmctl(segment.shmid, IPC_RMID, nullptr);
            }
            XDestroyImage(image);
            image = nullptr;
        } else {
            segment.shmaddr = image->data = static_cast<char*>(address);
            segment.readOnly = False;
            // A server on another machine cannot attach: it answers with an
            // error, and the plain image requests do instead.
            XSync(display, False);  // so that only the attach's own error is trapped
            trappingErrors = true;
            errorTrapped = false;
            XShmAttach(display, &segment);
            XSync(display, False);
            trappingErrors = false;
            // Gone once both sides detach, so a killed process leaks nothing.
            shmctl(segment.shmid, IPC_RMID, nullptr);
            if (errorTrapped) {
                image->data = nullptr;
                XDestroyImage(image);
                image = nullptr;
                shmdt(address);
            } else {
                shared = true;
            }
        }
    }
    if (image == nullptr) {
        image =
            XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                         static_cast<unsigned>(width), static_cast<unsigned>(imageHeight), 32, 0);
        if (image == nullptr) {
            return false;
        }
        image->data = static_cast<char*>(
            std::calloc(static_cast<std::size_t>(image->bytes_per_line) * imageHeight, 1));
        if (image->data == nullptr) {
            XDestroyImage(image);
            image = nullptr;
            return false;
        }
    }
    direct = image->bits_per_pixel == 32 && image->byte_order == HostByteOrder() &&
             image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
    if (!direct || scale > 1) {
        composed.assign(static_cast<std::size_t>(width / scale) * bandRows, 0);
    }
    if (!direct) {
        staging.assign(static_cast<std::size_t>(width) * imageHeight, 0);
        red = x11::Channel(image->red_mask);
        green = x11::Channel(image->green_mask);
        blue = x11::Channel(image->blue_mask);
    }
    return true;
}

X11Display::Host::View* X11Display::Host::ViewOf(::Window window) {
    for (View& v : views) {
        if (v.window == window) {
            return &v;
        }
    }
    return nullptr;
}

X11Display::Host::View* X11Display::Host::ViewFor(HWND handle) {
    for (View& v : views) {
        if (v.handle == handle) {
            return &v;
        }
    }
    return nullptr;
}

// Band by band of rows, and in own windows column by column as wide as the
// image, which is as wide as the server's screen.
void X11Display::Host::Show(View& view, const Region::Box& box) {
    const int columns = std::max(width / scale, 1);
    for (int top = box.top; top < box.bottom; top += bandRows) {
        for (int left = box.left; left < box.right; left += columns) {
            Region::Box band{left, top, std::min(left + columns, box.right),
                             std::min(top + bandRows, box.bottom)};
            if (imageBusy) {
                XSync(display, False);  // the server has read the last band
                imageBusy = false;
            }
            Render(view, band);
            Put(view, band);
        }
    }
}

// The server moves what the window shows; the pixels it cannot find there
// (the window covered or off its screen) come back as GraphicsExpose.
void X11Display::Host::Move(View& view, const Framebuffer::Move& move) {
    const Region::Box& f = move.from;
    view.lastCopy = NextRequest(display);
    view.copied = true;
    XCopyArea(display, view.window, view.window, gc, f.left * scale, f.top * scale,
              static_cast<unsigned>((f.right - f.left) * scale),
              static_cast<unsigned>((f.bottom - f.top) * scale), (f.left + move.dx) * scale,
              (f.top + move.dy) * scale);
    traffic.requestBytes += copyAreaRequest;
    ++traffic.copies;
}

// The server lost what the window showed of a box (host pixels) when it had
// done request serial: composed again, and everything if a copy since may
// have carried some of the lost pixels elsewhere.
void X11Display::Host::Lost(View& view, const Region::Box& hostBox, unsigned long serial) {
    const Region::Box all{0, 0, view.rect.right - view.rect.left, view.rect.bottom - view.rect.top};
    Region::Box box = all;
    if (!view.copied || static_cast<long>(serial - view.lastCopy) >= 0) {
        box = {FloorDivide(hostBox.left, scale), FloorDivide(hostBox.top, scale),
               FloorDivide(hostBox.right + scale - 1, scale),
               FloorDivide(hostBox.bottom + scale - 1, scale)};
    }
    if (view.handle) {
        view.lost.Unite(Region(box));
    } else {
        user::DamageScreen(box);
    }
}

// The band's pixels into the image, its top-left pixel at the image's.
void X11Display::Host::Render(const View& view, const Region::Box& band) {
    auto compose = [&](std::uint32_t* to, std::size_t stride) {
        if (view.handle) {
            user::ComposeWindow(view.handle, band, to, stride);
        } else {
            user::ComposeScreen(band, to, stride);
        }
    };
    auto* pixels = reinterpret_cast<std::uint32_t*>(image->data);
    auto stride = static_cast<std::size_t>(image->bytes_per_line / 4);
    if (direct && scale == 1) {
        compose(pixels, stride);
        return;
    }
    int w = band.right - band.left, h = band.bottom - band.top;
    auto composedStride = static_cast<std::size_t>(width / scale);
    compose(composed.data(), composedStride);
    if (direct) {
        x11::CopyScaled(composed.data(), composedStride, w, h, scale, pixels, stride);
        return;
    }
    x11::CopyScaled(composed.data(), composedStride, w, h, scale, staging.data(),
                    static_cast<std::size_t>(width));
    for (int y = 0; y < h * scale; ++y) {
        for (int x = 0; x < w * scale; ++x) {
            std::uint32_t p = staging[static_cast<std::size_t>(y) * width + x];
            XPutPixel(
                image, x, y,
                red.Place((p >> 16) & 0xFF) | green.Place((p >> 8) & 0xFF) | blue.Place(p & 0xFF));
        }
    }
}

void X11Display::Host::Put(const View& view, const Region::Box& band) {
    int x = band.left * scale, y = band.top * scale;
    auto w = static_cast<unsigned>((band.right - band.left) * scale);
    auto h = static_cast<unsigned>((band.bottom - band.top) * scale);
    auto pixels =
        static_cast<std::uint64_t>(w) * h * static_cast<unsigned>(image->bits_per_pixel) / 8;
    if (shared && pixels >= sharedMinimumBytes) {
        XShmPutImage(display, view.window, gc, image, 0, 0, x, y, w, h, False);
        imageBusy = true;
        traffic.requestBytes += shmPutImageRequest;
        ++traffic.sharedUpdates;
    } else {
        XPutImage(display, view.window, gc, image, 0, 0, x, y, w, h);
        auto row = (static_cast<std::uint64_t>(w) * image->bits_per_pixel + 31) / 32 * 4;
        traffic.requestBytes += putImageHeader + row * h;
    }
    traffic.imageBytes += pixels;
    ++traffic.updates;
}

bool X11Display::Host::TakeEvents(Poll mode) {
    bool any = false;
    // The events Xlib already holds first; the connection is read only when
    // poll says it has data (or a wait's poll just said so), so a wait that
    // finds nothing reads nothing. Just after a flush, which read the
    // connection, only the events Xlib holds: what comes later is seen by
    // the next wait.
    bool readable = mode == Poll::Readable;
    for (;;) {
        if (XEventsQueued(display, QueuedAlready) == 0) {
            if (mode == Poll::JustRead) {
                break;
            }
            if (!readable) {
                pollfd p{ConnectionNumber(display), POLLIN, 0};
                if (poll(&p, 1, 0) <= 0) {
                    break;
                }
            }
            readable = false;
            if (XEventsQueued(display, QueuedAfterReading) == 0) {
                break;
            }
        }
        XEvent e;
        XNextEvent(display, &e);
        Handle(e);
        any = true;
    }
    if (own) {
        Settle();
    }
    return any;
}

// XFlush also reads what the server sent meanwhile, a read that finds
// nothing as a rule: it is skipped when no request was made since the last
// flush, which read everything then. True when it flushed (and read).
bool X11Display::Host::Flush() {
    if (NextRequest(display) == flushedRequest) {
        return false;
    }
    XFlush(display);
    flushedRequest = NextRequest(display);
    return true;
}

void X11Display::Host::Handle(XEvent& e) {
    // The server's time of the user's latest act: a copy takes the
    // selection as of it.
    switch (e.type) {
        case KeyPress:
        case KeyRelease:
            lastTime = e.xkey.time;
            break;
        case ButtonPress:
        case ButtonRelease:
            lastTime = e.xbutton.time;
            break;
        case MotionNotify:
            lastTime = e.xmotion.time;
            break;
        default:
            break;
    }
    if (HandleSelection(e)) {
        return;
    }
    if (e.type == MappingNotify) {
        XRefreshKeyboardMapping(&e.xmapping);
        return;
    }
    View* found = ViewOf(e.xany.window);
    if (found == nullptr) {
        return;  // a window of ours already gone, or the root
    }
    View& view = *found;
    // A point of the view on USER's screen. Own windows: the window under
    // the pointer is the one on top for USER, which routes by its z-order.
    auto pointer = [&](int x, int y) {
        if (view.handle) {
            user::HostRaised(view.handle);
            frontSeen = view.handle;
        }
        return POINT{static_cast<INT>(view.rect.left + FloorDivide(x, scale)),
                     static_cast<INT>(view.rect.top + FloorDivide(y, scale))};
    };
    switch (e.type) {
        case Expose:
            // The server keeps no copy of the window: what it lost is composed again.
            Lost(view,
                 {e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width,
                  e.xexpose.y + e.xexpose.height},
                 e.xexpose.serial);
            break;
        case GraphicsExpose:
            Lost(view,
                 {e.xgraphicsexpose.x, e.xgraphicsexpose.y,
                  e.xgraphicsexpose.x + e.xgraphicsexpose.width,
                  e.xgraphicsexpose.y + e.xgraphicsexpose.height},
                 e.xgraphicsexpose.serial);
            break;
        case MotionNotify: {
            POINT p = pointer(e.xmotion.x, e.xmotion.y);
            user::InjectPointer(p.x, p.y);
            break;
        }
        case EnterNotify: {
            POINT p = pointer(e.xcrossing.x, e.xcrossing.y);
            user::InjectPointer(p.x, p.y);
            break;
        }
        case ButtonPress:
        case ButtonRelease: {
            // Buttons 4 to 7 are wheel notches (up, down, left, right), told on
            // the press; others past 7 mean nothing here.
            if (e.xbutton.button < Button1 || e.xbutton.button > 7) {
                break;
            }
            POINT at = user::PointerPosition();
            POINT p = pointer(e.xbutton.x, e.xbutton.y);
            if (at.x != p.x || at.y != p.y) {
                user::InjectPointer(p.x, p.y);
            }
            if (e.xbutton.button > Button3) {
                if (e.type == ButtonPress) {
                    const unsigned b = e.xbutton.button;
                    user::InjectWheel(b == Button4 || b == 6 ? WHEEL_DELTA : -WHEEL_DELTA, b >= 6);
                }
                break;
            }
            int button = static_cast<int>(e.xbutton.button - Button1);  // 0 left, 1 middle, 2 right
            user::InjectButton(button, e.type == ButtonPress);
            break;
        }
        case KeyPress:
        case KeyRelease:
            Key(e.xkey, e.type == KeyPress);
            break;
        case FocusOut:
            // Keys let go of while another window has the keyboard send no
            // release here; without this, a held Alt would stick.
            if (e.xfocus.detail != NotifyPointer) {
                ReleaseHeldKeys();
            }
            if (own) {
                HandleOwn(e, view);
            }
            break;
        case ClientMessage:
            if (e.xclient.message_type == wmProtocols && e.xclient.format == 32 &&
                static_cast<Atom>(e.xclient.data.l[0]) == wmDeleteWindow) {
                // The program decides. The screen's window concerns the active one.
                user::RequestClose(view.handle);
            }
            break;
        case DestroyNotify:
            if (!own) {
                view.window = 0;
                std::fflush(stdout);
                std::exit(0);
            }
            HandleOwn(e, view);
            break;
        default:
            if (own) {
                HandleOwn(e, view);
            }
            break;
    }
}

void X11Display::Host::Key(XKeyEvent& e, bool down) {
    Held& h = held[e.keycode & 0xFF];
    if (!down) {
        if (h.down) {
            h.down = false;
            user::InjectKey(h.key.virtualKey, false, h.key.character);
        }
        return;
    }
    // The keysym with Shift, Lock and the group applied; the characters come
    // from it (X11Keys), so the locale's text conversion is not needed.
    KeySym keysym = NoSymbol;
    unsigned int consumed = 0;
    XkbLookupKeySym(display, static_cast<KeyCode>(e.keycode), e.state, &consumed, &keysym);
    bool shift = user::KeyIsDown(VK_SHIFT);
    bool control = user::KeyIsDown(VK_CONTROL);
    bool alt = user::KeyIsDown(VK_MENU);
    x11::HostKey key;
    bool known = x11::KeyForKeysym(keysym, shift, control, &key);
    if ((!known || (key.virtualKey == 0 && key.character > 0xFF)) && (control || alt)) {
        // A shortcut on a layout of another script: the key's Latin letter
        // in whichever group has one.
        bool latinFound = false;
        for (int group = 0; group < 4 && !latinFound; ++group) {
            KeySym latin = XkbKeycodeToKeysym(display, static_cast<KeyCode>(e.keycode),
                                              static_cast<unsigned>(group), 0);
            if (x11::IsLatinLetterOrDigit(latin)) {
                x11::HostKey latinKey;
                latinFound = x11::KeyForKeysym(latin, shift, control, &latinKey);
                if (latinFound) {
                    key = latinKey;
                    known = true;
                }
            }
        }
    }
    if (!known) {
        return;
    }
    h.down = true;
    h.key = key;
    user::InjectKey(key.virtualKey, true, key.character);
}

void X11Display::Host::ReleaseHeldKeys() {
    for (Held& h : held) {
        if (h.down) {
            h.down = false;
            user::InjectKey(h.key.virtualKey, false, h.key.character);
        }
    }
}

Cursor X11Display::Host::CursorFor(bool shown, const user::CursorImage& c) {
    // A hidden cursor (SetCursor(NULL)) is one pixel that never shows.
    int w = shown ? c.width : 1, h = shown ? c.height : 1;
    int hotX = shown ? c.hotX : 0, hotY = shown ? c.hotY : 0;
    std::vector<std::uint8_t> shape{static_cast<std::uint8_t>(shown), static_cast<std::uint8_t>(w),
                                    static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(hotX),
                                    static_cast<std::uint8_t>(hotY)};
    if (shown) {
        shape.insert(shape.end(), c.andPlane.begin(), c.andPlane.end());
        shape.insert(shape.end(), c.xorPlane.begin(), c.xorPlane.end());
    }
    auto found = cursors.find(shape);
    if (found != cursors.end()) {
        return found->second;
    }
    std::vector<std::uint8_t> source(1, 0), mask(1, 0);
    int s = 1;
    if (shown) {
        x11::CursorBitmaps(w, h, c.andPlane, c.xorPlane, scale, &source, &mask);
        s = scale;
    }
    Cursor made = None;
    if (cursorFormat != nullptr) {
        made = ColourCursor(w * s, h * s, x11::CursorColours(w * s, h * s, source, mask), hotX * s,
                            hotY * s);
    }
    if (made == None) {
        Pixmap sourceMap =
            XCreateBitmapFromData(display, root, reinterpret_cast<const char*>(source.data()),
                                  static_cast<unsigned>(w * s), static_cast<unsigned>(h * s));
        Pixmap maskMap =
            XCreateBitmapFromData(display, root, reinterpret_cast<const char*>(mask.data()),
                                  static_cast<unsigned>(w * s), static_cast<unsigned>(h * s));
        XColor white{}, black{};
        white.red = white.green = white.blue = 0xFFFF;
        white.flags = black.flags = DoRed | DoGreen | DoBlue;
        made =
            XCreatePixmapCursor(display, sourceMap, maskMap, &white, &black,
                                static_cast<unsigned>(hotX * s), static_cast<unsigned>(hotY * s));
        XFreePixmap(display, sourceMap);
        XFreePixmap(display, maskMap);
    }
    cursors.emplace(std::move(shape), made);
    return made;
}

// A cursor from a premultiplied 0xAARRGGBB image through RENDER; None when
// the image cannot be made.
Cursor X11Display::Host::ColourCursor(int w, int h, const std::vector<std::uint32_t>& colours,
                                      int hotX, int hotY) {
    auto cw = static_cast<unsigned>(w), ch = static_cast<unsigned>(h);
    Pixmap pixmap = XCreatePixmap(display, root, cw, ch, 32);
    GC pixmapGc = XCreateGC(display, pixmap, 0, nullptr);
    // XDestroyImage would free the data: it stays the vector's.
    XImage* picture = XCreateImage(
        display, nullptr, 32, ZPixmap, 0,
        reinterpret_cast<char*>(const_cast<std::uint32_t*>(colours.data())), cw, ch, 32, w * 4);
    Cursor made = None;
    if (picture != nullptr) {
        picture->byte_order = HostByteOrder();
        XPutImage(display, pixmap, pixmapGc, picture, 0, 0, 0, 0, cw, ch);
        picture->data = nullptr;
        XDestroyImage(picture);
        Picture source = XRenderCreatePicture(display, pixmap, cursorFormat, 0, nullptr);
        made = XRenderCreateCursor(display, source, static_cast<unsigned>(hotX),
                                   static_cast<unsigned>(hotY));
        XRenderFreePicture(display, source);
    }
    XFreeGC(display, pixmapGc);
    XFreePixmap(display, pixmap);
    return made;
}

X11Display::X11Display(std::unique_ptr<Host> h) : host(std::move(h)) {}

X11Display::~X11Display() = default;

std::unique_ptr<X11Display> X11Display::Open(const std::string& name, std::string* error,
                                             Mode mode) {
    const char* wanted = name.empty() ? std::getenv("DISPLAY") : name.c_str();
    std::string shown = wanted ? wanted : "";
    ::Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (display == nullptr) {
        *error = shown.empty() ? std::string("cannot open an X display: DISPLAY is not set")
                               : "cannot open the X display '" + shown + "'";
        return nullptr;
    }
    auto made = std::make_unique<Host>();
    made->display = display;
    made->own = mode == Mode::OwnWindows;
    std::snprintf(serverName, sizeof serverName, "%s", DisplayString(display));
    XSetIOErrorHandler(OnConnectionLost);
    XSetErrorHandler(OnProtocolError);

    int screen = DefaultScreen(display);
    ::Window root = RootWindow(display, screen);
    made->root = root;
    made->visual = DefaultVisual(display, screen);
    made->depth = DefaultDepth(display, screen);
    if (made->visual->c_class != TrueColor) {
        XVisualInfo info;
        if (!XMatchVisualInfo(display, screen, 24, TrueColor, &info)) {
            *error = "the X display '" + shown + "' offers no true-colour visual";
            return nullptr;
        }
        made->visual = info.visual;
        made->depth = info.depth;
        made->colormap = XCreateColormap(display, root, made->visual, AllocNone);
    }
    // Colour cursors came with RENDER 0.5.
    int renderEvent = 0, renderError = 0, renderMajor = 0, renderMinor = 0;
    if (XRenderQueryExtension(display, &renderEvent, &renderError) &&
        XRenderQueryVersion(display, &renderMajor, &renderMinor) &&
        (renderMajor > 0 || renderMinor >= 5)) {
        made->cursorFormat = XRenderFindStandardFormat(display, PictStandardARGB32);
    }

    const int hostWidth = DisplayWidth(display, screen),
              hostHeight = DisplayHeight(display, screen);
    bool invalid = false;
    const char* setting = std::getenv("CORVEX_SCALE");
    const char* screenSetting = std::getenv("CORVEX_SCREEN");
    if (made->own && (screenSetting == nullptr || *screenSetting == '\0')) {
        // Own windows sit on the server's screen: USER's screen is that
        // screen at the scale, which is chosen so that 640 x 480 fits.
        made->scale = x11::ChooseScale(setting, ServerDotsPerInch(display, screen), 640, 480,
                                       hostWidth, hostHeight, &invalid);
        std::string size = std::to_string(std::max(hostWidth / made->scale, 1)) + "x" +
                           std::to_string(std::max(hostHeight / made->scale, 1));
        // Read by GDI when it first needs the screen, which is after this.
        setenv("CORVEX_SCREEN", size.c_str(), 1);
    }
    int screenWidth = user::ScreenWidth(), screenHeight = user::ScreenHeight();
    if (!made->own || (screenSetting != nullptr && *screenSetting != '\0')) {
        made->scale = x11::ChooseScale(setting, ServerDotsPerInch(display, screen), screenWidth,
                                       screenHeight, hostWidth, hostHeight, &invalid);
    }
    if (invalid) {
        std::fprintf(stderr,
                     "corvex: CORVEX_SCALE '%s' is not a whole number from 1 to 8; using %d\n",
                     setting, made->scale);
    }
    made->width =
        made->own ? std::max(hostWidth, screenWidth * made->scale) : screenWidth * made->scale;
    made->height =
        made->own ? std::max(hostHeight, screenHeight * made->scale) : screenHeight * made->scale;
    made->wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    made->wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    made->wmState = XInternAtom(display, "WM_STATE", False);
    made->netWmState = XInternAtom(display, "_NET_WM_STATE", False);
    made->gc = XCreateGC(display, root, 0, nullptr);
    if (!made->MakeImage()) {
        *error = "cannot make an image of the screen for the X display '" + shown + "'";
        return nullptr;
    }
    made->StartSelections();
    // Only a script reads the screen's text, and a live display runs none.
    KeepScreenText(false);
    // Windows sends repeated key downs without ups while a key is held.
    XkbSetDetectableAutoRepeat(display, True, nullptr);

    if (made->own) {
        // The host windows come with the top-level windows, at the first Present.
        user::UseOwnWindows(true);
    } else {
        Host::View& view = made->views.emplace_back();
        view.rect = {0, 0, screenWidth, screenHeight};
        view.window = made->MakeWindow(0, 0, made->width, made->height, 0);
        made->Identify(view, made->width, made->height, true);
        made->Name(view, x11::AsUtf8(x11::ProgramName()));
        // The screen goes to the window with the first Present (the whole screen
        // counts as changed at first) and again with every Expose.
        XMapWindow(display, view.window);
        view.mapped = true;
    }
    XFlush(display);
    std::unique_ptr<X11Display> live(new X11Display(std::move(made)));
    user::CursorImage cursor;
    if (user::CurrentCursorImage(&cursor)) {
        live->CursorChanged();
    }
    return live;
}

void X11Display::Host::Present() {
    if (!own) {
        View& view = views.front();
        user::ScreenChanges changes = user::TakeScreenChanges();
        for (const Framebuffer::Move& move : changes.moves) {
            Move(view, move);
        }
        for (const Region::Box& box : changes.damage) {
            Show(view, box);
        }
        return;
    }
    std::vector<user::TopLevelWindow> tops = user::TakeTopLevels();
    SyncWindows(tops);
    for (user::TopLevelWindow& top : tops) {
        View* view = ViewFor(top.handle);
        if (view == nullptr || !view->viewable || !top.shown || top.minimized) {
            continue;  // its Expose brings the whole picture when it shows
        }
        for (const Framebuffer::Move& move : top.changes.moves) {
            Move(*view, move);
        }
        Region damage = std::move(view->lost);
        view->lost = Region();
        for (const Region::Box& box : top.changes.damage) {
            damage.Unite(Region(box));
        }
        damage.Intersect(Region::Box{0, 0, view->rect.right - view->rect.left,
                                     view->rect.bottom - view->rect.top});
        for (const Region::Box& box : damage.Boxes()) {
            Show(*view, box);
        }
    }
}

void X11Display::Present() {
    host->Present();
}

void X11Display::WaitForInput(bool blocking) {
    Present();
    // The update is on its way while the events are read and handled.
    bool any = host->TakeEvents(host->Flush() ? Host::Poll::JustRead : Host::Poll::First);
    if (!any && blocking) {
        int timeout = -1;
        DWORD due = 0;
        if (user::NextTimerDue(&due)) {
            auto left = static_cast<std::int32_t>(due - NowMilliseconds());
            timeout = left > 0 ? left : 0;
        }
        if (timeout != 0) {
            // A flush that finds the connection full reads what the server
            // sent meanwhile into Xlib's queue, where poll cannot see it.
            host->Flush();
            Host::Poll mode = Host::Poll::First;
            if (XEventsQueued(host->display, QueuedAlready) == 0) {
                pollfd p{ConnectionNumber(host->display), POLLIN, 0};
                // Nothing came before the timer: nothing to read either.
                mode = poll(&p, 1, timeout) > 0 ? Host::Poll::Readable : Host::Poll::JustRead;
            }
            host->TakeEvents(mode);
        }
    }
    host->Flush();
}

void X11Display::Pump() {
    Present();
    host->TakeEvents(host->Flush() ? Host::Poll::JustRead : Host::Poll::First);
    host->Flush();
}

void X11Display::CursorChanged() {
    user::CursorImage cursor;
    bool shown = user::CurrentCursorImage(&cursor);
    host->cursor = host->CursorFor(shown, cursor);
    for (const Host::View& view : host->views) {
        XDefineCursor(host->display, view.window, host->cursor);
    }
    host->Flush();
}

void X11Display::Beep() {
    XBell(host->display, 0);  // the server's own volume
    host->Flush();
}

int X11Display::Scale() const {
    return host->scale;
}

unsigned long X11Display::HostWindow() const {
    return host->views.empty() ? 0 : host->views.front().window;
}

bool X11Display::SharedMemory() const {
    return host->shared;
}

const X11Display::Traffic& X11Display::Sent() const {
    return host->traffic;
}

}  // namespace platform
