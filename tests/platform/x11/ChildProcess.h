// A program run by a test with an environment of its choosing, its output
// kept in files, and its end awaited with a deadline.
#ifndef CORVEX_TESTS_PLATFORM_X11_CHILDPROCESS_H
#define CORVEX_TESTS_PLATFORM_X11_CHILDPROCESS_H

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "support/HeadlessRun.h"

using testsupport::ScaledSeconds;

class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs program with the words, the test's environment less CORVEX_* and
    // DISPLAY, then the given variables.
    bool Start(const std::string& program, const std::vector<std::string>& words,
               const std::vector<std::pair<std::string, std::string>>& environment);
    pid_t Pid() const { return started; }
    // The exit code, or -1 when it did not end within the deadline (it is
    // killed then) or ended by a signal. The deadline is seconds times
    // CORVEX_TEST_TIMEOUT_SCALE, as Deadline's.
    int Wait(int seconds);
    bool Running();
    std::string Output() const;  // standard output so far
    std::string Errors() const;  // standard error so far

  private:
    pid_t pid = -1;  // while it may run
    pid_t started = -1;
    int exitCode = -1;  // once it has ended
    std::string outPath;
    std::string errPath;
};

#endif
