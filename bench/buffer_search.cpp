// The cost of RegexPattern::Search over a full 32 767-byte buffer of English-like text, laid
// out in lines or as one single line, for the first match and for every match in turn; and, for
// comparison, the plain narrowing that moves one character at a time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "text/EditBuffer.h"
#include "text/RegexPattern.h"
#include "text/regexpr.h"

namespace {

constexpr int TextSize = 32767;

const char* const patterns[] = {
    "river",           // a literal word
    "river\\|stone",   // an alternation of two words
    "[a-z]*ing",       //
    "\\<the\\>",       //
    "a.*z",            //
    "qqxj",            // never matches
    "\\([a-z]\\)\\1",  // a back reference: a doubled letter
};

// Words drawn with falling frequency, in lines of about 64 characters (or none at all); the
// literal words are rare, so their first match lies well inside the text.
std::string EnglishLikeText(bool oneLine) {
    static const char* const words[] = {
        "the",     "of",     "and",   "to",    "in",      "a",       "is",     "that",  "for",
        "it",      "as",     "was",   "with",  "be",      "by",      "on",     "not",   "he",
        "this",    "are",    "or",    "his",   "from",    "at",      "which",  "but",   "have",
        "an",      "had",    "they",  "you",   "were",    "their",   "one",    "all",   "we",
        "can",     "her",    "has",   "there", "been",    "if",      "more",   "when",  "will",
        "would",   "who",    "so",    "no",    "other",   "then",    "them",   "these", "size",
        "running", "thing",  "going", "small", "village", "little",  "letter", "sheep", "lazy",
        "zero",    "puzzle", "again", "along", "apart",   "amazing", "about",  "above", "stone",
        "river"};
    constexpr int count = sizeof(words) / sizeof(words[0]);
    std::mt19937 random(1);
    std::string text;
    int column = 0;
    while (true) {
        // Rank r is drawn about 1 / (r + 1) as often as rank 0, the two last words rarer still.
        int rank =
            static_cast<int>(std::pow(count + 1, std::uniform_real_distribution<>()(random))) - 1;
        if (rank >= count - 2 && random() % 8 != 0) {
            continue;
        }
        std::string word = words[rank];
        if (text.size() + word.size() + 1 > TextSize) {
            break;
        }
        text += word;
        column += static_cast<int>(word.size()) + 1;
        if (!oneLine && column > 64) {
            text += '\n';
            column = 0;
        } else {
            text += random() % 12 == 0 ? ',' : ' ';
        }
    }
    text.resize(TextSize, ' ');
    return text;
}

const std::string& Text(bool oneLine) {
    static const std::string lines = EnglishLikeText(false);
    static const std::string line = EnglishLikeText(true);
    return oneLine ? line : lines;
}

// Storage for a full buffer: the text and one spare byte.
struct FullBuffer {
    explicit FullBuffer(bool oneLine)
        : storage(Text(oneLine).begin(), Text(oneLine).end()),
          buffer((storage.push_back(0), storage.data()), TextSize, TextSize) {}
    std::vector<char> storage;
    EditBuffer buffer;
};

void FirstMatch(benchmark::State& state) {
    const char* pattern = patterns[state.range(0)];
    bool oneLine = state.range(1) != 0;
    FullBuffer full(oneLine);
    RegexPattern regex(pattern);
    std::int16_t start = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(start = regex.Search(full.storage.data(), TextSize, 0, TextSize));
    }
    state.SetLabel(std::string(pattern) + (oneLine ? " one line" : " lines") + " -> " +
                   std::to_string(start) + ".." + std::to_string(regex.MatchEnd(0)));
}

void EveryMatch(benchmark::State& state) {
    const char* pattern = patterns[state.range(0)];
    bool oneLine = state.range(1) != 0;
    FullBuffer full(oneLine);
    RegexPattern regex(pattern);
    int matches = 0;
    for (auto _ : state) {
        matches = 0;
        std::int16_t at = 0;
        while (at < TextSize) {
            std::int16_t end = full.buffer.SearchForward(regex, at);
            if (end < 0) {
                break;
            }
            ++matches;
            at = static_cast<std::int16_t>(end > regex.MatchStart(0) ? end : end + 1);
        }
    }
    state.SetLabel(std::string(pattern) + (oneLine ? " one line" : " lines") + ", " +
                   std::to_string(matches) + " matches");
}

