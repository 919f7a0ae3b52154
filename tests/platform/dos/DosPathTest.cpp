// DOS paths to host paths and back through the drive map, wildcard
// matching, file status and the current directory.
#include <unistd.h>

#include <string>
#include <vector>

#include "TempTree.h"
#include "dos.h"
#include "dos/DosPath.h"
#include "dos/DriveMap.h"
#include "dos/Wildcard.h"

namespace {

// "<T>" in a case stands for the tree's root.
std::string Expand(const std::string& text, const std::string& root) {
    std::string result = text;
    for (std::size_t at; (at = result.find("<T>")) != std::string::npos;) {
        result.replace(at, 3, root);
    }
    return result;
}

TEST(Wildcard, FollowsDosRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "Makefile", true},  // with or without a dot
        {"*.*", "a.b.c", true},
        {"*.*", ".profile", true},
        {"*.*", ".", true},
        {"*.txt", "NOTES.TXT", true},  // letters in either case
        {"*.TXT", "notes.txt", true},
        {"*.txt", "notes.txt.bak", false},
        {"*.txt", "txt", false},
        {"?.c", "a.c", true},  // '?' is exactly one character
        {"?.c", "ab.c", false},
        {"?.c", ".c", false},
        {"a*b", "ab", true},  // '*' any run, also empty
        {"a*b", "axxbxb", true},
        {"a*b", "axxbc", false},
        {"*a*a", "banana", true},
        {"read.*", "read", true},  // "NAME.*" takes NAME without extension
        {"read.*", "read.me", true},
        {"read.*", "reader", false},
        {"gamma", "GAMMA", true},
        {"\xc9t\xe9", "\xe9t\xe9", false},  // only ASCII letters fold
        {"", "x", false},
        {nullptr, "x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches)
            << (c.pattern ? c.pattern : "(null)") << " ~ " << c.name;
    }
}

TEST(DriveMapParse, SkipsMalformedEntriesAndKeepsTheFirstOfALetter) {
    DriveMap map("c=/;D=relative;E;=/x;F=/usr;C=/tmp;;1=/;G=/usr/");
    ASSERT_EQ(map.Drives().size(), 3u);
    EXPECT_EQ(map.Find('C')->root, "/");
    EXPECT_EQ(map.Find('f')->root, "/usr");
    EXPECT_EQ(map.Find('G')->root, "/usr");  // trailing '/' dropped
    EXPECT_EQ(map.Find('D'), nullptr);
    EXPECT_EQ(map.Find('E'), nullptr);
    // Nothing usable: the default C=/.
    DriveMap empty("nonsense");
    ASSERT_EQ(empty.Drives().size(), 1u);
    EXPECT_EQ(empty.Drives()[0].letter, 'C');
    EXPECT_EQ(empty.Drives()[0].root, "/");
}

