// The fixture tree of the fpick tests.
#include "FixtureTree.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/HeadlessRun.h"

namespace fpicktest {

// Each hex escape ends by itself, because neither T nor the dot is a hex digit; a letter A to F
// straight after one would be read as part of it.
const char* const highBytesName = "\xC9T\xC9.TXT";

FixtureTree::FixtureTree() : root(testsupport::FreshDirectory() + "/tree") {
    std::filesystem::create_directories(root);
    // No folder is listed on its own: Make creates WORK and SUB as parents of their files.
    for (const char* path :
         {"ROOT.TXT", "WORK/B.TXT", "WORK/A.TXT", "WORK/SUB/F.TXT", "WORK/NAME WITH BLANKS.TXT",
          "WORK/.HIDDEN", "WORK/BACK\\SLASH", "WORK/CO:LON"}) {
        Make(path);
    }
    Make(std::string("WORK/") + highBytesName);
    // The target is relative to WORK and nothing here creates it, so the link dangles. A failed
    // symlink is only reported, and the tree then lacks this entry.
    const std::string link = root + "/WORK/DANGLING";
    if (symlink("NOWHERE", link.c_str()) != 0) {
        std::perror("symlink");
    }
}

std::string FixtureTree::Drives() const {
    return "C=/;D=" + root;
}

void FixtureTree::Make(const std::string& relative) const {
    const std::filesystem::path path = std::filesystem::path(root) / relative;
    // A trailing slash is all that tells a folder from a file; without it, "BIG" would become a
    // file holding "x".
    if (!relative.empty() && relative.back() == '/') {
        std::filesystem::create_directories(path);
        return;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x\n";
}

void FixtureTree::MakeMany(const std::string& relative, int count) const {
    const std::filesystem::path folder = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(folder);
    char name[32];
    for (int i = 0; i < count; ++i) {
        // Zero padding keeps name order equal to number order up to 99999: a count of 10000 ends
        // at F09999.TXT.
        std::snprintf(name, sizeof name, "F%05d.TXT", i);
        std::ofstream(folder / name);
    }
}

std::string OnDriveC(const std::string& hostPath) {
    std::string dos = "C:";
    for (char c : hostPath) {
        dos += c == '/' ? '\\' : c;
    }
    return dos;
}

void AtWork::SetUp() {
    // With a null buffer getcwd allocates the result, so it is copied into previous before being
    // freed.
    char* was = getcwd(nullptr, 0);
    previous = was != nullptr ? was : "/";
    std::free(was);
    setenv("CORVEX_DRIVES", tree.Drives().c_str(), 1);
    ASSERT_EQ(chdir((tree.root + "/WORK").c_str()), 0);
}

void AtWork::TearDown() {
    static_cast<void>(chdir(previous.c_str()));
    unsetenv("CORVEX_DRIVES");
}

}  // namespace fpicktest
