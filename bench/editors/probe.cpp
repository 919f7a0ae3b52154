// One timed run of one editor on an X server of its own: starts the editor,
// waits for its top-level window to be mapped, lets its picture settle, reads
// its resident memory, types a text into it and waits until the picture
// reaches its final state. Prints one line of figures.
//
//   probe TEXT COMMAND [ARGS...]
//
// The picture is the top-level window's rectangle read back from the root
// window (so child windows count and nothing fails when the window sticks out
// of the screen), through shared memory where the server offers it. It has settled once the set of
// pictures seen in the last `quietMs` has been the only one shown for twice that long: a blinking
// caret gives two pictures, both in the final set, so it does not keep the
// run from ending, while every earlier picture (fewer characters on the
// screen) is outside it. The time of a step is that of the first capture of
// the settled stretch.
//
// Then the latency of a key: the time from sending one more key until the
// server first reports drawing anywhere on the screen (the DAMAGE
// extension, on the root window with its inferiors, so that child windows
// and server-side copies count alike for every editor), once the screen has
// been quiet for a while; the median of `latencyKeys` keys.
//
// The text is typed the way xdotool types it, through the XTEST extension: a
// press and a release for each character, flushed one by one, with no pause.
// The probe sends them itself, so that the typing row times the editor from
// its first key and not xdotool's own start and pace, which varied from run
// to run many times more than any editor's work.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double quietMs = 700;  // longer than one phase of a caret's blink
constexpr double mapTimeoutMs = 20000;
constexpr double settleTimeoutMs = 20000;
constexpr int latencyKeys = 21;
constexpr double latencyQuietMs = 60;  // no drawing for this long before a key
constexpr double latencyTimeoutMs = 1000;

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

// Windows may vanish between a query and a read; such errors mean "try again".
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

struct Rect {
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
};

// The window's rectangle on the screen, clipped to it.
bool Place(Display* d, Window w, Rect* r) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, w, &a) == 0 || a.map_state != IsViewable) {
        return false;
    }
    const int sw = DisplayWidth(d, DefaultScreen(d));
    const int sh = DisplayHeight(d, DefaultScreen(d));
    int x0 = a.x < 0 ? 0 : a.x;
    int y0 = a.y < 0 ? 0 : a.y;
    int x1 = a.x + a.width + 2 * a.border_width;
    int y1 = a.y + a.height + 2 * a.border_width;
    x1 = x1 > sw ? sw : x1;
    y1 = y1 > sh ? sh : y1;
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    *r = Rect{x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0)};
    return true;
}

// Reads a rectangle of the root window back: through shared memory where the
// server offers it (a large window then takes the server little longer to
// read than a small one, so that the time between captures, and with it how
// late the first capture of a final picture can be, is much the same for
// every editor), else by a plain GetImage.
class Reader {
  public:
    explicit Reader(Display* d) : display(d) {
        int major = 0, minor = 0;
        Bool pixmaps = False;
        shared = XShmQueryVersion(d, &major, &minor, &pixmaps) != 0;
    }
    ~Reader() { Drop(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The image of r, valid until the next call; null when unreadable.
    XImage* Read(const Rect& r) {
        if (shared && (image == nullptr || width != r.width || height != r.height)) {
            Drop();
            Attach(r);
        }
        if (image != nullptr) {
            if (XShmGetImage(display, DefaultRootWindow(display), image, r.x, r.y, AllPlanes)) {
                return image;
            }
            Drop();
            shared = false;  // the server would not: plain requests from now on
        }
        if (plain != nullptr) {
            XDestroyImage(plain);
        }
        plain = XGetImage(display, DefaultRootWindow(display), r.x, r.y, r.width, r.height,
                          AllPlanes, ZPixmap);
        return plain;
    }

  private:
    void Attach(const Rect& r) {
        const int screen = DefaultScreen(display);
        image = XShmCreateImage(display, DefaultVisual(display, screen),
                                static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap,
                                nullptr, &segment, r.width, r.height);
        if (image == nullptr) {
            shared = false;
            return;
        }
        segment.shmid =
            shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * r.height,
                   IPC_CREAT | 0600);
        void* at = segment.shmid >= 0 ? shmat(segment.shmid, nullptr, 0) : nullptr;
        if (at == nullptr || at == reinterpret_cast<void*>(-1)) {
            if (segment.shmid >= 0) {
                shmctl(segment.shmid, IPC_RMID, nullptr);
            }
            XDestroyImage(image);
            image = nullptr;
            shared = false;
            return;
        }
        segment.shmaddr = image->data = static_cast<char*>(at);
        segment.readOnly = False;
        XShmAttach(display, &segment);
        XSync(display, False);
        shmctl(segment.shmid, IPC_RMID, nullptr);  // gone once both sides let go
        width = r.width;
        height = r.height;
    }

    void Drop() {
        if (image != nullptr) {
            XShmDetach(display, &segment);
            XSync(display, False);
            shmdt(segment.shmaddr);
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
        }
        if (plain != nullptr) {
            XDestroyImage(plain);
            plain = nullptr;
        }
    }

    Display* display;
    bool shared = false;
    XShmSegmentInfo segment{};
    XImage* image = nullptr;  // the shared one
    XImage* plain = nullptr;
    unsigned width = 0, height = 0;
};

// A hash of the window's picture as the screen shows it; 0 when unreadable.
std::uint64_t Capture(Display* d, Reader& reader, Window w) {
    Rect r;
    if (!Place(d, w, &r)) {
        return 0;
    }
    XImage* image = reader.Read(r);
    if (image == nullptr) {
        return 0;
    }
    // Eight bytes a step, so that hashing a large window costs the probe
    // little more time than a small one.
    std::uint64_t h =
        1469598103934665603ull ^ (static_cast<std::uint64_t>(r.width) << 32 | r.height);
    const std::size_t bytes = static_cast<std::size_t>(r.width) * (image->bits_per_pixel / 8);
    for (unsigned y = 0; y < r.height; ++y) {
        const char* row = image->data + static_cast<std::size_t>(y) * image->bytes_per_line;
        std::size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, row + i, sizeof word);
            h = (h ^ word) * 1099511628211ull;
        }
        for (; i < bytes; ++i) {
            h = (h ^ static_cast<unsigned char>(row[i])) * 1099511628211ull;
        }
    }
    return h == 0 ? 1 : h;
}

