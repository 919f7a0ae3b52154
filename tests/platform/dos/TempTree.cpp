// Builds and removes the test tree, and keeps each test's environment and
// current directory from leaking into the next.
#include "TempTree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

// Creates a uniquely named directory, fills it and maps it as drive T; TearDown undoes this. Write
// and Read take paths relative to root, so they work only after root is set. Directories are made
// before the files inside them, because Write creates no parents.
void TempTree::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvex-dos-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The temporary directory may lie behind a symbolic link, while the current directory is
    // reported resolved; root must match that form.
    char resolved[PATH_MAX];
    ASSERT_NE(realpath(pattern.c_str(), resolved), nullptr);
    root = resolved;
    previousCwd = std::filesystem::current_path().string();

    Write("Alpha.TXT", "alpha\n");
    Write("beta.txt", "beta\r\n");
    Write("gamma", "");
    Write("crlf.txt", "one\r\ntwo\r\n\r\nlone\rcr\r");
    Write("readonly.txt", "r");
    chmod((root + "/readonly.txt").c_str(), 0444);
    Write(".hidden", "h");
    Write("back\\slash", "b");
    Write("co:lon", "c");
    symlink((root + "/nowhere").c_str(), (root + "/dangling").c_str());
    mkfifo((root + "/pipe").c_str(), 0600);
    for (const char* directory : {"Sub", "sub2.d", ".hiddendir", "data"}) {
        mkdir((root + "/" + directory).c_str(), 0755);
    }
    Write("Sub/inner.c", "int x;\n");
    Write("Sub/!bang", "");  // sorts before "." in byte order
    setenv("CORVEX_DRIVES", ("C=/;T=" + root).c_str(), 1);
}

void TempTree::TearDown() {
    // Leaves the tree before it is deleted, so the process does not stand in a removed directory.
    std::filesystem::current_path(previousCwd);
    unsetenv("CORVEX_DRIVES");
    unsetenv("CORVEX_DATA");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void TempTree::Write(const std::string& relative, const std::string& bytes) const {
    std::ofstream out(root + "/" + relative, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempTree::Read(const std::string& relative) const {
    std::string bytes;
    std::FILE* in = std::fopen((root + "/" + relative).c_str(), "rb");
    if (in == nullptr) {
        // A file that cannot be opened reads like an empty one.
        return bytes;
    }
    char chunk[512];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
        bytes.append(chunk, got);
    }
    std::fclose(in);
    return bytes;
}
