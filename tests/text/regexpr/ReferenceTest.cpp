// The matcher and search against a plain interpreter of the same programs, on generated patterns
// and texts: match lengths, registers and positions must agree, for one-part and split texts,
// and the memo (forced from the first step) must find the same matches. The interpreter runs
// every code as the table of codes says, one pass at a time, and takes the matcher's own choice
// of how to rewrite each loop; so it checks that the one-character loops run in one go, the
// failure points kept as runs, the failure points passed over without being resumed, the
// states the memo passes over and the positions the search passes over change no result.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "text/regexpr.h"
#include "text/regexprMatch.h"
#include "text/regexprProgram.h"
#include "utf8.h"

namespace {

constexpr int GaveUp = -3;  // the interpreter's own bound on steps, so that no case runs long

struct Result {
    int length;  // or NoMatch, GaveUp
    int start[10];
    int end[10];
};

bool IsWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The UTF-8 character at p before stop, by the shared rules of utf8.h: a byte that begins no
// whole sequence is the stray byte StrayByte + b.
char32_t CharacterAt(const std::string& text, int p, int stop, int* length) {
    char32_t c;
    const int valid = utf8::SequenceAt(text.data() + p, stop - p, &c);
    *length = valid > 0 ? valid : 1;
    return valid > 0 ? c : 0xDC00 + static_cast<unsigned char>(text[static_cast<std::size_t>(p)]);
}

// Whether the Cutf8_set at set holds c: the map's bit for ASCII, else the ranges, one by one.
bool InSet(const unsigned char* set, char32_t c) {
    if (c < 0x80) {
        return (set[1 + c / 8] >> (c % 8)) & 1;
    }
    bool in = false;
    const int count = set[34] | (set[35] << 8);
    for (int r = 0; r < count; ++r) {
        const unsigned char* range = set + 36 + 6 * r;
        const char32_t low = range[0] | (range[1] << 8) | (range[2] << 16);
        const char32_t high = range[3] | (range[4] << 8) | (range[5] << 16);
        in = in || (c >= low && c <= high);
    }
    return in != ((set[33] & 1) != 0);
}

// Runs code at pos of text, reading nothing at or after stop; GaveUp after limit codes. Loops
// are rewritten in code as they are reached. A failure point keeps where each group was last
// opened, so that a group's start is that of the pass that reached its close; the end of the
// text, where \' holds, is the end of the whole text even when stop is before it.
Result Interpret(std::vector<unsigned char>& code, bool usesGroups, const std::string& text,
                 int stop, int pos, int limit = 100000) {
    struct Point {
        int pos, resume;
        bool placeholder;
        std::array<int, 10> opened;
    };
    std::vector<Point> stack;
    std::array<int, 10> opened;
    opened.fill(-1);
    int start[10], end[10];
    for (int n = 0; n < 10; ++n) {
        start[n] = end[n] = -1;
    }
    const int textEnd = static_cast<int>(text.size());
    auto at = [&](int p) { return static_cast<unsigned char>(text[static_cast<std::size_t>(p)]); };
    auto word = [&](int p) { return IsWordByte(at(p)); };
    int pc = 0;
    int d = pos;
    for (int steps = 0;; ++steps) {
        if (steps == limit) {
            return Result{GaveUp, {}, {}};
        }
        bool ok = true;
        const unsigned char op = code[static_cast<std::size_t>(pc)];
        // The last code of a program has no argument after it.
        const std::size_t next = static_cast<std::size_t>(pc) + 1;
        const unsigned char arg = next < code.size() ? code[next] : 0;
        auto reads = [&](bool accepted) {
            ok = d < stop && accepted;
            ++d;
        };
        switch (op) {
            case Csucceed: {
                Result r{d - pos, {}, {}};
                r.start[0] = pos;
                r.end[0] = d;
                for (int n = 1; n < 10; ++n) {
                    bool set = usesGroups && end[n] >= 0 && start[n] >= 0;
                    r.start[n] = set ? start[n] : -1;
                    r.end[n] = set ? end[n] : -1;
                }
                return r;
            }
            case Cat_line_start:
                ok = d == 0 || at(d - 1) == '\n';
                break;
            case Cat_line_end:
                ok = d == stop || at(d) == '\n';
                break;
            case Cchar_set:
                reads(d < stop &&
                      (code[static_cast<std::size_t>(pc + 1 + at(d) / 8)] >> (at(d) % 8)) & 1);
                break;
            case Cliteral:
                reads(d < stop && at(d) == arg);
                break;
            case Cnot_newline:
                reads(d < stop && at(d) != '\n');
                break;
            case Cutf8_any:
            case Cutf8_set: {
                if (d >= stop) {
                    ok = false;
                    break;
                }
                int length = 1;
                const char32_t c = CharacterAt(text, d, stop, &length);
                ok = op == Cutf8_any ? c != '\n' : InSet(code.data() + pc, c);
                d += length;
                break;
            }
            case Cclass:
            case Cnot_class:
                reads(d < stop && (IsWordByte(at(d)) == (arg == 1)) == (op == Cclass));
                break;
            case Cgroup_open:
                opened[arg] = d;
                break;
            case Cgroup_close:
                start[arg] = opened[arg];
                end[arg] = d;
                break;
            case Cbackref: {
                if (end[arg] < 0 || start[arg] < 0) {
                    ok = false;
                    break;
                }
                int length = end[arg] - start[arg];
                for (int k = 0; k < length && ok; ++k) {
                    ok = d + k < stop && at(start[arg] + k) == at(d + k);
                }
                if (length > 0) {
                    d += length;
                }
                break;
            }
            case Cloop_back: {
                int f = JumpTarget(code.data(), pc);
                if (LoopMayRetry(code.data(), static_cast<int>(code.size()), f, pc)) {
                    code[static_cast<std::size_t>(pc)] = Cloop_retry;
                    WriteOffset(code.data() + pc + 1, f - pc);
                } else {
                    code[static_cast<std::size_t>(pc)] = Cgoto;
                }
                continue;
            }
            case Cloop_retry: {
                int body = JumpTarget(code.data(), pc);
                if (!stack.empty() && stack.back().pos == d) {
                    pc = JumpTarget(code.data(), body - JumpSize);  // the pass read nothing
                } else {
                    if (!stack.empty()) {
                        stack.back() = Point{d, stack.back().resume, false, stack.back().opened};
                    }
                    pc = body;
                }
                continue;
            }
            case Cgoto: {
                int target = JumpTarget(code.data(), pc);
                if (target < pc && code[static_cast<std::size_t>(target)] == Cfailure_jump) {
                    // A pass that read nothing leaves the loop; its failure point stays.
                    int exit = JumpTarget(code.data(), target);
                    for (std::size_t k = stack.size(); k-- > 0;) {
                        if (stack[k].resume == exit) {
                            if (stack[k].pos == d) {
                                target = exit;
                            }
                            break;
                        }
                    }
                }
                pc = target;
                continue;
            }
            case Cfailure_jump:
            case Cpush_placeholder: {
                int f = op == Cfailure_jump ? pc : pc + JumpSize;
                stack.push_back(
                    Point{d, JumpTarget(code.data(), f), op == Cpush_placeholder, opened});
                if (op == Cpush_placeholder) {
                    pc = JumpTarget(code.data(), pc);
                    continue;
                }
                break;
            }
            case Cat_text_start:
                ok = d == 0;
                break;
            case Cat_text_end:
                ok = d == textEnd;
                break;
            case Cat_word_start:
                ok = d < stop && word(d) && (d == 0 || !word(d - 1));
                break;
            case Cat_word_end:
                ok = d > 0 && word(d - 1) && (d == stop || !word(d));
                break;
            case Cat_word_edge:
            case Cnot_word_edge: {
                bool edge = d == 0 || d == stop || word(d - 1) != word(d);
                ok = (op == Cat_word_edge) == edge;
                break;
            }
            default:
                ADD_FAILURE() << "code " << int(op) << " at " << pc;
                return Result{NoMatch, {}, {}};
        }
        pc += CodeLength(code.data() + pc);
        if (ok) {
            continue;
        }
        while (!stack.empty() && stack.back().placeholder) {
            stack.pop_back();
        }
        if (stack.empty()) {
            return Result{NoMatch, {}, {}};
        }
        d = stack.back().pos;
        pc = stack.back().resume;
        opened = stack.back().opened;
        stack.pop_back();
    }
}

// Patterns mixing every construct the matcher treats apart: one-character loops of each kind,
// loops with groups and back references inside, alternations of literals, word tests.
class Grammar {
  public:
    explicit Grammar(unsigned seed, bool utf8_ = false) : rng(seed), utf8(utf8_) {}

