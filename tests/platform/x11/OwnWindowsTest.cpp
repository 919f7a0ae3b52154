// Own windows under Xvfb with openbox, driven as a person would: each file
// of edlite a window of its own, named after it, that the window manager
// resizes and closes; a dialog transient for its window; the toolkit's size
// limits in the hints; focus, maximizing, fullscreen, iconifying and the
// program's own moves, maximizing and lowering, with a window manager and
// without one; and each window showing, pixel for pixel, what the headless
// display composes for its client area after the same input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "LiveTools.h"
#include "support/Picture.h"
#include "support/XServer.h"

// After GoogleTest, whose names Xlib's macros would replace.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

std::string BaseName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// A text of numbered lines, more than any window shows.
std::string WriteLines(const char* what, int count) {
    std::string path = TemporaryPath(".txt");
    std::ofstream text(path, std::ios::binary);
    for (int i = 0; i < count; ++i) {
        text << "line " << i << " of " << what << "\n";
    }
    return path;
}

// Waits until ready() holds; false after a minute.
template <typename Ready>
bool Within(Ready ready) {
    auto deadline = Deadline(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ready();
}

#define START(...)                         \
    do {                                   \
        Start(__VA_ARGS__);                \
        if (IsSkipped() || HasFailure()) { \
            return;                        \
        }                                  \
    } while (0)

class OwnWindows : public ::testing::Test {
  protected:
    // Xvfb and openbox on it, once openbox manages the screen (or Xvfb alone).
    void Start(const std::vector<std::string>& extra = {}, bool windowManaged = true) {
        if (!XServer::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
        }
        for (const char* tool : {"openbox", "xdotool", "xwd"}) {
            if (!ToolInstalled(tool)) {
                GTEST_SKIP() << tool << " is not installed";
            }
        }
        std::string why;
        ASSERT_TRUE(server.Start(extra, &why)) << why;
        connection = std::make_unique<Connection>(server.Name());
        if (!windowManaged) {
            return;
        }
        // A settings file of the test's own, not the person's, without the
        // iconify animation: openbox animates a restore on a clock of its
        // own, and a program's move that comes while it runs is dropped
        // (the window stays where it was), which a loaded machine makes
        // likely.
        configuration = TemporaryPath(".xml");
        std::ofstream(configuration) << "<?xml version=\"1.0\"?>\n"
                                        "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                                        "  <theme><animateIconify>no</animateIconify></theme>\n"
                                        "</openbox_config>\n";
        ASSERT_TRUE(windowManager.Start("/usr/bin/env",
                                        {"openbox", "--sm-disable", "--config-file", configuration},
                                        {{"DISPLAY", server.Name()}}));
        // Managing: a window of the test's own gets its WM_STATE. (A window
        // mapped while openbox still starts may be passed over.)
        ::Display* d = connection->display;
        ::Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(d, probe);
        XFlush(d);
        Atom state = XInternAtom(d, "WM_STATE", False);
        auto deadline = Deadline(60);
        while (!Managed(d, probe, state) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(Managed(d, probe, state))
            << "openbox did not start: " << windowManager.Errors();
        XDestroyWindow(d, probe);
        XSync(d, False);
    }

    static bool Managed(::Display* d, ::Window w, Atom state) {
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, w, state, 0, 2, False, state, &type, &format, &count, &after, &data);
        if (data) {
            XFree(data);
        }
        return count > 0;
    }

    void Tool(const std::vector<std::string>& words) {
        ChildProcess tool;
        ASSERT_TRUE(tool.Start("/usr/bin/env", words, {{"DISPLAY", server.Name()}}));
        ASSERT_EQ(tool.Wait(60), 0) << words[0] << ": " << tool.Errors();
    }

    // Asks the window manager, as a pager or a keyboard shortcut would.
    void AskWindowManager(::Window w, const char* message, std::vector<long> data) {
        ::Display* d = connection->display;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, message, False);
        e.xclient.format = 32;
        for (std::size_t i = 0; i < data.size() && i < 5; ++i) {
            e.xclient.data.l[i] = data[i];
        }
        XSendEvent(d, DefaultRootWindow(d), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(d);
    }

    // Waits until the window has the keyboard focus.
    bool Focused(::Window w) {
        auto deadline = Deadline(60);
        while (std::chrono::steady_clock::now() < deadline) {
            ::Window focus = 0;
            int revert = 0;
            XGetInputFocus(connection->display, &focus, &revert);
            if (focus == w) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Starts the echo program reporting its states, at the scale; its one
    // window once that has the keyboard, else 0 with a failure recorded.
    ::Window StartEcho(ChildProcess& live, const char* scale) {
        if (!live.Start(X11_ECHO, {"states"},
                        {{"DISPLAY", server.Name()}, {"CORVEX_SCALE", scale}})) {
            ADD_FAILURE() << "the echo program did not start";
            return 0;
        }
        std::vector<::Window> windows = connection->WindowsOf(live.Pid(), 1);
        if (windows.size() != 1 || !Focused(windows[0])) {
            ADD_FAILURE() << "no window of the echo program has the keyboard: " << live.Errors();
            return 0;
        }
        return windows[0];
    }

    // A window of another client's, once the window manager manages it.
    ::Window OtherClient(int x, int y) {
        ::Display* d = connection->display;
        ::Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, 100, 100, 0, 0, 0);
        XMapWindow(d, other);
        XFlush(d);
        Atom state = XInternAtom(d, "WM_STATE", False);
        EXPECT_TRUE(Within([&] { return Managed(d, other, state); }));
        return other;
    }

    void TearDown() override {
        if (!configuration.empty()) {
            std::remove(configuration.c_str());
        }
    }

    XServer server;
    std::unique_ptr<Connection> connection;
    ChildProcess windowManager;
    std::string configuration;
};

// Two files, two windows named after them, decorated by the window manager
// alone; a resize through the window manager gives the editor more lines;
// closing one leaves the other and the process.
TEST_F(OwnWindows, EachFileIsAWindowThatTheWindowManagerSizesAndCloses) {
#ifndef EDLITE_PROGRAM
    GTEST_SKIP() << "edlite is not built";
#else
    START();
    const std::string first = WriteLines("the first", 300);
    const std::string second = WriteLines("the second", 300);
    ChildProcess live;
    ASSERT_TRUE(live.Start(EDLITE_PROGRAM, {first, second},
                           {{"DISPLAY", server.Name()}, {"CORVEX_SCALE", "1"}}));
    Connection& c = *connection;
    std::vector<::Window> windows = c.WindowsOf(live.Pid(), 2);
    ASSERT_EQ(windows.size(), 2u) << live.Errors();
    ::Window a = 0, b = 0;
    for (::Window w : windows) {
        std::string name = c.Text(w, "_NET_WM_NAME", "UTF8_STRING");
        EXPECT_EQ(c.Text(w, "WM_NAME", "STRING"), name);
        if (name.find(BaseName(first)) != std::string::npos) {
            a = w;
        } else if (name.find(BaseName(second)) != std::string::npos) {
            b = w;
        }
        XClassHint classes;
        ASSERT_TRUE(XGetClassHint(c.display, w, &classes));
        EXPECT_STREQ(classes.res_name, "edlite");
        EXPECT_STREQ(classes.res_class, "Edlite");
        XFree(classes.res_name);
        XFree(classes.res_class);
        EXPECT_EQ(c.Cardinal(w, "_NET_WM_PID"), live.Pid());
        EXPECT_NE(c.Text(w, "WM_CLIENT_MACHINE", "STRING"), "");
        EXPECT_EQ(c.Cardinal(w, "_NET_WM_ICON"), 32) << "the icon's width";
        XSizeHints hints;
        long supplied = 0;
        ASSERT_TRUE(XGetWMNormalHints(c.display, w, &hints, &supplied));
        // The window can grow: past the server's screen, where it has a greatest size.
        EXPECT_TRUE(!(hints.flags & PMaxSize) ||
                    (hints.max_width > DisplayWidth(c.display, DefaultScreen(c.display)) &&
                     hints.max_height > DisplayHeight(c.display, DefaultScreen(c.display))))
            << "the window can grow";
    }
    ASSERT_NE(a, 0u) << "no window is named after " << first;
    ASSERT_NE(b, 0u) << "no window is named after " << second;

    // No caption of the platform's own: the window starts with text.
    XWindowAttributes before;
    ASSERT_TRUE(XGetWindowAttributes(c.display, a, &before));
    Picture picture;
    ASSERT_TRUE(Shot(server.Name(), a, &picture));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            ASSERT_NE(picture.At(x, y), 0x000080u) << "a caption at " << x << "," << y;
        }
    }

    // Taller by the window manager: lines of text where the window ended.
    const int grown = 240;
    AskWindowManager(
        a, "_NET_MOVERESIZE_WINDOW",
        {(1 << 10) | (1 << 11) | (2 << 12), 0, 0, before.width, before.height + grown});
    bool moreLines = false;
    auto deadline = Deadline(60);
    while (!moreLines && std::chrono::steady_clock::now() < deadline) {
        if (!Shot(server.Name(), a, &picture) || picture.height != before.height + grown) {
            continue;
        }
        for (int y = before.height; y < before.height + grown / 2 && !moreLines; ++y) {
            for (int x = 0; x < 100 && !moreLines; ++x) {
                moreLines = picture.At(x, y) == 0x000000;
            }
        }
    }
    EXPECT_TRUE(moreLines) << "the window is " << picture.width << "x" << picture.height;

    // Closed through the window manager: that window goes, the other and
    // the process stay.
    AskWindowManager(b, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
    std::vector<::Window> left = c.WindowsOf(live.Pid(), 1);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], a);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(live.Running()) << live.Errors();
    EXPECT_EQ(live.Errors().find("X error"), std::string::npos) << live.Errors();
    std::remove(first.c_str());
    std::remove(second.c_str());
