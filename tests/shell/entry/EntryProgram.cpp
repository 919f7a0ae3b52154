// A program main run through the host main and WinMain: it checks the
// argument vector and the start-up values, then returns a non-zero result,
// which must not become the exit code. The process fails when this main is
// never reached.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/Entry.h"

namespace {

// The words entry.cmake passes; "\t" there is a real tab.
const char* const expectedWords[] = {"alpha", "two  words", "tab\tinside", " lead", "\"quoted"};
constexpr int expectedCount = sizeof expectedWords / sizeof expectedWords[0];

bool reached = false;

void FailUnlessReached() {
    if (!reached) {
        std::fputs("entry: the program main was never called\n", stderr);
        std::_Exit(3);
    }
}

const int registered = std::atexit(FailUnlessReached);

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "entry: %s\n", what);
        std::_Exit(1);
    }
}

}  // namespace

std::int16_t program::main(std::int16_t argc, char** argv) {
    reached = registered == 0;
    Check(argc == expectedCount + 1, "argc counts the module and every word");
    const char* module = argv[0];
    Check(std::strlen(module) >= 3 && module[1] == ':' && module[2] == '\\',
          "argv[0] is a DOS path with a drive");
    Check(std::strchr(module, '/') == nullptr, "argv[0] has backslashes only");
    Check(std::strlen(module) < 128, "argv[0] fits the module name buffer");
    Check(std::strstr(module, "test_entry_program") != nullptr, "argv[0] names this program");
    for (int i = 0; i < expectedCount; ++i) {
        Check(std::strcmp(argv[i + 1], expectedWords[i]) == 0, "words arrive unchanged");
    }
    Check(argv[argc] == nullptr, "a null entry follows the last");
    Check(static_cast<bool>(EntryInstance()), "the instance handle is kept");
    Check(EntryCommandLine() != nullptr, "the command line is kept");
    // Programs write into their arguments (the resource name is cut in
    // argv[0]); WinMain frees the module name afterwards all the same.
    char* dot = std::strrchr(argv[0], '\\');
    *dot = '\0';
    std::fputs("entry: program main reached\n", stdout);
    return 42;
}
