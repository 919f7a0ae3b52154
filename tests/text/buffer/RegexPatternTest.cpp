// RegexPattern and the EditBuffer searches: the narrowed match within the first matching line,
// whole-line matches, the buffer's clamping, and agreement with the narrowing done one
// character at a time over generated patterns and texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "text/EditBuffer.h"
#include "text/RegexPattern.h"
#include "text/regexpr.h"

namespace {

std::int16_t P(int p) {
    return static_cast<std::int16_t>(p);
}

// The text in storage of exactly its size, so that any access beyond it is caught by the
// sanitizers, with a copy to prove nothing was written.
struct ExactText {
    explicit ExactText(const std::string& s) : bytes(s.begin(), s.end()), original(s) {}
    const char* data() const { return bytes.empty() ? original.c_str() : bytes.data(); }
    std::int16_t size() const { return P(static_cast<int>(bytes.size())); }
    bool Unchanged() const { return std::string(bytes.begin(), bytes.end()) == original; }
    std::vector<char> bytes;
    std::string original;
};

struct SearchCase {
    const char* pattern;
    std::string text;
    int index, range;
    int start, end;  // -1, -1 for no match
};

TEST(RegexPatternSearch, NarrowsToTheEarliestEndingShortestMatch) {
    const std::string words = "theory the\nthem the\n";
    const SearchCase cases[] = {
        {"ab", "xaby\nab\n", 0, 8, 1, 3},
        {"ab", "xy\nab", 0, 5, 3, 5},  // the text after the last newline is a line too
        {"ab", "xaby\nab\n", 2, 6, 5, 7},
        {"ab", "xaby\nab\n", 2, 3, -1, -1},  // the second line starts at 5, outside the range
        {"b*", "xbb\n", 0, 4, 0, 0},         // an empty match at the line's start
        {"a*b", "xaaab\n", 0, 6, 4, 5},      // shortest, not the engine's greedy aaab
        {"a.*z", "a z az\n", 0, 7, 0, 3},
        {"[a-z]*ing", "a singing bird\n", 0, 15, 3, 6},
        {"\\<the\\>", words, 0, 20, 7, 10},  // "the" cut out of "theory" is no word
        {"the", words, 0, 20, 0, 3},
        {"the", words, 1, 19, 7, 10},
        {"then\\|them", words, 0, 20, 11, 15},
        {"\\(th\\)e.*\\1", words, 0, 20, 0, 9},
        {"qxj", words, 0, 20, -1, -1},
        {"^the", words, 0, 20, 0, 3},
        {"^the", words, 1, 19, 11, 14},  // from inside a line: the next line first
        {"^the", words, 11, 9, -1, -1},  // from a line start, too, the line is skipped
        {"^the", "the", 1, 2, -1, -1},   // no next line
        {"er$", "other then\nouter\n", 0, 17, 14, 16},
        {"n$", "then\n", 0, 5, 3, 4},
        {"n\\$", "then$\n", 0, 6, 3, 5},    // an escaped dollar is a character
        {"\\\\$", "a\\\nb\n", 0, 5, 1, 2},  // a quoted backslash, then the anchor
        {"\\(", "abc\n", 0, 4, -1, -1},     // a syntax error finds nothing
        {"x", "abc\nx", 0, 0, -1, -1},      // an empty range examines nothing
        {"x", "abc\nx", 4, -4, -1, -1},     // nor does a backward one
        {"x", "", 0, 5, -1, -1},
        {"", "", 0, 1, 0, 0},
        {"b", std::string("a\0b\n", 4), 0, 4, 2, 3},  // a zero byte is a character
    };
    for (const auto& c : cases) {
        ExactText text(c.text);
        RegexPattern pattern(c.pattern);
        EXPECT_EQ(pattern.Search(text.data(), text.size(), P(c.index), P(c.range)), c.start)
            << c.pattern << " in " << c.text;
        EXPECT_EQ(pattern.MatchStart(0), c.start) << c.pattern;
        EXPECT_EQ(pattern.MatchEnd(7), c.end) << c.pattern;
        EXPECT_TRUE(text.Unchanged());
    }
}

TEST(RegexPatternSearch, StateBeforeAndAfterSearches) {
    RegexPattern pattern("b");
    EXPECT_EQ(pattern.MatchStart(0), -1);
    EXPECT_EQ(pattern.MatchEnd(0), -1);
    const char text[] = "ab";
    EXPECT_EQ(pattern.Search(text, 2, 0, 2), 1);
    EXPECT_EQ(pattern.Search(text, 2, 2, 2), -1);
    EXPECT_EQ(pattern.MatchStart(0), -1);
    EXPECT_EQ(pattern.MatchEnd(0), -1);
    RegexPattern counted("bz", 1);  // only the first character is the pattern
    EXPECT_EQ(counted.Search(text, 2, 0, 2), 1);
    EXPECT_EQ(RegexPattern(nullptr).Search(text, 2, 0, 2), 0);
    EXPECT_EQ(pattern.Search(nullptr, 2, 0, 2), -1);
}

TEST(RegexPatternMatch, TheRestOfTheLineIsTheMatch) {
    struct Case {
        const char* pattern;
        std::string text;
        int index, result;
    } cases[] = {
        {"cd", "ab cd ef\nx", 0, 8},  // matches somewhere in the rest of the line
        {"cd", "ab cd ef\nx", 4, -1},
        {"x", "ab cd ef\nx", 9, 1},  // the text after the last newline
        {"x", "ab cd ef\nx", 3, -1},
        {"^c", "ab cd", 3, 2},  // the rest of the line is a text of its own
        {"b*", "ab\n", 3, 0},
        {"[", "ab\n", 0, -1},
        {"b", "ab\n", 9, -1},  // clamped to the end
    };
    for (const auto& c : cases) {
        ExactText text(c.text);
        RegexPattern pattern(c.pattern);
        EXPECT_EQ(pattern.Match(text.data(), text.size(), P(c.index)), c.result)
            << c.pattern << " @" << c.index;
        if (c.result >= 0) {
            EXPECT_EQ(pattern.MatchStart(0), std::min<int>(c.index, text.size()));
            EXPECT_EQ(pattern.MatchEnd(0) - pattern.MatchStart(0), c.result);
        }
    }
}

// A buffer over "one two\nthree two\nfour" with one spare byte.
class BufferSearch : public ::testing::Test {
  protected:
    BufferSearch() : storage(40, 0), buffer(storage.data(), 0, 39) {
        const char text[] = "one two\nthree two\nfour";
        buffer.Insert(0, text, P(static_cast<int>(std::strlen(text))));
    }
    std::vector<char> storage;
    EditBuffer buffer;
};

TEST_F(BufferSearch, SearchesClampTheirPositions) {
    RegexPattern two("two");
    EXPECT_EQ(buffer.SearchForward(two, 0), 7);
    EXPECT_EQ(buffer.SearchForward(two, 5), 17);
    EXPECT_EQ(buffer.SearchForward(two, 15), -1);
    EXPECT_EQ(buffer.SearchForward(two, -20), 7);
    RegexPattern four("four");
    EXPECT_EQ(buffer.SearchForward(four, 0), 22);  // the last line has no newline
    EXPECT_EQ(buffer.SearchBackward(two, 22), -1);
    EXPECT_EQ(buffer.SearchBackward(two, 100), -1);
    struct Range {
        int start, range, stop, result;
    } ranges[] = {
        {0, 30, 30, 4},  {5, 30, 30, 14},  {5, 30, 16, -1},  // the stop cuts the second "two" short
        {5, 30, 17, 14}, {20, 30, 10, -1}, {-3, 30, 30, 4},
        {0, 4, 30, 4},   {5, 4, 30, 14},  // the second line starts inside the range
        {5, 3, 30, -1},                   // and here just outside it
    };
    for (const auto& r : ranges) {
        EXPECT_EQ(buffer.SearchRange(two, P(r.start), P(r.range), P(r.stop)), r.result)
            << r.start << " " << r.range << " " << r.stop;
    }
}

TEST_F(BufferSearch, MatchesAtAndAroundAPosition) {
    RegexPattern two("two");
    EXPECT_EQ(buffer.MatchAt(two, 2, 30), 5);  // "e two"
    EXPECT_EQ(buffer.MatchAt(two, 5, 30), -1);
    EXPECT_EQ(buffer.MatchAt(two, 12, 3), 4);  // the stop bounds the start only
    EXPECT_EQ(buffer.MatchForward(two, 10), 1);
    EXPECT_EQ(buffer.MatchForward(two, 16), 0);
    struct Backward {
        const char* pattern;
        int p, result, start;
    } backward[] = {
        {"two", 7, 1, 4},  {"two", 17, 1, 14},  {"two", 6, 0, -1},  // 6 is no line end
        {"t", 7, 1, 4},    {"four", 22, 1, 18}, {"four", 99, 1, 18},
        {"x*", 7, 1, 7},   {"one", 17, 0, -1},  {"^t", 17, 1, 14},  // [14, 17) is a text
        {"\\(", 7, 0, -1},
    };
    for (const auto& b : backward) {
        RegexPattern pattern(b.pattern);
        EXPECT_EQ(buffer.MatchBackward(pattern, P(b.p)), b.result) << b.pattern << " @" << b.p;
        EXPECT_EQ(pattern.MatchStart(0), b.start) << b.pattern << " @" << b.p;
    }
}

TEST(BufferSearchFull, AFullBufferIsSearchedWithoutItsSpareByte) {
    std::vector<char> storage = {'a', 'b', 'c', 'Q'};
    EditBuffer buffer(storage.data(), 3, 3);
    RegexPattern pattern("c$");
    EXPECT_EQ(buffer.SearchForward(pattern, 0), 3);
    EXPECT_EQ(buffer.MatchForward(pattern, 1), 1);
    EXPECT_EQ(storage[3], 'Q');
}

// One full buffer of 32 767 bytes without a newline, with its few matches far inside.
TEST(BufferSearchFull, ALineOfTheLargestSize) {
    std::string line;
    while (line.size() < 32767) {
        line += "lorem ";
    }
    line.resize(32767);
    auto put = [&line](std::size_t at, const std::string& word) {
        line.replace(at, word.size(), word);
    };
    put(50, " other ");
    put(20000, " the ");
    put(25000, " singing ");
    put(30000, "river");
    put(31000, " stone ");
    put(31500, "a");
    put(31600, "z");
    put(32000, "ll");
    std::vector<char> storage(line.begin(), line.end());
    storage.push_back(0);
    EditBuffer buffer(storage.data(), 32767, 32767);
    struct Case {
        const char* pattern;
        int start, end;
    } cases[] = {
        {"river", 30000, 30005},          {"stone\\|river", 30000, 30005},
        {"[a-z]*ing", 25002, 25005},      {"\\<the\\>", 20001, 20004},
        {"a.*z", 31500, 31601},           {"qqxj", -1, -1},
        {"\\([a-z]\\)\\1", 32000, 32002},
    };
    for (const auto& c : cases) {
        RegexPattern pattern(c.pattern);
        EXPECT_EQ(buffer.SearchForward(pattern, 0), c.end) << c.pattern;
        EXPECT_EQ(pattern.MatchStart(0), c.start) << c.pattern;
        EXPECT_EQ(buffer.MatchBackward(pattern, 32767), c.start >= 0) << c.pattern;
    }
}

// The search narrowed one character at a time, on the engine's shared pair, as the oracle
// for the narrowing.
class LiteralSearch {
  public:
    explicit LiteralSearch(const std::string& p) : pattern(p) {}

