// Whole-file replacement: the new bytes arrive whole or not at all, the
// file keeps its mode, links and other names, a failure leaves the file and
// its folder as they were, and stamps tell a changed file.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempTree.h"
#include "dos.h"
#include "support/HeadlessRun.h"

namespace {

using testsupport::ReplacementLeftovers;

using FileReplace = TempTree;

// Replaces the file at path with bytes, written in pieces of at most piece
// bytes; the error of the first step that fails, or 0.
unsigned Replace(const std::string& path, const std::string& bytes, std::size_t piece = 1000,
                 _dos_stamp_t* stamp = nullptr) {
    _dos_replace_t replacement{};
    unsigned error = _dos_replacebegin(path.c_str(), &replacement);
    if (error != 0) {
        EXPECT_EQ(replacement.reserved, nullptr);
        return error;
    }
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        error =
            _dos_replacewrite(&replacement, bytes.data() + at, std::min(piece, bytes.size() - at));
        if (error != 0) {
            return error;
        }
    }
    return _dos_replacecommit(&replacement, stamp);
}

mode_t ModeOf(const std::string& host) {
    struct stat status {};
    return stat(host.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

ino_t InodeOf(const std::string& host) {
    struct stat status {};
    return stat(host.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Runs replace in a child process as the unprivileged user "nobody" when
// this process is root (root may write anything), else directly.
unsigned AsUser(const std::function<unsigned()>& replace) {
    if (geteuid() != 0) {
        return replace();
    }
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(250);
        }
        _exit(static_cast<int>(replace()));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? static_cast<unsigned>(WEXITSTATUS(status)) : 251;
}

TEST_F(FileReplace, WritesTheBytesWholeKeepingModeAndOwnerAndMakingNewFilesByTheUmask) {
    // Bytes pass unchanged: no line end is translated, nothing added.
    const std::string bytes = std::string("a\r\nb\rc\n\0\xff", 9) + std::string(3000000, 'x');
    chmod((root + "/beta.txt").c_str(), 0640);
    const ino_t before = InodeOf(root + "/beta.txt");
    _dos_stamp_t stamp{};
    ASSERT_EQ(Replace("T:\\beta.txt", bytes, 777, &stamp), 0u);
    EXPECT_EQ(Read("beta.txt"), bytes);
    EXPECT_EQ(ModeOf(root + "/beta.txt"), 0640u);
    EXPECT_NE(InodeOf(root + "/beta.txt"), before) << "replaced by rename, not rewritten";
    _dos_stamp_t now{};
    EXPECT_EQ(_dos_stamp("T:\\beta.txt", &now), 1);
    EXPECT_EQ(now.size, static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(now.mtime, stamp.mtime);
    EXPECT_EQ(now.inode, stamp.inode);

    // Another owner and group, which only root can give and keep.
    if (geteuid() == 0) {
        ASSERT_EQ(chown((root + "/gamma").c_str(), 65534, 65534), 0);
        chmod((root + "/gamma").c_str(), 0664);
        ASSERT_EQ(Replace("T:\\gamma", "owned"), 0u);
        struct stat owned {};
        ASSERT_EQ(stat((root + "/gamma").c_str(), &owned), 0);
        EXPECT_EQ(owned.st_uid, 65534u);
        EXPECT_EQ(owned.st_gid, 65534u);
        EXPECT_EQ(owned.st_mode & 07777, 0664u);
    } else {
        std::printf("not root: the owner case needs a process that may give files away\n");
    }

    for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
        const mode_t old = umask(mask);
        const std::string name = "new" + std::to_string(mask) + ".txt";
        EXPECT_EQ(Replace("T:\\" + name, ""), 0u);
        umask(old);
        EXPECT_TRUE(std::filesystem::exists(root + "/" + name));
        EXPECT_EQ(Read(name), "");
        EXPECT_EQ(ModeOf(root + "/" + name), 0666u & ~mask);
    }
    EXPECT_TRUE(ReplacementLeftovers(root).empty());
}

TEST_F(FileReplace, WritesThroughLinksAndKeepsOtherNames) {
    // A relative link into a folder, a link to that link, and a dangling one.
    ASSERT_EQ(symlink("Sub/inner.c", (root + "/link").c_str()), 0);
    ASSERT_EQ(symlink("link", (root + "/link2").c_str()), 0);
    ASSERT_EQ(Replace("T:\\link2", "through\n"), 0u);
    EXPECT_EQ(Read("Sub/inner.c"), "through\n");
    EXPECT_TRUE(std::filesystem::is_symlink(root + "/link"));
    EXPECT_TRUE(std::filesystem::is_symlink(root + "/link2"));
    ASSERT_EQ(Replace("T:\\dangling", "made\n"), 0u);
    EXPECT_TRUE(std::filesystem::is_symlink(root + "/dangling"));
    EXPECT_EQ(Read("nowhere"), "made\n");

    // A hard-linked file is written in place: its other name sees the text.
    ASSERT_EQ(link((root + "/Alpha.TXT").c_str(), (root + "/Sub/other").c_str()), 0);
    const ino_t before = InodeOf(root + "/Alpha.TXT");
    for (const char* text : {"a longer text than before\n", "s"}) {
        ASSERT_EQ(Replace("T:\\Alpha.TXT", text), 0u);
        EXPECT_EQ(Read("Alpha.TXT"), text);
        EXPECT_EQ(Read("Sub/other"), text);
        EXPECT_EQ(InodeOf(root + "/Alpha.TXT"), before);
    }
    EXPECT_TRUE(ReplacementLeftovers(root).empty());
    EXPECT_TRUE(ReplacementLeftovers(root + "/Sub").empty());
}

TEST_F(FileReplace, RefusesLoudlyAndLeavesEverythingAsItWas) {
    chmod(root.c_str(), 0755);  // so that the unprivileged user reaches the tree
    std::filesystem::create_directory(root + "/locked");
    Write("locked/open.txt", "open");
    chmod((root + "/locked/open.txt").c_str(), 0666);
    chmod((root + "/locked").c_str(), 0555);
    chmod((root + "/readonly.txt").c_str(), 0444);
    struct Case {
        std::string path;
        unsigned error;
        const char* file;  // the host file that must stay as it was, relative to root
        bool asUser;       // needs a process that is not root
    };
    const Case cases[] = {
        {"", _DOSERR_INVALID_NAME, nullptr, false},
        {"T:\\", _DOSERR_ACCESS_DENIED, nullptr, false},  // the drive's root folder
        {"T:\\beta.txt\\", _DOSERR_INVALID_NAME, "beta.txt", false},
        {"Q:\\x.txt", _DOSERR_INVALID_NAME, nullptr, false},    // no such drive
        {"T:\\co:lon", _DOSERR_INVALID_NAME, "co:lon", false},  // ':' past the drive
        {"T:\\" + std::string(256, 'n'), _DOSERR_INVALID_NAME, nullptr, false},
        {"T:\\Sub", _DOSERR_ACCESS_DENIED, nullptr, false},  // a folder in the way
        {"T:\\pipe", _DOSERR_ACCESS_DENIED, nullptr, false},
        {"T:\\missing\\x.txt", _DOSERR_PATH_NOT_FOUND, nullptr, false},
        {"T:\\beta.txt\\x.txt", _DOSERR_PATH_NOT_FOUND, "beta.txt", false},
        {"T:\\readonly.txt", _DOSERR_ACCESS_DENIED, "readonly.txt", true},
        {"T:\\locked\\open.txt", _DOSERR_ACCESS_DENIED, "locked/open.txt", true},
        {"T:\\locked\\new.txt", _DOSERR_ACCESS_DENIED, nullptr, true},
    };
    for (const Case& c : cases) {
        const std::string before = c.file != nullptr ? Read(c.file) : "";
        const unsigned error = c.asUser ? AsUser([&] { return Replace(c.path, "new text"); })
                                        : Replace(c.path, "new text");
        EXPECT_EQ(error, c.error) << c.path;
        if (c.file != nullptr) {
            EXPECT_EQ(Read(c.file), before) << c.path;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(root + "/locked/new.txt"));
    EXPECT_TRUE(ReplacementLeftovers(root).empty());
    EXPECT_TRUE(ReplacementLeftovers(root + "/locked").empty());
    chmod((root + "/locked").c_str(), 0755);
}

TEST_F(FileReplace, AFullDiskLosesNothing) {
    // The host's file-size limit stands for a full disk: writing past it
    // fails, and must not end the process.
    ASSERT_EQ(link((root + "/Alpha.TXT").c_str(), (root + "/hard").c_str()), 0);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string big(3 * 1024 * 1024, 'b');
    const unsigned renamed = Replace("T:\\beta.txt", big, 100000);
    const unsigned inPlace = Replace("T:\\Alpha.TXT", big, 100000);
    const unsigned created = Replace("T:\\fresh.txt", big, 100000);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(renamed, _DOSERR_DISK_FULL);
    EXPECT_EQ(inPlace, _DOSERR_DISK_FULL);
    EXPECT_EQ(created, _DOSERR_DISK_FULL);
    EXPECT_EQ(Read("beta.txt"), "beta\r\n");
    EXPECT_EQ(Read("Alpha.TXT"), "alpha\n");
    EXPECT_EQ(Read("hard"), "alpha\n");
    EXPECT_FALSE(std::filesystem::exists(root + "/fresh.txt"));
    EXPECT_TRUE(ReplacementLeftovers(root).empty());
}

TEST_F(FileReplace, AbortAndMisuseChangeNothing) {
    _dos_replace_t replacement{};
    ASSERT_EQ(_dos_replacebegin("T:\\beta.txt", &replacement), 0u);
    EXPECT_EQ(_dos_replacewrite(&replacement, "half", 4), 0u);
    _dos_replaceabort(&replacement);
    EXPECT_EQ(replacement.reserved, nullptr);
    EXPECT_EQ(Read("beta.txt"), "beta\r\n");
    EXPECT_TRUE(ReplacementLeftovers(root).empty());
    // An ended, foreign or null replacement is refused, never followed.
    _dos_replace_t foreign{&replacement};
    EXPECT_EQ(_dos_replacewrite(&replacement, "x", 1), _DOSERR_WRITE_FAULT);
    EXPECT_EQ(_dos_replacewrite(&foreign, "x", 1), _DOSERR_WRITE_FAULT);
    EXPECT_EQ(_dos_replacecommit(&foreign, nullptr), _DOSERR_WRITE_FAULT);
    EXPECT_EQ(_dos_replacecommit(nullptr, nullptr), _DOSERR_WRITE_FAULT);
    _dos_replaceabort(nullptr);
    EXPECT_EQ(_dos_replacebegin("T:\\beta.txt", nullptr), _DOSERR_INVALID_NAME);
}

TEST_F(FileReplace, StampsTellAChangedFile) {
    _dos_stamp_t first{};
    ASSERT_EQ(_dos_stamp("T:\\beta.txt", &first), 1);
    _dos_stamp_t same{};
    _dos_stamp("T:\\beta.txt", &same);
    EXPECT_EQ(same.size, first.size);
    EXPECT_EQ(same.mtime, first.mtime);
    EXPECT_EQ(same.inode, first.inode);
    // Another program's save: same size, a new file put in its place.
    Write("other.tmp", "BETA\r\n");
    std::filesystem::rename(root + "/other.tmp", root + "/beta.txt");
    _dos_stamp_t changed{};
    _dos_stamp("T:\\beta.txt", &changed);
    EXPECT_EQ(changed.size, first.size);
    EXPECT_NE(changed.inode, first.inode);
    _dos_stamp_t none{1, 5, 5, 5};
    EXPECT_EQ(_dos_stamp("T:\\nosuch", &none), 0);
    EXPECT_EQ(none.size, 0);
    EXPECT_EQ(_dos_stamp(nullptr, &none), 0);
}

}  // namespace