struct Sample {
    double t;
    std::uint64_t hash;
};

// Captures until the picture has settled (see the header); gives the time of
// the first capture of the settled stretch, or a negative time on timeout.
// `before` are pictures that must not count as the final one (the picture
// before typing, when the keys were lost).
double Settle(Display* d, Window w, const std::set<std::uint64_t>& before, std::uint64_t* last) {
    Reader reader(d);
    std::vector<Sample> samples;
    const double start = NowMs();
    while (NowMs() - start < settleTimeoutMs) {
        // A capture shows the screen as it was when the server read it, after
        // the request went out: its time is when it was asked for.
        const double now = NowMs();
        const std::uint64_t h = Capture(d, reader, w);
        samples.push_back({now, h});
        if (h == 0) {
            usleep(1000);
            continue;
        }
        std::set<std::uint64_t> recent;
        for (auto it = samples.rbegin(); it != samples.rend() && it->t >= now - quietMs; ++it) {
            recent.insert(it->hash);
        }
        std::size_t first = samples.size();
        while (first > 0 && recent.count(samples[first - 1].hash) != 0) {
            --first;
        }
        bool lost = false;
        for (std::uint64_t b : before) {
            lost = lost || recent.count(b) != 0;
        }
        if (!lost && now - samples[first].t >= 2 * quietMs) {
            *last = h;
            return samples[first].t;
        }
    }
    return -1;
}

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "VmRSS:") == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// The processor time the process has used, user and system, in ms, read
// from its processor-time clock (exact to the nanosecond, where the tick
// counts of /proc are 10 ms); negative when it cannot be read.
double ProcessorMs(pid_t pid) {
    clockid_t clock = 0;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) {
        return -1;
    }
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

// The key that types a character and whether it takes Shift; false when the
// keyboard has no key for it. A carriage return is the Return key.
bool KeyFor(Display* d, char c, KeyCode* code, bool* shifted) {
    const KeySym sym = c == '\r' ? XK_Return : static_cast<KeySym>(static_cast<unsigned char>(c));
    *code = XKeysymToKeycode(d, sym);
    if (*code == 0) {
        return false;
    }
    *shifted = XkbKeycodeToKeysym(d, *code, 0, 0) != sym;
    return !*shifted || XkbKeycodeToKeysym(d, *code, 0, 1) == sym;
}

// Sends the text as key presses and releases; false when a character has
// no key.
bool Type(Display* d, const std::string& text) {
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    for (char c : text) {
        KeyCode code = 0;
        bool shifted = false;
        if (!KeyFor(d, c, &code, &shifted) || (shifted && shift == 0)) {
            return false;
        }
        if (shifted) {
            XTestFakeKeyEvent(d, shift, True, CurrentTime);
        }
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XFlush(d);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        if (shifted) {
            XTestFakeKeyEvent(d, shift, False, CurrentTime);
        }
        XFlush(d);
    }
    return true;
}

// Presses and releases the key of c, flushed at once; false when there is
// no key for it.
bool Tap(Display* d, char c) {
    KeyCode code = 0;
    bool shifted = false;
    if (!KeyFor(d, c, &code, &shifted) || shifted) {
        return false;
    }
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
    return true;
}

// Reports drawing anywhere on the screen as it happens.
class DamageWatch {
  public:
    explicit DamageWatch(Display* d) : display(d) {
        int error = 0;
        if (XDamageQueryExtension(d, &event, &error) != 0) {
            damage = XDamageCreate(d, DefaultRootWindow(d), XDamageReportNonEmpty);
            XSync(d, False);
        }
    }
    ~DamageWatch() {
        if (damage != 0) {
            XDamageDestroy(display, damage);
        }
    }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;
    bool Works() const { return damage != 0; }