    bool Contains(const std::string& text, int a, int b) const {
        return ContainsMatch(text.substr(a, b - a).c_str()) == 1;
    }
    bool StartAnchor() const { return !pattern.empty() && pattern[0] == '^'; }
    bool EndAnchor() const {
        if (pattern.empty() || pattern.back() != '$') {
            return false;
        }
        int backslashes = 0;
        for (int i = static_cast<int>(pattern.size()) - 2; i >= 0 && pattern[i] == '\\'; --i) {
            ++backslashes;
        }
        return backslashes % 2 == 0;
    }

    std::pair<int, int> Search(const std::string& text, int index, int range) const {
        if (CompileShared(pattern.c_str()) != nullptr) {
            return {-1, -1};
        }
        int length = static_cast<int>(text.size());
        int start = index;
        if (StartAnchor() && index != 0) {
            auto newline = text.find('\n', index);
            if (newline == std::string::npos) {
                return {-1, -1};
            }
            start = static_cast<int>(newline) + 1;
        }
        while (start < index + range && start <= length) {
            auto newline = text.find('\n', start);
            int end = newline == std::string::npos ? length : static_cast<int>(newline);
            if (Contains(text, start, end)) {
                int last = end;
                if (!EndAnchor()) {
                    while (last > start && Contains(text, start, last - 1)) {
                        --last;
                    }
                }
                int first = start;
                if (!StartAnchor()) {
                    first = last - 1;
                    while (first > start && !Contains(text, first, last)) {
                        --first;
                    }
                    if (first < start) {
                        first = start;
                    }
                }
                return {first, last};
            }
            if (newline == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        return {-1, -1};
    }

    int Match(const std::string& text, int index) const {
        if (CompileShared(pattern.c_str()) != nullptr) {
            return -1;
        }
        auto newline = text.find('\n', index);
        int end = newline == std::string::npos ? static_cast<int>(text.size())
                                               : static_cast<int>(newline);
        return Contains(text, index, end) ? end - index : -1;
    }

  private:
    std::string pattern;
};

// Patterns over a, b and blanks from the constructs that matter to the narrowing: loops,
// alternation, groups and back references, and every test that looks at a text's ends.
std::string RandomPattern(std::mt19937& random, int depth) {
    static const char* const atoms[] = {"a",   "b",   ".",   "[ab]", "[^a]", "\\w", "\\W", " ",
                                        "\\<", "\\>", "\\b", "\\B",  "\\`",  "\\'", "\\1", "$"};
    std::string out;
    int pieces = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < pieces; ++i) {
        if (depth < 2 && random() % 5 == 0) {
            out += "\\(" + RandomPattern(random, depth + 1) + "\\)";
        } else {
            out += atoms[random() % 16];
        }
        switch (random() % 6) {
            case 0:
                out += '*';
                break;
            case 1:
                out += '+';
                break;
            case 2:
                out += '?';
                break;
            default:
                break;
        }
    }
    if (random() % 5 == 0) {
        out += "\\|" + RandomPattern(random, depth + 1);
    }
    return out;
}

TEST(RegexPatternSearch, AgreesWithNarrowingOneCharacterAtATime) {
    std::mt19937 random(7);
    const char alphabet[] = "ab \n";
    int disagreements = 0;
    std::string first;
    for (int round = 0; round < 5000; ++round) {
        std::string pattern = RandomPattern(random, 0);
        if (random() % 4 == 0) {
            pattern = "^" + pattern;
        }
        std::string text;
        int size = static_cast<int>(random() % 16);
        for (int i = 0; i < size; ++i) {
            text += alphabet[random() % 4];
        }
        int index = static_cast<int>(random() % (size + 1));
        int range = random() % 3 == 0 ? static_cast<int>(random() % 8) : size - index + 1;
        LiteralSearch literal(pattern);
        RegexPattern fast(pattern.c_str());
        auto expected = literal.Search(text, index, range);
        ExactText exact(text);
        int start = fast.Search(exact.data(), exact.size(), P(index), P(range));
        bool same = start == expected.first && fast.MatchEnd(0) == expected.second;
        // MatchBackward by its definition: the first i from p down whose Match ends at p.
        int p = static_cast<int>(random() % (size + 1));
        int backward = -1;
        for (int i = p; i >= 0 && backward < 0; --i) {
            if (literal.Match(text, i) == p - i) {
                backward = i;
            }
        }
        int got = fast.MatchEndingAt(exact.data(), exact.size(), P(p)) ? fast.MatchStart(0) : -1;
        same = same && got == backward;
        if (!same && disagreements++ == 0) {
            first = "/" + pattern + "/ in \"" + text + "\" from " + std::to_string(index) +
                    " range " + std::to_string(range) + " or back from " + std::to_string(p);
        }
    }
    EXPECT_EQ(disagreements, 0) << "first: " << first;
}

// Searches whose plain backtracking explodes or runs on long lines find the same narrowed
// match as any other; one with back references that runs too long gives up and says so.
TEST(RegexPatternSearch, HardPatternsFindTheirMatchOrSaySo) {
    std::string lines;
    for (int k = 0; k < 200; ++k) {
        lines += std::string(30, 'a') + "\n";
    }
    const std::string longLine = std::string(6000, 'y') + "xy\n";
    struct Case {
        const char* pattern;
        std::string text;
        std::int64_t start, end;
        bool tooComplex;
    } cases[] = {
        {"\\(a*\\)*b", lines + "xx ab\n", 200 * 31 + 4, 200 * 31 + 5, false},
        {"a\\(a*\\)*b", lines + "xx ab\n", 200 * 31 + 3, 200 * 31 + 5, false},
        {".*x", longLine, 6000, 6001, false},
        {"y.*x", longLine, 5999, 6001, false},
        {"\\(y\\|z\\)*x", longLine, 6000, 6001, false},
        {"\\(a*\\)*\\1b", lines + "xx ab\n", -1, -1, true},
    };
    for (const Case& c : cases) {
        RegexPattern pattern(c.pattern);
        const auto n = static_cast<std::int64_t>(c.text.size());
        EXPECT_EQ(pattern.Search(c.text.data(), n, 0, n), c.start) << c.pattern;
        EXPECT_EQ(pattern.MatchEnd(0), c.end) << c.pattern;
        EXPECT_EQ(pattern.TooComplex(), c.tooComplex) << c.pattern;
    }
}

// A text given in two parts is searched as the text they make, wherever it is cut.
TEST(RegexPatternSearch, TwoPartsAreOneText) {
    const std::string text = "one two\nthree two\nfour\n";
    const auto n = static_cast<std::int64_t>(text.size());
    for (const char* p : {"two", "^t.*o$", "\\<f[a-z]*", "e\\'", "o\\b", "qq"}) {
        RegexPattern whole(p);
        const std::int64_t start = whole.Search(text.data(), n, 1, n);
        const std::int64_t end = whole.MatchEnd(0);
        for (std::int64_t cut = 0; cut <= n; ++cut) {
            RegexPattern parts(p);
            EXPECT_EQ(parts.Search(text.data(), cut, text.data() + cut, n - cut, 1, n), start)
                << p << " cut at " << cut;
            EXPECT_EQ(parts.MatchEnd(0), end) << p << " cut at " << cut;
        }
    }
}

}  // namespace

namespace {

TEST(RegexPatternSearch, TheCaseFoldingTableMatchesEitherCaseAndNarrowsAsWithout) {
    const struct {
        const char* pattern;
        std::string text;
        int start, end;  // -1, -1 for no match
    } cases[] = {
        {"hELLO", "say Hello there", 4, 9},
        {"HELLO", "say hello", 4, 9},
        {"[A-C]x", "zzbX", 2, 4},
        {"\xc9t\xc9", "l'\xe9t\xe9", 2, 5},  // É and é in code page 1252
        {"\x8a", "x\x9a", 1, 2},             // S with caron, capital and small
        {"\xd7", "\xf7", -1, -1},            // the multiplication sign is no capital
        {"a\\(B\\)\\1", "xAbB", 1, 4},       // a back reference compares folded too
    };
    SetSharedTranslation(CaseFoldingTable());
    for (const auto& c : cases) {
        RegexPattern pattern(c.pattern);
        EXPECT_EQ(pattern.Search(c.text.data(), static_cast<std::int64_t>(c.text.size()), 0,
                                 static_cast<std::int64_t>(c.text.size())),
                  c.start)
            << c.pattern;
        EXPECT_EQ(pattern.MatchEnd(0), c.end) << c.pattern;
    }
    SetSharedTranslation(nullptr);
    RegexPattern exact("hELLO");
    EXPECT_EQ(exact.Search("say Hello", 9, 0, 9), -1) << "without the table case counts again";
}

}  // namespace

namespace {

// In a UTF-8 text the narrowed match begins and ends between characters, in one part or in two
// split anywhere (a split inside a character too); without regard to case, letters beyond
// ASCII fold as well. In a cp1252 text the same bytes are single characters.
TEST(RegexPatternSearch, Utf8MatchesBeginAndEndBetweenCharacters) {
    const struct {
        const char* pattern;
        std::string text;
        bool fold;
        int start, end;  // -1, -1 for no match
    } cases[] = {
        {".", "a\xC3\xA9", false, 0, 1},
        {"[^a]", "a\xC3\xA9", false, 1, 3},
        {"[^a]+",
         "a\xD0\xB6\xD0\xB7"
         "a",
         false, 1, 3},                                               // the shortest: one letter
        {"\xD0\xB7.*$", "\xD0\xB6\xD0\xB7\xD0\xB8\n", false, 2, 6},  // to the line's end
        {".\xD0\xB8", "\xD0\xB6\xD0\xB7\xD0\xB8", false, 2, 6},
        {"\\W", "ab\xC3\xA9", false, 2, 4},
        {"[^\xD0\xB6]", "\xD0\xB6\xFF", false, 2, 3},  // a stray byte
        {"\xC3\xA4", "x\xC3\x84", true, 1, 3},
        {"[\xD0\xB0-\xD1\x8F]+", "1\xD0\x96\xD0\x98", true, 1, 3},
        {"\xC3\xA4", "x\xC3\x84", false, -1, -1},
    };
    for (const auto& c : cases) {
        SetSharedCaseFolding(c.fold);
        const auto n = static_cast<std::int64_t>(c.text.size());
        for (std::int64_t split = 0; split <= n; ++split) {
            RegexPattern pattern(c.pattern);
            pattern.SetUtf8(true);
            EXPECT_EQ(pattern.Search(c.text.data(), split, c.text.data() + split, n - split, 0, n),
                      c.start)
                << c.pattern << " split at " << split;
            EXPECT_EQ(pattern.MatchEnd(0), c.end) << c.pattern << " split at " << split;
        }
    }
    SetSharedCaseFolding(false);
    RegexPattern bytes("[^a]");
    EXPECT_EQ(bytes.Search("a\xC3\xA9", 3, 0, 3), 1);
    EXPECT_EQ(bytes.MatchEnd(0), 2) << "in cp1252 every byte is a character";
}

}  // namespace
