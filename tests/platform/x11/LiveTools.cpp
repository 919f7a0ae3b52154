// The live tests' shared tools: a connection of the test's own, xwd
// pictures, and the comparison with the headless screenshot.
#include "LiveTools.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "ChildProcess.h"

bool ToolInstalled(const char* tool) {
    // The shell's own command -v does the lookup along PATH; its output is thrown away and only
    // the exit status counts, zero meaning found.
    std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::chrono::steady_clock::time_point Deadline(int seconds) {
    // The steady clock does not jump when the system time is set, so a wait keeps its length.
    return std::chrono::steady_clock::now() + std::chrono::seconds(ScaledSeconds(seconds));
}

std::string TemporaryPath(const char* suffix) {
    char name[] = "/tmp/corvex-x11-XXXXXX";
    int fd = mkstemp(name);
    // mkstemp creates a file to claim the unique name. Only the name is wanted, since the suffix
    // makes it a different path, so the file goes again and the caller creates and removes its
    // own.
    if (fd >= 0) {
        close(fd);
        std::remove(name);
    }
    return std::string(name) + suffix;
}

namespace {

// Windows of other clients (a window manager's) may go while the test looks
// at them; such a request fails and the test reads nothing from it.
int IgnoreErrors(::Display*, XErrorEvent*) {
    // Xlib ignores this value; returning at all is what matters, as the default handler ends the
    // process.
    return 0;
}

}  // namespace

Connection::Connection(const std::string& name) : display(XOpenDisplay(name.c_str())) {
    // The handler belongs to the whole process, not to this display, and stays set after the
    // connection is closed.
    XSetErrorHandler(IgnoreErrors);
}

Connection::~Connection() {
    if (display) {
        XCloseDisplay(display);
    }
}

long Connection::Cardinal(::Window w, const char* property) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long value = -1;
    // Reads one 32-bit unit, so a longer property gives its first item: for an icon that is its
    // width. A missing property or another type leaves count at 0, and the result stays -1.
    if (XGetWindowProperty(display, w, XInternAtom(display, property, False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 1 && format == 32) {
        // Xlib hands out format 32 items as longs, even where a long has 64 bits.
        value = *reinterpret_cast<long*>(data);
    }
    if (data) {
        XFree(data);
    }
    return value;
}

std::string Connection::Text(::Window w, const char* property, const char* typeName) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string value;
    Atom wanted = XInternAtom(display, typeName, False);
    // The length is in 32-bit units: 1024 of them are at most 4096 bytes, and a longer text is cut
    // there.
    if (XGetWindowProperty(display, w, XInternAtom(display, property, False), 0, 1024, False,
                           wanted, &type, &format, &count, &after, &data) == Success &&
        data && type == wanted && format == 8) {
        value.assign(reinterpret_cast<char*>(data), count);
    }
    if (data) {
        XFree(data);
    }
    return value;
}

::Window Connection::WindowOf(pid_t pid) {
    auto deadline = Deadline(60);
    while (std::chrono::steady_clock::now() < deadline) {
        ::Window root, parent, *children = nullptr;
        // With no children and a count of 0 to start from, a failed query leaves the loop below
        // nothing to do.
        unsigned count = 0;
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        ::Window found = 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            XWindowAttributes a;
            // A window without the property gives -1, which matches no process.
            if (Cardinal(children[i], "_NET_WM_PID") == pid &&
                XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable) {
                found = children[i];
            }
        }
        if (children) {
            XFree(children);
        }
        if (found) {
            return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

void Connection::AskToClose(::Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display, w, False, NoEventMask, &e);
    // No reply is waited for here, so without the flush the event could stay in Xlib's buffer.
    XFlush(display);
}

std::vector<::Window> Connection::WindowsOf(pid_t pid, std::size_t count) {
    std::vector<::Window> found;
    // Depth first below w: windows of the process are not looked into.
    std::function<void(::Window, int)> look = [&](::Window w, int depth) {
        ::Window root, parent, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(display, w, &root, &parent, &children, &n)) {
            return;
        }
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (Cardinal(children[i], "_NET_WM_PID") == pid) {
                if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable) {
                    found.push_back(children[i]);
                }
            } else if (depth < 3) {
                // The root is looked into at depth 0, so windows down to four levels below it are
                // examined.
                look(children[i], depth + 1);
            }
        }
        if (children) {
            XFree(children);
        }
    };
    auto deadline = Deadline(60);
    while (std::chrono::steady_clock::now() < deadline) {
        found.clear();
        look(DefaultRootWindow(display), 0);
        // The count must match exactly, so this also waits for windows to go: asked for 1 while
        // two are open, it goes on until one is left. After the deadline the last round's list is
        // returned, so callers check its size.
        if (found.size() == count) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return found;
}

// A picture of the window, from xwd.
bool Shot(const std::string& server, ::Window w, Picture* picture) {
    std::string path = TemporaryPath(".xwd");
    ChildProcess xwd;
    // The steps stop at the first failure: the file is read only after xwd has ended with 0 within
    // its 30 seconds.
    bool ok = xwd.Start("/usr/bin/env", {"xwd", "-silent", "-id", std::to_string(w), "-out", path},
                        {{"DISPLAY", server}}) &&
              xwd.Wait(30) == 0 && picture->ReadXwd(path);
    std::remove(path.c_str());
    return ok;
}

// A headless pixel as a server with fewer bits a channel shows it.
static std::uint32_t Reduced(std::uint32_t pixel, const int bits[3]) {
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        std::uint32_t c = (pixel >> (16 - 8 * i)) & 0xFF;
        std::uint32_t top = (1u << bits[i]) - 1;
        // Keeps the channel's top bits and spreads them over 0 to 255 again. With 5 bits, 200
        // becomes 25, then 25 * 255 / 31 = 205; with 8 bits it is unchanged. The bits must be 1 to
        // 8, as 0 would divide by zero.
        out |= ((c >> (8 - bits[i])) * 255 / top) << (16 - 8 * i);
    }
    return out;
}

// Where the live picture, at the scale, first differs from the headless one;
// empty when they are equal.
std::string Difference(const Picture& live, const Picture& headless, int scale) {
    // Equal sizes also keep the divided coordinates below inside the headless picture.
    if (live.width != headless.width * scale || live.height != headless.height * scale) {
        return "the window is " + std::to_string(live.width) + "x" + std::to_string(live.height);
    }
    for (int y = 0; y < live.height; ++y) {
        for (int x = 0; x < live.width; ++x) {
            // Each headless pixel stands for a square of scale x scale live ones: at scale 2, live
            // columns 6 and 7 both compare with column 3.
            std::uint32_t want = Reduced(headless.At(x / scale, y / scale), live.channelBits);
            if (live.At(x, y) != want) {
                char text[96];
                std::snprintf(text, sizeof text, "at %d,%d the window shows %06X, not %06X", x, y,
                              live.At(x, y), want);
                return text;
            }
        }
    }
    return "";
}

Picture Crop(const Picture& picture, int left, int top, int width, int height) {
    Picture part;
    part.width = width;
    part.height = height;
    for (int i = 0; i < 3; ++i) {
        part.channelBits[i] = picture.channelBits[i];
    }
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            // What lies outside the picture becomes 0, so the part has width * height pixels even
            // when the rectangle reaches over an edge.
            bool inside = x >= 0 && y >= 0 && x < picture.width && y < picture.height;
            part.pixels.push_back(inside ? picture.At(x, y) : 0);
        }
    }
    return part;
}