#endif
}

// The toolkit's dialog belongs to the window it was posted for; -name names
// the class of both.
TEST_F(OwnWindows, ADialogIsTransientForItsWindow) {
    START();
    ChildProcess live;
    ASSERT_TRUE(live.Start(X11_DIALOG, {"-name", "asker"}, {{"DISPLAY", server.Name()}}));
    Connection& c = *connection;
    std::vector<::Window> windows = c.WindowsOf(live.Pid(), 2);
    ASSERT_EQ(windows.size(), 2u) << live.Errors();
    ::Window owner = 0, dialog = 0;
    for (::Window w : windows) {
        std::string name = c.Text(w, "_NET_WM_NAME", "UTF8_STRING");
        (name == "Question" ? dialog : owner) = w;
    }
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(c.Text(owner, "_NET_WM_NAME", "UTF8_STRING"), "Owner");
    ::Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(c.display, dialog, &transientFor));
    EXPECT_EQ(transientFor, owner);
    EXPECT_FALSE(XGetTransientForHint(c.display, owner, &transientFor));
    // Both named by the resource name the command line gave.
    for (::Window w : windows) {
        XClassHint classes;
        ASSERT_TRUE(XGetClassHint(c.display, w, &classes));
        EXPECT_STREQ(classes.res_name, "asker");
        EXPECT_STREQ(classes.res_class, "X11_dialog");
        XFree(classes.res_name);
        XFree(classes.res_class);
    }
}

