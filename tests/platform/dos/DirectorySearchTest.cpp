// The directory search: which entries each attribute set brings, their
// attributes, sizes and stamps, the end of a search and its misuse.
#include <sys/time.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include "TempTree.h"
#include "dos.h"

namespace {

struct Listed {
    std::vector<std::string> names;  // in the order given
    unsigned firstResult = 0;
};

Listed List(const char* path, unsigned attributes) {
    Listed listed;
    find_t entry{};
    listed.firstResult = _dos_findfirst(path, attributes, &entry);
    if (listed.firstResult != 0) {
        return listed;
    }
    do {
        listed.names.push_back(entry.name);
    } while (_dos_findnext(&entry) == 0);
    return listed;
}

using DirectorySearch = TempTree;

TEST_F(DirectorySearch, EachAttributeSetBringsItsEntries) {
    using Names = std::vector<std::string>;
    const Names files = {"Alpha.TXT", "beta.txt", "crlf.txt", "gamma", "readonly.txt"};
    struct Case {
        const char* path;
        unsigned attributes;
        Names names;  // sorted, as the search gives them
    };
    // Never listed: back\slash and co:lon (no DOS spelling), the dangling link.
    const Case cases[] = {
        {"T:\\*.*", _A_NORMAL, files},
        {"T:\\*.*", _A_RDONLY | _A_ARCH, files},
        {"T:\\*.*",
         _A_SUBDIR,
         {"Alpha.TXT", "Sub", "beta.txt", "crlf.txt", "data", "gamma", "readonly.txt", "sub2.d"}},
        {"T:\\*.*",
         _A_HIDDEN,
         {".hidden", "Alpha.TXT", "beta.txt", "crlf.txt", "gamma", "readonly.txt"}},
        {"T:\\*.*",
         _A_HIDDEN | _A_SUBDIR,
         {".hidden", ".hiddendir", "Alpha.TXT", "Sub", "beta.txt", "crlf.txt", "data", "gamma",
          "readonly.txt", "sub2.d"}},
        {"T:\\*.*",
         _A_SYSTEM,
         {"Alpha.TXT", "beta.txt", "crlf.txt", "gamma", "pipe", "readonly.txt"}},
        {"T:\\*.txt", _A_SUBDIR, {"Alpha.TXT", "beta.txt", "crlf.txt", "readonly.txt"}},
        {"T:\\?AMMA", _A_NORMAL, {"gamma"}},
        {"T:/sub*.*", _A_SUBDIR, {"Sub", "sub2.d"}},
        // "." and ".." for a subdirectory, not for the drive's root.
        {"T:\\Sub\\*.*", _A_SUBDIR, {".", "..", "!bang", "inner.c"}},
        {"T:\\Sub\\*.*", _A_NORMAL, {"!bang", "inner.c"}},
        {"T:\\Sub\\..\\data\\*.*", _A_SUBDIR, {".", ".."}},
        {"T:\\data\\*.*", _A_NORMAL, {}},
    };
    for (const Case& c : cases) {
        Listed listed = List(c.path, c.attributes);
        EXPECT_EQ(listed.names, c.names) << c.path << " attributes " << c.attributes;
        EXPECT_EQ(listed.firstResult, c.names.empty() ? 18u : 0u) << c.path;
    }
}

TEST_F(DirectorySearch, RootOfADriveHasNoDotEntries) {
    setenv("CORVEX_DRIVES", ("C=/;T=" + root + ";S=" + root + "/Sub").c_str(), 1);
    EXPECT_EQ(List("S:\\*.*", _A_SUBDIR).names, (std::vector<std::string>{"!bang", "inner.c"}));
    // The same directory reached through T is a subdirectory there.
    EXPECT_EQ(List("T:\\Sub\\*.*", _A_SUBDIR).names,
              (std::vector<std::string>{".", "..", "!bang", "inner.c"}));
    ASSERT_EQ(chdir((root + "/Sub").c_str()), 0);
    EXPECT_EQ(List("*.c", _A_SUBDIR).names, std::vector<std::string>{"inner.c"});
    EXPECT_EQ(List("T:*.c", _A_NORMAL).names, std::vector<std::string>{});
}

TEST_F(DirectorySearch, EntriesCarryAttributesSizeAndStamp) {
    // 3 February 2001, 04:05:06 local time; DOS keeps seconds in pairs.
    std::tm when{};
    when.tm_year = 101;
    when.tm_mon = 1;
    when.tm_mday = 3;
    when.tm_hour = 4;
    when.tm_min = 5;
    when.tm_sec = 6;
    when.tm_isdst = -1;
    timeval times[2] = {{std::mktime(&when), 0}, {std::mktime(&when), 0}};
    ASSERT_EQ(utimes((root + "/beta.txt").c_str(), times), 0);

    struct Case {
        const char* pattern;
        unsigned attributes;
        BYTE attrib;
    };
    const Case cases[] = {
        {"T:\\beta.txt", _A_NORMAL, _A_NORMAL},
        {"T:\\readonly.txt", _A_NORMAL, _A_RDONLY},
        {"T:\\Sub", _A_SUBDIR, _A_SUBDIR},
        {"T:\\.hidden", _A_HIDDEN, _A_HIDDEN},
        {"T:\\.hiddendir", _A_HIDDEN | _A_SUBDIR, _A_HIDDEN | _A_SUBDIR},
        {"T:\\pipe", _A_SYSTEM, _A_SYSTEM},
    };
    for (const Case& c : cases) {
        find_t entry{};
        ASSERT_EQ(_dos_findfirst(c.pattern, c.attributes, &entry), 0u) << c.pattern;
        EXPECT_EQ(entry.attrib, c.attrib) << c.pattern;
        _dos_findclose(&entry);
    }
    find_t entry{};
    ASSERT_EQ(_dos_findfirst("T:\\BETA.TXT", _A_NORMAL, &entry), 0u);
    EXPECT_STREQ(entry.name, "beta.txt");
    EXPECT_EQ(entry.size, 6u);
    EXPECT_EQ(entry.wr_date, (21 << 9) | (2 << 5) | 3);
    EXPECT_EQ(entry.wr_time, (4 << 11) | (5 << 5) | 3);
    EXPECT_EQ(entry.reserved, nullptr);  // a single match leaves nothing open
    EXPECT_EQ(_dos_findnext(&entry), 18u);
}

TEST_F(DirectorySearch, FailuresAndTheEndOfASearch) {
    struct Case {
        const char* path;
        unsigned result;
    };
    const Case cases[] = {
        {"T:\\nosuch\\*.*", 3},  // no such directory
        {"T:\\beta.txt\\*.*", 3},
        {"Q:\\*.*", 3},  // no such drive
        {"T:\\a:b\\*.*", 3},
        {"T:\\*.zzz", 18},  // nothing matches
        {"T:\\", 2},        // no pattern
        {"", 2},
        {nullptr, 2},
    };
    for (const Case& c : cases) {
        find_t entry{};
        EXPECT_EQ(_dos_findfirst(c.path, _A_SUBDIR | _A_HIDDEN, &entry), c.result)
            << (c.path ? c.path : "(null)");
        EXPECT_EQ(entry.reserved, nullptr);
    }

    // After the last entry the search reports 18, and keeps doing so.
    find_t entry{};
    ASSERT_EQ(_dos_findfirst("T:\\*.txt", _A_NORMAL, &entry), 0u);
    EXPECT_EQ(_dos_findnext(&entry), 0u);
    EXPECT_EQ(_dos_findnext(&entry), 0u);
    EXPECT_EQ(_dos_findnext(&entry), 0u);
    EXPECT_EQ(_dos_findnext(&entry), 18u);
    EXPECT_EQ(_dos_findnext(&entry), 18u);

    // Closed early, or restarted on the same record, the old search is gone.
    ASSERT_EQ(_dos_findfirst("T:\\*.*", _A_NORMAL, &entry), 0u);
    _dos_findclose(&entry);
    EXPECT_EQ(_dos_findnext(&entry), 18u);
    _dos_findclose(&entry);
    ASSERT_EQ(_dos_findfirst("T:\\*.*", _A_NORMAL, &entry), 0u);
    ASSERT_EQ(_dos_findfirst("T:\\Sub\\*.*", _A_SUBDIR, &entry), 0u);
    EXPECT_STREQ(entry.name, ".");
    _dos_findclose(&entry);

    // A record that never started a search, or a copy of one that did, fails cleanly.
    find_t garbage{};
    garbage.reserved = &garbage;
    EXPECT_EQ(_dos_findnext(&garbage), 18u);
    ASSERT_EQ(_dos_findfirst("T:\\*.*", _A_NORMAL, &entry), 0u);
    find_t copy = entry;
    EXPECT_EQ(_dos_findnext(&copy), 18u);
    EXPECT_EQ(_dos_findnext(&entry), 0u);
    _dos_findclose(&entry);
    _dos_findclose(nullptr);
    EXPECT_EQ(_dos_findnext(nullptr), 18u);
}

}  // namespace
