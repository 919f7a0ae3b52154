// Bad input for fpick: options, environment values, defaults files and
// scripts, each ending in time with its exit code, a short message and,
// where one applies, a bound on memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BadInputTable.h"
#include "support/HeadlessRun.h"

namespace {

// Writes the input files the table needs, then hands all rows to CheckBadInputs together with a
// plain script that dumps the screen and presses Escape. Rows whose own script is empty expect
// exit code 1, the code of that Escape, so they show that fpick reported the bad value and still
// opened a dialog that could be cancelled.
TEST(FpickBadInput, TableOfBadInputs) {
    std::string faultyDefaults;
    for (int i = 0; i < 1000; ++i) {
        faultyDefaults += "fpick*rows 3\n";
    }
    const std::string folder = testsupport::FreshDirectory();
    const std::string defaults = folder + "/faulty.qk";
    {
        // Closing the file flushes it, so the whole text is on disk before any program reads it.
        std::FILE* file = std::fopen(defaults.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(faultyDefaults.c_str(), file);
        std::fclose(file);
    }
    // A file name holding a line break, in a folder of its own.
    const std::string names = testsupport::FreshDirectory();
    std::fclose(std::fopen((names + "/two\nlines.txt").c_str(), "wb"));
    // Escape cancels with nothing chosen: exit code 1.
    const std::string plain = "text -\nkey Escape\n";
    using testsupport::BadInput;
    const std::vector<BadInput> rows = {
        // Options.
        {"a list far larger than the screen",
         {"-rows", "99999", "-cols", "99999"},
         {},
         "",
         1,
         "is larger than the screen of 1024x768",
         "Cancel",
         16},
        {"a list far larger than a small screen",
         {"-rows", "99999", "-cols", "99999"},
         {{"CORVEX_SCREEN", "320x200"}},
         "",
         1,
         "is larger than the screen of 320x200",
         "Cancel",
         16},
        {"a window far larger than the screen",
         {"-geometry", "=30000x30000"},
         {},
         "",
         1,
         "Window size 30000x30000 is larger than the screen of 1024x768: 1024x768 used",
         "Cancel",
         16},
        // Environment values.
        {"a screen of words",
         {},
         {{"CORVEX_SCREEN", "abc"}},
         "",
         1,
         "corvex: CORVEX_SCREEN 'abc' is not WIDTHxHEIGHT, each from 1 to 16384; using 1024x768",
         "Cancel",
         0},
        {"no dots per inch",
         {},
         {{"CORVEX_DPI", "0"}},
         "",
         1,
         "corvex: CORVEX_DPI '0' is not a whole number from 1 to 10000; using 96",
         "Cancel",
         0},
        {"drives of garbage",
         {},
         {{"CORVEX_DRIVES", "C=;;x"}},
         "",
         1,
         "corvex: CORVEX_DRIVES: 'x' is not LETTER=/FOLDER; left out (no drive left: using C=/)",
         "Cancel",
         0},
        {"an endless defaults file",
         {},
         {{"QKENVIRONMENT", "/dev/urandom"}},
         "",
         1,
         "/dev/urandom: not a regular file, not read",
         "Cancel",
         0},
        {"a thousand faulty defaults lines",
         {},
         {{"QKENVIRONMENT", defaults}},
         "",
         1,
         "5: missing value for fpick*rows 3\n" + defaults + ": 995 more faulty lines not shown\n",
         "Cancel",
         0},
        // Names.
        {"a name holding a line break, shown on one line",
         {"C:\\"},
         {{"CORVEX_DRIVES", "C=" + names}},
         "",
         1,
         "",
         "\ntwo^Jlines.txt\n",
         0},
        // Scripts.
        testsupport::EndlessScript(),
        {"a script line too long",
         {},
         {},
         "key a\ntype " + std::string(1024 * 1024, 'a') + "\n",
         2,
         "line 2: longer than 1048576 bytes",
         "",
         0},
    };
    testsupport::CheckBadInputs(FPICK_PROGRAM, plain, rows, 1);
}

}  // namespace
