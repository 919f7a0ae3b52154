// The path helpers against the fixture tree at D:, with D:\WORK as the
// current directory: one table of what each helper makes of a path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "FixtureTree.h"
#include "PathHelpers.h"

namespace {

class PathHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char* was = getcwd(nullptr, 0);
        previous = was != nullptr ? was : "/";
        std::free(was);
        setenv("CORVEX_DRIVES", tree.Drives().c_str(), 1);
        ASSERT_EQ(chdir((tree.root + "/WORK").c_str()), 0);
    }
    void TearDown() override {
        static_cast<void>(chdir(previous.c_str()));
        unsetenv("CORVEX_DRIVES");
    }

    fpicktest::FixtureTree tree;
    std::string previous;
};

enum class Helper { Interpret, Normalize, Nearest };

struct PathCase {
    Helper helper;
    const char* path;
    const char* expected;  // null: refused
};

const std::string tooLong(200, 'X');
const std::string longest = "D:\\" + std::string(125, 'X');  // 128 characters

const char* Apply(Helper helper, const char* path) {
    switch (helper) {
        case Helper::Interpret:
            return InterpretPath(path);
        case Helper::Normalize:
            return NormalizePath(path);
        case Helper::Nearest:
            return NearestDirectory(path);
    }
    return nullptr;
}

TEST_F(PathHelpersTest, EachHelperTurnsAPathIntoItsDosForm) {
    const PathCase cases[] = {
        // The empty path is the current directory.
        {Helper::Interpret, "", ".\\"},
        {Helper::Normalize, "", ".\\"},
        {Helper::Nearest, "", ""},
        // A double backslash starts the path afresh, at its last pair.
        {Helper::Interpret, "C:\\WORK\\\\TEMP", "\\TEMP"},
        {Helper::Interpret, "A\\\\B\\\\C", "\\C"},
        {Helper::Normalize, "D:\\X\\\\WORK", "\\WORK\\"},
        // "~" is the current directory, what follows it kept, the name after
        // it and whatever stood before it dropped.
        {Helper::Interpret, "~", "D:\\WORK"},
        {Helper::Interpret, "~\\DOCS", "D:\\WORK\\DOCS"},
        {Helper::Interpret, "~NAME\\DOCS", "D:\\WORK\\DOCS"},
        {Helper::Interpret, "D:\\ELSE\\~\\SUB", "D:\\WORK\\SUB"},
        {Helper::Interpret, "FOO~1.TXT", "FOO~1.TXT"},
        {Helper::Interpret, "~\\FOO~1.TXT", "D:\\WORK\\FOO~1.TXT"},
        {Helper::Interpret, ".\\A", ".\\A"},
        {Helper::Normalize, "~", "D:\\WORK\\"},
        {Helper::Normalize, "~\\..\\WORK\\SUB", "D:\\WORK\\SUB\\"},
        // "." components go; a leading "." stays.
        {Helper::Normalize, "\\WORK\\.\\SUB\\..\\X", "\\WORK\\X"},
        {Helper::Normalize, "\\WORK\\.\\SUB\\..\\SUB", "\\WORK\\SUB\\"},
        {Helper::Normalize, "\\WORK\\SUB\\.", "\\WORK\\SUB\\"},
        {Helper::Normalize, ".\\.\\SUB", ".\\SUB\\"},
        {Helper::Normalize, ".HIDDEN", ".HIDDEN"},
        // ".." takes off the component before it, never climbing above a root.
        {Helper::Normalize, "C:\\WORK\\..\\TEMP", "C:\\TEMP"},
        {Helper::Normalize, "A\\..\\..\\X", "..\\X"},
        {Helper::Normalize, "..\\..\\X", "..\\..\\X"},
        {Helper::Normalize, ".\\..", "..\\"},
        {Helper::Normalize, "SUB\\..", ".\\"},
        {Helper::Normalize, "\\..", "\\"},
        {Helper::Normalize, "\\..\\..\\WORK", "\\WORK\\"},
        {Helper::Normalize, "D:\\..", "D:\\"},
        {Helper::Normalize, "D:\\..\\..\\WORK\\A.TXT", "D:\\WORK\\A.TXT"},
        {Helper::Normalize, "D:SUB\\..", "D:"},
        {Helper::Normalize, "A..\\B", "A..\\B"},
        // Only directories from a root or from "." and ".." get the trailing
        // backslash; plain and drive-relative names stay as they are.
        {Helper::Normalize, "D:\\WORK", "D:\\WORK\\"},
        {Helper::Normalize, "D:\\WORK\\A.TXT", "D:\\WORK\\A.TXT"},
        {Helper::Normalize, "D:\\NOSUCH", "D:\\NOSUCH"},
        {Helper::Normalize, "D:\\", "D:\\"},
        {Helper::Normalize, "SUB", "SUB"},
        {Helper::Normalize, "D:SUB", "D:SUB"},
        {Helper::Normalize, "..", "..\\"},
        // Cutting back to the nearest existing directory keeps a root and a
        // drive.
        {Helper::Nearest, "D:\\WORK\\NOSUCH.TXT", "D:\\WORK"},
        {Helper::Nearest, "\\WORK\\SUB\\F", "\\WORK\\SUB"},
        {Helper::Nearest, "D:\\WORK\\A.TXT\\", "D:\\WORK"},
        {Helper::Nearest, "D:\\WORK\\", "D:\\WORK\\"},
        {Helper::Nearest, "\\NOSUCH", "\\"},
        {Helper::Nearest, "D:\\NOSUCH\\DEEPER", "D:\\"},
        {Helper::Nearest, "D:NOSUCH", "D:"},
        {Helper::Nearest, "~\\NOSUCH", "~"},
        // Nothing left to cut: the path comes back, naming no directory.
        {Helper::Nearest, "NOSUCH\\X", "NOSUCH"},
        {Helper::Nearest, "Q:\\X", "Q:"},
        // Paths too long for the buffers are refused.
        {Helper::Interpret, tooLong.c_str(), nullptr},
        {Helper::Normalize, tooLong.c_str(), nullptr},
        {Helper::Nearest, tooLong.c_str(), nullptr},
        {Helper::Interpret, nullptr, nullptr},
        {Helper::Normalize, longest.c_str(), longest.c_str()},
        {Helper::Nearest, longest.c_str(), "D:\\"},
    };
    for (const PathCase& c : cases) {
        const char* path = c.path != nullptr ? c.path : "(null)";
        const char* got = Apply(c.helper, c.path);
        if (c.expected == nullptr) {
            EXPECT_EQ(got, nullptr) << path;
        } else {
            ASSERT_NE(got, nullptr) << path;
            EXPECT_STREQ(got, c.expected)
                << path << " (helper " << static_cast<int>(c.helper) << ")";
        }
    }
}

