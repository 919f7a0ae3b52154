// The X11 backend: the host window and the properties a window manager reads,
// the band of the screen that goes to the server (in shared memory where the
// server offers it), the server's events turned into device input, the
// cursor, and the end of the run when the window is closed or the connection
// is lost.
#include "display/x11/X11Display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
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

#include "display/x11/X11Keys.h"
#include "display/x11/X11Pixels.h"
#include "gdi/Surface.h"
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

// The program's name from the executable, for WM_CLASS and the title.
std::string ProgramName() {
    std::string path = HostExecutablePath();
    std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? std::string("corvex") : name;
}

// The length of the UTF-8 sequence a byte leads, or 0 for a byte that leads none.
int SequenceLength(unsigned char c) {
    if (c < 0x80) {
        return 1;
    }
    if ((c >> 5) == 0x6) {
        return 2;
    }
    if ((c >> 4) == 0xE) {
        return 3;
    }
    return (c >> 3) == 0x1E ? 4 : 0;
}

bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        auto n = static_cast<std::size_t>(SequenceLength(static_cast<unsigned char>(s[i])));
        if (n == 0 || i + n > s.size()) {
            return false;
        }
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) {
                return false;
            }
        }
        i += n;
    }
    return true;
}

// Host names are UTF-8 as a rule; a name that is not is taken as Latin-1.
std::string AsUtf8(const std::string& s) {
    if (ValidUtf8(s)) {
        return s;
    }
    std::string out;
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// WM_NAME is Latin-1: the characters of a valid UTF-8 name that fit, '?' for
// the others.
std::string AsLatin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        auto n = static_cast<std::size_t>(SequenceLength(c));
        unsigned code = 0x100;
        if (n == 1) {
            code = c;
        } else if (n == 2 && i + 1 < utf8.size()) {
            code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        }
        out += code <= 0xFF ? static_cast<char>(code) : '?';
        i += n == 0 ? 1 : n;
    }
    return out;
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

// One colour channel of 0x00RRGGBB placed into a visual's mask.
struct Channel {
    int shift = 0;  // of the mask's lowest bit
    int bits = 0;
    explicit Channel(unsigned long mask) {
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++bits;
        }
    }
    unsigned long Place(std::uint32_t value) const {
        unsigned long v =
            bits >= 8 ? (static_cast<unsigned long>(value) << (bits - 8)) : (value >> (8 - bits));
        return v << shift;
    }
};

}  // namespace

struct X11Display::Host {
    ::Display* display = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    Colormap colormap = 0;  // made for a visual that is not the default one, else 0
    ::Window window = 0;
    GC gc = nullptr;
    Atom wmProtocols = 0;
    Atom wmDeleteWindow = 0;
    int scale = 1;
    int width = 0;  // of the host window, in host pixels
    int height = 0;

    // One band of the host window: its full width, bandRows screen rows.
    XImage* image = nullptr;
    int bandRows = 1;
    XShmSegmentInfo segment{};
    bool shared = false;
    bool imageBusy = false;  // the server may still be reading the shared image
    // The request number of the last copy within the window. The server
    // reports lost pixels with the number of the last request it had done:
    // pixels lost before a copy may have been copied on, unseen.
    unsigned long lastCopy = 0;
    bool copied = false;
    bool direct = false;  // the image holds 0x00RRGGBB words as the screen does
    // Unless direct at scale 1: the band as composed, and (not direct) scaled.
    std::vector<std::uint32_t> composed;
    std::vector<std::uint32_t> staging;
    Channel red{0}, green{0}, blue{0};

    Traffic traffic;
    std::map<std::vector<std::uint8_t>, Cursor> cursors;  // made so far, by shape
    // The RENDER extension's 32-bit format, for colour cursors; null without
    // it. Xlib loads a cursor-theme library (and a shared Xlib with it) the
    // first time a program makes a 1-bit pixmap, so cursors are made from a
    // colour image where the server can.
    XRenderPictFormat* cursorFormat = nullptr;

    struct Held {
        bool down = false;
        x11::HostKey key;  // what its press became, for its release
    };
    std::array<Held, 256> held{};  // by keycode

