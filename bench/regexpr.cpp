// Time to find every match in 32 KB of English-like text, forwards and backwards, for this
// engine's SearchOne and, side by side, glibc's re_search under the same Emacs syntax. Each
// pattern runs under both names; divide the Corvex time by the glibc time of the same pattern
// for the ratio. Then the searches whose plain backtracking explodes or runs quadratic, and
// edlite's search path (RegexPattern::Search over the whole text) beside the engine's own scan.
#include <benchmark/benchmark.h>
#include <regex.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "text/RegexPattern.h"
#include "text/regexpr.h"

namespace {

const char* const patterns[] = {
    "which",           // a literal word
    "which\\|there",   // an alternation of two words
    "[a-z]*ing",       // a loop before a literal tail
    "\\<the\\>",       // word anchors
    "a.*z",            // a loop to the line's end and back
    "qxj",             // never matches
    "\\([a-z]\\)\\1",  // a back reference: doubled letters
};

// Lines of 50 to 75 characters made of common words, the same on every run.
const std::string& EnglishText() {
    static const std::string text = [] {
        static const char* const words[] = {
            "the",     "of",      "and",    "to",      "in",     "is",      "that", "it",
            "was",     "for",     "on",     "are",     "with",   "as",      "his",  "they",
            "be",      "at",      "one",    "have",    "this",   "from",    "or",   "had",
            "by",      "word",    "but",    "what",    "some",   "we",      "can",  "out",
            "other",   "were",    "all",    "there",   "when",   "up",      "use",  "your",
            "how",     "said",    "an",     "each",    "which",  "she",     "do",   "their",
            "time",    "if",      "will",   "way",     "about",  "many",    "then", "them",
            "write",   "would",   "like",   "so",      "these",  "her",     "long", "make",
            "thing",   "see",     "him",    "two",     "has",    "look",    "more", "day",
            "could",   "go",      "come",   "did",     "number", "sound",   "no",   "most",
            "people",  "my",      "over",   "know",    "water",  "than",    "call", "first",
            "running", "looking", "bring",  "morning", "puzzle", "lazy",    "zero", "amaze",
            "letter",  "feeling", "little", "seeing",  "going",  "sitting", "book", "free"};
        std::mt19937 rng(1987);
        std::string out;
        std::string line;
        while (out.size() < 32 * 1024) {
            const char* word = words[rng() % (sizeof words / sizeof *words)];
            if (line.size() + std::strlen(word) + 1 > 50 + rng() % 26) {
                out += line + ".\n";
                line.clear();
            }
            if (!line.empty()) {
                line += ' ';
            }
            line += word;
        }
        out.resize(32767 - 1);  // as it has always been: 32 KB less one byte
        out += '\n';
        return out;
    }();
    return text;
}

// A pattern compiled with a first-character map.
struct Compiled {
    explicit Compiled(const char* pattern, bool utf8 = false) {
        cp.firstCharMap = map;
        cp.utf8 = utf8 ? 1 : 0;
        error = CompilePattern(pattern, static_cast<std::int16_t>(std::strlen(pattern)), &cp);
    }
    ~Compiled() { FreePattern(&cp); }
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
    unsigned char map[256];
    CompiledPattern cp{};
    const char* error = nullptr;
};

// Every match in turn: forwards from the end of the last one, or backwards from just before
// the start of the last one.
long EveryCorvexMatch(CompiledPattern* cp, const std::string& text, bool backwards) {
    const auto n = static_cast<std::int64_t>(text.size());
    long matches = 0;
    MatchRegisters registers;
    std::int64_t pos = backwards ? n : 0;
    while (pos >= 0 && pos <= n) {
        std::int64_t found = SearchOne(cp, text.data(), n, pos, backwards ? -pos : n - pos,
                                       backwards ? nullptr : &registers);
        if (found < 0) {
            break;
        }
        ++matches;
        if (backwards) {
            pos = found - 1;
        } else {
            pos = registers.end[0] > found ? registers.end[0] : found + 1;
        }
    }
    return matches;
}

long EveryGlibcMatch(re_pattern_buffer* buffer, re_registers* registers, const std::string& text,
                     bool backwards) {
    const int n = static_cast<int>(text.size());
    long matches = 0;
    int pos = backwards ? n : 0;
    while (pos >= 0 && pos <= n) {
        int found = re_search(buffer, text.data(), n, pos, backwards ? -pos : n - pos,
                              backwards ? nullptr : registers);
        if (found < 0) {
            break;
        }
        ++matches;
        if (backwards) {
            pos = found - 1;
        } else {
            int end = static_cast<int>(registers->end[0]);
            pos = end > found ? end : found + 1;
        }
    }
    return matches;
}

void RunCorvex(benchmark::State& state, bool backwards, bool utf8 = false) {
    const std::string& text = EnglishText();
    const char* pattern = patterns[state.range(0)];
    Compiled compiled(pattern, utf8);
    if (compiled.error) {
        state.SkipWithError("compile failed");
        return;
    }
    CompiledPattern& cp = compiled.cp;
    long matches = 0;
    for (auto _ : state) {
        matches = EveryCorvexMatch(&cp, text, backwards);
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetLabel(pattern);
}

void RunGlibc(benchmark::State& state, bool backwards) {
    const std::string& text = EnglishText();
    const char* pattern = patterns[state.range(0)];
    re_set_syntax(RE_SYNTAX_EMACS);
    re_pattern_buffer buffer{};
    buffer.fastmap = static_cast<char*>(std::malloc(256));
    if (re_compile_pattern(pattern, std::strlen(pattern), &buffer)) {
        state.SkipWithError("compile failed");
        return;
    }
    re_registers registers{};
    long matches = 0;
    for (auto _ : state) {
        matches = EveryGlibcMatch(&buffer, &registers, text, backwards);
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetLabel(pattern);
    std::free(registers.start);
    std::free(registers.end);
    regfree(&buffer);
}

void Corvex(benchmark::State& state) {
    RunCorvex(state, false);
}
void Glibc(benchmark::State& state) {
    RunGlibc(state, false);
}
void CorvexBackward(benchmark::State& state) {
    RunCorvex(state, true);
}
// The same ASCII text searched as UTF-8: `.` and sets read whole characters.
void CorvexUtf8(benchmark::State& state) {
    RunCorvex(state, false, true);
}
void GlibcBackward(benchmark::State& state) {
    RunGlibc(state, true);
}

// One search of a pattern over a text, both given by the benchmark; no match is expected.
void SearchOnce(benchmark::State& state, const char* pattern, const std::string& text) {
    Compiled compiled(pattern);
    if (compiled.error) {
        state.SkipWithError("compile failed");
        return;
    }
    CompiledPattern& cp = compiled.cp;
    const auto n = static_cast<std::int64_t>(text.size());
    std::int64_t found = 0;
    for (auto _ : state) {
        found = SearchOne(&cp, text.data(), n, 0, n, nullptr);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetLabel(pattern);
}

// A loop of loops over 60 lines of 200 a's and no b: plain backtracking tries every way of
// cutting each run of a's into passes.
void LoopOfLoops(benchmark::State& state) {
    std::string text;
    for (int k = 0; k < 60; ++k) {
        text += std::string(200, 'a') + "\n";
    }
    SearchOnce(state, "\\(a*\\)*b", text);
}

// .*x over one line without an x, of 32 KB (range 0) and 1 MB (range 1): linear when the 1 MB
// time is about 32 times the 32 KB one.
void DotStarOverALine(benchmark::State& state) {
    const std::string text(state.range(0) == 0 ? 32 * 1024 : 1024 * 1024, 'y');
    SearchOnce(state, ".*x", text);
}

// The English text's lines without a match of the pattern, repeated to 32 KB less one line,
// then the first line that has one: the first match lies at the end.
std::string MatchAtTheEnd(const char* pattern) {
    const std::string& text = EnglishText();
    CompileShared(pattern);
    std::string kept;
    std::string matching;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t newline = text.find('\n', from);
        std::string line = text.substr(from, newline - from);
        if (!ContainsMatch(line.c_str())) {
            kept += line + "\n";
        } else if (matching.empty()) {
            matching = line + "\n";
        }
        from = newline + 1;
    }
    std::string out;
    while (!kept.empty() && out.size() + kept.size() + matching.size() < 32 * 1024) {
        out += kept;
    }
    return out + matching;
}

// The first match as edlite finds it (range 0: RegexPattern::Search over the whole text, each
// line a text of its own, then the narrowing) and as the engine's own scan finds it (range 1:
// SearchOne over the whole text), patterns 0 to 6, the match on the text's last line.
void EditorSearch(benchmark::State& state) {
    const char* pattern = patterns[state.range(1)];
    const std::string text = MatchAtTheEnd(pattern);
    const auto n = static_cast<std::int64_t>(text.size());
    std::int64_t found = 0;
    if (state.range(0) == 0) {
        RegexPattern search(pattern);
        for (auto _ : state) {
            found = search.Search(text.data(), n, 0, n);
            benchmark::DoNotOptimize(found);
        }
    } else {
        Compiled compiled(pattern);
        for (auto _ : state) {
            found = SearchOne(&compiled.cp, text.data(), n, 0, n, nullptr);
            benchmark::DoNotOptimize(found);
        }
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["size"] = static_cast<double>(n);
    state.SetLabel(std::string(state.range(0) == 0 ? "RegexPattern " : "SearchOne ") + pattern);
}

}  // namespace

BENCHMARK(Corvex)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(Glibc)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(CorvexBackward)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(CorvexUtf8)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(GlibcBackward)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoopOfLoops)->Unit(benchmark::kMicrosecond);
BENCHMARK(DotStarOverALine)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(EditorSearch)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5, 6}})
    ->Unit(benchmark::kMicrosecond);