// The toolkit's least and greatest size of a window (its natural size less
// its shrink, plus its stretch: this window has none) are in its size hints,
// and a resize by the window manager beyond them stops at them.
TEST_F(OwnWindows, TheToolkitsSizeLimitsHoldTheWindowManagersResize) {
    START();
    ChildProcess live;
    ASSERT_TRUE(live.Start(X11_DIALOG, {}, {{"DISPLAY", server.Name()}, {"CORVEX_SCALE", "1"}}));
    Connection& c = *connection;
    std::vector<::Window> windows = c.WindowsOf(live.Pid(), 2);
    ASSERT_EQ(windows.size(), 2u) << live.Errors();
    ::Window owner = 0;
    for (::Window w : windows) {
        if (c.Text(w, "_NET_WM_NAME", "UTF8_STRING") == "Owner") {
            owner = w;
        }
    }
    ASSERT_NE(owner, 0u);
    XWindowAttributes natural;
    ASSERT_TRUE(XGetWindowAttributes(c.display, owner, &natural));
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(c.display, owner, &hints, &supplied));
    ASSERT_TRUE(hints.flags & PMinSize);
    ASSERT_TRUE(hints.flags & PMaxSize);
    EXPECT_GT(hints.min_width, 1);
    EXPECT_GT(hints.min_height, 1);
    EXPECT_LT(hints.min_width, natural.width);
    EXPECT_LT(hints.min_height, natural.height);
    EXPECT_GE(hints.max_width, natural.width);
    EXPECT_GE(hints.max_height, natural.height);
    EXPECT_TRUE(hints.flags & PPosition) << "the rest of the hints stay";

    struct Resize {
        int width, height;  // asked for
        int expectedWidth, expectedHeight;
    };
    for (const Resize& r : {Resize{10, 10, hints.min_width, hints.min_height},
                            Resize{900, 900, hints.max_width, hints.max_height}}) {
        Tool({"xdotool", "windowsize", std::to_string(owner), std::to_string(r.width),
              std::to_string(r.height)});
        bool held = false;
        auto deadline = Deadline(60);
        XWindowAttributes a{};
        while (!held && std::chrono::steady_clock::now() < deadline) {
            held = XGetWindowAttributes(c.display, owner, &a) && a.width == r.expectedWidth &&
                   a.height == r.expectedHeight;
            if (!held) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        EXPECT_TRUE(held) << "asked " << r.width << "x" << r.height << ", got " << a.width << "x"
                          << a.height << ", expected " << r.expectedWidth << "x"
                          << r.expectedHeight;
    }
    EXPECT_EQ(live.Errors().find("X error"), std::string::npos) << live.Errors();
}

