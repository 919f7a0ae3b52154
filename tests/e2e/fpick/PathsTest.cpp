// The path helpers against the fixture tree at D:, with D:\WORK as the
// current directory: one table of what each helper makes of a path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "FixtureTree.h"
#include "PathHelpers.h"

namespace {

class PathHelpersTest : public fpicktest::AtWork {};

enum class Helper { Interpret, Normalize, Nearest };

struct PathCase {
    Helper helper;
    const char* path;
    const char* expected;  // null: no path
};

// Past the seed's 128 characters and Windows's 260: taken whole.
const std::string longName(300, 'X');
const std::string longPath = "D:\\" + longName;
const std::string pastTheHost = "D:\\" + std::string(5000, 'X');  // past PATH_MAX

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
        // '/' separates as '\\' does, and a normalized path has '\\' only.
        {Helper::Normalize, "/WORK/./SUB/../SUB", "\\WORK\\SUB\\"},
        {Helper::Normalize, "D:/WORK/SUB/", "D:\\WORK\\SUB\\"},
        {Helper::Normalize, "D:/WORK/SUB/../../..", "D:\\"},
        {Helper::Normalize, "D:\\WORK/SUB\\F.TXT", "D:\\WORK\\SUB\\F.TXT"},
        {Helper::Normalize, "~/SUB", "D:\\WORK\\SUB\\"},
        {Helper::Normalize, "SUB/..", ".\\"},
        {Helper::Interpret, "D:/ELSE//WORK", "/WORK"},
        {Helper::Interpret, "D:/ELSE/~/SUB", "D:\\WORK/SUB"},
        {Helper::Nearest, "D:/WORK/SUB/F", "D:/WORK/SUB"},
        {Helper::Nearest, "/NOSUCH", "/"},
        {Helper::Nearest, "D:/NOSUCH/DEEPER", "D:/"},
        // Long paths are taken whole; only the platform can refuse them.
        {Helper::Interpret, longName.c_str(), longName.c_str()},
        {Helper::Normalize, longName.c_str(), longName.c_str()},
        {Helper::Nearest, longName.c_str(), longName.c_str()},
        {Helper::Normalize, longPath.c_str(), longPath.c_str()},
        {Helper::Nearest, longPath.c_str(), "D:\\"},
        {Helper::Interpret, nullptr, nullptr},
        {Helper::Normalize, nullptr, nullptr},
        {Helper::Nearest, nullptr, nullptr},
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

TEST_F(PathHelpersTest, DeepDirectoriesWorkAtEveryLength) {
    // Current directories of about 130, 270 and 810 characters: past the
    // seed's 128, past Windows's 260, and several names of 200 each.
    const std::string part(200, 'D');
    const std::string depths[] = {"WORK/" + std::string(118, 'D'),
                                  "WORK/" + part + "/" + std::string(60, 'E'),
                                  "WORK/" + part + "/" + part + "/" + part + "/" + part};
    for (const std::string& deep : depths) {
        tree.Make(deep + "/INNER/");
        tree.Make(deep + "/F.TXT");
        ASSERT_EQ(chdir((tree.root + "/" + deep).c_str()), 0);
        std::string dos = "D:\\" + deep;
        for (char& c : dos) {
            c = c == '/' ? '\\' : c;
        }
        EXPECT_STREQ(InterpretPath("~\\SOMEWHAT.TXT"), (dos + "\\SOMEWHAT.TXT").c_str());
        EXPECT_STREQ(NormalizePath("~\\INNER\\..\\INNER"), (dos + "\\INNER\\").c_str());
        EXPECT_STREQ(NearestDirectory((dos + "\\INNER\\NOSUCH\\X").c_str()),
                     (dos + "\\INNER").c_str());
        EXPECT_TRUE(IsDirectoryPath(InterpretPath("~\\INNER"))) << deep.size();
        EXPECT_FALSE(IsDirectoryPath(InterpretPath("~\\F.TXT"))) << deep.size();
    }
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
        {longName.c_str(), false},
        // Longer than the host takes.
        {pastTheHost.c_str(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDirectoryPath(c.path), c.directory) << (c.path != nullptr ? c.path : "null");
    }
}

}  // namespace
