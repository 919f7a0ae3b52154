// The matcher: backtracking results per construct, registers, two-part texts and the stop
// position, a failure stack that grows, patterns whose backtracking explodes, and the cases of
// faults once found by comparing with other matchers.
#include <gtest/gtest.h>

#include <string>

#include "text/regexpr.h"
#include "text/regexprProgram.h"

namespace {

// How a pattern is compiled: for a text in single bytes, or in UTF-8 with or without regard to
// case.
enum class Mode { Bytes, Utf8, Utf8Folded };

struct Pattern {
    explicit Pattern(const std::string& text, Mode mode = Mode::Bytes) {
        cp.utf8 = mode != Mode::Bytes;
        cp.foldCase = mode == Mode::Utf8Folded;
        cp.translation = mode == Mode::Utf8Folded ? CaseFoldingTable(true) : nullptr;
        error = CompilePattern(text.data(), static_cast<std::int16_t>(text.size()), &cp);
    }
    ~Pattern() { FreePattern(&cp); }
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    std::int64_t Match(const std::string& text, std::int64_t pos = 0,
                       MatchRegisters* registers = nullptr) {
        return MatchOne(&cp, text.data(), static_cast<std::int64_t>(text.size()), pos, registers);
    }
    std::int64_t Search(const std::string& text, MatchRegisters* registers = nullptr) {
        const auto n = static_cast<std::int64_t>(text.size());
        return SearchOne(&cp, text.data(), n, 0, n, registers);
    }
    CompiledPattern cp{};
    const char* error = nullptr;
};

struct MatchCase {
    const char* pattern;
    std::string text;
    int pos;
    int length;  // MatchOne's result
};

TEST(RegexprMatch, MatchesEachConstruct) {
    const MatchCase cases[] = {
        {"", "abc", 1, 0},
        {"abc", "abc", 0, 3},
        {"abc", "abd", 0, -1},
        {"abc", "ab", 0, -1},
        {"a*", "aaa", 0, 3},
        {"a*a", "aaa", 0, 3},  // gives one back
        {"a*", "bbb", 0, 0},
        {"a+", "bbb", 0, -1},
        {"a+b", "aaab", 0, 4},
        {"a?ab", "ab", 0, 2},
        {"a\\|ab", "ab", 0, 1},  // the first alternative that leads to success wins
        {"ab\\|a", "ab", 0, 2},
        {"\\(a\\|b\\)*c", "abbac", 0, 5},
        {".", "\n", 0, -1},
        {"a.c", std::string("a\0c", 3), 0, 3},
        {"[^a]", "\n", 0, 1},
        {"[a-c]*", "abcd", 0, 3},
        {"[]]x", "]x", 0, 2},
        {"[\x80-\xff]", "\xe9", 0, 1},
        {"\xe9+", "\xe9\xe9", 0, 2},
        {"^a", "ba", 1, -1},
        {"^a", "b\na", 2, 1},
        {"a$", "ab", 0, -1},
        {"a$", "a\nb", 0, 1},
        {"a$", "a", 0, 1},
        {"a^b", "a^b", 0, 3},
        {"a$b", "a$b", 0, 3},
        {"a^*", "a^^", 0, 2},
        {"\\`a", "aa", 1, -1},
        {"\\`a", "aa", 0, 1},
        {"a\\'", "aa", 0, -1},
        {"a\\'", "aa", 1, 1},
        {"\\w\\W", "a.", 0, 2},
        {"\\w", "\xe9", 0, -1},  // only ASCII letters and digits make words
        {"\\w", "_", 0, -1},
        {"\\<a", "ba", 1, -1},
        {"\\<a", " a", 1, 1},
        {"a\\>", "ab", 0, -1},
        {"a\\>", "a b", 0, 1},
        {"\\ba", "a", 0, 1},
        {"a\\b", "a", 0, 1},
        {"\\b", "", 0, 0},  // both ends of the text are edges
        {"\\Ba", "ba", 1, 1},
        {"\\Ba", " a", 1, -1},
        {"\\B", " .", 1, 0},
        {"\\(ab\\)\\1", "abab", 0, 4},
        {"\\(a*\\)b\\1", "aabaa", 0, 5},
        {"\\(a*\\)b\\1", "aaba", 0, -1},
        {"\\(a*\\)\\1", "aaaa", 0, 4},  // needs the loop to give back two
        {"a*\\b", "aab", 0, 0},         // needs the loop to give back everything
        {"\\(\\)\\1x", "x", 0, 1},      // an empty group text matches anywhere
        {"\\1a", "a", 0, -1},           // a group never closed
        {"\\(a*\\)*", "aa", 0, 2},      // a pass that reads nothing leaves the loop
        {"\\(a*\\)*b", "aab", 0, 3},
        {"\\(a*\\)+b", "b", 0, 1},
        {"\\<*x", "x", 0, 1},
        {"\\(\\(a*\\)*\\)*c", "aac", 0, 3},
        {"a**", "aaa", 0, 3},
        {"x*x*y", "xxy", 0, 3},
        {"[ab]*b", "abab", 0, 4},
        {".*c", "abcabc", 0, 6},
        {"[^c]*c", "abcabc", 0, 3},
        {".*$", "ab\ncd", 0, 2},
    };
    for (const MatchCase& c : cases) {
        Pattern p(c.pattern);
        ASSERT_EQ(p.error, nullptr) << c.pattern;
        EXPECT_EQ(p.Match(c.text, c.pos), c.length) << "/" << c.pattern << "/ at " << c.pos;
        // The program rewrites its loops on the first run; a second run must agree.
        EXPECT_EQ(p.Match(c.text, c.pos), c.length) << "again /" << c.pattern << "/";
    }
}

// In a UTF-8 text `.`, sets and \W read one whole character: a valid sequence, or a byte that
// begins none (a stray byte, an overlong form, a surrogate, a sequence cut by the end), alone.
// Characters written in the pattern are items of their own, and a stray byte in the pattern
// matches only that stray byte.
TEST(RegexprMatch, Utf8ReadsWholeCharacters) {
    const MatchCase cases[] = {
        {".", "\xC3\xA9", 0, 2},           // é
        {".", "\xE2\x82\xAC", 0, 3},       // €
        {".", "\xF0\x9F\x98\x80x", 0, 4},  // an emoji
        {"..",
         "\xD0\xB6"
         "a",
         0, 3},                   // ж, a
        {".", "\xFF", 0, 1},      // a byte that begins nothing
        {".", "\xA9\xA9", 0, 1},  // a byte that only follows
        {"..",
         "\xC3"
         "a",
         0, 2},                                    // a lead byte without its follower
        {".", "\xC3", 0, 1},                       // a sequence cut by the end of the text
        {"..", "\xE2\x82", 0, 2},                  // its bytes one by one
        {".", "\xE0\x80\x80", 0, 1},               // an overlong form
        {".", "\xED\xA0\x80", 0, 1},               // a surrogate
        {".", "\n", 0, -1},                        //
        {"[\xC3\xA4\xC3\xB6]", "\xC3\xB6", 0, 2},  // [äö] on ö
        {"[\xC3\xA4\xC3\xB6]x", "\xC3\xA4x", 0, 3},
        {"[\xC3\xA4\xC3\xB6]", "\xC3\xBC", 0, -1},  // not ü, whose lead byte is the same
        {"[^a]", "\xD0\xB6", 0, 2},
        {"[^\xD0\xB6]", "\xD0\xB6", 0, -1},  // [^ж]
        {"[^\xD0\xB6]", "\xD0\xB7", 0, 2},   // on з
        {"[^\xD0\xB6]", "\xFF", 0, 1},       // a stray byte is a character too
        {"[\xD0\xB0-\xD1\x8F]+", "\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C", 0,
         10},                                        // [а-я]+ on жизнь
        {"[\xD0\xB0-\xD1\x8F]", "\xD0\x96", 0, -1},  // Ж
        {"[\xD0\xB0-\xD1\x8F]", "a", 0, -1},
        {"[a-\xD1\x8F]", "\xC3\xA9", 0, 2},  // a range from ASCII on
        {"[a-\xD1\x8F]", "b", 0, 1},
        {"[\xFF]", "\xFF", 0, 1},       // a stray byte as a member
        {"[\xFF]", "\xC3\xBF", 0, -1},  // ÿ is not the byte FF
        {"\xC3", "\xC3\xA9", 0, -1},    // a stray byte written: not é's lead
        {"\xC3", "\xC3", 0, 1},
        {"\xC3\xA9*", "\xC3\xA9\xC3\xA9x", 0, 4},  // é* repeats the whole character
        {"x\xC3\xA9?y", "xy", 0, 2},
        {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", 0, 4},  // literals match their bytes
        {"\\W", "\xC3\xA9", 0, 2},
        {"\\W\\W", "\xC3\xA9", 0, -1},
        {"\\w", "\xC3\xA9", 0, -1},
        {".*x", "\xD0\xB6\xD0\xB6x", 0, 5},
        {".*\xD0\xB6", "\xD0\xB6\xD0\xB6x", 0, 4},  // gives back whole characters
        {".*.", "\xD0\xB6\xD0\xB6", 0, 4},
        {".*..\\'", "\xD0\xB6\xD0\xB6", 0, 4},
        {"[^x]*\xD0\xB6", "\xD0\xB6\xD0\xB6x", 0, 4},
        {"\\(.\\)*\xD0\xB6", "\xD0\xB6\xD0\xB6x", 0, 4},
        {".\\'", "a\xD0\xB6", 1, 2},
        {"a", "a", 0, 1},
    };
    for (const MatchCase& c : cases) {
        Pattern p(c.pattern, Mode::Utf8);
        ASSERT_EQ(p.error, nullptr) << c.pattern;
        EXPECT_EQ(p.Match(c.text, c.pos), c.length) << "/" << c.pattern << "/ at " << c.pos;
        EXPECT_EQ(p.Match(c.text, c.pos), c.length) << "again /" << c.pattern << "/";
    }
    // The same patterns in a single-byte text read bytes, as always.
    Pattern dot(".");
    EXPECT_EQ(dot.Match("\xC3\xA9"), 1);
    Pattern set("[\xC3\xA4\xC3\xB6]x");
    EXPECT_EQ(set.Match("\xC3\xA4x"), -1);
}

// Without regard to case, letters beyond ASCII match in either case in a UTF-8 text; a letter
// whose other case is of another length (ß and "SS") does not.
TEST(RegexprMatch, Utf8FoldsCaseBeyondAscii) {
    const MatchCase cases[] = {
        {"\xC3\xA4", "\xC3\x84", 0, 2},          // ä Ä
        {"\xC3\x84", "\xC3\xA4", 0, 2},          // Ä ä
        {"\xD0\xB6", "\xD0\x96", 0, 2},          // ж Ж
        {"\xD0\xBF", "\xD0\x9F", 0, 2},          // п П, of other lead bytes
        {"\xD1\x91", "\xD0\x81", 0, 2},          // ё Ё
        {"\xCF\x83", "\xCE\xA3", 0, 2},          // σ Σ
        {"\xCE\xA3", "\xCF\x82", 0, 2},          // Σ ς
        {"\xCF\x82", "\xCF\x83", 0, 2},          // ς σ
        {"\xC5\x91", "\xC5\x90", 0, 2},          // ő Ő
        {"\xC3\xBF", "\xC5\xB8", 0, 2},          // ÿ Ÿ
        {"\xC8\x99", "\xC8\x98", 0, 2},          // ș Ș
        {"\xE1\xBB\x87", "\xE1\xBB\x86", 0, 3},  // ệ Ệ
        {"stra\xC3\x9F"
         "e",
         "STRA\xE1\xBA\x9E"
         "E",
         0, 8},  // straße STRAẞE
        {"stra\xC3\x9F"
         "e",
         "STRASSE", 0, -1},
        {"\xC3\xA4", "a", 0, -1},
        {"k", "\xE2\x84\xAA", 0, -1},  // the Kelvin sign stays apart
        {"Ab", "aB", 0, 2},
        {"[\xD0\xB0-\xD1\x8F]+", "\xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC", 0, 10},  // ЖИЗНЬ
        {"[^\xD0\xB6]", "\xD0\x96", 0, -1},                                           // [^ж] on Ж
        {"[\xC3\x84x]", "\xC3\xA4", 0, 2},                                            // [Äx] on ä
        {"\xC3\xA4*b",
         "\xC3\x84\xC3\xA4"
         "b",
         0, 5},
    };
    for (const MatchCase& c : cases) {
        Pattern p(c.pattern, Mode::Utf8Folded);
        ASSERT_EQ(p.error, nullptr) << c.pattern;
        EXPECT_EQ(p.Match(c.text, c.pos), c.length) << "/" << c.pattern << "/ at " << c.pos;
    }
    // With regard to case they differ.
    Pattern exact("\xC3\xA4", Mode::Utf8);
    EXPECT_EQ(exact.Match("\xC3\x84"), -1);
}

struct RegisterCase {
    const char* pattern;
    const char* text;
    int group;
    int start;
    int end;
};

void ExpectRegister(const RegisterCase& c) {
    Pattern p(c.pattern);
    MatchRegisters r;
    ASSERT_GE(p.Match(c.text, 0, &r), 0) << c.pattern;
    EXPECT_EQ(r.start[c.group], c.start) << c.pattern << " group " << c.group;
    EXPECT_EQ(r.end[c.group], c.end) << c.pattern << " group " << c.group;
}

TEST(RegexprMatch, FillsRegisters) {
    const RegisterCase cases[] = {
        {"\\(a\\)*b", "aab", 1, 1, 2},  // the last pass through the group
        {"\\(a\\)\\|b", "b", 1, -1, -1},
        {"x\\(a*\\)\\(b\\)", "xaab", 1, 1, 3},
        {"x\\(a*\\)\\(b\\)", "xaab", 2, 3, 4},
        {"\\(a\\|ab\\)\\(c\\|bcd\\)", "abcd", 2, 1, 4},
        {"\\(\\(a\\)b\\)*", "abab", 2, 2, 3},
        {"\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(a\\)\\)\\)\\)\\)\\)\\)\\)\\)\\)\\)\\9", "aa", 9, 0, 1},
        {"abc", "abc", 0, 0, 3},
        {"abc", "abc", 5, -1, -1},
    };
    for (const RegisterCase& c : cases) {
        ExpectRegister(c);
    }
}

// A text split in two anywhere must match as the joined text does, registers included.
TEST(RegexprMatch, TwoPartsActAsOneText) {
    const char* patterns[] = {"b\\(c*\\)d", "\\<cd\\>", "\\(bc\\)x*\\1", "e$", "^cd", "d\\b",
                              "[^a]+",      "\\'",      "c\\(d\\|dd\\)e"};
    const std::string text = "ab cd\nbccdbcd cdde";
    const auto n = static_cast<std::int16_t>(text.size());
    for (const char* pattern : patterns) {
        Pattern p(pattern);
        MatchRegisters joined;
        int expected = SearchOne(&p.cp, text.data(), n, 0, n, &joined);
        for (int split = 0; split <= n; ++split) {
            MatchRegisters parts;
            int found =
                SearchTwo(&p.cp, text.data(), static_cast<std::int16_t>(split), text.data() + split,
                          static_cast<std::int16_t>(n - split), 0, n, &parts, n);
            ASSERT_EQ(found, expected) << pattern << " split " << split;
            if (found < 0) {
                continue;
            }
            for (int g = 0; g < 10; ++g) {
                EXPECT_EQ(parts.start[g], joined.start[g]) << pattern << " split " << split;
                EXPECT_EQ(parts.end[g], joined.end[g]) << pattern << " split " << split;
            }
        }
    }
}

TEST(RegexprMatch, ReadsNothingAtOrAfterTheStop) {
    Pattern word("abc");
    EXPECT_EQ(MatchTwo(&word.cp, "ab", 2, "c", 1, 0, nullptr, 3), 3);
    EXPECT_EQ(MatchTwo(&word.cp, "ab", 2, "c", 1, 0, nullptr, 2), -1);
    Pattern loop("a*");
    EXPECT_EQ(MatchTwo(&loop.cp, "aaaa", 4, nullptr, 0, 0, nullptr, 2), 2);
    // The end of the text is where \' holds, not the stop before it.
    Pattern end("a\\'");
    EXPECT_EQ(MatchTwo(&end.cp, "aaaa", 4, nullptr, 0, 1, nullptr, 2), -1);
    EXPECT_EQ(MatchTwo(&end.cp, "aa", 1, "aa", 1, 1, nullptr, 2), 1);
    EXPECT_EQ(MatchTwo(&end.cp, "aa", 2, "aa", 2, 3, nullptr, 4), 1);
    Pattern tail("a*\\'");
    EXPECT_EQ(MatchTwo(&tail.cp, "aaaa", 4, nullptr, 0, 0, nullptr, 3), -1);
}

TEST(RegexprMatch, RejectsArgumentsOutOfRange) {
    Pattern p("a*");
    const char* text = "aaa";
    EXPECT_EQ(MatchTwo(&p.cp, text, -1, nullptr, 0, 0, nullptr, 0), -1);
    EXPECT_EQ(MatchTwo(&p.cp, text, 3, nullptr, 0, 4, nullptr, 3), -1);
    EXPECT_EQ(MatchTwo(&p.cp, text, 3, nullptr, 0, 0, nullptr, 4), -1);
    EXPECT_EQ(MatchTwo(&p.cp, text, 3, nullptr, 0, 3, nullptr, 2), -1);
    EXPECT_EQ(MatchTwo(&p.cp, text, 3, nullptr, 0, -1, nullptr, 3), -1);
    EXPECT_EQ(MatchTwo(&p.cp, nullptr, 3, nullptr, 0, 0, nullptr, 3), -1);
    EXPECT_EQ(MatchTwo(&p.cp, text, 3, text, -1, 0, nullptr, 3), -1);
    EXPECT_EQ(MatchTwo(nullptr, text, 3, nullptr, 0, 0, nullptr, 3), -1);
    CompiledPattern empty{};
    EXPECT_EQ(MatchOne(&empty, text, 3, 0, nullptr), -1);
}

TEST(RegexprMatch, TheFailureStackGrowsWithTheText) {
    // Each matched optional leaves a failure point; a loop that must keep one point per pass
    // keeps one per character of a long line.
    std::string optionals;
    for (int k = 0; k < 5000; ++k) {
        optionals += "a?";
    }
    Pattern many(optionals);
    ASSERT_EQ(many.error, nullptr);
    EXPECT_EQ(many.Match(std::string(5000, 'a')), 5000);
    Pattern loop("a.*z");
    const std::string line = "a" + std::string(40000, 'b');
    EXPECT_EQ(loop.Match(line), NoMatch);
    EXPECT_EQ(loop.Match(line + "z" + line), 40002);
    Pattern single("a[^z]*z");
    EXPECT_EQ(single.Match(line + "z"), 40002);
}

// Programs whose plain backtracking explodes: without back references the memo answers
// exactly; with them the search gives up after the time bound instead of freezing.
TEST(RegexprMatch, ExponentialPatternsEnd) {
    const char* patterns[] = {"\\(a*\\)*b", "\\(a\\|aa\\)*b", "\\(\\(a*\\)*\\)*b",
                              "\\(a\\|a\\)*\\(a\\|a\\)*\\(a\\|a\\)*b"};
    const std::string text(60, 'a');
    for (const char* pattern : patterns) {
        Pattern p(pattern);
        EXPECT_EQ(p.Match(text), NoMatch) << pattern;
        EXPECT_EQ(p.Search(text), NoMatch) << pattern;
        EXPECT_EQ(p.Search(text + "b"), 0) << pattern;
        EXPECT_EQ(p.Match(text + "b"), 61) << pattern;
    }
    Pattern backref("\\(a*\\)*\\1b");
    EXPECT_EQ(backref.Match(text), MatchTooComplex);
    EXPECT_EQ(backref.Search(text), MatchTooComplex);
    EXPECT_EQ(backref.Match("aab"), 3);
}

// Searches that once froze or answered wrongly: each gives the answer of a plain interpreter
// of the programs.
TEST(RegexprMatch, FormerlyWrongOrFrozenSearches) {
    std::string lines;
    for (int k = 0; k < 200; ++k) {
        lines += std::string(30, 'a') + "\n";
    }
    lines += "xx ab";
    std::string optionals;
    for (int k = 0; k < 25; ++k) {
        optionals += "a?";
    }
    optionals += std::string(25, 'a');
    std::string yz;
    while (yz.size() < 32 * 1024) {
        yz += std::string(199, 'y') + "\n";
    }
    yz[31963] = 'x';
    struct Case {
        std::string pattern;
        std::string text;
        std::int64_t found, end;  // the search's start and the match's end
    } cases[] = {
        {"\\(a*\\)*b", lines, 200 * 31 + 3, 200 * 31 + 5},
        {optionals, std::string(25, 'a'), 0, 25},
        {"\\(a*\\)*$", std::string(30, 'a') + "b", 31, 31},
        {"\\(y\\|z\\)*x", yz, 31800, 31964},
        {"\\(y\\)*x", std::string(4000, 'y') + " x", 4001, 4002},
        {".*x", std::string(6000, 'y') + "x", 0, 6001},
        {"\\(.\\)*x", std::string(6000, 'y') + "x", 0, 6001},
        {"[a-z]*ing", std::string(6000, 'y') + "ing", 0, 6003},
        {"\\(a\\|b\\)*c", std::string(6000, 'b') + "c", 0, 6001},
    };
    for (const Case& c : cases) {
        Pattern p(c.pattern);
        MatchRegisters r;
        EXPECT_EQ(p.Search(c.text, &r), c.found) << c.pattern;
        EXPECT_EQ(r.end[0], c.end) << c.pattern;
    }
}

// A group's start is that of the pass that reached its close, also after backtracking into an
// earlier pass; an empty pass leaving a loop keeps its failure point.
TEST(RegexprMatch, GroupsAndLoopsAfterBacktracking) {
    const RegisterCase cases[] = {
        {"\\(x\\|xy\\)*z", "xyz", 1, 0, 2},
        {"\\(a\\w**\\)+a", "aab", 1, 1, 2},  // a failed last pass, within the match
        {"a?+\\2*\\(\\(b\\)a\\|aa\\)", "abba", 0, 0, 4},
    };
    for (const RegisterCase& c : cases) {
        ExpectRegister(c);
    }
    // The back reference sees the group as its last whole pass left it.
    Pattern ref("\\(x\\|xy\\)*z\\1");
    EXPECT_EQ(ref.Match("xyzxy"), 5);
    EXPECT_EQ(ref.Match("xyzy"), NoMatch);
}

TEST(RegexprMatch, RewritesLoopsInPlace) {
    // A loop whose body cannot start what follows keeps one failure point...
    Pattern retry("a*b");
    EXPECT_EQ(retry.Match("aab"), 3);
    EXPECT_EQ(DumpProgram(retry.cp.code, retry.cp.used),
              "0 failure_jump 8\n3 literal a\n5 loop_retry 3\n8 literal b\n10 succeed\n");
    // ...one whose continuation may begin like the body pushes one per pass.
    Pattern push("a*a");
    EXPECT_EQ(push.Match("aa"), 2);
    EXPECT_EQ(DumpProgram(push.cp.code, push.cp.used),
              "0 failure_jump 8\n3 literal a\n5 goto 0\n8 literal a\n10 succeed\n");
    // A zero-width test after the loop could hold at an earlier pass end.
    Pattern edge("a*\\b");
    EXPECT_EQ(edge.Match("aab"), 0);
    EXPECT_EQ(DumpProgram(edge.cp.code, edge.cp.used),
              "0 failure_jump 8\n3 literal a\n5 goto 0\n8 word_edge\n9 succeed\n");
}

}  // namespace