TEST_F(PathHelpersTest, ACurrentDirectoryAtARootIsJoinedWithOneBackslash) {
    ASSERT_EQ(chdir(tree.root.c_str()), 0);
    EXPECT_STREQ(InterpretPath("~\\WORK"), "D:\\WORK");
    EXPECT_STREQ(NormalizePath("~"), "D:\\");
}

TEST_F(PathHelpersTest, ARefusedExpansionGivesNoPath) {
    // 120 characters of current directory and more after the "~" overflow.
    const std::string deep = "WORK/" + std::string(118, 'D');
    tree.Make(deep + "/");
    ASSERT_EQ(chdir((tree.root + "/" + deep).c_str()), 0);
    EXPECT_EQ(InterpretPath("~\\SOMEWHAT.TXT"), nullptr);
    EXPECT_EQ(NormalizePath("~\\SOMEWHAT.TXT"), nullptr);
    EXPECT_FALSE(IsDirectoryPath(InterpretPath("~\\SOMEWHAT.TXT")));
}

TEST_F(PathHelpersTest, AHelperMayBeGivenItsOwnResult) {
    const char* once = NormalizePath("\\WORK\\SUB\\..");
    EXPECT_STREQ(NormalizePath(once), "\\WORK\\");
    const char* cut = NearestDirectory("D:\\WORK\\SUB\\NOSUCH\\X");
    EXPECT_STREQ(NearestDirectory(cut), "D:\\WORK\\SUB");
}

TEST_F(PathHelpersTest, DirectoriesAreThoseThePlatformReports) {
    const struct {
        const char* path;
        bool directory;
    } cases[] = {
        {"D:\\WORK", true},
        {"D:\\WORK\\", true},
        {"SUB", true},
        {".\\", true},
        {"D:\\", true},
        {"D:\\WORK\\A.TXT", false},
        {"D:\\WORK\\A.TXT\\", false},
        {"D:\\NOSUCH", false},
        {"DANGLING", false},
        {"", false},
        {nullptr, false},
        {tooLong.c_str(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDirectoryPath(c.path), c.directory) << (c.path != nullptr ? c.path : "null");
    }
}

}  // namespace
