// Runs a program of the project on the headless display, in a folder of its
// own for each run, so that tests running in parallel never share a script,
// an output or a screenshot.
#ifndef CORVEX_TESTS_SUPPORT_HEADLESSRUN_H
#define CORVEX_TESTS_SUPPORT_HEADLESSRUN_H

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct HeadlessOptions {
    std::vector<std::string> arguments;  // each passed as one word, blanks and all
    std::string script;                  // the input script; empty runs without one
    std::string screen = "1024x768";
    int dpi = 96;
    // The run is killed after this, with exit code 124; times the whole
    // number in CORVEX_TEST_TIMEOUT_SCALE when that is set (./dev valgrind
    // sets it, the programs running many times slower under memcheck).
    int timeoutSeconds = 60;
    // More environment for the program (name, value); an empty value unsets it.
    // The locale (LC_ALL, LC_CTYPE, LANG) is unset unless given here.
    std::vector<std::pair<std::string, std::string>> environment;
    // HOME and QKENVIRONMENT are unset unless given here, so that no
    // defaults file of the machine running the tests is read.
    bool keepUserEnvironment = false;
};

struct HeadlessRun {
    int exitCode = -1;       // the program's exit code, 124 on timeout, -1 if it crashed
    std::string out;         // standard output
    std::string err;         // standard error
    std::string directory;   // the run's own folder (its current directory)
    long peakKilobytes = 0;  // the largest resident size of the program (or the tools on its way)
    std::vector<std::string> Lines() const;  // out split into lines
};

// Lines a program printed, and the lookups the script tests make in them.
struct PrintedLines {
    std::vector<std::string> lines;
    // Whether line is one of them, whole.
    bool Has(const std::string& line) const;
    // The last of them that begins with prefix; empty when none does.
    std::string Last(const std::string& prefix) const;
};

// A time limit of the tests: seconds, times CORVEX_TEST_TIMEOUT_SCALE when
// that is a whole number from 1 to 100 (./dev valgrind sets it).
int ScaledSeconds(int seconds);

// A new empty folder under the build tree named after the running test,
// removed when that test ends having passed.
std::string FreshDirectory();

// Runs program (a host path) with the options, waiting for it to end.
HeadlessRun RunHeadless(const std::string& program, const HeadlessOptions& options);

// The whole content of a host file, empty when it cannot be read.
std::string ReadHostFile(const std::string& path);

// The names in folder that only a whole-file replacement makes: its hidden
// temporary files (".NAME.~new...", ".NAME.~old..."), which a finished one
// leaves none of.
std::vector<std::string> ReplacementLeftovers(const std::string& folder);

}  // namespace testsupport

#endif
