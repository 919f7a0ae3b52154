// An Xvfb server of a test's or a benchmark's own, on a display number the
// server picks itself, so runs at once never meet.
#ifndef CORVEX_TESTS_SUPPORT_XSERVER_H
#define CORVEX_TESTS_SUPPORT_XSERVER_H

#include <sys/types.h>

#include <string>
#include <vector>

class XServer {
  public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Whether Xvfb is installed; the live tests skip without it.
    static bool Installed();
    // Starts Xvfb with the extra arguments (a 1280 x 1024 screen of 24 bits
    // unless they give a -screen), and waits until it takes connections. False, with the reason
    // in why, when it does not come up.
    bool Start(const std::vector<std::string>& extra, std::string* why);
    const std::string& Name() const { return name; }  // ":N"
    void Kill();                                      // at once, as a crash would

  private:
    pid_t pid = -1;
    std::string name;
};

#endif
