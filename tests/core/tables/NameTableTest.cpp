// Interning: one entry per distinct text, the bucket sizing and the hash.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/NameTable.h"

namespace {

TEST(NameTable, BucketCountFromHint) {
    const struct {
        std::int16_t hint;
        std::int32_t buckets;
    } cases[] = {{0, 32}, {1, 32}, {-5, 32}, {32, 32}, {33, 64}, {1024, 1024}, {2048, 2048}};
    for (const auto& c : cases) {
        NameTable table(c.hint);
        EXPECT_EQ(table.BucketCount(), c.buckets) << "hint " << c.hint;
    }
    // The largest hint gives 32768 buckets, whose mask still fits 16 bits.
    NameTable largest(32767);
    EXPECT_EQ(largest.BucketCount(), 32768);
    EXPECT_EQ(largest.Intern("x"), largest.Intern("x"));
}

TEST(NameTable, HashValues) {
    // h = (h << 1) ^ c over characters sign-extended to 16 bits, then
    // h ^ (h >> 10); the short ones worked by hand.
    const struct {
        const char* text;
        std::uint16_t hash;
    } cases[] = {
        {"", 0x0000},
        {"a", 0x0061},
        {"ab", 0x00A0},               // (0x61 << 1) ^ 0x62
        {"\xFF", 0xFFC0},             // -1 is 0xFFFF, folded with 0x3F
        {"\x80", 0xFFBF},             // 0xFF80 ^ 0x3F
        {"abcdefghijk", 0x00AB},      // the first characters leave the 16 bits
        {"font.foreground", 0x1290},  // the fold brings the top bits down
    };
    for (const auto& c : cases) {
        std::int16_t length = -1;
        EXPECT_EQ(NameTable::Hash(c.text, length), c.hash) << c.text;
        EXPECT_EQ(length, static_cast<std::int16_t>(std::strlen(c.text))) << c.text;
    }
    std::int16_t counted = 2;
    EXPECT_EQ(NameTable::Hash("abX", counted), 0x00A0);
    EXPECT_EQ(counted, 2);
}

TEST(NameTable, SameTextSameEntryPrefixNewEntry) {
    NameTable table(32);
    NameEntry* abc = table.Intern("abc");
    EXPECT_EQ(table.Intern("abc"), abc);
    EXPECT_EQ(table.Intern("abc", 3), abc);
    NameEntry* ab = table.Intern("ab");
    EXPECT_NE(ab, abc);
    EXPECT_EQ(ab->length, 2);
    EXPECT_STREQ(ab->text, "ab");
    NameEntry* abcd = table.Intern("abcd");
    EXPECT_NE(abcd, abc);
}

TEST(NameTable, CountedSliceIsCopiedWithZero) {
    NameTable table(32);
    const char text[3] = {'x', 'y', 'z'};  // no zero: the slice must not be read past
    NameEntry* slice = table.Intern(text, 2);
    EXPECT_EQ(slice->length, 2);
    EXPECT_EQ(std::memcmp(slice->text, "xy\0", 3), 0);
    EXPECT_NE(slice->text, text);
    EXPECT_EQ(table.Intern("xy"), slice);
}

TEST(NameTable, NullAndEmptyText) {
    NameTable table(32);
    NameEntry* empty = table.Intern("");
    EXPECT_EQ(empty->length, 0);
    EXPECT_EQ(table.Intern(nullptr), empty);
    EXPECT_EQ(table.Intern("abc", 0), empty);
}

TEST(NameTable, RemoveUnlinksOnlyThatText) {
    NameTable table(32);
    NameEntry* keep = table.Intern("keep");
    NameEntry* gone = table.Intern("gone");
    const char* goneText = gone->text;
    table.Remove("gone");
    table.Remove("never interned");
    table.Remove(nullptr);
    EXPECT_EQ(table.Intern("keep"), keep);
    NameEntry* again = table.Intern("gone");
    EXPECT_STREQ(again->text, "gone");
    EXPECT_NE(again->text, goneText);  // a fresh copy; the old text stays pooled
}

// Thousands of names in 32 buckets: long chains, every name still distinct.
TEST(NameTable, ManyNamesShareFewBuckets) {
    NameTable table(32);
    std::vector<NameEntry*> entries;
    for (int i = 0; i < 5000; ++i) {
        entries.push_back(table.Intern(("name" + std::to_string(i)).c_str()));
    }
    for (int i = 0; i < 5000; ++i) {
        const std::string text = "name" + std::to_string(i);
        ASSERT_EQ(table.Intern(text.c_str()), entries[static_cast<size_t>(i)]);
        ASSERT_STREQ(entries[static_cast<size_t>(i)]->text, text.c_str());
    }
}

TEST(NameTable, TextsLongerThanPoolBlock) {
    NameTable table(32);
    const std::string longName(3000, 'n');
    NameEntry* entry = table.Intern(longName.c_str());
    EXPECT_EQ(entry->length, 3000);
    EXPECT_EQ(std::string(entry->text), longName);
    EXPECT_EQ(table.Intern(longName.c_str()), entry);
}

// A counted name cannot exceed the 16-bit length: longer texts are interned
// as their first 32767 characters instead of wrapping the length.
TEST(NameTable, OverlongTextIsCut) {
    NameTable table(32);
    const std::string huge(40000, 'h');
    NameEntry* entry = table.Intern(huge.c_str());
    EXPECT_EQ(entry->length, 32767);
    EXPECT_EQ(std::strlen(entry->text), 32767u);
}

// Names of different tables share one pool but not their entries.
TEST(NameTable, TablesAreIndependent) {
    NameTable first(32);
    NameTable second(64);
    EXPECT_NE(first.Intern("shared"), second.Intern("shared"));
    EXPECT_STREQ(second.Intern("shared")->text, "shared");
}

}  // namespace
