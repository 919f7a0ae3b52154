// Splitting a Windows command line into words, and the argument table built
// from it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/Entry.h"

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    std::vector<char*> words;
    SplitCommandLine(text.data(), words);
    std::vector<std::string> result;
    for (char* word : words) {
        EXPECT_GE(word, text.data());
        EXPECT_LT(word, text.data() + text.size());  // in place, not copied
        result.emplace_back(word);
    }
    return result;
}

TEST(SplitCommandLine, Words) {
    using Words = std::vector<std::string>;
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"", {}},
        {"     ", {}},
        {"one", {"one"}},
        {"one  two", {"one", "two"}},  // no empty word between two blanks
        {"  lead and trail  ", {"lead", "and", "trail"}},
        {"tab\tinside", {"tab\tinside"}},  // only the blank separates
        {"\t", {"\t"}},
        {"\"quoted words\" x", {"\"quoted", "words\"", "x"}},
        {"a\\ b", {"a\\", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Split(c.line), c.words) << "line '" << c.line << "'";
    }
}

TEST(SplitCommandLine, NullLineAddsNothing) {
    std::vector<char*> words;
    SplitCommandLine(nullptr, words);
    EXPECT_TRUE(words.empty());
}

TEST(SplitCommandLine, WritesZeroOverEndingBlank) {
    char line[] = "ab cd";
    std::vector<char*> words;
    SplitCommandLine(line, words);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0], line);
    EXPECT_EQ(words[1], line + 3);
    EXPECT_EQ(line[2], '\0');
}

TEST(SplitCommandLine, ThousandsOfWords) {
    std::string line;
    for (int i = 0; i < 30000; ++i) {
        line += "w" + std::to_string(i) + (i % 3 == 0 ? "   " : " ");
    }
    const std::vector<std::string> words = Split(line);
    ASSERT_EQ(words.size(), 30000u);
    for (int i = 0; i < 30000; ++i) {
        ASSERT_EQ(words[static_cast<size_t>(i)], "w" + std::to_string(i));
    }
}

// Without host words (no host main ran here) the table is the module's name
// and the split command line; it grows past the 25 entries of old, up to the
// 16-bit count.
TEST(ArgumentTable, ModuleNameThenWords) {
    const struct {
        int words;
        std::size_t entries;
    } cases[] = {{0, 1}, {2, 3}, {24, 25}, {25, 26}, {1000, 1001}, {40000, 32767}};
    for (const auto& c : cases) {
        std::string line = "  ";
        for (int i = 0; i < c.words; ++i) {
            line += "arg" + std::to_string(i) + "  ";
        }
        std::vector<char> text(line.begin(), line.end());
        text.push_back('\0');
        std::vector<char*> table = BuildArgumentTable(HINSTANCE(), text.data());
        ASSERT_EQ(table.size(), c.entries) << c.words << " words";
        const std::string module = table[0];
        EXPECT_LT(module.size(), 128u);
        EXPECT_EQ(module.substr(1, 2), ":\\") << module;
        EXPECT_NE(module.find("test_entry"), std::string::npos) << module;
        for (std::size_t i = 1; i < table.size(); ++i) {
            ASSERT_EQ(std::string(table[i]), "arg" + std::to_string(i - 1));
        }
        delete[] table[0];
    }
}

}  // namespace
