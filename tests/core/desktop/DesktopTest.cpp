// A whole Desktop: options beat the defaults file, which beats the program
// defaults; argv keeps what no table takes; the Desktop stands for the
// screen; defaults files that cannot be read are passed over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/Desktop.h"
#include "core/EventFilter.h"
#include "graphics/Cursor.h"
#include "shell/DisplayConnection.h"
#include "shell/EventReader.h"
#include "shell/ScreenSetup.h"
#include "shell/Surface.h"
#include "windows.h"

namespace {

// The lambda runs only on the first call, so the directory is made once and later calls return the
// same stored path.
std::string TestDirectory() {
    static const std::string dir = [] {
        const std::string d = std::string(CORVEX_BINARY_DIR) + "/desktop-test";
        (void)std::system(("mkdir -p '" + d + "'").c_str());
        return d;
    }();
    return dir;
}

class DesktopTest : public ::testing::Test {
  protected:
    // RESOURCE_NAME could supply the instance name and HOME a defaults file, so both are cleared
    // to keep the caller's environment out of the results.
    void SetUp() override {
        unsetenv("RESOURCE_NAME");
        unsetenv("HOME");
    }
    void TearDown() override { unsetenv("QKENVIRONMENT"); }

    // The pointers lead into the strings of words, so words must outlive the result and must not
    // be resized meanwhile. The closing null follows the argv convention and is not counted in
    // argc.
    std::vector<char*> Argv(std::vector<std::string>& words) {
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        return argv;
    }
};

TEST_F(DesktopTest, CommandLineBeatsTheFileWhichBeatsTheProgramDefaults) {
    const std::string file = TestDirectory() + "/defaults.qk";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // Desktop looks for it. fromFile appears twice to show that the first line wins.
    std::ofstream(file) << "dtest.fromLine: file\n"
                           "dtest.fromFile: file\n"
                           "dtest.fromFile: second line of the file\n";
    setenv("QKENVIRONMENT", file.c_str(), 1);
    // The pair of nulls ends the table.
    const DefaultEntry defaults[] = {{"dtest.fromLine", "default"},
                                     {"dtest.fromFile", "default"},
                                     {".fromDefault", "default"},
                                     {nullptr, nullptr}};
    std::vector<std::string> words{
        "C:\\T\\PROG.EXE", "-xrm", "dtest.fromLine:line", "left", "-name", "dtest", "right"};
    std::vector<char*> argv = Argv(words);
    // A named variable, because the constructor writes the reduced count back: of 7 words, "-xrm"
    // and "-name" each go with their value, leaving 3.
    auto argc = static_cast<std::int16_t>(words.size());
    auto* desktop = new Desktop("Dtest", defaults, nullptr, argc, argv.data());

    ASSERT_EQ(argc, 3);
    EXPECT_STREQ(argv[1], "left");
    EXPECT_STREQ(argv[2], "right");
    EXPECT_EQ(argv[3], nullptr);
    EXPECT_STREQ(desktop->InstanceName(), "dtest");
    EXPECT_STREQ(desktop->ClassName(), "Dtest");
    // fromLine is set in all three sources, fromFile in the file and the table, fromDefault in the
    // table alone, so each lookup shows a different source winning.
    EXPECT_STREQ(desktop->FindProperty("fromLine"), "line");
    EXPECT_STREQ(desktop->FindProperty("fromFile"), "file");
    EXPECT_STREQ(desktop->FindProperty("fromDefault"), "default");
    delete desktop;
}

TEST_F(DesktopTest, StandsForTheWholeScreen) {
    auto* desktop = new Desktop("Screen");
    ASSERT_NE(desktop->display, nullptr);
    EXPECT_EQ(DisplayConnection::Current(), desktop->display);
    ASSERT_NE(desktop->surface, nullptr);
    EXPECT_EQ(desktop->surface->Handle(), GetDesktopWindow());
    EXPECT_EQ(desktop->surface->State(), Surface::Mapped);
    // xmax and ymax are the last pixel, not the size: a width of 1024 gives 1023.
    EXPECT_EQ(desktop->xmax, GetSystemMetrics(SM_CXSCREEN) - 1);
    EXPECT_EQ(desktop->ymax, GetSystemMetrics(SM_CYSCREEN) - 1);
    EXPECT_EQ(WidgetForWindow(GetDesktopWindow()), desktop);
    EXPECT_EQ(PixelsPerInch(), 96) << "the platform's screen has 96 pixels per inch";
    // 96 / 2.54 is about 37.8, rounded to 38.
    EXPECT_EQ(PixelsPerCentimetre(), 38);
    EXPECT_NE(AllEventsFilter, nullptr);
    EXPECT_NE(standardCursor, nullptr);
    // Deleting the Desktop ends the current connection but must leave the system's own desktop
    // window standing.
    delete desktop;
    EXPECT_TRUE(IsWindow(GetDesktopWindow()));
    EXPECT_EQ(DisplayConnection::Current(), nullptr);
}

TEST_F(DesktopTest, UnreadableDefaultsFilesArePassedOver) {
    const std::string directory = TestDirectory();
    const std::string cases[] = {directory, directory + "/missing.qk", ""};
    for (const std::string& file : cases) {
        setenv("QKENVIRONMENT", file.c_str(), 1);
        std::vector<std::string> words{"C:\\T\\PROG.EXE", "stay"};
        std::vector<char*> argv = Argv(words);
        // The program name and "stay"; neither is an option, so the count must come back
        // unchanged.
        std::int16_t argc = 2;
        delete new Desktop("Unreadable", argc, argv.data());
        EXPECT_EQ(argc, 2) << file;
    }
}

}  // namespace
