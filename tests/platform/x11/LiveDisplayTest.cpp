// The live display under Xvfb, driven as a person would drive it (xdotool,
// xwd, setxkbmap): the host window and its properties, the picture it shows
// against the headless screenshot after the same input, keyboard layouts,
// polling, closing the window and losing the server.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "LiveTools.h"
#include "support/CaseName.h"
#include "support/Picture.h"
#include "support/XServer.h"

// After GoogleTest, whose names Xlib's macros would replace.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

const std::string echoProgram = X11_ECHO;

// Waits until the process has stopped: a stop signal is only sent when kill
// returns, and a process running on another processor reads on until the
// signal reaches it.
bool Stopped(pid_t pid) {
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    for (auto deadline = Deadline(60); std::chrono::steady_clock::now() < deadline;) {
        std::ifstream in(stat);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // pid (name) state ...: the name may hold blanks and parentheses.
        const std::size_t end = text.rfind(')');
        if (end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'T') {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// The fixture's helpers skip or fail the test; the test then stops here.
#define START_SERVER(...)                  \
    do {                                   \
        StartServer(__VA_ARGS__);          \
        if (IsSkipped() || HasFailure()) { \
            return;                        \
        }                                  \
    } while (0)
#define NEED_TOOLS(...)           \
    do {                          \
        NeedTools({__VA_ARGS__}); \
        if (IsSkipped()) {        \
            return;               \
        }                         \
    } while (0)

class LiveDisplay : public ::testing::Test {
  protected:
    void StartServer(const std::vector<std::string>& extra = {}) {
        if (!XServer::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
        }
        std::string why;
        ASSERT_TRUE(server.Start(extra, &why)) << why;
    }

    void NeedTools(std::initializer_list<const char*> tools) {
        for (const char* t : tools) {
            if (!ToolInstalled(t)) {
                GTEST_SKIP() << t << " is not installed";
            }
        }
    }

    // Runs a tool of the X server (xdotool, xwd, setxkbmap) on the test's server.
    void Tool(const std::vector<std::string>& words) {
        ChildProcess tool;
        ASSERT_TRUE(tool.Start("/usr/bin/env", words, {{"DISPLAY", server.Name()}}));
        ASSERT_EQ(tool.Wait(60), 0) << words[0] << ": " << tool.Errors();
    }

    // Starts the echo program on the live display and waits for its window.
    ::Window StartLive(ChildProcess& program, Connection& c, Environment extra,
                       const std::vector<std::string>& words = {}) {
        extra.emplace_back("DISPLAY", server.Name());
        extra.emplace_back("CORVEX_DISPLAY", "x11-desktop");
        EXPECT_TRUE(program.Start(echoProgram, words, extra));
        ::Window w = c.WindowOf(program.Pid());
        EXPECT_NE(w, 0u) << "no window; the program says: " << program.Errors();
        return w;
    }

    XServer server;
};

struct PictureCase {
    const char* scale;
    const char* screen;
    std::vector<std::string> server;  // Xvfb's arguments
};

class SamePicture : public LiveDisplay, public ::testing::WithParamInterface<PictureCase> {};

// Typing, the three buttons, the wheel, and the picture of the screen: the host window
// shows, pixel for pixel, what the headless screenshot shows after the same
// input, at each scale; only the changed rectangles being sent, anything
// left out would show as a stale pixel here.
TEST_P(SamePicture, AsTheHeadlessScreenshotAfterTheSameInput) {
    const PictureCase& p = GetParam();
    START_SERVER(p.server);
    NEED_TOOLS("xdotool", "xwd");
    int scale = std::atoi(p.scale);

    std::string shot = TemporaryPath(".png");
    std::string script = TemporaryPath(".txt");
    {
        std::ofstream s(script);
        s << "click 120 150\n"
             "type Hello, World! <#>\n"
             "click 300 200 right\n"
             "click 320 210 middle\n"
             "move 200 120\n"
             "screenshot "
          << shot << "\nkey Escape\n";
    }
    ChildProcess headless;
    ASSERT_TRUE(headless.Start(
        echoProgram, {},
        {{"CORVEX_DISPLAY", "headless"}, {"CORVEX_SCRIPT", script}, {"CORVEX_SCREEN", p.screen}}));
    ASSERT_EQ(headless.Wait(60), 0) << headless.Errors();
    Picture expected;
    ASSERT_TRUE(expected.ReadPng(shot));
    std::remove(shot.c_str());
    std::remove(script.c_str());

    Connection c(server.Name());
    ChildProcess live;
    ::Window w = StartLive(live, c, {{"CORVEX_SCALE", p.scale}, {"CORVEX_SCREEN", p.screen}});
    ASSERT_NE(w, 0u);
    auto at = [&](int v) { return std::to_string(v * scale); };
    Tool({"xdotool", "mousemove", "--sync", at(120), at(150), "click", "1"});
    Tool({"xdotool", "type", "--delay", "15", "Hello, World! <#>"});
    Tool({"xdotool", "mousemove", "--sync", at(300), at(200), "click", "3"});
    Tool({"xdotool", "mousemove", "--sync", at(320), at(210), "click", "2"});
    // Wheel turns leave no mark: the echo program takes no wheel messages.
    Tool({"xdotool", "mousemove", "--sync", at(200), at(120), "click", "4", "click", "5"});

    // The program draws when it gets to the input; wait for the picture to
    // settle on the expected one, then hold it to that.
    Picture picture;
    std::string difference = "no picture";
    auto deadline = Deadline(60);
    while (!difference.empty() && std::chrono::steady_clock::now() < deadline) {
        if (Shot(server.Name(), w, &picture)) {
            difference = Difference(picture, expected, scale);
        }
    }
    EXPECT_EQ(difference, "");
    Tool({"xdotool", "key", "Escape"});
    EXPECT_EQ(live.Wait(60), 0) << live.Errors();
    EXPECT_EQ(live.Errors().find("X error"), std::string::npos) << live.Errors();
    EXPECT_NE(live.Output().find("char 72\nchar 101\n"), std::string::npos) << live.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Scales, SamePicture,
    ::testing::Values(PictureCase{"1", "1024x768", {}}, PictureCase{"2", "480x300", {}},
                      // Plain image requests instead of shared memory.
                      PictureCase{"1", "1024x768", {"-extension", "MIT-SHM"}},
                      PictureCase{"3", "400x300", {"-extension", "MIT-SHM"}},
                      // 16 bits a pixel: converted pixel by pixel.
                      PictureCase{"1", "640x480", {"-screen", "0", "1280x1024x16"}}),
    [](const auto& testCase) {
        const PictureCase& c = testCase.param;
        return testsupport::CaseName(
            {std::string("Scale") + c.scale, c.screen, testsupport::CaseName(c.server)});
    });

struct SizeCase {
    const char* scale;                // CORVEX_SCALE, "" for unset
    std::vector<std::string> server;  // Xvfb's arguments
    const char* screen;
    int width, height;  // of the host window
};

class HostWindow : public LiveDisplay, public ::testing::WithParamInterface<SizeCase> {};

// The properties a window manager reads, and the size at the scale asked
// for or chosen from the server's resolution (never outgrowing its screen).
TEST_P(HostWindow, TellsTheWindowManagerItsNameSizeAndProcess) {
    const SizeCase& p = GetParam();
    START_SERVER(p.server);
    Connection c(server.Name());
    ChildProcess live;
    Environment env = {{"CORVEX_SCREEN", p.screen}};
    if (*p.scale) {
        env.emplace_back("CORVEX_SCALE", p.scale);
    }
    ::Window w = StartLive(live, c, env);
    ASSERT_NE(w, 0u);

    XClassHint classes;
    ASSERT_TRUE(XGetClassHint(c.display, w, &classes));
    EXPECT_STREQ(classes.res_name, "x11_echo");
    EXPECT_STREQ(classes.res_class, "X11_echo");
    XFree(classes.res_name);
    XFree(classes.res_class);
    EXPECT_EQ(c.Text(w, "_NET_WM_NAME", "UTF8_STRING"), "x11_echo");
    XSizeHints hints;
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(c.display, w, &hints, &supplied));
    EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
    EXPECT_EQ(hints.min_width, p.width);
    EXPECT_EQ(hints.max_width, p.width);
    EXPECT_EQ(hints.min_height, p.height);
    EXPECT_EQ(hints.max_height, p.height);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(c.display, w, &a));
    EXPECT_EQ(a.width, p.width);
    EXPECT_EQ(a.height, p.height);
    EXPECT_EQ(c.Cardinal(w, "_NET_WM_PID"), live.Pid());
}

INSTANTIATE_TEST_SUITE_P(Scales, HostWindow,
                         ::testing::Values(SizeCase{"1", {}, "1024x768", 1024, 768},
                                           SizeCase{"3", {}, "400x300", 1200, 900},
                                           SizeCase{"", {"-dpi", "192"}, "400x300", 800, 600},
                                           SizeCase{"", {"-dpi", "96"}, "400x300", 400, 300},
                                           // Twice 1024 x 768 does not fit a 1280 x 1024 screen.
                                           SizeCase{"", {"-dpi", "192"}, "1024x768", 1024, 768},
                                           SizeCase{"half", {"-dpi", "192"}, "400x300", 800, 600}),
                         [](const auto& testCase) {
                             const SizeCase& c = testCase.param;
                             return testsupport::CaseName(
                                 {std::string("Scale") + (*c.scale != 0 ? c.scale : "Unset"),
                                  testsupport::CaseName(c.server), c.screen});
                         });

struct LayoutCase {
    const char* layout;
    const char* typed;
    const char* received;  // the program's lines for the characters that arrived
};

class KeyboardLayout : public LiveDisplay, public ::testing::WithParamInterface<LayoutCase> {};

// Keys go through the server's mapping, changed while the program runs: a
// layout's code page 1252 characters arrive as their ANSI codes, characters typed
// with another shift state than a US keyboard needs arrive as themselves,
// and characters of other scripts arrive as WM_UNICHAR.
TEST_P(KeyboardLayout, TypesItsOwnCharacters) {
    START_SERVER();
    NEED_TOOLS("xdotool", "setxkbmap");
    const LayoutCase& p = GetParam();
    Connection c(server.Name());
    ChildProcess live;
    ::Window w = StartLive(live, c, {});
    ASSERT_NE(w, 0u);
    Tool({"setxkbmap", p.layout});
    Tool({"xdotool", "mousemove", "--sync", "200", "150"});
    Tool({"xdotool", "type", "--delay", "15", p.typed});
    Tool({"xdotool", "key", "Escape"});
    EXPECT_EQ(live.Wait(60), 0) << live.Errors();
    EXPECT_EQ(live.Output(), p.received);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyboardLayout,
    ::testing::Values(
        // German: y and z change places, / is shift+7, the umlauts have keys,
        // and AltGr+e is the Euro sign (code page 1252's 128).
        LayoutCase{"de", "zy\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F/\xE2\x82\xAC",
                   "char 122\nchar 121\nchar 228\nchar 246\nchar 252\nchar 223\nchar 47\nchar "
                   "128\n"},
        // French: the digits need shift, the accented letters do not.
        LayoutCase{"fr",
                   "a\xC3\xA9"
                   "2\xC3\xA8",
                   "char 97\nchar 233\nchar 50\nchar 232\n"},
        // Russian: Cyrillic letters are code points beyond code page 1252;
        // the digits still type.
        LayoutCase{"ru",
                   "\xD0\xB6"
                   "1\xD0\xB4"
                   "2",
                   "unichar 1078\nchar 49\nunichar 1076\nchar 50\n"},
        // Greek, and a letter of code page 1252 on its keys (the shift of
        // its digits is a US keyboard's).
        LayoutCase{"gr", "\xCE\xB1\xCE\xA9!", "unichar 945\nunichar 937\nchar 33\n"}),
    [](const auto& testCase) { return std::string(testCase.param.layout); });

// A loop that polls the button inside a window procedure sees it let go, and
// GetCursorPos where the pointer went meanwhile: polling takes in the host's
// events itself.
TEST_F(LiveDisplay, PollingSeesTheButtonLetGoAndThePointerMove) {
    START_SERVER();
    NEED_TOOLS("xdotool");
    Connection c(server.Name());
    ChildProcess live;
    ::Window w = StartLive(live, c, {{"CORVEX_SCALE", "1"}}, {"poll"});
    ASSERT_NE(w, 0u);
    Tool({"xdotool", "mousemove", "--sync", "150", "150", "mousedown", "1"});
    Tool({"xdotool", "mousemove", "--sync", "300", "250"});
    Tool({"xdotool", "mouseup", "1"});
    Tool({"xdotool", "key", "Escape"});
    EXPECT_EQ(live.Wait(60), 0) << live.Errors();
    EXPECT_NE(live.Output().find("released at 300 250\n"), std::string::npos) << live.Output();
}

// Whether the process has mapped a shared library whose name holds part.
bool Maps(pid_t pid, const std::string& part) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class HostCursor : public LiveDisplay, public ::testing::WithParamInterface<int> {};

// The window's cursor (the echo program's I-beam, hot spot 3,7) as the
// server shows it, at the scale: opaque black and white pixels only, in
// blocks of the scale. It is made as a colour cursor, so Xlib never loads its
// cursor-theme library (and a second Xlib with it) into the program.
TEST_P(HostCursor, IsTheProgramsAtTheScaleWithoutACursorLibrary) {
    const int scale = GetParam();
    START_SERVER();
    NEED_TOOLS("xdotool");
    Connection c(server.Name());
    ChildProcess live;
    ::Window w = StartLive(live, c, {{"CORVEX_SCALE", std::to_string(scale)}});
    ASSERT_NE(w, 0u);
    const std::string inside = std::to_string(150 * scale);  // over the echo window's client area
    Tool({"xdotool", "mousemove", "--sync", inside, inside});
    XFixesCursorImage* image = nullptr;
    auto deadline = Deadline(60);
    while (std::chrono::steady_clock::now() < deadline) {
        image = XFixesGetCursorImage(c.display);
        if (image != nullptr && image->width == 32 * scale) {
            break;
        }
        if (image != nullptr) {
            XFree(image);
            image = nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(image, nullptr) << "the cursor never became the program's";
    EXPECT_EQ(image->height, 32 * scale);
    EXPECT_EQ(image->xhot, 3 * scale);
    EXPECT_EQ(image->yhot, 7 * scale);
    int black = 0, odd = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            auto pixel = static_cast<std::uint32_t>(image->pixels[y * image->width + x]);
            auto corner = static_cast<std::uint32_t>(
                image->pixels[(y / scale * scale) * image->width + x / scale * scale]);
            black += pixel == 0xFF000000u;
            odd += (pixel != 0 && pixel != 0xFF000000u && pixel != 0xFFFFFFFFu) || pixel != corner;
        }
    }
    XFree(image);
    EXPECT_GT(black, 0);
    EXPECT_EQ(odd, 0) << "pixels neither clear, black nor white, or not in blocks of the scale";
    EXPECT_FALSE(Maps(live.Pid(), "libXcursor"));
}

INSTANTIATE_TEST_SUITE_P(Scales, HostCursor, ::testing::Values(1, 2), [](const auto& testCase) {
    return "Scale" + std::to_string(testCase.param);
});

// -display names the server when DISPLAY does not.
TEST_F(LiveDisplay, TheDisplayOptionOpensThatServer) {
    START_SERVER();
    Connection c(server.Name());
    ChildProcess live;
    ASSERT_TRUE(live.Start(echoProgram, {"-display", server.Name()}, {}));
    ::Window w = c.WindowOf(live.Pid());
    ASSERT_NE(w, 0u) << live.Errors();
    EXPECT_EQ(c.Text(w, "_NET_WM_NAME", "UTF8_STRING"), "Echo");
    c.AskToClose(w);
    EXPECT_EQ(live.Wait(60), 0) << live.Errors();
}

// Closing the host window is the program's to answer: it reaches the active
// window as WM_CLOSE, DefWindowProc destroys that window, and the echo
// program ends on its WM_DESTROY; the headless script's close does the same.
TEST_F(LiveDisplay, ClosingTheWindowReachesTheProgramAsWmClose) {
    START_SERVER();
    Connection c(server.Name());
    ChildProcess live;
    ::Window w = StartLive(live, c, {});
    ASSERT_NE(w, 0u);
    c.AskToClose(w);
    EXPECT_EQ(live.Wait(60), 0) << live.Errors();
    EXPECT_EQ(live.Output(), "close\n");

    std::string script = TemporaryPath(".txt");
    {
        std::ofstream s(script);
        s << "type ab\nclose\n";
    }
    ChildProcess headless;
    ASSERT_TRUE(headless.Start(echoProgram, {},
                               {{"CORVEX_DISPLAY", "headless"}, {"CORVEX_SCRIPT", script}}));
    EXPECT_EQ(headless.Wait(30), 0) << headless.Errors();
    EXPECT_EQ(headless.Output(), "char 97\nchar 98\nclose\n");
    std::remove(script.c_str());
}

// A server that dies takes the program with it, saying why, with a code of
// its own.
TEST_F(LiveDisplay, LosingTheServerEndsTheProgramWithAMessage) {
    START_SERVER();
    std::string name = server.Name();
    ChildProcess live;
    {
        Connection c(name);
        ASSERT_NE(StartLive(live, c, {}), 0u);
    }
    server.Kill();
    EXPECT_EQ(live.Wait(60), 5);
    EXPECT_NE(live.Errors().find("corvex: lost the connection to the X server " + name),
              std::string::npos)
        << live.Errors();
}

// edlite itself on both displays: a middle-button grab scrolls the text, a
// click puts the caret, typing and a newline edit the text, a drag
// selects, and pages and more edits follow; the host window then shows,
// pixel for pixel, the headless screenshot. Every input ends away from the windows, where the
// pointer also waits, so that keys go to the window with the focus on both.
TEST_F(LiveDisplay, EdliteShowsWhatItShowsHeadlessAfterTheSameInput) {
#ifndef EDLITE_PROGRAM
    GTEST_SKIP() << "edlite is not built";
#else
    START_SERVER();
    NEED_TOOLS("xdotool", "xwd");
    const std::string file = TemporaryPath(".txt");
    {
        std::ofstream text(file, std::ios::binary);
        for (int i = 0; i < 140; ++i) {
            text << "line " << i << " of the sample\n";
        }
    }
    // Lines of 16 pixels, the first 27 pixels down the screen: the grab
    // moves the text up five lines. Each drag's last move, its release and
    // what the pointer does next (a click elsewhere, a move away) are sent
    // while edlite is stopped, so that all of it reaches edlite in one read
    // of the connection: the drag must end where its button was let go,
    // neither short of it nor where the pointer went next.
    struct Stroke {
        const char* script;               // headless
        std::vector<std::string> words;   // xdotool's
        std::vector<std::string> paused;  // xdotool's, with edlite stopped
    };
    const std::vector<Stroke> strokes = {
        {"move 1020 760", {"mousemove", "--sync", "1020", "760"}, {}},
        {"drag 300 251 300 171 middle\nclick 60 83\nmove 1020 760",
         {"mousemove", "--sync", "300", "251", "mousedown", "2", "mousemove", "--sync", "300",
          "211"},
         {"mousemove", "--sync", "300", "171", "mouseup", "2", "mousemove", "--sync", "60", "83",
          "click", "1", "mousemove", "--sync", "1020", "760"}},
        {"type Hello, edlite!", {"type", "--delay", "15", "Hello, edlite!"}, {}},
        {"key Return", {"key", "Return"}, {}},
        {"type more", {"type", "--delay", "15", "more"}, {}},
        {"drag 30 131 90 179\nmove 1020 760",
         {"mousemove", "--sync", "30", "131", "mousedown", "1", "mousemove", "--sync", "60", "155"},
         {"mousemove", "--sync", "90", "179", "mouseup", "1", "mousemove", "--sync", "1020",
          "760"}},
        // Pages, lines opened and closed: moves the server makes.
        {"key Page_Down", {"key", "Page_Down"}, {}},
        {"key Return", {"key", "Return"}, {}},
        {"key BackSpace", {"key", "BackSpace"}, {}},
        {"key Up", {"key", "Up"}, {}},
        {"key Delete", {"key", "Delete"}, {}},
        {"key Page_Down", {"key", "Page_Down"}, {}},
        {"key Page_Up", {"key", "Page_Up"}, {}},
        {"key Down", {"key", "Down"}, {}},
        {"key Return", {"key", "Return"}, {}},
        // Buttons 5 and 4 are the wheel's notches down and up: 3 lines each.
        {"wheel -3 300 200\nwheel 1 300 200\nmove 1020 760",
         {"mousemove", "--sync", "300", "200", "click", "5", "click", "5", "click", "5", "click",
          "4", "mousemove", "--sync", "1020", "760"},
         {}},
        {"key shift+Up\nkey shift+Left", {"key", "shift+Up", "shift+Left"}, {}},
    };
    const Environment display = {{"CORVEX_SCREEN", "1024x768"}, {"CORVEX_DPI", "96"}};

    const std::string shot = TemporaryPath(".png");
    const std::string script = TemporaryPath(".txt");
    {
        std::ofstream s(script);
        for (const Stroke& stroke : strokes) {
            s << stroke.script << "\n";
        }
        // The strokes edit the text, so the first quit asks and the second ends.
        s << "screenshot " << shot
          << "\nkey ctrl+x\nkey ctrl+c\nkey Return\nkey ctrl+x\nkey ctrl+c\nkey Return\n";
    }
    Environment headlessEnvironment = display;
    headlessEnvironment.emplace_back("CORVEX_DISPLAY", "headless");
    headlessEnvironment.emplace_back("CORVEX_SCRIPT", script);
    ChildProcess headless;
    ASSERT_TRUE(headless.Start(EDLITE_PROGRAM, {file}, headlessEnvironment));
    ASSERT_EQ(headless.Wait(60), 0) << headless.Errors();
    Picture expected;
    ASSERT_TRUE(expected.ReadPng(shot)) << headless.Errors();
    std::remove(shot.c_str());
    std::remove(script.c_str());

    Connection c(server.Name());
    ChildProcess live;
    Environment liveEnvironment = display;
    liveEnvironment.emplace_back("DISPLAY", server.Name());
    liveEnvironment.emplace_back("CORVEX_DISPLAY", "x11-desktop");
    liveEnvironment.emplace_back("CORVEX_SCALE", "1");
    ASSERT_TRUE(live.Start(EDLITE_PROGRAM, {file}, liveEnvironment));
    const ::Window w = c.WindowOf(live.Pid());
    ASSERT_NE(w, 0u) << "no window; edlite says: " << live.Errors();
    for (const Stroke& stroke : strokes) {
        std::vector<std::string> words = {"xdotool"};
        words.insert(words.end(), stroke.words.begin(), stroke.words.end());
        Tool(words);
        if (!stroke.paused.empty()) {
            // Stopped mid-drag, edlite reads nothing until it goes on; the
            // tool's requests are done when it has closed its connection.
            ASSERT_EQ(kill(live.Pid(), SIGSTOP), 0);
            ASSERT_TRUE(Stopped(live.Pid())) << "edlite did not stop";
            std::vector<std::string> paused = {"xdotool"};
            paused.insert(paused.end(), stroke.paused.begin(), stroke.paused.end());
            Tool(paused);
            XSync(c.display, False);
            ASSERT_EQ(kill(live.Pid(), SIGCONT), 0);
        }
    }

    // edlite draws when it gets to the input: wait for the picture to settle
    // on the expected one.
    Picture picture;
    std::string difference = "no picture";
    const auto deadline = Deadline(60);
    while (!difference.empty() && std::chrono::steady_clock::now() < deadline) {
        if (Shot(server.Name(), w, &picture)) {
            difference = Difference(picture, expected, 1);
        }
    }
    EXPECT_EQ(difference, "");
    Tool({"xdotool", "key", "ctrl+x", "key", "ctrl+c", "key", "Return"});
    Tool({"xdotool", "key", "ctrl+x", "key", "ctrl+c", "key", "Return"});
    EXPECT_EQ(live.Wait(60), 0) << live.Errors();
    EXPECT_EQ(live.Errors().find("X error"), std::string::npos) << live.Errors();
    std::remove(file.c_str());
#endif
}

// The window manager's close is edlite's close command: a window with
// unsaved changes stays at the first one and goes at the second, and its
// file is left as it was.
TEST_F(LiveDisplay, EdliteAsksBeforeAWindowManagerCloseDropsUnsavedChanges) {
#ifndef EDLITE_PROGRAM
    GTEST_SKIP() << "edlite is not built";
#else
    START_SERVER();
    NEED_TOOLS("xdotool");
    const std::string file = TemporaryPath(".txt");
    std::ofstream(file, std::ios::binary) << "text\n";
    Connection c(server.Name());
    ChildProcess live;
    const Environment environment = {
        {"DISPLAY", server.Name()}, {"CORVEX_DISPLAY", "x11"}, {"CORVEX_SCALE", "1"}};
    ASSERT_TRUE(live.Start(EDLITE_PROGRAM, {file}, environment));
    const ::Window w = c.WindowOf(live.Pid());
    ASSERT_NE(w, 0u) << "no window; edlite says: " << live.Errors();
    Tool({"xdotool", "mousemove", "--sync", "1020", "760"});
    Tool({"xdotool", "type", "--delay", "15", "X"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    c.AskToClose(w);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(live.Running()) << "the first close asks";
    c.AskToClose(w);
    EXPECT_EQ(live.Wait(60), 0) << live.Errors();
    std::ifstream in(file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "text\n");
    std::remove(file.c_str());
#endif
}

struct TypingCase {
    const char* display;  // CORVEX_DISPLAY
    const char* layout;   // setxkbmap's, before edlite starts
    std::string content;  // the file: UTF-8 when it holds a sequence, else cp1252
    std::vector<std::vector<std::string>> keys;  // xdotool's commands, a save at the end
    std::string saved;
};

class EdliteTyping : public LiveDisplay, public ::testing::WithParamInterface<TypingCase> {};

// edlite on the server's layout, in own windows and on the whole desktop:
// AltGr+e types the Euro sign and a Cyrillic layout its letters, into a
// UTF-8 text as their UTF-8; a cp1252 text takes the Euro sign as its byte
// 128 and refuses Cyrillic, typing on after it; control with a Cyrillic
// letter is the shortcut of its key's Latin letter (the save).
TEST_P(EdliteTyping, TypesTheLayoutsCharactersIntoTheText) {
#ifndef EDLITE_PROGRAM
    GTEST_SKIP() << "edlite is not built";
#else
    START_SERVER();
    NEED_TOOLS("xdotool", "setxkbmap");
    const TypingCase& p = GetParam();
    const std::string file = TemporaryPath(".txt");
    std::ofstream(file, std::ios::binary) << p.content;
    // Connected first: the server resets its keyboard once its last client has gone.
    Connection c(server.Name());
    Tool({"setxkbmap", "-layout", p.layout});
    ChildProcess live;
    const Environment environment = {
        {"DISPLAY", server.Name()}, {"CORVEX_DISPLAY", p.display}, {"CORVEX_SCALE", "1"}};
    ASSERT_TRUE(live.Start(EDLITE_PROGRAM, {file}, environment));
    const ::Window w = c.WindowOf(live.Pid());
    ASSERT_NE(w, 0u) << "no window; edlite says: " << live.Errors();
    Tool({"xdotool", "mousemove", "--sync", "1020", "760"});
    for (const std::vector<std::string>& command : p.keys) {
        // xdotool type TEXT, key KEY..., or a chain of keydown, key and keyup.
        std::vector<std::string> words = {"xdotool"};
        words.insert(words.end(), command.begin(), command.end());
        Tool(words);
    }
    // The close comes after the keys, so edlite reads it after the save.
    c.AskToClose(w);
    EXPECT_EQ(live.Wait(60), 0) << live.Errors();
    std::ifstream in(file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(content, p.saved);
    std::remove(file.c_str());
#endif
}

const std::string utf8Text = "\xC3\xBC\n";  // ü
const std::string promptText =
    "\xC3\xBC \xD0\xB6"
    "1\xD0\xB4"
    "2\n";  // ü ж1д2
const std::string euro = "\xE2\x82\xAC";
const std::vector<std::string> save = {"key", "ctrl+x", "ctrl+s"};
// On "ru,us" the keys of x and s give Cyrillic; with control they are the
// Latin letters of their keys in the second group.
const std::vector<std::string> ruSave = {"key", "ctrl+Cyrillic_che", "ctrl+Cyrillic_yeru"};
// AltGr held while e is typed.
const std::vector<std::string> altGrE = {"keydown", "ISO_Level3_Shift", "key", "e",
                                         "keyup",   "ISO_Level3_Shift"};
const std::vector<std::string> ruTyped = {"type",
                                          "\xD0\xB6"
                                          "1\xD0\xB4"
                                          "2"};  // ж1д2

std::vector<TypingCase> TypingCases() {
    std::vector<TypingCase> cases;
    for (const char* display : {"x11", "x11-desktop"}) {
        cases.push_back(
            {display, "de", utf8Text, {altGrE, {"type", "z"}, save}, euro + "z" + utf8Text});
        cases.push_back({display,
                         "de",
                         "ab\n",
                         {altGrE, save},
                         "\x80"
                         "ab\n"});
        cases.push_back({display,
                         "ru,us",
                         utf8Text,
                         {ruTyped, ruSave},
                         "\xD0\xB6"
                         "1\xD0\xB4"
                         "2" +
                             utf8Text});
        cases.push_back({display, "ru,us", "ab\n", {ruTyped, ruSave}, "12ab\n"});
        // A UTF-8 window's prompt takes them too: a Cyrillic search (C-s on
        // the key of s), the match typed over.
        cases.push_back(
            {display,
             "ru,us",
             promptText,
             {{"key", "ctrl+Cyrillic_yeru"}, ruTyped, {"key", "Return"}, {"type", "3"}, ruSave},
             "\xC3\xBC 3\n"});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Layouts, EdliteTyping, ::testing::ValuesIn(TypingCases()),
                         [](const auto& testCase) {
                             const TypingCase& c = testCase.param;
                             return testsupport::CaseName({c.display, c.layout,
                                                           c.content == utf8Text     ? "Utf8"
                                                           : c.content == promptText ? "Utf8Prompt"
                                                                                     : "Cp1252"});
                         });

// Without a server the default falls back to headless and says where the
// picture went; asking for a server by name (CORVEX_DISPLAY, -display) does not.
TEST_F(LiveDisplay, WithoutAServerOnlyTheDefaultRunsHeadless) {
    // A number far above those the tests' servers take, with no socket.
    std::string dead;
    for (int n = 4000 + getpid() % 1000; dead.empty(); ++n) {
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (access(socket.c_str(), F_OK) != 0 && access(lock.c_str(), F_OK) != 0) {
            dead = ":" + std::to_string(n);
        }
    }
    std::string shot = TemporaryPath(".png");

    ChildProcess byDefault;
    ASSERT_TRUE(byDefault.Start(echoProgram, {}, {{"DISPLAY", dead}, {"CORVEX_SCREENSHOT", shot}}));
    EXPECT_EQ(byDefault.Wait(30), 0) << byDefault.Errors();
    EXPECT_NE(byDefault.Errors().find("cannot open the X display '" + dead +
                                      "'; running headless, the screen goes to " + shot),
              std::string::npos)
        << byDefault.Errors();
    Picture picture;
    EXPECT_TRUE(picture.ReadPng(shot));
    std::remove(shot.c_str());

    for (const Environment& named :
         {Environment{{"CORVEX_DISPLAY", "x11:" + dead}},
          Environment{{"CORVEX_DISPLAY", "x11-desktop:" + dead}}, Environment{}}) {
        ChildProcess byName;  // the last by the -display option
        ASSERT_TRUE(byName.Start(echoProgram, {"-display", dead}, named));
        EXPECT_EQ(byName.Wait(30), 2);
        EXPECT_NE(byName.Errors().find("cannot open the X display '" + dead + "'"),
                  std::string::npos)
            << byName.Errors();
    }
}

}  // namespace