    ~Host();
    bool MakeImage();
    void Show(const Region::Box& box);
    void Move(const Surface::Move& move);
    void Lost(const Region::Box& hostBox, unsigned long serial);
    void Render(const Region::Box& band);
    void Put(const Region::Box& band);
    Cursor ColourCursor(int width, int height, const std::vector<std::uint32_t>& colours, int hotX,
                        int hotY);
    bool TakeEvents();
    void Handle(XEvent& e);
    void Key(XKeyEvent& e, bool down);
    void ReleaseHeldKeys();
    Cursor CursorFor(bool shown, const user::CursorImage& c);
};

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
    if (gc != nullptr) {
        XFreeGC(display, gc);
    }
    if (window != 0) {
        XDestroyWindow(display, window);
    }
    if (colormap != 0) {
        XFreeColormap(display, colormap);
    }
    XCloseDisplay(display);
}

bool X11Display::Host::MakeImage() {
    bandRows = std::min(std::max(bandPixels / std::max(width, 1), leastBandRows),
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
        red = Channel(image->red_mask);
        green = Channel(image->green_mask);
        blue = Channel(image->blue_mask);
    }
    return true;
}

void X11Display::Host::Show(const Region::Box& box) {
    for (int top = box.top; top < box.bottom; top += bandRows) {
        Region::Box band{box.left, top, box.right, std::min(top + bandRows, box.bottom)};
        if (imageBusy) {
            XSync(display, False);  // the server has read the last band
            imageBusy = false;
        }
        Render(band);
        Put(band);
    }
}

// The server moves what the window shows; the pixels it cannot find there
// (the window covered or off its screen) come back as GraphicsExpose.
void X11Display::Host::Move(const Surface::Move& move) {
    const Region::Box& f = move.from;
    lastCopy = NextRequest(display);
    copied = true;
    XCopyArea(display, window, window, gc, f.left * scale, f.top * scale,
              static_cast<unsigned>((f.right - f.left) * scale),
              static_cast<unsigned>((f.bottom - f.top) * scale), (f.left + move.dx) * scale,
              (f.top + move.dy) * scale);
    traffic.requestBytes += copyAreaRequest;
    ++traffic.copies;
}

// The server lost what the window showed of a box (host pixels) when it had
// done request serial: composed again, and everything if a copy since may
// have carried some of the lost pixels elsewhere.
void X11Display::Host::Lost(const Region::Box& hostBox, unsigned long serial) {
    if (copied && static_cast<long>(serial - lastCopy) < 0) {
        user::DamageScreen({0, 0, user::ScreenWidth(), user::ScreenHeight()});
        return;
    }
    int left = FloorDivide(hostBox.left, scale), top = FloorDivide(hostBox.top, scale);
    int right = FloorDivide(hostBox.right + scale - 1, scale);
    int bottom = FloorDivide(hostBox.bottom + scale - 1, scale);
    user::DamageScreen({left, top, right, bottom});
}

// The band's pixels into the image, its top-left pixel at the image's.
void X11Display::Host::Render(const Region::Box& band) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(image->data);
    auto stride = static_cast<std::size_t>(image->bytes_per_line / 4);
    if (direct && scale == 1) {
        user::ComposeScreen(band, pixels, stride);
        return;
    }
    int w = band.right - band.left, h = band.bottom - band.top;
    auto composedStride = static_cast<std::size_t>(width / scale);
    user::ComposeScreen(band, composed.data(), composedStride);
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

void X11Display::Host::Put(const Region::Box& band) {
    int x = band.left * scale, y = band.top * scale;
    auto w = static_cast<unsigned>((band.right - band.left) * scale);
    auto h = static_cast<unsigned>((band.bottom - band.top) * scale);
    auto pixels =
        static_cast<std::uint64_t>(w) * h * static_cast<unsigned>(image->bits_per_pixel) / 8;
    if (shared && pixels >= sharedMinimumBytes) {
        XShmPutImage(display, window, gc, image, 0, 0, x, y, w, h, False);
        imageBusy = true;
        traffic.requestBytes += shmPutImageRequest;
        ++traffic.sharedUpdates;
    } else {
        XPutImage(display, window, gc, image, 0, 0, x, y, w, h);
        auto row = (static_cast<std::uint64_t>(w) * image->bits_per_pixel + 31) / 32 * 4;
        traffic.requestBytes += putImageHeader + row * h;
    }
    traffic.imageBytes += pixels;
    ++traffic.updates;
}

