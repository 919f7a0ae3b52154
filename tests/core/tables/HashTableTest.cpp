// The key-to-address map: newest entry first, whole-key comparison, sizing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/HashTable.h"

namespace {

TEST(HashTable, BucketCountFromHint) {
    const struct {
        std::int16_t hint;
        std::int32_t buckets;
    } cases[] = {{0, 32}, {1, 32}, {32, 32}, {33, 64}, {2048, 2048}};
    for (const auto& c : cases) {
        HashTable table(c.hint);
        EXPECT_EQ(table.BucketCount(), c.buckets) << "hint " << c.hint;
    }
}

TEST(HashTable, SameKeyTwiceNewerWinsRemoveBringsOlderBack) {
    HashTable table(32);
    int older = 0;
    int newer = 0;
    table.Insert(7, &older);
    table.Insert(7, &newer);
    void* found = nullptr;
    ASSERT_EQ(table.Find(7, &found), 1);
    EXPECT_EQ(found, &newer);
    table.Remove(7);
    ASSERT_EQ(table.Find(7, &found), 1);
    EXPECT_EQ(found, &older);
    table.Remove(7);
    EXPECT_EQ(table.Find(7, &found), 0);
}

TEST(HashTable, MissLeavesOutputAlone) {
    HashTable table(32);
    int marker = 0;
    void* found = &marker;
    EXPECT_EQ(table.Find(1, &found), 0);
    EXPECT_EQ(found, &marker);
    table.Remove(1);  // nothing to remove
    EXPECT_EQ(table.Find(1, nullptr), 0);
}

// Keys equal in their low 16 bits share a bucket but are different keys.
TEST(HashTable, WholeKeyIsCompared) {
    HashTable table(32);
    int low = 0;
    int high = 0;
    table.Insert(0x00000005u, &low);
    table.Insert(0x00010005u, &high);
    table.Insert(0x00000025u, &high);  // same bucket of 32 too
    void* found = nullptr;
    ASSERT_EQ(table.Find(0x00000005u, &found), 1);
    EXPECT_EQ(found, &low);
    table.Remove(0x00010005u);
    ASSERT_EQ(table.Find(0x00000005u, &found), 1);
    EXPECT_EQ(found, &low);
    EXPECT_EQ(table.Find(0x00010005u, &found), 0);
    EXPECT_EQ(table.Find(0xFFFF0005u, &found), 0);
}

// Values are whole addresses: on this 64-bit host they must come back with
// their upper half.
TEST(HashTable, ValuesKeepFullAddress) {
    HashTable table(2048);
    std::vector<int> objects(4096);
    for (std::uint32_t i = 0; i < objects.size(); ++i) {
        table.Insert(i * 0x10001u, &objects[i]);
    }
    for (std::uint32_t i = 0; i < objects.size(); ++i) {
        void* found = nullptr;
        ASSERT_EQ(table.Find(i * 0x10001u, &found), 1);
        ASSERT_EQ(found, &objects[i]);
    }
}

}  // namespace