// The plain narrowing: a search of the stretch for every character the end or start
// moves, with a zero put in place after the stretch.
bool Contains(char* text, int a, int b) {
    char saved = text[b];
    text[b] = 0;
    bool found = ContainsMatch(text + a) == 1;
    text[b] = saved;
    return found;
}

void LiteralNarrowing(benchmark::State& state) {
    const char* pattern = patterns[state.range(0)];
    std::vector<char> text(Text(true).begin(), Text(true).end());
    text.push_back(0);
    int first = 0;
    int last = 0;
    for (auto _ : state) {
        CompileShared(pattern);
        last = TextSize;
        if (!Contains(text.data(), 0, last)) {
            continue;
        }
        while (last > 0 && Contains(text.data(), 0, last - 1)) {
            --last;
        }
        first = last - 1;
        while (first > 0 && !Contains(text.data(), first, last)) {
            --first;
        }
    }
    state.SetLabel(std::string(pattern) + " one line -> " + std::to_string(first) + ".." +
                   std::to_string(last));
}

void AllPatterns(benchmark::internal::Benchmark* bench) {
    for (int p = 0; p < static_cast<int>(sizeof(patterns) / sizeof(patterns[0])); ++p) {
        bench->Args({p, 0});
        bench->Args({p, 1});
    }
}

BENCHMARK(FirstMatch)->Apply(AllPatterns)->Unit(benchmark::kMicrosecond);
BENCHMARK(EveryMatch)->Apply(AllPatterns)->Unit(benchmark::kMillisecond);
BENCHMARK(LiteralNarrowing)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// A literal in UTF-8 searched through 100 MB of UTF-8 text (German, Greek and
// Cyrillic lines; the gap in the middle, as after an edit there), found
// nowhere, against a plain byte search (memmem) of the same bytes.
const std::string& Utf8Text() {
    static const std::string text = [] {
        const std::string line =
            "Gr\xC3\xBC\xC3\x9F"
            "e aus K\xC3\xB6ln, \xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD"
            "\xCF\x81\xCE\xB1 \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
            "\xD0\xBC\xD0\xB8\xD1\x80.\n";
        std::string all;
        const std::size_t size = 100u << 20;
        all.reserve(size + line.size());
        while (all.size() < size) {
            all += line;
        }
        return all;
    }();
    return text;
}
// Absent literals: one with a rare byte (q), one of Cyrillic letters only, whose bytes all turn
// up on every line.
const char* const absentLiterals[] = {"\xD0\x96\xD0\xB7q",          // Жзq
                                      "\xD0\xB2\xD0\xB8\xD1\x80"};  // вир

// edlite's search path in a UTF-8 window (the pattern and the text in UTF-8).
void Utf8LiteralSearch(benchmark::State& state) {
    const std::string& text = Utf8Text();
    auto* storage = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(storage, text.data(), text.size());
    EditBuffer* buffer = EditBuffer::Adopt(storage, static_cast<EditBuffer::Position>(text.size()),
                                           static_cast<EditBuffer::Position>(text.size()));
    const auto middle = static_cast<EditBuffer::Position>(text.size() / 2);
    buffer->Insert(middle, "x", 1);
    const char* literal = absentLiterals[state.range(0)];
    for (auto _ : state) {
        RegexPattern pattern(literal);
        pattern.SetUtf8(true);
        benchmark::DoNotOptimize(buffer->SearchForward(pattern, 0));
    }
    state.SetBytesProcessed(state.iterations() * buffer->Length());
    delete buffer;
}
BENCHMARK(Utf8LiteralSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Utf8ByteSearch(benchmark::State& state) {
    const std::string& text = Utf8Text();
    const char* literal = absentLiterals[state.range(0)];
    const std::size_t n = std::strlen(literal);
    for (auto _ : state) {
        benchmark::DoNotOptimize(memmem(text.data(), text.size(), literal, n));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(Utf8ByteSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
