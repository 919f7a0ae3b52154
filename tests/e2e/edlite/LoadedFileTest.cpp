// What edlite reads of a file: all of it at any size, CR-LF ends folded, and
// an input that does not end stopped at the bound.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "EdliteRun.h"
#include "LoadedFile.h"

namespace {

std::string TextOf(const EditBuffer& b) {
    std::string out(static_cast<std::size_t>(b.Length()), '\0');
    b.CopyOut(0, &out[0], b.Length());
    return out;
}

std::string Lines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += "line " + std::to_string(i) + "\n";
    }
    return s;
}

// Sizes past every 16-bit limit (made here, never stored), each read whole.
TEST(LoadedFile, ReadsAFileOfAnySizeWhole) {
    struct Case {
        const char* name;
        std::string content;
        std::string text;  // as the buffer holds it
        std::int64_t lines;
    };
    const Case cases[] = {
        {"2000 bytes", std::string(2000, 'a'), std::string(2000, 'a'), 1},
        {"zero bytes are text", std::string("a\0b\0", 4), std::string("a\0b\0", 4), 1},
        {"CR-LF line ends fold", "a\r\nb\r\n", "a\nb\n", 3},
        {"the old storage's size", std::string(32767, 'd'), std::string(32767, 'd'), 1},
        {"a line of 70 000 characters", std::string(70000, 'e') + "\nend",
         std::string(70000, 'e') + "\nend", 2},
        {"45 000 lines", Lines(45000), Lines(45000), 45001},
        {"three megabytes", std::string(3 << 20, 'f'), std::string(3 << 20, 'f'), 1},
    };
    edlitetest::Folder folder;
    for (const Case& c : cases) {
        const std::string path = folder.Write("file.txt", c.content);
        const LoadedFile loaded = LoadedFile::Read(path.c_str());
        EXPECT_TRUE(loaded.opened) << c.name;
        EXPECT_FALSE(loaded.truncated) << c.name;
        EXPECT_FALSE(loaded.endless) << c.name;
        ASSERT_NE(loaded.buffer, nullptr) << c.name;
        EXPECT_EQ(loaded.buffer->Length(), static_cast<std::int64_t>(c.text.size())) << c.name;
        EXPECT_EQ(loaded.buffer->LineCount(), c.lines) << c.name;
        EXPECT_TRUE(TextOf(*loaded.buffer) == c.text) << c.name;
        // Room to type without growing first.
        EXPECT_GT(loaded.buffer->Capacity(), loaded.buffer->Length()) << c.name;
    }
    const LoadedFile crlf = LoadedFile::Read(folder.Write("crlf.txt", "a\r\nb\nc\r\n").c_str());
    EXPECT_TRUE(crlf.ends.IsCrLf(0));
    EXPECT_FALSE(crlf.ends.IsCrLf(1));
    EXPECT_TRUE(crlf.ends.IsCrLf(2));
}

// A file whose size says 0 but which has bytes (as the kernel's own files
// do) is read as far as the bound past that size, and said to be endless.
TEST(LoadedFile, AnInputWithoutAnEndStopsAtTheBound) {
    const LoadedFile loaded = LoadedFile::Read("/proc/self/status", 20);
    ASSERT_TRUE(loaded.opened);
    EXPECT_TRUE(loaded.endless);
    EXPECT_FALSE(loaded.truncated);
    EXPECT_EQ(loaded.buffer->Length(), 20);
    const LoadedFile whole = LoadedFile::Read("/proc/self/status", 1 << 20);
    EXPECT_FALSE(whole.endless);
    EXPECT_GT(whole.buffer->Length(), 20);
    // A file that is no longer than it says is whole at a bound of 0.
    edlitetest::Folder folder;
    const LoadedFile exact = LoadedFile::Read(folder.Write("f.txt", "abc").c_str(), 0);
    EXPECT_FALSE(exact.endless);
    EXPECT_EQ(exact.buffer->Length(), 3);
}

// Under AddressSanitizer or valgrind the address space is theirs to reserve, so a limit on it
// tells nothing about the program.
bool AddressSpaceIsOurs() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#endif
#endif
    const char* preload = std::getenv("LD_PRELOAD");
    return preload == nullptr || std::strstr(preload, "vgpreload") == nullptr;
}

// A file larger than memory allows, in a child whose address space is held to 48 MB more than
// it uses: what fits is kept, truncated is set, and nothing crashes.
TEST(LoadedFile, AFileBeyondMemoryIsKeptInPartAndSaysSo) {
    if (!AddressSpaceIsOurs()) {
        GTEST_SKIP() << "the address space is the sanitizer's";
    }
    edlitetest::Folder folder;
    const std::string path = folder.Path("huge.txt");
    const std::string start = "the start of the file\n";
    const std::string written = folder.Write("huge.txt", start);
    ASSERT_EQ(truncate(written.c_str(), 512L << 20), 0);  // sparse: no disk taken
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        const bool read = statm != nullptr && std::fscanf(statm, "%ld", &pages) == 1;
        if (statm != nullptr) {
            std::fclose(statm);
        }
        const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (48L << 20);
        const rlimit held{limit, limit};
        if (!read || setrlimit(RLIMIT_AS, &held) != 0) {
            _exit(3);
        }
        const LoadedFile loaded = LoadedFile::Read(path.c_str());
        std::string first(start.size(), '\0');
        loaded.buffer->CopyOut(0, &first[0], static_cast<std::int64_t>(first.size()));
        const bool partial = loaded.opened && loaded.truncated && !loaded.endless &&
                             loaded.buffer->Length() > 0 &&
                             loaded.buffer->Length() < (512L << 20) && first == start;
        _exit(partial ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(LoadedFile, WhatCannotBeOpenedIsAnEmptyNewFile) {
    edlitetest::Folder folder;
    const std::string names[] = {folder.Path("missing.txt"), folder.Path(""), ""};
    for (const std::string& name : names) {
        const LoadedFile loaded = LoadedFile::Read(name.c_str());
        EXPECT_FALSE(loaded.opened) << name;
        ASSERT_NE(loaded.buffer, nullptr) << name;
        EXPECT_EQ(loaded.buffer->Length(), 0) << name;
    }
    EXPECT_FALSE(LoadedFile::Read(nullptr).opened);
}

}  // namespace
