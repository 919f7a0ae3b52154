// The connection to the X server and the host windows on it, shared by the
// files of the X11 backend (X11Display.cpp: the image, the events, the
// cursors, the start; X11Windows.cpp: own windows and what a window manager
// reads of a host window). Nothing outside x11/ includes it.
#ifndef CORVEX_PLATFORM_DISPLAY_X11_X11HOST_H
#define CORVEX_PLATFORM_DISPLAY_X11_X11HOST_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "display/x11/X11Display.h"
#include "display/x11/X11Keys.h"
#include "gdi/Framebuffer.h"
#include "gdi/Region.h"
#include "user/User.h"

namespace platform {

namespace x11 {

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

// The program's name from the executable, for WM_CLASS and the title.
std::string ProgramName();
// Host names are UTF-8 as a rule; a name that is not is taken as Latin-1.
std::string AsUtf8(const std::string& s);
// Window texts are code page 1252: in UTF-8 for _NET_WM_NAME.
std::string WindowTextUtf8(const std::string& text);
// WM_NAME is Latin-1: the characters of a valid UTF-8 name that fit, '?' for
// the others.
std::string AsLatin1(const std::string& utf8);

}  // namespace x11

struct X11Display::Host {
    // One host window: the whole screen, or in own windows one top-level
    // window of USER, all client area. Boxes of a view are in its own
    // coordinates, USER's pixels, its top-left pixel 0, 0.
    struct View {
        HWND handle;  // none: the whole screen
        ::Window window = 0;
        Region::Box rect{0, 0, 0, 0};       // on USER's screen, as the host last had it
        bool mapped = false;                // asked to be shown
        bool viewable = false;              // the server shows it (MapNotify came)
        bool minimized = false;             // as the host last had it
        bool maximized = false;             // _NET_WM_STATE says maximized or fullscreen
        bool configured = false;            // a ConfigureNotify is still to be brought in
        bool restated = false;              // so is a change of maximized
        int hostWidth = 0, hostHeight = 0;  // its size as the last ConfigureNotify said
        bool wantsFocus = false;            // to be given the keyboard once it is viewable
        std::string text;                   // the window text the names were made of
        // The size limits WM_NORMAL_HINTS were made of (USER's pixels); -1
        // before the first hints.
        int minWidth = -1, minHeight = -1, maxWidth = -1, maxHeight = -1;
        XSizeHints sizeHints{};  // WM_NORMAL_HINTS as last set
        // Without a window manager: where a maximize the program asked for
        // took the window from.
        Region::Box normal{0, 0, 0, 0};
        HWND owner;   // the window WM_TRANSIENT_FOR names
        Region lost;  // what the server lost, to compose again
        // The request number of the last copy within the window. The server
        // reports lost pixels with the number of the last request it had done:
        // pixels lost before a copy may have been copied on, unseen.
        unsigned long lastCopy = 0;
        bool copied = false;
    };

    ::Display* display = nullptr;
    ::Window root = 0;
    Visual* visual = nullptr;
    int depth = 0;
    Colormap colormap = 0;  // made for a visual that is not the default one, else 0
    bool own = false;       // a host window per top-level window, else one for the screen
    std::vector<View> views;
    GC gc = nullptr;
    Atom wmProtocols = 0;
    Atom wmDeleteWindow = 0;
    Atom wmState = 0;
    Atom netWmState = 0;
    int scale = 1;
    int width = 0;  // of the image, in host pixels: the screen's window, or the server's screen
    int height = 0;

    // One band of the host window: its full width, bandRows screen rows.
    XImage* image = nullptr;
    int bandRows = 1;
    XShmSegmentInfo segment{};
    bool shared = false;
    bool imageBusy = false;  // the server may still be reading the shared image
    bool direct = false;     // the image holds 0x00RRGGBB words as the screen does
    // Unless direct at scale 1: the band as composed, and (not direct) scaled.
    std::vector<std::uint32_t> composed;
    std::vector<std::uint32_t> staging;
    x11::Channel red{0}, green{0}, blue{0};

    Traffic traffic;
    unsigned long flushedRequest = 0;                     // NextRequest at the last flush
    std::map<std::vector<std::uint8_t>, Cursor> cursors;  // made so far, by shape
    Cursor cursor = None;                                 // shown now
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

