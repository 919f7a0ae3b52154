// A table of bad inputs for a whole program: each row a run with its
// arguments, environment and script, and what must come of it (the exit
// code, a line on standard error, a text on the screen, a bound on memory).
// Every run must also end in time and say little: a freeze shows as exit
// 124, a flood of messages as standard error beyond a few lines.
#ifndef CORVEX_TESTS_SUPPORT_BADINPUTTABLE_H
#define CORVEX_TESTS_SUPPORT_BADINPUTTABLE_H

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct BadInput {
    std::string name;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;  // after the usual ones
    std::string script;  // empty: the program's plain script (start, then quit)
    int exitCode = 0;
    std::string message;  // must appear on standard error; empty: nothing may
    std::string screen;   // must appear in what the script's "text -" printed; empty: unchecked
    // The most the run's peak resident size may exceed a plain run's by, in
    // megabytes; 0 for no bound. Checked only where the program runs natively
    // (not under valgrind, whose own memory hides the program's).
    long extraMegabytes = 0;
};

// The row every program's table holds, since the platform reads the script:
// an endless one (/dev/zero) is refused at its first line's bound, exit code
// 2, without reading on.
BadInput EndlessScript();

// Runs every row against program. plainScript starts the program, shows the
// screen text and ends it, with plainExitCode; a row without a script runs it.
void CheckBadInputs(const std::string& program, const std::string& plainScript,
                    const std::vector<BadInput>& rows, int plainExitCode = 0);

}  // namespace testsupport

#endif
