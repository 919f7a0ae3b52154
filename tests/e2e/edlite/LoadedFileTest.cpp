// The storage edlite gives a file and what it reads into it.
#include <gtest/gtest.h>

#include <string>

#include "EdliteRun.h"
#include "LoadedFile.h"

namespace {

// Checks the storage rule first as plain arithmetic on sizes, then through files written to a
// folder and read back, and last with names that open no file. A read hands back its storage
// together with the size, the text's length and the opened and truncated flags, so a case needs
// nothing from the one before it.
TEST(LoadedFile, StorageIsAFifthMoreThanTheFileWithinItsBounds) {
    struct Case {
        std::int32_t size;
        std::int16_t storage;
    };
    // The fraction is not dropped: 8334 gives 10000.8 and so 10001, while 27306 gives 32767.2 and
    // stops at 32767. Two billion with a fifth added would pass the 32-bit range, and must still
    // end at the upper bound.
    const Case cases[] = {
        {-5, 10000},    {0, 10000},     {2000, 10000},  {8333, 10000},  {8334, 10001},
        {10000, 12000}, {27306, 32767}, {27305, 32766}, {30000, 32767}, {2000000000, 32767},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadedFile::StorageSizeFor(c.size), c.storage) << c.size;
    }
}

TEST(LoadedFile, ReadsTheWholeFileAndKeepsOneByteFree) {
    struct Case {
        const char* name;
        std::string content;
        std::int16_t storage;
        std::int16_t length;
        bool truncated;
    };
    // The last byte of storage is never text, so 32766 bytes fit whole and 32767 lose one.
    const Case cases[] = {
        {"2000 bytes", std::string(2000, 'a'), 10000, 2000, false},
        {"30000 bytes", std::string(30000, 'b'), 32767, 30000, false},
        {"zero bytes are text", std::string("a\0b\0", 4), 10000, 4, false},
        {"CR-LF line ends fold", "a\r\nb\r\n", 10000, 4, false},
        {"a byte short of the storage", std::string(32766, 'c'), 32767, 32766, false},
        {"the storage's size", std::string(32767, 'd'), 32767, 32766, true},
        {"far beyond it", std::string(60000, 'e'), 32767, 32766, true},
    };
    edlitetest::Folder folder;
    for (const Case& c : cases) {
        const std::string path = folder.Write("file.txt", c.content);
        const LoadedFile loaded = LoadedFile::Read(path.c_str());
        EXPECT_TRUE(loaded.opened) << c.name;
        EXPECT_EQ(loaded.storageSize, c.storage) << c.name;
        EXPECT_EQ(loaded.length, c.length) << c.name;
        EXPECT_EQ(loaded.truncated, c.truncated) << c.name;
        EXPECT_EQ(loaded.storage[static_cast<std::size_t>(loaded.storageSize - 1)], '\0') << c.name;
    }
    // The table compares only lengths; this shows that the carriage returns are what goes, six
    // bytes becoming four.
    const LoadedFile crlf = LoadedFile::Read(folder.Write("crlf.txt", "a\r\nb\r\n").c_str());
    EXPECT_EQ(std::string(crlf.storage.get(), 4), "a\nb\n");
}

TEST(LoadedFile, WhatCannotBeOpenedIsAnEmptyNewFile) {
    edlitetest::Folder folder;
    const std::string names[] = {folder.Path("missing.txt"), folder.Path(""), ""};
    for (const std::string& name : names) {
        const LoadedFile loaded = LoadedFile::Read(name.c_str());
        EXPECT_FALSE(loaded.opened) << name;
        EXPECT_EQ(loaded.storageSize, LoadedFile::leastStorage) << name;
        EXPECT_EQ(loaded.length, 0) << name;
    }
    EXPECT_FALSE(LoadedFile::Read(nullptr).opened);
}

}  // namespace
