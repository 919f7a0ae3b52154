// SearchOne, plain and with the memo, against glibc's GNU regex on generated patterns and texts.
// The grammar keeps to what both read alike: no \b or \B (here the ends of the text are word
// edges), zero-width tests and anchors only outside groups and never repeated, no underscore in
// texts (a word character there). Match lengths are not compared: glibc takes the longest match,
// this engine the first one its backtracking finds.
#include <gtest/gtest.h>
#include <regex.h>

#include <cstdlib>
#include <random>
#include <string>

#include "text/regexpr.h"
#include "text/regexprMatch.h"

namespace {

class Grammar {
  public:
    explicit Grammar(unsigned seed) : rng(seed) {}

    std::string Pattern() {
        groups = 0;
        return Alternatives(0);
    }

    std::string Text() {
        std::string text;
        int n = Pick(14);
        for (int k = 0; k < n; ++k) {
            text += "abc \n."[Pick(6)];
        }
        return text;
    }

  private:
    std::mt19937 rng;
    int groups = 0;  // opened so far in the pattern being made

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    std::string Atom(int depth) {
        static const char* const sets[] = {"[ab]", "[^a]", "[a-c]", "[]a]", "[^]b]", "[b-]"};
        static const char* const tests[] = {"\\<", "\\>", "\\`", "\\'"};
        switch (Pick(depth > 2 ? 10 : 12)) {
            case 0:
            case 1:
            case 2:
                return std::string(1, "abc"[Pick(3)]);
            case 3:
                return ".";
            case 4:
                return sets[Pick(6)];
            case 5:
                return depth == 0 ? tests[Pick(4)] : "b";
            case 6:
                return depth == 0 ? (Pick(2) ? "\\w" : "\\W") : "a";
            case 7:
                return "\\.";
            case 8:
                return " ";
            case 9:
                if (depth > 0 || groups > 0) {
                    return "c";
                }
                ++groups;
                return "\\(ab*\\)\\1";  // a back reference to a group outside any loop
            default:
                ++groups;
                return "\\(" + Alternatives(depth + 1) + "\\)";
        }
    }

    std::string Piece(int depth) {
        std::string atom = Atom(depth);
        bool zeroWidth = atom.size() == 2 && atom[0] == '\\' &&
                         std::string("<>`'").find(atom[1]) != std::string::npos;
        if (zeroWidth || atom.find("\\1") != std::string::npos) {
            return atom;
        }
        switch (Pick(6)) {
            case 0:
                return atom + "*";
            case 1:
                return atom + "+";
            case 2:
                return atom + "?";
            default:
                return atom;
        }
    }

    std::string Sequence(int depth) {
        std::string out;
        if (depth == 0 && Pick(8) == 0) {
            out += "^";
        }
        int n = 1 + Pick(3);
        for (int k = 0; k < n; ++k) {
            out += Piece(depth);
        }
        if (depth == 0 && Pick(8) == 0) {
            out += "$";
        }
        return out;
    }

    std::string Alternatives(int depth) {
        std::string out = Sequence(depth);
        while (Pick(4) == 0) {
            out += "\\|" + Sequence(depth);
        }
        return out;
    }
};

std::string Shown(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out;
}

TEST(RegexprDifferential, AgreesWithGnuRegexOnTheLeftmostStart) {
    re_set_syntax(RE_SYNTAX_EMACS);
    Grammar grammar(20240611);
    unsigned char map[256];
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string pattern = grammar.Pattern();
        re_pattern_buffer peer{};
        peer.fastmap = static_cast<char*>(std::malloc(256));
        const char* peerError = re_compile_pattern(pattern.data(), pattern.size(), &peer);
        CompiledPattern ours{};
        ours.firstCharMap = map;
        const char* ourError =
            CompilePattern(pattern.data(), static_cast<std::int16_t>(pattern.size()), &ours);
        EXPECT_EQ(peerError == nullptr, ourError == nullptr) << "/" << pattern << "/";
        if (!peerError && !ourError) {
            for (int k = 0; k < 6; ++k) {
                std::string text = grammar.Text();
                auto n = static_cast<std::int16_t>(text.size());
                int theirs = re_search(&peer, text.data(), n, 0, n, nullptr);
                int mine = SearchOne(&ours, text.data(), n, 0, n, nullptr);
                if (mine == MatchTooComplex) {
                    continue;  // exponential on purpose; glibc needs no such bound
                }
                ++compared;
                EXPECT_EQ(mine, theirs) << "/" << pattern << "/ on \"" << Shown(text) << "\"";
                // The memo from the first step finds the same.
                const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
                MatchOptions memo = DefaultOptions();
                memo.engine = MatchEngine::Memo;
                EXPECT_EQ(
                    SearchText(&ours, MatchText{bytes, n, nullptr, 0, n, n}, 0, n, nullptr, memo),
                    theirs)
                    << "/" << pattern << "/ on \"" << Shown(text) << "\" with the memo";
            }
        }
        regfree(&peer);
        FreePattern(&ours);
    }
    EXPECT_GT(compared, 15000);  // the generator must not drift into overflowing patterns
}

}  // namespace
