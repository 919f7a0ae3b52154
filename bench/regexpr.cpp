// Time to find every match in 32 KB of English-like text, for this engine's SearchOne and, side
// by side, glibc's re_search under the same Emacs syntax. Each pattern runs under both names;
// divide the Corvex time by the glibc time of the same pattern for the ratio.
#include <benchmark/benchmark.h>
#include <regex.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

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
            if (!line.empty())
                line += ' ';
            line += word;
        }
        out.resize(32767 - 1);  // positions are 16-bit: 32 KB less one byte
        out += '\n';
        return out;
    }();
    return text;
}

void Corvex(benchmark::State& state) {
    const std::string& text = EnglishText();
    const char* pattern = patterns[state.range(0)];
    unsigned char map[256];
    CompiledPattern cp{};
    cp.firstCharMap = map;
    if (CompilePattern(pattern, static_cast<std::int16_t>(std::strlen(pattern)), &cp)) {
        state.SkipWithError("compile failed");
        return;
    }
    const auto n = static_cast<std::int16_t>(text.size());
    long matches = 0;
    for (auto _ : state) {
        matches = 0;
        MatchRegisters registers;
        int pos = 0;
        while (pos <= n) {
            int found = SearchOne(&cp, text.data(), n, static_cast<std::int16_t>(pos),
                                  static_cast<std::int16_t>(n - pos), &registers);
            if (found < 0)
                break;
            ++matches;
            pos = registers.end[0] > found ? registers.end[0] : found + 1;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetLabel(pattern);
    FreePattern(&cp);
}

void Glibc(benchmark::State& state) {
    const std::string& text = EnglishText();
    const char* pattern = patterns[state.range(0)];
    re_set_syntax(RE_SYNTAX_EMACS);
    re_pattern_buffer buffer{};
    buffer.fastmap = static_cast<char*>(std::malloc(256));
    if (re_compile_pattern(pattern, std::strlen(pattern), &buffer)) {
        state.SkipWithError("compile failed");
        return;
    }
    const int n = static_cast<int>(text.size());
    re_registers registers{};
    long matches = 0;
    for (auto _ : state) {
        matches = 0;
        int pos = 0;
        while (pos <= n) {
            int found = re_search(&buffer, text.data(), n, pos, n - pos, &registers);
            if (found < 0)
                break;
            ++matches;
            int end = static_cast<int>(registers.end[0]);
            pos = end > found ? end : found + 1;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetLabel(pattern);
    std::free(registers.start);
    std::free(registers.end);
    regfree(&buffer);
}

}  // namespace

BENCHMARK(Corvex)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(Glibc)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
