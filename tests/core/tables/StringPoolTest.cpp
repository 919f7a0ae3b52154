// Block boundaries of the string pool and the stability of what it hands out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StringPool.h"

namespace {

TEST(StringPool, AppendOfExactlyWhatIsLeftStaysInBlock) {
    StringPool pool(16);
    char* first = pool.Append("0123456789", 10);
    char* second = pool.Append("abcdef", 6);
    EXPECT_EQ(second, first + 10);
    EXPECT_EQ(pool.Used(), 16);
    EXPECT_EQ(std::string(first, 16), "0123456789abcdef");
}

TEST(StringPool, OneByteMoreStartsFreshBlock) {
    StringPool pool(16);
    char* first = pool.Append("0123456789", 10);
    char* second = pool.Append("abcdefg", 7);
    EXPECT_NE(second, first + 10);
    EXPECT_EQ(pool.Used(), 7);
    EXPECT_EQ(std::string(first, 10), "0123456789");
    EXPECT_EQ(std::string(second, 7), "abcdefg");
}

// A text larger than a block gets a block of its own; the partly used block
// stays current, so no space is wasted by one long value.
TEST(StringPool, AppendLargerThanBlockGetsOwnBlock) {
    StringPool pool(800);
    char* before = pool.Append("head", 4);
    const std::string big(2000, 'x');
    char* own = pool.Append(big.data(), big.size());
    char* after = pool.Append("tail", 4);
    EXPECT_EQ(std::string(own, big.size()), big);
    EXPECT_EQ(after, before + 4);
    EXPECT_EQ(pool.Used(), 8);
}

TEST(StringPool, CopiesSurviveManyBlocks) {
    StringPool pool(800);
    std::vector<std::pair<char*, std::string>> copies;
    for (int i = 0; i < 20000; ++i) {
        std::string text =
            "text-" + std::to_string(i) + std::string(static_cast<size_t>(i % 97), '.');
        if (i % 1000 == 0) {
            text.append(1500, '#');
        }
        char* copy = pool.Append(text.c_str(), text.size() + 1);
        copies.emplace_back(copy, text);
    }
    for (const auto& [copy, text] : copies) {
        ASSERT_EQ(std::string(copy), text);
    }
}

TEST(StringPool, EmptyAppendIsHarmless) {
    StringPool pool(8);
    char* a = pool.Append(nullptr, 0);
    char* b = pool.Append("x", 1);
    EXPECT_EQ(a, b);
}

// A pool that filled hundreds of thousands of blocks is freed without
// exhausting the stack.
TEST(StringPool, LongChainIsFreed) {
    auto* pool = new StringPool(4);
    for (int i = 0; i < 400000; ++i) {
        pool->Append("abcd", 4);
    }
    delete pool;
}

}  // namespace