    std::string Pattern() {
        groups = 0;
        return Alternatives(0);
    }

    std::string Text() {
        std::string text;
        int n = Pick(40);
        for (int k = 0; k < n; ++k) {
            if (utf8 && Pick(3) == 0) {
                // é, ж, Ж, a stray byte, a lead byte cut short, a byte that only follows
                static const char* const wide[] = {"\xC3\xA9", "\xD0\xB6", "\xD0\x96",
                                                   "\xFF",     "\xC3",     "\xB6"};
                text += wide[Pick(6)];
                continue;
            }
            text += "aabbc \n."[Pick(8)];
        }
        return text;
    }

  private:
    std::mt19937 rng;
    bool utf8;
    int groups = 0;

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    std::string Atom(int depth) {
        static const char* const atoms[] = {"a",     "b",   "c",   " ",   ".",   "[ab]", "[^a]",
                                            "[^\n]", "\\w", "\\W", "\\<", "\\>", "\\b",  "\\B",
                                            "^",     "$",   "\\`", "\\'", "ab",  "ba",   "abc"};
        int kind = Pick(depth > 2 ? 10 : 13);
        if (utf8 && kind < 3) {
            // é, ж, [éж], [^ж], [а-я], [a-ж], Ж, a stray byte
            static const char* const wide[] = {"\xC3\xA9",
                                               "\xD0\xB6",
                                               "[\xC3\xA9\xD0\xB6]",
                                               "[^\xD0\xB6]",
                                               "[\xD0\xB0-\xD1\x8F]",
                                               "[a-\xD0\xB6]",
                                               "\xD0\x96",
                                               "\xFF"};
            return wide[Pick(8)];
        }
        if (kind < 9) {
            return atoms[Pick(sizeof atoms / sizeof *atoms)];
        }
        if (kind == 9) {
            return groups > 0 ? "\\" + std::to_string(1 + Pick(groups)) : "c";
        }
        ++groups;
        return "\\(" + Alternatives(depth + 1) + "\\)";
    }