    // Own windows: USER's active and topmost windows as last brought in line
    // with the host, so that only the program's own changes go out.
    HWND activeSeen;
    HWND frontSeen;
    bool focusLeft = false;     // the keyboard went to another program, unless a FocusIn follows
    bool geometryUsed = false;  // -geometry went to the first window shown

    // X11Selections.cpp: the clipboard (CLIPBOARD) and the primary selection
    // (PRIMARY), owned by a window that is never shown, so that what the
    // program offers lasts as long as it runs, whatever windows it closes.
    struct Offered {
        bool owned = false;  // the server has our window as the owner
        Time since = CurrentTime;
        std::string text;  // UTF-8, LF line ends
    };
    // A text going to another program in pieces (INCR): each time it
    // deletes the property, the next piece goes; an empty piece ends it.
    struct Sending {
        ::Window requestor = 0;
        Atom property = 0;
        Atom type = 0;
        std::string data;
        std::size_t sent = 0;
        bool finished = false;    // the empty piece went
        std::uint32_t moved = 0;  // the clock when it last moved, to drop one abandoned
    };
    ::Window selectionWindow = 0;
    Atom clipboardAtom = 0, utf8StringAtom = 0, targetsAtom = 0, incrAtom = 0, timestampAtom = 0,
         transferAtom = 0, timeProbeAtom = 0;
    Offered offers[2];  // by Selection
    std::vector<Sending> sending;
    Time lastTime = CurrentTime;  // the latest server time an event carried
    std::size_t pieceBytes = 0;   // texts longer than this go by INCR
    void StartSelections();
    void OfferSelection(Selection which, const std::string& text);
    bool HostHoldsSelection(Selection which);
    bool ReadSelection(Selection which, std::string* text);
    // True when the event was the selections' (a request, a clear, a
    // notify, a property of a transfer).
    bool HandleSelection(XEvent& e);
    bool IsSelectionEvent(const XEvent& e) const;
    void AnswerRequest(const XSelectionRequestEvent& r);
    // Waits at most milliseconds for an event that wanted says is the one,
    // dealing with the other selection events meanwhile and leaving every
    // other event queued for later.
    template <typename Wanted>
    bool WaitForSelectionEvent(Wanted wanted, int milliseconds, XEvent* found);
    // The property transferAtom of the selection window, taken and deleted;
    // false when it is not there.
    bool TakeTransfer(std::string* bytes, Atom* type);
    Time ServerTime();

    ~Host();
    bool MakeImage();
    View* ViewOf(::Window window);
    View* ViewFor(HWND handle);
    void Present();
    void Show(View& view, const Region::Box& box);
    void Move(View& view, const Framebuffer::Move& move);
    void Lost(View& view, const Region::Box& hostBox, unsigned long serial);
    void Render(const View& view, const Region::Box& band);
    void Put(const View& view, const Region::Box& band);
    Cursor ColourCursor(int width, int height, const std::vector<std::uint32_t>& colours, int hotX,
                        int hotY);
    // Handles every event there is; true when there was one.
    enum class Poll {
        First,     // the connection is read when poll finds data
        Readable,  // a poll just found data
        JustRead,  // a flush just read the connection, or a poll found it empty:
                   // only what Xlib holds
    };
    bool TakeEvents(Poll mode = Poll::First);
    // The requests made since the last flush to the server; true when there
    // were some (and the connection was read).
    bool Flush();
    void Handle(XEvent& e);
    void Key(XKeyEvent& e, bool down);
    void ReleaseHeldKeys();
    Cursor CursorFor(bool shown, const user::CursorImage& c);

    // X11Windows.cpp.
    // A host window on the root with the events every host window reads, and
    // events besides.
    ::Window MakeWindow(int x, int y, int w, int h, long events);
    // The names, class, process, protocols and hints of a host window; a
    // fixed size for the screen's window.
    void Identify(View& view, int hostWidth, int hostHeight, bool fixed);
    void Name(View& view, const std::string& utf8);
    void SyncWindows(const std::vector<user::TopLevelWindow>& tops);
    void MakeView(const user::TopLevelWindow& top);
    // The window's least and greatest size into its WM_NORMAL_HINTS.
    void SizeLimits(View& view, const user::TopLevelWindow& top);
    // A maximize or a restore from it that the program asked for: of the
    // window manager where one runs, else done here.
    void AskMaximized(View& view, bool maximize);
    void Activate(View& view);
    void HandleOwn(XEvent& e, View& view);
    void Settle();  // after a batch of events: sizes and focus the host settled on
};

}  // namespace platform

#endif
