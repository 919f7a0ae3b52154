// What the live tests share: a connection of the test's own to look at the
// program's windows, pictures of them through xwd, and the comparison with
// the headless screenshot. Include after GoogleTest, whose names Xlib's
// macros would replace.
#ifndef CORVEX_TESTS_PLATFORM_X11_LIVETOOLS_H
#define CORVEX_TESTS_PLATFORM_X11_LIVETOOLS_H

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "support/Picture.h"

using testsupport::Picture;

bool ToolInstalled(const char* tool);
// The end of a wait for something the test looks for: seconds from now,
// times CORVEX_TEST_TIMEOUT_SCALE (a whole number from 1 to 100) when that
// is set. The waits end as soon as what they wait for comes, so their
// deadlines are generous: a loaded machine or a sanitizer build is slow.
std::chrono::steady_clock::time_point Deadline(int seconds);
std::string TemporaryPath(const char* suffix);

// A connection of the test's own, to look at the program's windows.
struct Connection {
    ::Display* display = nullptr;
    explicit Connection(const std::string& name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    long Cardinal(::Window w, const char* property);
    std::string Text(::Window w, const char* property, const char* typeName);
    // The top-level window of the process, once it is mapped; 0 when none
    // comes within a minute.
    ::Window WindowOf(pid_t pid);
    // The process's viewable windows that carry _NET_WM_PID, looked for
    // among the root's children and theirs (a window manager's frames);
    // waits up to a minute for count of them.
    std::vector<::Window> WindowsOf(pid_t pid, std::size_t count);
    // What a window manager sends when the person closes the window.
    void AskToClose(::Window w);
};

// A picture of the window, from xwd.
bool Shot(const std::string& server, ::Window w, Picture* picture);
// The part of a picture at left, top of width x height.
Picture Crop(const Picture& picture, int left, int top, int width, int height);
// Where the live picture, at the scale, first differs from the headless one;
// empty when they are equal.
std::string Difference(const Picture& live, const Picture& headless, int scale);

#endif