// Each entry left out, and a folder that is not there, is one line to say.
TEST(DriveMapParse, NamesEachProblem) {
    const struct {
        const char* setting;
        std::vector<std::string> problems;
    } cases[] = {
        {"C=/;D=/usr;", {}},
        {"", {}},
        {"garbage", {"'garbage' is not LETTER=/FOLDER; left out (no drive left: using C=/)"}},
        {"C=", {"'C=' is not LETTER=/FOLDER; left out (no drive left: using C=/)"}},
        {"C=/;D=relative;1=/",
         {"'D=relative' is not LETTER=/FOLDER; left out", "'1=/' is not LETTER=/FOLDER; left out"}},
        {"C=/;c=/usr", {"'c=/usr' names drive C again; left out"}},
        {"C=/;D=/no/such/folder", {"'D=/no/such/folder': no such folder"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DriveMap(c.setting).Problems(), c.problems) << c.setting;
    }
    EXPECT_NE(DriveMap("C=/;D=/no/such/folder").Find('D'), nullptr) << "the drive stays";
}

using DosPath = TempTree;

TEST_F(DosPath, DosToHost) {
    // C is "/", T the tree, S its subdirectory Sub; the host stands in Sub,
    // which the longest root makes the root of S, the current drive.
    setenv("CORVEX_DRIVES", ("C=/;T=" + root + ";S=" + root + "/Sub").c_str(), 1);
    ASSERT_EQ(chdir((root + "/Sub").c_str()), 0);
    struct Case {
        std::string dos;
        std::string host;  // empty: refused
    };
    const Case cases[] = {
        {"T:\\", "<T>"},
        {"T:\\Alpha.TXT", "<T>/Alpha.TXT"},
        {"t:/Sub//inner.c", "<T>/Sub/inner.c"},  // '/' separates, empty parts vanish
        {"T:\\Sub\\.\\inner.c", "<T>/Sub/inner.c"},
        {"T:\\Sub\\..\\..\\..\\x", "<T>/x"},  // ".." above the root stays there
        {"T:\\..", "<T>"},
        {"T:\\Sub\\", "<T>/Sub/"},  // a trailing separator is kept
        {"C:\\usr\\bin", "/usr/bin"},
        {"C:\\..\\..", "/"},
        {"inner.c", "<T>/Sub/inner.c"},  // relative to the current directory
        {"..\\x", "<T>/Sub/x"},
        {"\\x", "<T>/Sub/x"},  // the root of the current drive
        {"S:", "<T>/Sub"},
        {"T:inner.c", "<T>/inner.c"},  // another drive starts at its root
        {"Q:\\x", ""},                 // not mapped
        {"T:\\a:b", ""},               // ':' only after a drive letter
        {"", ""},
        // Past the 260 characters of Windows: the host's bound is the one.
        {"T:\\" + std::string(300, 'n'), "<T>/" + std::string(300, 'n')},
        {"T:\\" + std::string(_MAX_PATH - 4, 'n'), ""},  // the host path passes PATH_MAX
    };
    for (const Case& c : cases) {
        std::string host = "untouched";
        bool translated = DosPathToHost(c.dos.c_str(), &host);
        EXPECT_EQ(translated, !c.host.empty()) << c.dos;
        EXPECT_EQ(host, c.host.empty() ? "untouched" : Expand(c.host, root)) << c.dos;
    }
    std::string host;
    EXPECT_FALSE(DosPathToHost(nullptr, &host));
    bool atRoot = false;
    ASSERT_TRUE(DosPathToHost("T:\\Sub\\..", &host, &atRoot));
    EXPECT_TRUE(atRoot);
    ASSERT_TRUE(DosPathToHost("T:\\Sub", &host, &atRoot));
    EXPECT_FALSE(atRoot);
}

TEST_F(DosPath, HostToDos) {
    setenv("CORVEX_DRIVES", ("C=/;T=" + root + ";S=" + root + "/Sub").c_str(), 1);
    ASSERT_EQ(chdir(root.c_str()), 0);
    struct Case {
        std::string host;
        std::string dos;  // empty: refused
    };
    const Case cases[] = {
        {"<T>", "T:\\"},
        {"<T>/Alpha.TXT", "T:\\Alpha.TXT"},  // the host's spelling and case
        {"<T>/Sub", "S:\\"},                 // the longest root wins
        {"<T>/Sub/inner.c", "S:\\inner.c"},
        {"<T>/Subway", "T:\\Subway"},  // roots match whole components
        {"<T>//sub2.d/./x/../y/", "T:\\sub2.d\\y"},
        {"/usr/bin", "C:\\usr\\bin"},
        {"/", "C:\\"},
        {"beta.txt", "T:\\beta.txt"},  // relative to the host's directory
        {"<T>/back\\slash", ""},       // no DOS spelling
        {"<T>/co:lon", ""},
        {"", ""},
        {"<T>/" + std::string(300, 'n'), "T:\\" + std::string(300, 'n')},  // past Windows's 260
        {"<T>/" + std::string(_MAX_PATH, 'n'), ""},  // longer than the host takes
    };
    for (const Case& c : cases) {
        std::string dos = "untouched";
        std::string host = Expand(c.host, root);
        bool translated = HostPathToDos(host.c_str(), &dos);
        EXPECT_EQ(translated, !c.dos.empty()) << host;
        EXPECT_EQ(dos, c.dos.empty() ? "untouched" : c.dos) << host;
    }
    // Outside every drive.
    setenv("CORVEX_DRIVES", ("T=" + root).c_str(), 1);
    std::string dos;
    EXPECT_FALSE(HostPathToDos("/usr", &dos));
    EXPECT_FALSE(HostPathToDos(nullptr, &dos));
}

TEST_F(DosPath, FileStatus) {
    ASSERT_EQ(chdir(root.c_str()), 0);
    struct Case {
        const char* path;
        bool isDirectory;
        bool exists;
    };
    const Case cases[] = {
        {"T:\\Sub", true, true},
        {"T:\\Sub\\", true, true},
        {"t:\\sub2.d", true, true},
        {"T:\\", true, true},
        {"T:", true, true},
        {".", true, true},
        {"T:\\beta.txt", false, true},
        {"beta.txt", false, true},
        {"T:\\beta.txt\\", false, false},  // a file is no directory to stand in
        {"T:\\BETA.TXT", false, false},    // host names keep their case
        {"T:\\nosuch", false, false},
        {"Q:\\", false, false},
        {"", false, false},
        {nullptr, false, false},
    };
    for (const Case& c : cases) {
        const char* shown = c.path ? c.path : "(null)";
        EXPECT_EQ(_dos_isdir(c.path), c.isDirectory) << shown;
        EXPECT_EQ(_dos_exists(c.path), c.exists) << shown;
    }
}

// Why a path names something or not, as a chooser tells its user.
TEST_F(DosPath, StatusSaysWhyAPathNamesNothing) {
    ASSERT_EQ(chdir(root.c_str()), 0);
    const std::string longName(300, 'n');  // longer than a host name may be
    const std::string pastTheHost = "T:\\" + std::string(_MAX_PATH, 'n');
    const std::string deepMissing = "T:\\Sub\\" + std::string(200, 'd') + "\\x";
    const struct {
        std::string path;
        unsigned status;
    } cases[] = {
        {"T:\\beta.txt", 0},
        {"T:\\Sub", 0},
        {"T:/Sub/inner.c", 0},
        {"T:\\nosuch.txt", 2},  // the folder is there, the file is not
        {"T:\\Sub\\nosuch", 2},
        {"T:\\nosuch\\x.txt", 3},  // a folder on the way is missing
        {deepMissing, 3},
        {"T:\\beta.txt\\x", 3},    // a file is no folder
        {"Q:\\x", 3},              // no drive holds it
        {"T:\\" + longName, 206},  // a name the host refuses
        {pastTheHost, 206},        // a path the host refuses
        {"", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(_dos_status(c.path.c_str()), c.status) << c.path.substr(0, 60);
    }
    EXPECT_EQ(_dos_status(nullptr), 2u);
}

TEST_F(DosPath, HostAndDosFormsThroughTheCallersBuffer) {
    setenv("CORVEX_DRIVES", ("C=/;T=" + root).c_str(), 1);
    ASSERT_EQ(chdir(root.c_str()), 0);
    const std::string deep = "T:\\" + std::string(200, 'a') + "\\" + std::string(200, 'b');
    const struct {
        std::string dos;
        std::string host;  // empty: none
    } cases[] = {
        {"T:\\Sub\\inner.c", root + "/Sub/inner.c"},
        {"T:/Sub/../beta.txt", root + "/beta.txt"},
        {"C:\\usr", "/usr"},
        {deep, root + "/" + std::string(200, 'a') + "/" + std::string(200, 'b')},
        {"Q:\\x", ""},
    };
    std::vector<char> buffer(_MAX_PATH);
    for (const auto& c : cases) {
        const char* host = _dos_tohost(c.dos.c_str(), buffer.data(), _MAX_PATH);
        EXPECT_EQ(host != nullptr, !c.host.empty()) << c.dos;
        if (host != nullptr) {
            EXPECT_EQ(std::string(host), c.host) << c.dos;
        }
    }
    // The way back, and answers that do not fit.
    EXPECT_STREQ(_dos_fromhost((root + "/Sub/inner.c").c_str(), buffer.data(), _MAX_PATH),
                 "T:\\Sub\\inner.c");
    EXPECT_STREQ(_dos_fromhost("Sub", buffer.data(), _MAX_PATH), "T:\\Sub");
    EXPECT_EQ(_dos_fromhost((root + "/back\\slash").c_str(), buffer.data(), _MAX_PATH), nullptr);
    char small[8];
    EXPECT_EQ(_dos_tohost("T:\\Sub\\inner.c", small, sizeof small), nullptr);
    EXPECT_EQ(_dos_fromhost(root.c_str(), small, 3), nullptr);
    EXPECT_STREQ(_dos_fromhost(root.c_str(), small, 4), "T:\\");
    EXPECT_TRUE(_dos_matchname("*.TXT", "beta.txt"));
    EXPECT_FALSE(_dos_matchname("*.TXT", "gamma"));
    EXPECT_FALSE(_dos_matchname(nullptr, "gamma"));
}

TEST_F(DosPath, CurrentDirectoryInDosForm) {
    char buffer[_MAX_PATH];
    ASSERT_EQ(chdir((root + "/Sub").c_str()), 0);
    ASSERT_EQ(_dos_getcwd(buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "T:\\Sub");
    // Just big enough, and one byte short.
    EXPECT_EQ(_dos_getcwd(buffer, 7), buffer);
    EXPECT_EQ(_dos_getcwd(buffer, 6), nullptr);
    EXPECT_EQ(_dos_getcwd(nullptr, 100), nullptr);
    EXPECT_EQ(_dos_getcwd(buffer, 0), nullptr);

    setenv("CORVEX_DRIVES", ("C=/;S=" + root + "/Sub").c_str(), 1);
    ASSERT_EQ(_dos_getcwd(buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "S:\\");

    // The host stands outside every drive: DOS stands at the first drive's root.
    setenv("CORVEX_DRIVES", ("T=" + root + "/Sub;U=" + root).c_str(), 1);
    ASSERT_EQ(chdir("/"), 0);
    ASSERT_EQ(_dos_getcwd(buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "T:\\");
    EXPECT_TRUE(_dos_exists("inner.c"));
}

}  // namespace