    std::string Piece(int depth) {
        std::string atom = Atom(depth);
        switch (Pick(9)) {
            case 0:
            case 1:
                return atom + "*";
            case 2:
                return atom + "+";
            case 3:
                return atom + "?";
            case 4:
                // Loops whose ends meet: one loop's end is where another one leaves.
                return atom + (Pick(2) ? "**" : "*+*");
            default:
                return atom;
        }
    }

    std::string Alternatives(int depth) {
        std::string out;
        do {
            if (!out.empty()) {
                out += "\\|";
            }
            int n = 1 + Pick(3);
            for (int k = 0; k < n; ++k) {
                out += Piece(depth);
            }
        } while (Pick(3) == 0);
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

void ExpectSame(const Result& want, int got, const MatchRegisters& r, const std::string& what) {
    ASSERT_EQ(got, want.length) << what;
    if (got < 0) {
        return;
    }
    for (int g = 0; g < 10; ++g) {
        EXPECT_EQ(r.start[g], want.start[g]) << what << " group " << g;
        EXPECT_EQ(r.end[g], want.end[g]) << what << " group " << g;
    }
}

MatchText WholeText(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto n = static_cast<std::int64_t>(text.size());
    return MatchText{bytes, n, nullptr, 0, n, n};
}

MatchOptions ForcedMemo() {
    MatchOptions options = DefaultOptions();
    options.engine = MatchEngine::Memo;
    return options;
}

// The match at pos with the memo from the first step, and a search with it.
std::int64_t MemoMatch(CompiledPattern* p, const std::string& text, int pos,
                       MatchRegisters* registers = nullptr) {
    return MatchTextAt(p, WholeText(text), pos, registers, ForcedMemo());
}

std::int64_t MemoSearch(CompiledPattern* p, const std::string& text, int pos, int range,
                        MatchRegisters* registers = nullptr) {
    return SearchText(p, WholeText(text), pos, range, registers, ForcedMemo());
}

// The first match when every line is a text of its own, line by line with SearchOne.
std::int64_t FirstInSomeLine(CompiledPattern* p, const std::string& text) {
    std::size_t from = 0;
    while (true) {
        std::size_t newline = text.find('\n', from);
        std::size_t end = newline == std::string::npos ? text.size() : newline;
        auto size = static_cast<std::int64_t>(end - from);
        std::int64_t found = SearchOne(p, text.data() + from, size, 0, size, nullptr);
        if (found >= 0) {
            return static_cast<std::int64_t>(from) + found;
        }
        if (newline == std::string::npos) {
            return NoMatch;
        }
        from = newline + 1;
    }
}

TEST(RegexprReference, MatchesAndSearchesAgreeWithAPlainInterpreter) {
    Grammar grammar(19871);
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string pattern = grammar.Pattern();
        CompiledPattern plain{};
        ASSERT_EQ(CompilePattern(pattern.data(), static_cast<std::int16_t>(pattern.size()), &plain),
                  nullptr)
            << pattern;
        std::vector<unsigned char> code(plain.code, plain.code + plain.used);
        const bool usesGroups = plain.usesGroups != 0;
        FreePattern(&plain);
        // One pattern with a first-character map and one without, both reused across texts so
        // that the loops they rewrite on the way are run again.
        unsigned char map[256];
        CompiledPattern mapped{};
        mapped.firstCharMap = map;
        CompilePattern(pattern.data(), static_cast<std::int16_t>(pattern.size()), &mapped);
        CompiledPattern unmapped{};
        CompilePattern(pattern.data(), static_cast<std::int16_t>(pattern.size()), &unmapped);
        for (int t = 0; t < 4; ++t) {
            const std::string text = grammar.Text();
            const int n = static_cast<int>(text.size());
            const auto n16 = static_cast<std::int16_t>(n);
            const std::string what = "/" + Shown(pattern) + "/ on \"" + Shown(text) + "\"";
            // The first position of a forward search, and of a backward one from the end.
            std::vector<Result> wants;
            bool overflow = false;
            for (int pos = 0; pos <= n; ++pos) {
                wants.push_back(Interpret(code, usesGroups, text, n, pos));
                overflow = overflow || wants.back().length < NoMatch;
            }
            if (overflow) {
                continue;  // exponential on purpose, or the interpreter gave up
            }
            // The memo on a program compiled afresh, so that it rewrites the loops itself.
            for (int pos = 0; pos <= n; ++pos) {
                CompiledPattern fresh{};
                CompilePattern(pattern.data(), static_cast<std::int16_t>(pattern.size()), &fresh);
                MatchRegisters r;
                int got = static_cast<int>(MemoMatch(&fresh, text, pos, &r));
                ExpectSame(wants[static_cast<std::size_t>(pos)], got, r,
                           what + " with the memo on a fresh program at " + std::to_string(pos));
                FreePattern(&fresh);
            }
            // The first position of a forward search, and of a backward one from the end.
            Result forward{NoMatch, {}, {}}, backward{NoMatch, {}, {}};
            int forwardAt = NoMatch, backwardAt = NoMatch;
            for (int pos = 0; pos <= n; ++pos) {
                const Result& want = wants[static_cast<std::size_t>(pos)];
                ++compared;
                MatchRegisters r;
                int got = MatchOne(&mapped, text.data(), n16, static_cast<std::int16_t>(pos), &r);
                ExpectSame(want, got, r, what + " at " + std::to_string(pos));
                int split = pos + (n - pos) / 2;
                got = MatchTwo(&unmapped, text.data(), static_cast<std::int16_t>(split),
                               text.data() + split, static_cast<std::int16_t>(n - split),
                               static_cast<std::int16_t>(pos), &r, n16);
                ExpectSame(want, got, r, what + " split at " + std::to_string(pos));
                EXPECT_EQ(MemoMatch(&mapped, text, pos), want.length)
                    << what << " with the memo at " << pos;
                got = static_cast<int>(MemoMatch(&unmapped, text, pos, &r));
                ExpectSame(want, got, r,
                           what + " with the memo and groups at " + std::to_string(pos));
                if (want.length >= 0 && forwardAt < 0) {
                    forwardAt = pos;
                    forward = want;
                }
                if (want.length >= 0) {
                    backwardAt = pos;
                    backward = want;
                }
            }
            MatchRegisters r;
            for (CompiledPattern* p : {&mapped, &unmapped}) {
                int got = SearchOne(p, text.data(), n16, 0, n16, &r);
                ASSERT_EQ(got, forwardAt) << what << " forward";
                if (got >= 0) {
                    ExpectSame(forward, r.end[0] - got, r, what + " forward registers");
                }
                got = SearchOne(p, text.data(), n16, n16, static_cast<std::int16_t>(-n), &r);
                ASSERT_EQ(got, backwardAt) << what << " backward";
                if (got >= 0) {
                    ExpectSame(backward, r.end[0] - got, r, what + " backward registers");
                }
                int split = n / 3;
                got =
                    SearchTwo(p, text.data(), static_cast<std::int16_t>(split), text.data() + split,
                              static_cast<std::int16_t>(n - split), 0, n16, &r, n16);
                ASSERT_EQ(got, forwardAt) << what << " forward split";
                EXPECT_EQ(MemoSearch(p, text, 0, n), forwardAt) << what << " forward, memo";
                got = static_cast<int>(MemoSearch(p, text, n, -n, &r));
                ASSERT_EQ(got, backwardAt) << what << " backward, memo";
                if (got >= 0) {
                    ExpectSame(backward, r.end[0] - got, r, what + " backward registers, memo");
                }
                got = static_cast<int>(MemoSearch(p, text, 0, n, &r));
                if (got >= 0) {
                    ExpectSame(forward, r.end[0] - got, r, what + " forward registers, memo");
                }
                // Every line a text of its own, in one search, plain and with the memo.
                const std::int64_t inLines = FirstInSomeLine(p, text);
                for (MatchOptions options : {DefaultOptions(), ForcedMemo()}) {
                    options.eachLine = true;
                    EXPECT_EQ(SearchText(p, WholeText(text), 0, n, nullptr, options), inLines)
                        << what << " line by line";
                }
            }
        }
        FreePattern(&mapped);
        FreePattern(&unmapped);
    }
    EXPECT_GT(compared, 50000);  // the generator must not drift into overflowing patterns
}

// The same in a UTF-8 text, with characters of two bytes, stray bytes and sequences cut short in
// the texts and characters, sets and ranges beyond ASCII in the patterns: every match tried at
// a place between characters agrees with the interpreter, and a search finds the first (or,
// backwards, the last) such place that matches, in one part, split anywhere, and with the memo.
TEST(RegexprReference, Utf8MatchesAndSearchesAgreeWithAPlainInterpreter) {
    Grammar grammar(20260, true);
    int compared = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::string pattern = grammar.Pattern();
        const auto size = static_cast<std::int16_t>(pattern.size());
        unsigned char map[256];
        CompiledPattern mapped{};
        mapped.firstCharMap = map;
        mapped.utf8 = 1;
        ASSERT_EQ(CompilePattern(pattern.data(), size, &mapped), nullptr) << pattern;
        std::vector<unsigned char> code(mapped.code, mapped.code + mapped.used);
        const bool usesGroups = mapped.usesGroups != 0;
        CompiledPattern unmapped{};
        unmapped.utf8 = 1;
        CompilePattern(pattern.data(), size, &unmapped);
        for (int t = 0; t < 4; ++t) {
            const std::string text = grammar.Text();
            const int n = static_cast<int>(text.size());
            auto byteAt = [&text](std::int64_t i) {
                return i < 0 || i >= static_cast<std::int64_t>(text.size())
                           ? -1
                           : static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
            };
            const std::string what = "/" + Shown(pattern) + "/ on \"" + Shown(text) + "\"";
            std::vector<Result> wants(static_cast<std::size_t>(n) + 1, Result{NoMatch, {}, {}});
            bool overflow = false;
            for (int pos = 0; pos <= n; ++pos) {
                if (utf8::IsBoundary(byteAt, pos)) {
                    wants[static_cast<std::size_t>(pos)] =
                        Interpret(code, usesGroups, text, n, pos);
                    overflow = overflow || wants[static_cast<std::size_t>(pos)].length < NoMatch;
                }
            }
            if (overflow) {
                continue;
            }
            int forwardAt = NoMatch;
            int backwardAt = NoMatch;
            for (int pos = 0; pos <= n; ++pos) {
                if (!utf8::IsBoundary(byteAt, pos)) {
                    continue;
                }
                const Result& want = wants[static_cast<std::size_t>(pos)];
                ++compared;
                MatchRegisters r;
                ExpectSame(want, static_cast<int>(MatchOne(&mapped, text.data(), n, pos, &r)), r,
                           what + " at " + std::to_string(pos));
                const int split = pos + (n - pos) / 2;
                ExpectSame(want,
                           static_cast<int>(MatchTwo(&unmapped, text.data(), split,
                                                     text.data() + split, n - split, pos, &r, n)),
                           r, what + " split at " + std::to_string(pos));
                const int memo = static_cast<int>(MemoMatch(&unmapped, text, pos, &r));
                ExpectSame(want, memo, r, what + " with the memo at " + std::to_string(pos));
                if (want.length >= 0) {
                    forwardAt = forwardAt < 0 ? pos : forwardAt;
                    backwardAt = pos;
                }
            }
            for (CompiledPattern* p : {&mapped, &unmapped}) {
                EXPECT_EQ(SearchOne(p, text.data(), n, 0, n, nullptr), forwardAt)
                    << what << " forward";
                EXPECT_EQ(SearchOne(p, text.data(), n, n, -n, nullptr), backwardAt)
                    << what << " backward";
                for (int split = 0; split <= n; split += 3) {
                    EXPECT_EQ(SearchTwo(p, text.data(), split, text.data() + split, n - split, 0, n,
                                        nullptr, n),
                              forwardAt)
                        << what << " forward split at " << split;
                }
                EXPECT_EQ(MemoSearch(p, text, 0, n), forwardAt) << what << " forward, memo";
                EXPECT_EQ(MemoSearch(p, text, n, -n), backwardAt) << what << " backward, memo";
                const std::int64_t inLines = FirstInSomeLine(p, text);
                for (MatchOptions options : {DefaultOptions(), ForcedMemo()}) {
                    options.eachLine = true;
                    EXPECT_EQ(SearchText(p, WholeText(text), 0, n, nullptr, options), inLines)
                        << what << " line by line";
                }
            }
            if (HasFailure()) {
                break;
            }
        }
        FreePattern(&mapped);
        FreePattern(&unmapped);
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(compared, 20000);
}

// Shapes once found where the memo went wrong, each at every position of its text, on a
// program compiled afresh: a loop end rewritten where another loop leaves; a loop that keeps one
// point, moved past what its passes read; the body of one loop that is also the failure jump of
// another.
TEST(RegexprReference, TheMemoAgreesOnShapesOnceGotWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"b*******x*+*", "bxa*"},
        {"\\x87\\x87*******\\x87b*+*a*", "xxxb**+*a***c"},
        {"\\(\\(.+\\|a?\\(\\)\\)$\\)*", "c"},
        {"\\(\\(.+\\|a?\\(b\\)*\\)$\\)*", "c\nab"},
        {"\\(\\w*.\\)**\\<", " ac"},
        {"\\(\\w*.\\)**\\<", "ab cd  ef"},
    };
    for (const auto& c : cases) {
        const std::string pattern = c.first;
        const std::string text = c.second;
        const int n = static_cast<int>(text.size());
        for (int pos = 0; pos <= n; ++pos) {
            CompiledPattern fresh{};
            ASSERT_EQ(
                CompilePattern(pattern.data(), static_cast<std::int16_t>(pattern.size()), &fresh),
                nullptr);
            std::vector<unsigned char> code(fresh.code, fresh.code + fresh.used);
            const Result want = Interpret(code, fresh.usesGroups != 0, text, n, pos);
            MatchRegisters r;
            const int got = static_cast<int>(MemoMatch(&fresh, text, pos, &r));
            ExpectSame(want, got, r,
                       "/" + pattern + "/ on \"" + Shown(text) + "\" at " + std::to_string(pos));
            FreePattern(&fresh);
        }
    }
}

