// Searching: direction and range, anchors, the first-character map, and the shared pair that
// the pattern object is built on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text/regexpr.h"

namespace {

struct MappedPattern {
    explicit MappedPattern(const std::string& text, bool withMap = true) {
        if (withMap) {
            cp.firstCharMap = map;
        }
        error = CompilePattern(text.data(), static_cast<std::int16_t>(text.size()), &cp);
    }
    ~MappedPattern() { FreePattern(&cp); }
    MappedPattern(const MappedPattern&) = delete;
    MappedPattern& operator=(const MappedPattern&) = delete;
    std::int64_t Search(const std::string& text, std::int64_t pos, std::int64_t range) {
        return SearchOne(&cp, text.data(), static_cast<std::int64_t>(text.size()), pos, range,
                         nullptr);
    }
    unsigned char map[256];
    CompiledPattern cp{};
    const char* error = nullptr;
};

// Positions pos to pos + range are tried, both ends included, and only the start of a match must
// lie there. For "ab" in "xxabab" from 0 by 2, the match at 2 counts although it ends at 4.
struct SearchCase {
    const char* pattern;
    // A std::string, because one case holds zero bytes that would end a C string early.
    std::string text;
    int pos;
    int range;
    int found;
};

TEST(RegexprSearch, FindsTheFirstPositionInTheRange) {
    const SearchCase cases[] = {
        {"b", "abab", 0, 4, 1},
        {"b", "abab", 2, 2, 3},
        {"b", "abab", 0, 0, -1},  // only pos itself
        {"b", "abab", 3, -3, 3},  // backwards
        {"b", "abab", 2, -2, 1},
        {"b", "abab", 0, 100, 1},  // a range past the end is cut
        {"b", "abab", 3, -100, 3},
        {"x", "abab", 0, 4, -1},
        {"[xy]", "abab", 0, 4, -1},  // the first-character map read to the end of a one-part text
        {"[xy]", "", 0, 0, -1},
        {"", "abab", 4, 0, 4},  // the empty match at the end
        {"b*", "aaa", 0, 3, 0},
        {"a*$", "ab", 0, 2, 2},  // empty only at a line end
        {"a*$", "ab\nc", 0, 4, 2},
        {"x*\\'", "ab", 0, 2, 2},
        {"^b", "abb\nb", 0, 5, 4},
        {"^b", "abb\nb", 2, 3, 4},  // only positions after a newline are tried
        {"^b", "b", 0, 1, 0},
        {"^", "ab\n", 1, 2, 3},
        {"\\`a", "aaa", 1, 2, -1},
        {"\\`a", "aaa", 0, 3, 0},
        {"\\`a", "aaa", 2, -2, 0},  // a backward range that reaches the start
        {"\\<the\\>", "other the", 0, 9, 6},
        {"[0-9]+", "ab 42", 0, 5, 3},
        {"\\w+", "...x", 0, 4, 3},
        {"\\W", "ab.", 0, 3, 2},
        {".", "\n\n\nq", 0, 4, 3},
        {"$", "ab", 0, 2, 2},
        {"\\(x\\|ab\\)", "zzab", 0, 4, 2},
        {"a\\|\\(b\\)\\1", "cbb", 0, 3, 1},
        {"z", std::string("\0\0z", 3), 0, 3, 2},
        // The leading literals are looked for directly, still within the range.
        {"ab", "xxabab", 0, 1, -1},
        {"ab", "xxabab", 0, 2, 2},
        {"ab", "xxabab", 3, 3, 4},
        {"ab", "xxabab", 5, -5, 4},
        {"ab", "xxaba", 3, 2, -1},  // a last a with no room for b
        {"abc\\|xy", "abxyabc", 0, 7, 2},
        {"abc\\|xy", "abxyabc", 3, 1, 4},
        {"abc\\|xy", "abxyabc", 3, 0, -1},
        {"\\<ab\\>", "xab abc ab", 0, 10, 8},  // tests and groups read nothing
        {"\\(a\\)b\\(c\\)", "abxabc", 0, 6, 3},
        {"^ab", "xab\nab", 0, 6, 4},
        // After a leading loop fails, the rest of its span is passed over, not the range end.
        {"[a-z]*ing", "sing", 1, 0, 1},
        {"[a-z]*ing", "bring", 0, 5, 0},
        {"[a-z]*q", "abc q", 0, 2, -1},
        {"[a-z]*q", "abc q", 1, 3, 4},
        {"[a-z]+q", "ab bq", 0, 5, 3},
        // Backwards, after a leading loop fails, only the code after the loop is new at each
        // position further down.
        {"[a-z]*ing", "xing aaaa", 9, -9, 1},
        {"[a-z]*ing", "a singing bird", 14, -14, 6},
        {"[a-z]*ing", "ing", 3, -3, 0},
        {"a*b", "aab aaa", 7, -7, 2},
        {"[ab]*b", "abab a", 6, -6, 3},
    };
    for (const SearchCase& c : cases) {
        for (bool withMap : {true, false}) {
            MappedPattern p(c.pattern, withMap);
            ASSERT_EQ(p.error, nullptr) << c.pattern;
            EXPECT_EQ(p.Search(c.text, c.pos, c.range), c.found)
                << "/" << c.pattern << "/ from " << c.pos << " by " << c.range
                << (withMap ? " with map" : " without map");
        }
    }
}

// In a UTF-8 text a search tries only the places between characters, forwards and backwards,
// so no match begins inside one; the first-character map and the literal search agree.
TEST(RegexprSearch, Utf8StartsOnlyBetweenCharacters) {
    const SearchCase cases[] = {
        {".\\'", "\xC3\xA9", 0, 2, 0},    // é: not its second byte alone
        {"[^a]", "a\xC3\xA9", 3, -3, 1},  // backwards: to é's start
        {"[^a]", "a\xC3\xA9", 2, -2, 1},  // from inside it
        {"[^a]",
         "a\xC3\xA9"
         "b",
         2, 1, 3},                                    // forwards from inside it: past it
        {"\\B.x", "\xC3\xA9x", 0, 3, -1},             // no edge test inside a character
        {"\xD0\xB7q", "\xD0\xB6\xD0\xB7q", 0, 5, 2},  // a literal
        {"[\xD0\xB0-\xD1\x8F]q", "\xD0\xB6\xD0\xB7q", 0, 5, 2},
        {"\xD0\xB7*q", "a\xD0\xB7\xD0\xB7q", 0, 6, 1},  // a leading loop of a character
        {".*q", "\xD0\xB6\xD0\xB7q", 0, 5, 0},
        {"[^q]*q", "\xD0\xB6\xD0\xB7q", 3, -3, 2},
        {"\xA9", "\xC3\xA9\xA9", 0, 3, 2},  // a stray byte: only the stray one
    };
    for (const SearchCase& c : cases) {
        for (bool withMap : {true, false}) {
            unsigned char map[256];
            CompiledPattern cp{};
            cp.utf8 = 1;
            if (withMap) {
                cp.firstCharMap = map;
            }
            ASSERT_EQ(
                CompilePattern(c.pattern, static_cast<std::int16_t>(std::strlen(c.pattern)), &cp),
                nullptr)
                << c.pattern;
            const auto n = static_cast<std::int64_t>(c.text.size());
            EXPECT_EQ(SearchOne(&cp, c.text.data(), n, c.pos, c.range, nullptr), c.found)
                << "/" << c.pattern << "/ from " << c.pos << " by " << c.range
                << (withMap ? " with map" : " without map");
            // Split anywhere, the two parts search as the one text.
            for (std::int64_t split = 0; split <= n; ++split) {
                EXPECT_EQ(SearchTwo(&cp, c.text.data(), split, c.text.data() + split, n - split,
                                    c.pos, c.range, nullptr, n),
                          c.found)
                    << "/" << c.pattern << "/ split at " << split;
            }
            FreePattern(&cp);
        }
    }
}

struct MapCase {
    const char* pattern;
    const char* members;  // bytes in the map, as a string
    // In the table, 0 means a match takes at least one character, 1 that it may be empty, and 2
    // that it may be empty only at a line end. The last is why a*$ has the newline in its map.
    int canBeEmpty;
    int anchor;
};

TEST(RegexprSearch, ComputesTheFirstCharacterMap) {
    const MapCase cases[] = {
        {"abc", "a", 0, 0},        {"a*b", "ab", 0, 0},     {"a+b", "a", 0, 0},
        {"a\\|[xy]", "axy", 0, 0}, {"\\(a\\)b", "a", 0, 0}, {"a*", "a", 1, 0},
        {"a*$", "\na", 2, 0},      {"\\1", "", 1, 0},       {"^a", "a", 0, 1},
        {"\\`a", "a", 0, 2},       {"\\<x", "x", 0, 0},     {"", "", 1, 0},
    };
    for (const MapCase& c : cases) {
        MappedPattern p(c.pattern);
        ComputeFirstCharMap(&p.cp);
        ASSERT_TRUE(p.cp.firstCharMapValid) << c.pattern;
        std::string members;
        for (int b = 0; b < 256; ++b) {
            if (p.map[b]) {
                members += static_cast<char>(b);
            }
        }
        EXPECT_EQ(members, c.members) << c.pattern;
        EXPECT_EQ(p.cp.canBeEmpty, c.canBeEmpty) << c.pattern;
        EXPECT_EQ(p.cp.anchor, c.anchor) << c.pattern;
    }
    MappedPattern dot(".");
    ComputeFirstCharMap(&dot.cp);
    EXPECT_EQ(dot.map[static_cast<unsigned char>('\n')], 0);
    EXPECT_EQ(dot.map[0], 1);
    EXPECT_EQ(dot.map[255], 1);
}

TEST(RegexprSearch, MapIsRecomputedAfterACompile) {
    MappedPattern p("a");
    EXPECT_EQ(p.Search("xa", 0, 2), 1);
    // Compiles into the same cp, whose map was used for "a". If that map were still trusted,
    // position 0 of "xa" would be skipped and the x there missed.
    ASSERT_EQ(CompilePattern("x", 1, &p.cp), nullptr);
    EXPECT_EQ(p.Search("xa", 0, 2), 0);
}

// Positions are wide: a line far longer than 16 bits can count, searched whole.
TEST(RegexprSearch, HandlesLinesPastSixteenBits) {
    for (std::int64_t size : {32767, 100000}) {
        std::string line(static_cast<std::size_t>(size), 'a');
        line[static_cast<std::size_t>(size - 1)] = 'z';
        MappedPattern literal("z");
        EXPECT_EQ(literal.Search(line, 0, size), size - 1);
        EXPECT_EQ(literal.Search(line, size, -size), size - 1);
        MappedPattern tail("a*z\\'");
        EXPECT_EQ(tail.Search(line, 0, size), 0);
        MappedPattern never("q");
        EXPECT_EQ(never.Search(line, 0, size), -1);
        MappedPattern spread("a.*q");
        EXPECT_EQ(spread.Search(line, 0, size), -1);
        MappedPattern grouped("\\(a\\)*z");
        MatchRegisters r;
        EXPECT_EQ(SearchOne(&grouped.cp, line.data(), size, 0, size, &r), 0);
        EXPECT_EQ(r.end[0], size);
        EXPECT_EQ(r.start[1], size - 2);
        EXPECT_EQ(r.end[1], size - 1);
    }
}

TEST(RegexprShared, CompilesAndTestsStrings) {
    EXPECT_EQ(CompileShared("b*"), nullptr);
    EXPECT_EQ(ContainsMatch(""), 1);
    EXPECT_EQ(CompileShared("ab"), nullptr);
    EXPECT_EQ(ContainsMatch("xaby"), 1);
    EXPECT_EQ(ContainsMatch("xa by"), 0);
    EXPECT_EQ(CompileShared(nullptr), nullptr);  // keeps the last program
    EXPECT_EQ(ContainsMatch("ab"), 1);
    ASSERT_NE(SharedPattern(), nullptr);
    MatchRegisters r;
    // The match starts at 2 and end[0] is one past its last character, 2 + 2 = 4.
    EXPECT_EQ(SearchOne(SharedPattern(), "xxab", 4, 0, 4, &r), 2);
    EXPECT_EQ(r.end[0], 4);
}

TEST(RegexprShared, AFailedCompileMatchesNothing) {
    EXPECT_STREQ(CompileShared("\\(ab"), "Badly placed parenthesis");
    EXPECT_EQ(ContainsMatch("ab"), 0);
    // After the failed compile there is no earlier program to keep, so null yields an error here
    // instead of success.
    EXPECT_STREQ(CompileShared(nullptr), "Out of memory");
    EXPECT_EQ(SharedPattern(), nullptr);
    EXPECT_EQ(CompileShared("a"), nullptr);
    EXPECT_EQ(ContainsMatch("a"), 1);
}

TEST(RegexprShared, ASearchThatGivesUpCountsAsNoMatch) {
    std::string pattern;
    for (int k = 0; k < 5000; ++k) {
        pattern += "a?";
    }
    ASSERT_EQ(CompileShared(pattern.c_str()), nullptr);
    EXPECT_EQ(ContainsMatch(std::string(5000, 'a').c_str()), 1);  // no bound on the stack
    ASSERT_EQ(CompileShared("\\(a*\\)*\\1b"), nullptr);
    EXPECT_EQ(ContainsMatch(std::string(60, 'a').c_str()), 0);
    ASSERT_EQ(CompileShared("a"), nullptr);
}

}  // namespace