    // Waits up to ms for drawing; the time it was reported, negative when none.
    double Await(double ms) {
        const double start = NowMs();
        for (;;) {
            while (XPending(display) > 0) {
                XEvent e;
                XNextEvent(display, &e);
                if (e.type == event + XDamageNotify) {
                    const double now = NowMs();
                    XDamageSubtract(display, damage, None, None);
                    XFlush(display);
                    return now;
                }
            }
            const double left = ms - (NowMs() - start);
            if (left <= 0) {
                return -1;
            }
            pollfd p{ConnectionNumber(display), POLLIN, 0};
            poll(&p, 1, static_cast<int>(left) + 1);
        }
    }

  private:
    Display* display;
    int event = 0;
    Damage damage = 0;
};

// The median time from a key to the first drawing after it, in ms; negative
// when the server has no DAMAGE extension or no key drew anything.
double KeyLatencyMs(Display* d, char c) {
    DamageWatch watch(d);
    if (!watch.Works()) {
        return -1;
    }
    std::vector<double> latencies;
    for (int i = 0; i < latencyKeys; ++i) {
        const double quietStart = NowMs();
        while (watch.Await(latencyQuietMs) >= 0 && NowMs() - quietStart < 20 * latencyQuietMs) {
        }
        const double sent = NowMs();
        if (!Tap(d, c)) {
            return -1;
        }
        const double drawn = watch.Await(latencyTimeoutMs);
        if (drawn >= 0) {
            latencies.push_back(drawn - sent);
        }
    }
    if (latencies.empty()) {
        return -1;
    }
    std::sort(latencies.begin(), latencies.end());
    return latencies[latencies.size() / 2];
}

// Runs a command to its end; false when it fails.
bool Run(Display* d, const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(d));
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The first top-level window mapped after the start, big enough to be an
// editor (not a one-pixel helper window); None on timeout.
Window AwaitMap(Display* d, double start) {
    while (NowMs() - start < mapTimeoutMs) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != MapNotify || e.xmap.event != DefaultRootWindow(d) ||
                e.xmap.override_redirect) {
                continue;
            }
            XWindowAttributes a{};
            if (XGetWindowAttributes(d, e.xmap.window, &a) != 0 && a.width > 50 && a.height > 50) {
                return e.xmap.window;
            }
        }
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 5);
    }
    return None;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: probe TEXT COMMAND [ARGS...]\n");
        return 2;
    }
    const std::string text = argv[1];
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "probe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    // The pointer starts in the screen's far corner, away from where any
    // editor puts its window, so that each meets it first in the same way.
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, DisplayWidth(d, DefaultScreen(d)) - 1,
                 DisplayHeight(d, DefaultScreen(d)) - 1);
    XSync(d, False);

    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();  // its own group, so whatever it starts ends with it
        close(ConnectionNumber(d));
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int code = 1;
    const Window w = AwaitMap(d, start);
    const double shown = NowMs() - start;
    std::uint64_t picture = 0;
    if (w == None) {
        std::fprintf(stderr, "probe: %s showed no window\n", argv[2]);
    } else if (double painted = Settle(d, w, {}, &picture); painted < 0) {
        std::fprintf(stderr, "probe: %s's window never settled\n", argv[2]);
    } else {
        Rect r;
        Place(d, w, &r);
        // The pointer over the middle of the window gives it the keyboard
        // (no window manager: the focus follows the pointer).
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, r.x + static_cast<int>(r.width) / 2,
                     r.y + static_cast<int>(r.height) / 2);
        XSync(d, False);
        std::uint64_t focused = 0;
        Settle(d, w, {}, &focused);
        // Measured with the pointer over the window, as it is in use: an
        // editor may load more (a cursor library, say) once it is there.
        const long rss = ResidentKb(pid);
        const double typing = NowMs();
        const double cpuBefore = ProcessorMs(pid);
        std::uint64_t typed = 0;
        if (!Type(d, text)) {
            std::fprintf(stderr, "probe: the keyboard has no key for a character of the text\n");
        } else if (double done = Settle(d, w, {picture, focused}, &typed); done < 0) {
            std::fprintf(stderr, "probe: %s's window never showed the typed text\n", argv[2]);
        } else {
            const double cpu = ProcessorMs(pid) - cpuBefore;
            const double latency = KeyLatencyMs(d, 'x');
            std::printf(
                "shown_ms %.1f painted_ms %.1f rss_kb %ld typed_ms %.1f typed_cpu_ms %.2f "
                "key_damage_us %.1f\n",
                shown, painted - start, rss, done - typing, cpu, latency * 1000);
            code = latency >= 0 ? 0 : 1;
            if (latency < 0) {
                std::fprintf(stderr, "probe: no drawing seen after a key (DAMAGE missing?)\n");
            }
        }
        // For a look at what the run left on the screen.
        if (const char* shot = std::getenv("PROBE_SHOT"); shot != nullptr && shot[0] != '\0') {
            Run(d, {"xwd", "-root", "-silent", "-out", shot});
        }
    }
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(d);
    return code;
}
