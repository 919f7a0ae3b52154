// USER's handle table: as many objects as 16-bit handles name, stale
// handles failing, the same values in every run, and a limit below that.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "user/ObjectTable.h"

namespace {

using platform::user::ObjectTable;

TEST(ObjectTable, HoldsWhatSixteenBitsNameAndNoMore) {
    ObjectTable<int> table;
    std::vector<std::uint16_t> values;
    for (std::size_t i = 0; i < ObjectTable<int>::mostObjects; ++i) {
        const std::uint16_t value = table.Add(std::make_unique<int>(static_cast<int>(i)));
        ASSERT_NE(value, 0) << "object " << i;
        values.push_back(value);
    }
    EXPECT_EQ(values.front(), 1);
    EXPECT_EQ(values.back(), 0xFFFF);
    EXPECT_EQ(table.Add(std::make_unique<int>(-1)), 0) << "full";
    EXPECT_EQ(*table.Find(values[1023]), 1023);
    // A freed value is the only one left, so it comes round again.
    ASSERT_TRUE(table.Remove(values[1023]));
    EXPECT_EQ(table.Find(values[1023]), nullptr);
    EXPECT_FALSE(table.Remove(values[1023]));
    EXPECT_EQ(table.Add(std::make_unique<int>(7)), values[1023]);
    EXPECT_EQ(table.Find(0), nullptr);
}

TEST(ObjectTable, AStaleHandleFailsUntilEveryOtherValueWasIssued) {
    ObjectTable<int> table;
    const std::uint16_t first = table.Add(std::make_unique<int>(1));
    ASSERT_TRUE(table.Remove(first));
    // Make and destroy windows one at a time, as a long session does.
    for (int i = 0; i < 65533; ++i) {
        const std::uint16_t value = table.Add(std::make_unique<int>(i));
        ASSERT_NE(value, first) << "issue " << i;
        ASSERT_TRUE(table.Remove(value));
    }
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(table.Add(std::make_unique<int>(2)), 0xFFFF);
    EXPECT_EQ(table.Add(std::make_unique<int>(3)), first) << "round again";
}

TEST(ObjectTable, ALimitStopsAdding) {
    ObjectTable<int> table;
    table.SetLimit(2);
    const std::uint16_t a = table.Add(std::make_unique<int>(1));
    EXPECT_NE(a, 0);
    EXPECT_NE(table.Add(std::make_unique<int>(2)), 0);
    EXPECT_EQ(table.Add(std::make_unique<int>(3)), 0);
    table.Remove(a);
    EXPECT_NE(table.Add(std::make_unique<int>(4)), 0);
}

}  // namespace
