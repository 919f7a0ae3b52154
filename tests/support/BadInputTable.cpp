// Running a table of bad inputs and checking each row's outcome.
#include "BadInputTable.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "HeadlessRun.h"

namespace testsupport {
namespace {

// Standard error of a run that says what went wrong in a line or two, with
// room for the note of each bad setting of a row.
constexpr std::size_t mostMessageBytes = 2000;

// The programs run in the build the tests run in: under AddressSanitizer
// (its shadow memory and quarantine) and under valgrind (./dev valgrind sets
// a time scale) the resident size is the tool's, not the program's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#else
constexpr bool underAddressSanitizer = false;
#endif

bool MemoryMeasurable() {
    return !underAddressSanitizer && std::getenv("CORVEX_TEST_TIMEOUT_SCALE") == nullptr;
}

}  // namespace

BadInput EndlessScript() {
    return {"an endless script",
            {},
            {{"CORVEX_SCRIPT", "/dev/zero"}},
            "",
            2,
            "line 1: longer than 1048576 bytes",
            "",
            8};
}

void CheckBadInputs(const std::string& program, const std::string& plainScript,
                    const std::vector<BadInput>& rows, int plainExitCode) {
    HeadlessOptions plain;
    plain.script = plainScript;
    const HeadlessRun baseline = RunHeadless(program, plain);
    ASSERT_EQ(baseline.exitCode, plainExitCode) << baseline.err;
    for (const BadInput& row : rows) {
        HeadlessOptions options;
        options.arguments = row.arguments;
        options.environment = row.environment;
        options.script = row.script.empty() ? plainScript : row.script;
        const HeadlessRun run = RunHeadless(program, options);
        const std::string describe =
            row.name + "\nexit " + std::to_string(run.exitCode) + "\nstderr:\n" + run.err;
        EXPECT_EQ(run.exitCode, row.exitCode) << describe;
        if (row.message.empty()) {
            EXPECT_EQ(run.err, "") << describe;
        } else {
            EXPECT_NE(run.err.find(row.message), std::string::npos)
                << describe << "\nwanted: " << row.message;
        }
        EXPECT_LE(run.err.size(), mostMessageBytes) << describe;
        if (!row.screen.empty()) {
            EXPECT_NE(run.out.find(row.screen), std::string::npos)
                << describe << "\nstdout:\n"
                << run.out << "\nwanted: " << row.screen;
        }
        if (row.extraMegabytes > 0 && MemoryMeasurable()) {
            EXPECT_LE(run.peakKilobytes - baseline.peakKilobytes, row.extraMegabytes * 1024)
                << describe << "\npeak " << run.peakKilobytes << " KB, a plain run "
                << baseline.peakKilobytes << " KB";
        }
    }
}

}  // namespace testsupport