struct LongCase {
    const char* pattern;
    const char* head;  // the text: head, then size times fill, then tail
    char fill;
    const char* tail;
};

// Lines longer than any bound the failure stack once had, with failure points kept as runs,
// runs cut short on the way back and others pushed on top of them: the plain matcher, the
// memo, and searches forward and backward give the interpreter's results.
TEST(RegexprReference, LongLinesAgreeWithThePlainInterpreter) {
    const LongCase cases[] = {
        {"a.*z", "a", 'b', ""},
        {"a.+z", "a", 'b', "z"},
        {"[ab]*bz", "", 'a', "b"},
        {"a.*y.*z", "ab", 'b', "ybbbbbbbbbbbbbbbbbbbbb"},
        {"a.*y.*z", "abbbbbbbbbbbbbbbbbbbbbbbbbbb", 'b', "yz"},
        {"a.*\\(y\\).*z", "ab", 'b', "ybbbbbbbbbbbbbbbbbbbbbbz"},
        {"a\\(b\\|c\\)*z", "a", 'b', "z"},
        {"\\w*z", "", 'a', " "},
        {"a?a?a?.*z", "aaa", 'b', ""},
        {"a[^z]*z", "a", 'b', "z"},
        {"[ab]*b.*z", "", 'a', "bcccccc"},
        {"\\(.\\)*x", "", 'y', " x"},
        {"[a-z]*ing", "", 'g', "ing"},
        {"\\(a\\|b\\)*c", "", 'a', "bc"},
        {"\\(y\\|z\\)*x", "", 'y', "zx"},
    };
    for (const LongCase& c : cases) {
        for (int size : {5001, 6400}) {
            const std::string text =
                c.head + std::string(static_cast<std::size_t>(size), c.fill) + c.tail;
            const auto n = static_cast<int>(text.size());
            CompiledPattern cp{};
            ASSERT_EQ(
                CompilePattern(c.pattern, static_cast<std::int16_t>(std::strlen(c.pattern)), &cp),
                nullptr);
            std::vector<unsigned char> code(cp.code, cp.code + cp.used);
            const std::string what =
                std::string("/") + c.pattern + "/ with " + std::to_string(size);
            Result want = Interpret(code, cp.usesGroups != 0, text, n, 0, 50000000);
            ASSERT_NE(want.length, GaveUp) << what;
            MatchRegisters r;
            ExpectSame(want, static_cast<int>(MatchOne(&cp, text.data(), n, 0, &r)), r, what);
            EXPECT_EQ(MemoMatch(&cp, text, 0), want.length) << what << ", memo";
            const int last = n - static_cast<int>(std::strlen(c.tail));
            Result atLast = Interpret(code, cp.usesGroups != 0, text, n, last, 50000000);
            const std::int64_t backward = SearchOne(&cp, text.data(), n, last, -last, nullptr);
            EXPECT_EQ(MemoSearch(&cp, text, last, -last), backward) << what << ", memo";
            if (atLast.length >= 0) {
                EXPECT_EQ(backward, last) << what << " backward";
            } else if (want.length >= 0) {
                EXPECT_GE(backward, 0) << what << " backward";
            }
            const std::int64_t forward = SearchOne(&cp, text.data(), n, 0, n, nullptr);
            EXPECT_EQ(MemoSearch(&cp, text, 0, n), forward) << what << " forward, memo";
            if (want.length >= 0) {
                EXPECT_EQ(forward, 0) << what << " forward";
            }
            FreePattern(&cp);
        }
    }
}

}  // namespace