// Waits until the program has written text times; false after a minute.
bool Wrote(ChildProcess& program, const std::string& text, int times = 1) {
    auto deadline = Deadline(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string out = program.Output();
        int found = 0;
        for (std::size_t at = out.find(text); at != std::string::npos;
             at = out.find(text, at + 1)) {
            ++found;
        }
        if (found >= times) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// X focus is activation, and the window manager's acts and the program's own
// meet on the desktop: another program's window takes the keyboard and the
// window is deactivated; the window manager maximizes, restores and
// iconifies it (WM_SIZE of each kind, the maximized size being the X
// window's); the program moves, sizes and minimizes it itself.
TEST_F(OwnWindows, FocusMaximizeIconifyAndTheProgramsOwnMovesMeetOnTheDesktop) {
    START();
    ChildProcess live;
    const ::Window w = StartEcho(live, "1");
    ASSERT_NE(w, 0u);
    ::Display* d = connection->display;
    ASSERT_TRUE(Wrote(live, "active 1\n")) << live.Output();

    ::Window other = OtherClient(600, 500);
    Atom state = XInternAtom(d, "WM_STATE", False);
    auto deadline = Deadline(60);
    AskWindowManager(other, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
    ASSERT_TRUE(Focused(other));
    EXPECT_TRUE(Wrote(live, "active 0\n")) << live.Output();
    AskWindowManager(w, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
    ASSERT_TRUE(Focused(w));
    EXPECT_TRUE(Wrote(live, "active 1\n", 2)) << live.Output();

    const long add = 1, remove = 0, byUser = 2;
    const long vertical = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    const long horizontal =
        static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    AskWindowManager(w, "_NET_WM_STATE", {add, vertical, horizontal, byUser});
    // The size comes with the state, or after it: the last is the X window's.
    bool filled = false;
    deadline = Deadline(60);
    while (!filled && std::chrono::steady_clock::now() < deadline) {
        XWindowAttributes maximized;
        filled = XGetWindowAttributes(d, w, &maximized) && maximized.width > 1000 &&
                 live.Output().find("size 2 " + std::to_string(maximized.width) + " " +
                                    std::to_string(maximized.height) + "\n") != std::string::npos;
    }
    EXPECT_TRUE(filled) << live.Output();
    AskWindowManager(w, "_NET_WM_STATE", {remove, vertical, horizontal, byUser});
    EXPECT_TRUE(Wrote(live, "size 0 360 200\n")) << live.Output();

    AskWindowManager(w, "WM_CHANGE_STATE", {IconicState});
    EXPECT_TRUE(Wrote(live, "size 1 ")) << live.Output();
    AskWindowManager(w, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
    ASSERT_TRUE(Focused(w));
    EXPECT_TRUE(Wrote(live, "size 0 360 200\n", 2)) << live.Output();

    // The program's own: its window moves to 200, 150 at 300 x 180, then goes
    // to an icon.
    Tool({"xdotool", "type", "M"});
    bool moved = false;
    int x = 0, y = 0;
    XWindowAttributes a{};
    deadline = Deadline(60);
    while (!moved && std::chrono::steady_clock::now() < deadline) {
        ::Window child;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
        moved = XGetWindowAttributes(d, w, &a) && x == 200 && y == 150 && a.width == 300 &&
                a.height == 180;
    }
    EXPECT_TRUE(moved) << "the window is at " << x << "," << y << " of " << a.width << "x"
                       << a.height;
    Tool({"xdotool", "type", "I"});
    bool iconic = false;
    deadline = Deadline(60);
    while (!iconic && std::chrono::steady_clock::now() < deadline) {
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, w, state, 0, 2, False, state, &type, &format, &count, &after, &data);
        iconic = data != nullptr && count > 0 && *reinterpret_cast<long*>(data) == IconicState;
        if (data) {
            XFree(data);
        }
    }
    EXPECT_TRUE(iconic);
    EXPECT_EQ(live.Errors().find("X error"), std::string::npos) << live.Errors();
}

// A maximize the program asks for itself is the window manager's (the
// window's _NET_WM_STATE, the size it gives), and so is the restore; the
// program's lowering puts its window below another client's.
TEST_F(OwnWindows, TheProgramsOwnMaximizeAndLowerAreTheWindowManagers) {
    START();
    ChildProcess live;
    const ::Window w = StartEcho(live, "1");
    ASSERT_NE(w, 0u);
    ::Display* d = connection->display;

    Atom netWmState = XInternAtom(d, "_NET_WM_STATE", False);
    auto maximizedState = [&] {
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, w, netWmState, 0, 32, False, XA_ATOM, &type, &format, &count, &after,
                           &data);
        int both = 0;
        for (unsigned long i = 0; data != nullptr && i < count; ++i) {
            Atom a = reinterpret_cast<Atom*>(data)[i];
            both += a == XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False) ||
                    a == XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
        }
        if (data) {
            XFree(data);
        }
        return both == 2;
    };
    Tool({"xdotool", "type", "X"});
    EXPECT_TRUE(Within([&] {
        XWindowAttributes a;
        return maximizedState() && XGetWindowAttributes(d, w, &a) && a.width > 1000 &&
               live.Output().find("size 2 " + std::to_string(a.width) + " " +
                                  std::to_string(a.height) + "\n") != std::string::npos;
    })) << live.Output();
    Tool({"xdotool", "type", "R"});
    EXPECT_TRUE(Within([&] {
        XWindowAttributes a;
        std::string out = live.Output();
        std::size_t first = out.find("size 0 360 200\n");  // the creation's
        return !maximizedState() && XGetWindowAttributes(d, w, &a) && a.width == 360 &&
               first != std::string::npos &&
               out.find("size 0 360 200\n", first + 1) != std::string::npos;
    })) << live.Output();

    // Another client's window, below ours once ours is active again.
    ::Window other = OtherClient(100, 100);
    AskWindowManager(w, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
    ASSERT_TRUE(Focused(w));
    // The stacking of the two on the root, by the window manager's frames:
    // true when ours is above.
    auto oursAbove = [&] {
        auto frame = [&](::Window x) {
            for (;;) {
                ::Window rootOf = 0, parent = 0, *children = nullptr;
                unsigned count = 0;
                if (!XQueryTree(d, x, &rootOf, &parent, &children, &count)) {
                    return x;
                }
                if (children) {
                    XFree(children);
                }
                if (parent == rootOf) {
                    return x;
                }
                x = parent;
            }
        };
        ::Window ours = frame(w), theirs = frame(other);
        ::Window rootOf = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        XQueryTree(d, DefaultRootWindow(d), &rootOf, &parent, &children, &count);
        int oursAt = -1, theirsAt = -1;
        for (unsigned i = 0; i < count; ++i) {
            oursAt = children[i] == ours ? static_cast<int>(i) : oursAt;
            theirsAt = children[i] == theirs ? static_cast<int>(i) : theirsAt;
        }
        if (children) {
            XFree(children);
        }
        return oursAt > theirsAt;  // bottom first
    };
    ASSERT_TRUE(Within(oursAbove));
    Tool({"xdotool", "type", "L"});
    EXPECT_TRUE(Within([&] { return !oursAbove(); }));
    EXPECT_EQ(live.Errors().find("X error"), std::string::npos) << live.Errors();
}

// A window the program shows maximized from the start is the window
// manager's to maximize, as it is mapped.
TEST_F(OwnWindows, AWindowShownMaximizedIsMaximizedByTheWindowManager) {
    START();
    ChildProcess live;
    ASSERT_TRUE(live.Start(X11_ECHO, {"states", "maximized"},
                           {{"DISPLAY", server.Name()}, {"CORVEX_SCALE", "1"}}));
    std::vector<::Window> windows = connection->WindowsOf(live.Pid(), 1);
    ASSERT_EQ(windows.size(), 1u) << live.Errors();
    const ::Window w = windows[0];
    ::Display* d = connection->display;
    EXPECT_TRUE(Within([&] {
        XWindowAttributes a;
        return XGetWindowAttributes(d, w, &a) && a.width > 1000 &&
               live.Output().find("size 2 " + std::to_string(a.width) + " " +
                                  std::to_string(a.height) + "\n") != std::string::npos;
    })) << live.Output();
    EXPECT_EQ(live.Errors().find("X error"), std::string::npos) << live.Errors();
}

// Fullscreen, asked of the window manager, is maximized to the program:
// the whole server screen in USER's pixels at the scale, and back again.
TEST_F(OwnWindows, FullscreenIsTheWholeScreenAtTheScale) {
    START();
    ChildProcess live;
    const ::Window w = StartEcho(live, "2");
    ASSERT_NE(w, 0u);
    ::Display* d = connection->display;
    const int screenWidth = DisplayWidth(d, DefaultScreen(d));
    const int screenHeight = DisplayHeight(d, DefaultScreen(d));
    const long add = 1, remove = 0, byUser = 2;
    const long fullscreen = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False));
    AskWindowManager(w, "_NET_WM_STATE", {add, fullscreen, 0, byUser});
    const std::string filled =
        "size 2 " + std::to_string(screenWidth / 2) + " " + std::to_string(screenHeight / 2) + "\n";
    EXPECT_TRUE(Within([&] {
        XWindowAttributes a;
        return XGetWindowAttributes(d, w, &a) && a.width == screenWidth &&
               a.height == screenHeight && live.Output().find(filled) != std::string::npos;
    })) << live.Output();
    AskWindowManager(w, "_NET_WM_STATE", {remove, fullscreen, 0, byUser});
    EXPECT_TRUE(Wrote(live, "size 0 360 200\n", 2)) << live.Output();
    EXPECT_EQ(live.Errors().find("X error"), std::string::npos) << live.Errors();
}

// Without a window manager the program's window is still the program's: it
// gets the keyboard from the server, its own maximize covers the server's
// screen and its restore puts it back, its own moves land, and a close is
// its to answer.
TEST_F(OwnWindows, WithoutAWindowManagerTheProgramsActsAreDoneByItself) {
    START({}, false);
    ChildProcess live;
    const ::Window w = StartEcho(live, "1");
    ASSERT_NE(w, 0u);
    ::Display* d = connection->display;
    EXPECT_TRUE(Wrote(live, "active 1\n")) << live.Output();
    const int screenWidth = DisplayWidth(d, DefaultScreen(d));
    const int screenHeight = DisplayHeight(d, DefaultScreen(d));
    auto placed = [&](int x, int y, int width, int height) {
        return Within([&] {
            int atX = 0, atY = 0;
            ::Window child;
            XWindowAttributes a;
            XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &atX, &atY, &child);
            return XGetWindowAttributes(d, w, &a) && atX == x && atY == y && a.width == width &&
                   a.height == height;
        });
    };
    ASSERT_TRUE(placed(40, 40, 360, 200)) << "where the program made it";
    Tool({"xdotool", "type", "X"});
    EXPECT_TRUE(placed(0, 0, screenWidth, screenHeight));
    EXPECT_TRUE(Wrote(
        live, "size 2 " + std::to_string(screenWidth) + " " + std::to_string(screenHeight) + "\n"))
        << live.Output();
    Tool({"xdotool", "type", "R"});
    EXPECT_TRUE(placed(40, 40, 360, 200));
    EXPECT_TRUE(Wrote(live, "size 0 360 200\n", 2)) << live.Output();
    Tool({"xdotool", "type", "M"});
    EXPECT_TRUE(placed(200, 150, 300, 180));
    connection->AskToClose(w);
    EXPECT_EQ(live.Wait(60), 0) << live.Errors();
    EXPECT_NE(live.Output().find("close\n"), std::string::npos) << live.Output();
    EXPECT_EQ(live.Errors().find("X error"), std::string::npos) << live.Errors();
}