bool X11Display::Host::TakeEvents() {
    bool any = false;
    // The events Xlib already holds first; the connection is read only when
    // poll says it has data, so a wait that finds nothing reads nothing.
    for (;;) {
        if (XEventsQueued(display, QueuedAlready) == 0) {
            pollfd p{ConnectionNumber(display), POLLIN, 0};
            if (poll(&p, 1, 0) <= 0 || XEventsQueued(display, QueuedAfterReading) == 0)
                break;
        }
        XEvent e;
        XNextEvent(display, &e);
        Handle(e);
        any = true;
    }
    return any;
}

void X11Display::Host::Handle(XEvent& e) {
    switch (e.type) {
        case Expose:
            // The server keeps no copy of the window: what it lost is composed again.
            Lost({e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width,
                  e.xexpose.y + e.xexpose.height},
                 e.xexpose.serial);
            break;
        case GraphicsExpose:
            Lost({e.xgraphicsexpose.x, e.xgraphicsexpose.y,
                  e.xgraphicsexpose.x + e.xgraphicsexpose.width,
                  e.xgraphicsexpose.y + e.xgraphicsexpose.height},
                 e.xgraphicsexpose.serial);
            break;
        case MotionNotify:
            user::InjectPointer(FloorDivide(e.xmotion.x, scale), FloorDivide(e.xmotion.y, scale));
            break;
        case EnterNotify:
            user::InjectPointer(FloorDivide(e.xcrossing.x, scale),
                                FloorDivide(e.xcrossing.y, scale));
            break;
        case ButtonPress:
        case ButtonRelease: {
            // Buttons 4 to 7 are wheel turns, which Windows 3.x has no message for.
            if (e.xbutton.button < Button1 || e.xbutton.button > Button3) {
                break;
            }
            POINT at = user::PointerPosition();
            int x = FloorDivide(e.xbutton.x, scale), y = FloorDivide(e.xbutton.y, scale);
            if (at.x != x || at.y != y) {
                user::InjectPointer(x, y);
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
            break;
        case MappingNotify:
            XRefreshKeyboardMapping(&e.xmapping);
            break;
        case ClientMessage:
            if (e.xclient.message_type == wmProtocols && e.xclient.format == 32 &&
                static_cast<Atom>(e.xclient.data.l[0]) == wmDeleteWindow) {
                // The program decides: the window it concerns is the active one.
                user::RequestClose();
            }
            break;
        case DestroyNotify:
            if (e.xdestroywindow.window == window) {
                window = 0;
                std::fflush(stdout);
                std::exit(0);
            }
            break;
        default:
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
    if (!known && (control || alt)) {
        // A shortcut on a layout of another script: the key's Latin letter
        // in whichever group has one.
        for (int group = 0; group < 4 && !known; ++group) {
            KeySym latin = XkbKeycodeToKeysym(display, static_cast<KeyCode>(e.keycode),
                                              static_cast<unsigned>(group), 0);
            if (x11::IsLatinLetterOrDigit(latin)) {
                known = x11::KeyForKeysym(latin, shift, control, &key);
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
            XCreateBitmapFromData(display, window, reinterpret_cast<const char*>(source.data()),
                                  static_cast<unsigned>(w * s), static_cast<unsigned>(h * s));
        Pixmap maskMap =
            XCreateBitmapFromData(display, window, reinterpret_cast<const char*>(mask.data()),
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
    Pixmap pixmap = XCreatePixmap(display, window, cw, ch, 32);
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

std::unique_ptr<X11Display> X11Display::Open(const std::string& name, std::string* error) {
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
    std::snprintf(serverName, sizeof serverName, "%s", DisplayString(display));
    XSetIOErrorHandler(OnConnectionLost);
    XSetErrorHandler(OnProtocolError);

    int screen = DefaultScreen(display);
    ::Window root = RootWindow(display, screen);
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

    int screenWidth = user::ScreenWidth(), screenHeight = user::ScreenHeight();
    bool invalid = false;
    const char* setting = std::getenv("CORVEX_SCALE");
    made->scale =
        x11::ChooseScale(setting, ServerDotsPerInch(display, screen), screenWidth, screenHeight,
                         DisplayWidth(display, screen), DisplayHeight(display, screen), &invalid);
    if (invalid) {
        std::fprintf(stderr,
                     "corvex: CORVEX_SCALE '%s' is not a whole number from 1 to 8; using %d\n",
                     setting, made->scale);
    }
    made->width = screenWidth * made->scale;
    made->height = screenHeight * made->scale;

    XSetWindowAttributes a{};
    a.background_pixmap = None;  // the image covers everything; no flash of a background
    a.border_pixel = 0;
    a.colormap = made->colormap != 0 ? made->colormap : DefaultColormap(display, screen);
    a.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                   ButtonReleaseMask | PointerMotionMask | EnterWindowMask | FocusChangeMask |
                   StructureNotifyMask;
    made->window =
        XCreateWindow(display, root, 0, 0, static_cast<unsigned>(made->width),
                      static_cast<unsigned>(made->height), 0, made->depth, InputOutput,
                      made->visual, CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &a);

    // What a window manager reads: the title, the class, a size that cannot
    // change, the process, and the protocol through which it asks to close.
    std::string program = ProgramName();
    std::string title = AsUtf8(program);
    std::string latinTitle = AsLatin1(title);
    std::string className = program;
    className[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(className[0])));
    XTextProperty nameProperty;
    char* nameList[] = {latinTitle.data()};
    XStringListToTextProperty(nameList, 1, &nameProperty);
    XSizeHints* size = XAllocSizeHints();
    size->flags = PSize | PMinSize | PMaxSize | PBaseSize;
    size->width = size->min_width = size->max_width = size->base_width = made->width;
    size->height = size->min_height = size->max_height = size->base_height = made->height;
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    XClassHint* classes = XAllocClassHint();
    classes->res_name = program.data();
    classes->res_class = className.data();
    XSetWMProperties(display, made->window, &nameProperty, &nameProperty, nullptr, 0, size, hints,
                     classes);
    XFree(nameProperty.value);
    XFree(size);
    XFree(hints);
    XFree(classes);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (const char* property : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
        XChangeProperty(display, made->window, XInternAtom(display, property, False), utf8, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                        static_cast<int>(title.size()));
    }
    long pid = static_cast<long>(getpid());
    XChangeProperty(display, made->window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    made->wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    made->wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, made->window, &made->wmDeleteWindow, 1);

    made->gc = XCreateGC(display, made->window, 0, nullptr);
    if (!made->MakeImage()) {
        *error = "cannot make an image of the screen for the X display '" + shown + "'";
        return nullptr;
    }
    // Only a script reads the screen's text, and a live display runs none.
    KeepScreenText(false);
    // Windows sends repeated key downs without ups while a key is held.
    XkbSetDetectableAutoRepeat(display, True, nullptr);

    // The screen goes to the window with the first Present (the whole screen
    // counts as changed at first) and again with every Expose.
    XMapWindow(display, made->window);
    XFlush(display);
    std::unique_ptr<X11Display> live(new X11Display(std::move(made)));
    user::CursorImage cursor;
    if (user::CurrentCursorImage(&cursor)) {
        live->CursorChanged();
    }
    return live;
}

void X11Display::Present() {
    user::ScreenChanges changes = user::TakeScreenChanges();
    for (const Surface::Move& move : changes.moves) {
        host->Move(move);
    }
    for (const Region::Box& box : changes.damage) {
        host->Show(box);
    }
}

void X11Display::WaitForInput(bool blocking) {
    Present();
    bool any = host->TakeEvents();
    if (!any && blocking) {
        int timeout = -1;
        DWORD due = 0;
        if (user::NextTimerDue(&due)) {
            auto left = static_cast<std::int32_t>(due - NowMilliseconds());
            timeout = left > 0 ? left : 0;
        }
        if (timeout != 0) {
            XFlush(host->display);
            pollfd p{ConnectionNumber(host->display), POLLIN, 0};
            poll(&p, 1, timeout);
            host->TakeEvents();
        }
    }
    XFlush(host->display);
}

void X11Display::Pump() {
    Present();
    host->TakeEvents();
    XFlush(host->display);
}

void X11Display::CursorChanged() {
    user::CursorImage cursor;
    bool shown = user::CurrentCursorImage(&cursor);
    XDefineCursor(host->display, host->window, host->CursorFor(shown, cursor));
    XFlush(host->display);
}

int X11Display::Scale() const {
    return host->scale;
}

unsigned long X11Display::HostWindow() const {
    return host->window;
}

bool X11Display::SharedMemory() const {
    return host->shared;
}

const X11Display::Traffic& X11Display::Sent() const {
    return host->traffic;
}

}  // namespace platform