// The client area of edlite's window, from a headless `windows` dump: the
// topmost visible top-level window.
bool ClientOf(const std::string& dump, int box[4]) {
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("\"parent\": 1,") == std::string::npos ||
            line.find("\"visible\": true") == std::string::npos ||
            line.find("\"z\": 0}") == std::string::npos) {
            continue;
        }
        std::size_t at = line.find("\"client\": [");
        return at != std::string::npos &&
               std::sscanf(line.c_str() + at, "\"client\": [%d, %d, %d, %d]", &box[0], &box[1],
                           &box[2], &box[3]) == 4;
    }
    return false;
}

struct SameCase {
    int scale;
    std::vector<std::string> server;  // Xvfb's arguments
};

class OwnWindowPicture : public OwnWindows, public ::testing::WithParamInterface<SameCase> {};

// Typing, a click, new lines, pages and lines opened and closed (moves the
// server makes): the X window shows, pixel for pixel, the client area of
// the headless screenshot after the same input, at each scale.
TEST_P(OwnWindowPicture, IsTheHeadlessClientAreaAfterTheSameInput) {
#ifndef EDLITE_PROGRAM
    GTEST_SKIP() << "edlite is not built";
#else
    const SameCase& p = GetParam();
    START(p.server);
    const std::string file = WriteLines("the sample", 140);
    struct Stroke {
        const char* script;              // headless
        std::vector<std::string> words;  // xdotool's, on the window
    };
    // Clicks are at client (60, 60); the pointer then waits off the window.
    const std::vector<Stroke> strokes = {
        {"type Hello, own windows!", {"type", "--delay", "15", "Hello, own windows!"}},
        {"key Return", {"key", "Return"}},
        {"click CX CY", {"mousemove", "--window", "W", "MX", "MY", "click", "1"}},
        {"move 1020 760", {"mousemove", "1900", "1400"}},
        {"type more", {"type", "--delay", "15", "more"}},
        {"key Page_Down", {"key", "Page_Down"}},
        {"key Return", {"key", "Return"}},
        {"key BackSpace", {"key", "BackSpace"}},
        {"key Up", {"key", "Up"}},
        {"key Page_Up", {"key", "Page_Up"}},
        {"key Down", {"key", "Down"}},
    };
    const Environment display = {{"CORVEX_SCREEN", "1024x768"}, {"CORVEX_DPI", "96"}};

    // Headless first, for where the client area is.
    const std::string shot = TemporaryPath(".png");
    const std::string dump = TemporaryPath(".json");
    const std::string script = TemporaryPath(".txt");
    auto writeScript = [&](const int client[4]) {
        std::ofstream s(script);
        for (const Stroke& stroke : strokes) {
            std::string line = stroke.script;
            if (line == "click CX CY") {
                line = "click " + std::to_string(client[0] + 60) + " " +
                       std::to_string(client[1] + 60);
            }
            s << line << "\n";
        }
        // Quit twice: the first asks about the unsaved changes.
        s << "windows " << dump << "\nscreenshot " << shot << "\n";
        for (int i = 0; i < 2; ++i) {
            s << "key ctrl+x\nkey ctrl+c\nkey Return\n";
        }
    };
    Environment headlessEnvironment = display;
    headlessEnvironment.emplace_back("CORVEX_DISPLAY", "headless");
    headlessEnvironment.emplace_back("CORVEX_SCRIPT", script);
    int client[4] = {4, 24, 0, 0};
    for (int pass = 0; pass < 2; ++pass) {  // the second with the click where the client is
        writeScript(client);
        ChildProcess headless;
        ASSERT_TRUE(headless.Start(EDLITE_PROGRAM, {file}, headlessEnvironment));
        ASSERT_EQ(headless.Wait(60), 0) << headless.Errors();
        std::ifstream in(dump);
        std::string windows((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(ClientOf(windows, client)) << windows;
    }
    Picture screen;
    ASSERT_TRUE(screen.ReadPng(shot));
    Picture expected =
        Crop(screen, client[0], client[1], client[2] - client[0], client[3] - client[1]);
    for (const std::string& path : {shot, dump, script}) {
        std::remove(path.c_str());
    }

    Environment liveEnvironment = display;
    liveEnvironment.emplace_back("DISPLAY", server.Name());
    liveEnvironment.emplace_back("CORVEX_SCALE", std::to_string(p.scale));
    ChildProcess live;
    ASSERT_TRUE(live.Start(EDLITE_PROGRAM, {file}, liveEnvironment));
    std::vector<::Window> windows = connection->WindowsOf(live.Pid(), 1);
    ASSERT_EQ(windows.size(), 1u) << live.Errors();
    const ::Window w = windows[0];
    ASSERT_TRUE(Focused(w));
    for (const Stroke& stroke : strokes) {
        std::vector<std::string> words = {"xdotool"};
        for (const std::string& word : stroke.words) {
            words.push_back(word == "W"    ? std::to_string(w)
                            : word == "MX" ? std::to_string(60 * p.scale)
                            : word == "MY" ? std::to_string(60 * p.scale)
                                           : word);
        }
        Tool(words);
    }
    Picture picture;
    std::string difference = "no picture";
    const auto deadline = Deadline(60);
    while (!difference.empty() && std::chrono::steady_clock::now() < deadline) {
        if (Shot(server.Name(), w, &picture)) {
            difference = Difference(picture, expected, p.scale);
        }
    }
    EXPECT_EQ(difference, "");
    EXPECT_EQ(live.Errors().find("X error"), std::string::npos) << live.Errors();
    std::remove(file.c_str());
#endif
}

INSTANTIATE_TEST_SUITE_P(Scales, OwnWindowPicture,
                         ::testing::Values(SameCase{1, {"-screen", "0", "2048x1536x24"}},
                                           SameCase{2, {"-screen", "0", "2048x1536x24"}}),
                         [](const auto& testCase) {
                             return "Scale" + std::to_string(testCase.param.scale);
                         });

}  // namespace
