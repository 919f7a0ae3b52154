// RegexPattern: one engine search over the whole text with every line a text of its own, on
// the engine's shared pattern, and the narrowing of the matching line's match to the one that
// ends first and is shortest.
//
// Narrowed plainly, the match costs one question "does this stretch contain a match?" for every
// character its end or start moves, each question a search of the stretch: quadratic in the
// line's length. The same answers are found here with far fewer engine calls (see NarrowEnd and
// LargestStart).
#include "text/RegexPattern.h"

#include <cstdlib>
#include <cstring>

#include "text/regexpr.h"
#include "text/regexprMatch.h"
#include "text/regexprUtf8.h"

namespace {

// The text searched, in one or two parts.
struct Joined {
    const char* text1;
    std::int64_t size1;
    const char* text2;
    std::int64_t size2;

    std::int64_t Size() const { return size1 + size2; }
    unsigned char At(std::int64_t p) const {
        return static_cast<unsigned char>(p < size1 ? text1[p] : text2[p - size1]);
    }
    // The stretch [a, b) as a text of its own.
    MatchText Stretch(std::int64_t a, std::int64_t b) const {
        auto bytes = [](const char* t) { return reinterpret_cast<const unsigned char*>(t); };
        if (b <= size1) {
            return MatchText{bytes(text1) + a, b - a, nullptr, 0, b - a, b - a};
        }
        if (a >= size1) {
            return MatchText{bytes(text2) + (a - size1), b - a, nullptr, 0, b - a, b - a};
        }
        return MatchText{bytes(text1) + a, size1 - a, bytes(text2), 0, b - a, b - a};
    }
    // The first newline at or after from, or -1.
    std::int64_t NextNewline(std::int64_t from) const {
        if (from < size1) {
            const void* hit =
                std::memchr(text1 + from, '\n', static_cast<std::size_t>(size1 - from));
            if (hit != nullptr) {
                return static_cast<const char*>(hit) - text1;
            }
            from = size1;
        }
        if (from < Size()) {
            const void* hit =
                std::memchr(text2 + (from - size1), '\n', static_cast<std::size_t>(Size() - from));
            if (hit != nullptr) {
                return size1 + (static_cast<const char*>(hit) - text2);
            }
        }
        return -1;
    }
};

// The engine calls on one text, each stretch [a, b) of it handed over as a text of its own,
// all under the time bound of the one call that makes them.
struct Stretches {
    CompiledPattern* program;
    Joined text;
    MatchOptions options;
    bool* gaveUp;

    // In a UTF-8 text the stretches begin and end only between characters: Down gives the
    // nearest such place at or before p, Up at or after it, Next the one after p's character.
    bool Utf8() const { return program->utf8 != 0; }
    std::int64_t Down(std::int64_t p) const {
        return Utf8()
                   ? Utf8StartOf([this](std::int64_t q) { return text.At(q); }, p, 0, text.Size())
                   : p;
    }
    std::int64_t Next(std::int64_t p) const {
        return Utf8() && p < text.Size()
                   ? p + Utf8Length([this](std::int64_t q) { return text.At(q); }, p, text.Size())
                   : p + 1;
    }
    std::int64_t Up(std::int64_t p) const {
        const std::int64_t down = Down(p);
        return down == p ? p : Next(down);
    }

    std::int64_t Checked(std::int64_t result) const {
        if (result == MatchTooComplex) {
            *gaveUp = true;
        }
        return result;
    }

    // The first match in [a, b) as the engine finds it: its absolute start (its end in *end),
    // or NoMatch or MatchTooComplex.
    std::int64_t Find(std::int64_t a, std::int64_t b, std::int64_t* end) const {
        MatchRegisters registers;
        std::int64_t found =
            Checked(SearchText(program, text.Stretch(a, b), 0, b - a, &registers, options));
        if (found < 0) {
            return found;
        }
        *end = a + registers.end[0];
        return a + found;
    }

    // Whether the search of a stretch would skip position p without matching there.
    bool Skipped(std::int64_t p, std::int64_t b) const {
        if (program->firstCharMap == nullptr || !program->firstCharMapValid ||
            program->canBeEmpty == 1) {
            return false;
        }
        if (p == b) {
            return program->canBeEmpty == 0;
        }
        // The map holds translated characters, as the engine's own search reads it.
        const unsigned char c = text.At(p);
        return program->firstCharMap[program->translation ? program->translation[c] : c] == 0;
    }

    // The engine's result at p of the stretch [a, b), p in a..b.
    std::int64_t MatchIn(std::int64_t a, std::int64_t b, std::int64_t p) const {
        if (Skipped(p, b)) {
            return NoMatch;
        }
        return Checked(MatchTextAt(program, text.Stretch(a, b), p - a, nullptr, options));
    }

    // The end of the narrowed match. [s, e) contains a match ending at q.
    //
    // The end moves back from e while [s, end - 1) still contains a match. If the engine finds a
    // match [p, q) in [s, E), every [s, E') with q < E' <= E contains it too: its characters and
    // everything its tests look at lie before E'. So the end jumps to q + 1 and only [s, q) needs
    // asking. Without the tests that look at what follows a position
    // (`$`, `\'`, `\<`, `\>`, `\b`, `\B`) a match in [s, E) is a match in every longer stretch,
    // so the stretches that contain one are those from some end on, found by halving.
    //
    // Groups keep what failed passes recorded, so a back reference can make a pattern defy both
    // arguments; every end arrived at is therefore asked about once more, and where the answer
    // is no, the end falls back to moving one character at a time.
    std::int64_t NarrowEnd(std::int64_t s, std::int64_t e, std::int64_t q,
                           bool endSensitive) const {
        std::int64_t found = 0;
        if (!endSensitive) {
            std::int64_t lo = s;
            std::int64_t hi = q;
            while (lo < hi && !*gaveUp) {
                // The first probe just below hi settles the common case at once.
                std::int64_t mid = Down(hi == q ? hi - 1 : lo + (hi - lo) / 2);
                mid = mid < lo ? lo : mid;
                if (Find(s, mid, &found) >= 0) {
                    hi = found > lo ? found : lo;
                } else {
                    lo = Next(mid);
                }
            }
            if (hi == e || Find(s, hi, &found) >= 0) {
                return hi;
            }
            q = e;
        }
        std::int64_t end = e;
        while (!*gaveUp) {
            if (q < end && Find(s, Next(q), &found) >= 0) {
                end = Next(q);
            }
            if (end == s || Find(s, Down(end - 1), &found) < 0) {
                return end;
            }
            end = Down(end - 1);
            q = found;
        }
        return end;
    }

    // The largest start st in lo..hi for which [st, e) contains a match, or -1.
    //
    // A search of [st, e) tries st, then st + 1 and so on, and the first position that does not
    // fail decides. At a position p > st the engine sees exactly what it sees at p in any
    // stretch [a, e) with a < p, so one result per position, kept for the nearest position that
    // did not fail, serves every st below it; only the attempt at st itself, where the stretch
    // starts, is made afresh.
    std::int64_t LargestStart(std::int64_t a, std::int64_t lo, std::int64_t hi,
                              std::int64_t e) const {
        std::int64_t nearest = NoMatch;
        for (std::int64_t st = Down(hi); st >= lo && !*gaveUp;
             st = st > lo ? Down(st - 1) : lo - 1) {
            if (Next(st) <= e) {
                std::int64_t inside = MatchIn(a, e, Next(st));
                if (inside != NoMatch) {
                    nearest = inside;
                }
            }
            std::int64_t here = MatchIn(st, e, st);
            if (here >= 0 || (here == NoMatch && nearest >= 0)) {
                return st;
            }
        }
        return -1;
    }
};

MatchOptions OptionsOfOneCall() {
    MatchOptions options = DefaultOptions();
    options.groupRegisters = false;        // only the whole match is kept
    options.deadline = DeadlineFromNow();  // one bound for all the engine calls
    return options;
}

char* CopyText(const char* text, std::size_t size) {
    auto* copy = static_cast<char*>(std::malloc(size + 1));
    if (copy == nullptr) {
        return nullptr;
    }
    if (size > 0) {
        std::memcpy(copy, text, size);
    }
    copy[size] = 0;
    return copy;
}

std::int64_t ClampIndex(std::int64_t index, std::int64_t length) {
    return index < 0 ? 0 : (index > length ? length : index);
}

}  // namespace

RegexPattern::RegexPattern(const char* text)
    : matchStart(-1), matchEnd(-1), patternSize(0), tooComplex(false) {
    std::size_t size = text == nullptr ? 0 : std::strlen(text);
    if (size > 32767) {
        size = 32767;
    }
    pattern = CopyText(text, size);
    patternSize = pattern == nullptr ? 0 : static_cast<std::int16_t>(size);
}

RegexPattern::RegexPattern(const char* text, std::int64_t length)
    : matchStart(-1), matchEnd(-1), patternSize(0), tooComplex(false) {
    std::size_t size = text == nullptr || length < 0 ? 0 : static_cast<std::size_t>(length);
    if (size > 32767) {
        size = 32767;
    }
    pattern = CopyText(text, size);
    // A zero byte inside the copy ends the pattern text.
    patternSize = pattern == nullptr ? 0 : static_cast<std::int16_t>(std::strlen(pattern));
}

RegexPattern::~RegexPattern() {
    std::free(pattern);
}

std::int64_t RegexPattern::MatchStart(std::int16_t) const {
    return matchStart;
}

std::int64_t RegexPattern::MatchEnd(std::int16_t) const {
    return matchEnd;
}
bool RegexPattern::Compile() const {
    return pattern != nullptr && CompileShared(pattern, utf8) == nullptr &&
           SharedPattern() != nullptr;
}

const char* RegexPattern::SyntaxError() const {
    return pattern != nullptr ? CompileShared(pattern, utf8) : "no pattern";
}

bool RegexPattern::AnchoredAtStart() const {
    return patternSize > 0 && pattern[0] == '^';
}

bool RegexPattern::AnchoredAtEnd() const {
    if (patternSize == 0 || pattern[patternSize - 1] != '$') {
        return false;
    }
    // `\$` is a literal dollar, `\\$` a literal backslash and an anchor.
    int backslashes = 0;
    for (int i = patternSize - 2; i >= 0 && pattern[i] == '\\'; --i) {
        ++backslashes;
    }
    return backslashes % 2 == 0;
}

bool RegexPattern::EndSensitive() const {
    // Errs towards sensitive: a `$` or a quoted letter inside a set is counted too, which only
    // costs speed.
    for (int i = 0; i < patternSize; ++i) {
        char c = pattern[i];
        if (c == '$') {
            return true;
        }
        if (c == '\\' && i + 1 < patternSize) {
            char quoted = pattern[++i];
            if (std::strchr("<>bB'", quoted) != nullptr) {
                return true;
            }
        }
    }
    return false;
}

std::int64_t RegexPattern::Search(const char* text, std::int64_t length, std::int64_t index,
                                  std::int64_t range) {
    return Search(text, length, nullptr, 0, index, range);
}

std::int64_t RegexPattern::Search(const char* text1, std::int64_t size1, const char* text2,
                                  std::int64_t size2, std::int64_t index, std::int64_t range) {
    matchStart = -1;
    matchEnd = -1;
    tooComplex = false;
    if ((text1 == nullptr && size1 != 0) || (text2 == nullptr && size2 != 0) || size1 < 0 ||
        size2 < 0 || (text1 == nullptr && text2 == nullptr) || !Compile()) {
        return -1;
    }
    const Joined text{text1, size1, text2, size2};
    const std::int64_t length = text.Size();
    Stretches engine{SharedPattern(), text, OptionsOfOneCall(), &tooComplex};
    std::int64_t from = ClampIndex(index, length);
    std::int64_t limit = from + range;
    std::int64_t start = from;
    if (AnchoredAtStart() && from != 0) {
        std::int64_t newline = text.NextNewline(from);
        if (newline < 0) {
            return -1;
        }
        start = newline + 1;
    }
    if (start >= limit || start > length) {
        return -1;
    }
    // Every line starting before the limit is examined whole: the engine takes each line as a
    // text of its own and tries every position up to the end of the line that holds the limit.
    std::int64_t lastLine = text.NextNewline(limit - 1 > start ? limit - 1 : start);
    std::int64_t lastPosition = lastLine < 0 ? length : lastLine;
    MatchRegisters registers;
    MatchOptions options = engine.options;
    options.eachLine = true;
    std::int64_t found = SearchText(engine.program, text.Stretch(start, length), 0,
                                    lastPosition - start, &registers, options);
    if (found == MatchTooComplex) {
        tooComplex = true;
    }
    if (found < 0) {
        return -1;
    }
    found += start;
    std::int64_t matchEndInLine = start + registers.end[0];
    std::int64_t lineStart = found;
    while (lineStart > start && text.At(lineStart - 1) != '\n') {
        --lineStart;
    }
    std::int64_t newline = text.NextNewline(found);
    std::int64_t end = newline < 0 ? length : newline;
    start = lineStart;
    std::int64_t last =
        AnchoredAtEnd() ? end : engine.NarrowEnd(start, end, matchEndInLine, EndSensitive());
    std::int64_t first = start;
    if (!AnchoredAtStart() && last - 1 >= start) {
        std::int64_t largest = engine.LargestStart(start, start, last - 1, last);
        if (largest >= 0) {
            first = largest;
        }
    }
    if (tooComplex) {
        return -1;
    }
    matchStart = first;
    matchEnd = last;
    return matchStart;
}

std::int64_t RegexPattern::Match(const char* text, std::int64_t length, std::int64_t index) {
    matchStart = -1;
    matchEnd = -1;
    tooComplex = false;
    if (text == nullptr || length < 0 || !Compile()) {
        return -1;
    }
    const Joined joined{text, length, nullptr, 0};
    Stretches engine{SharedPattern(), joined, OptionsOfOneCall(), &tooComplex};
    std::int64_t from = ClampIndex(index, length);
    std::int64_t newline = joined.NextNewline(from);
    std::int64_t end = newline < 0 ? length : newline;
    std::int64_t found = 0;
    if (engine.Find(from, end, &found) < 0) {
        return -1;
    }
    matchStart = from;
    matchEnd = end;
    return end - from;
}

std::int64_t RegexPattern::MatchEndingAt(const char* text, std::int64_t length, std::int64_t end) {
    matchStart = -1;
    matchEnd = -1;
    tooComplex = false;
    if (text == nullptr || length < 0 || !Compile()) {
        return 0;
    }
    std::int64_t stop = ClampIndex(end, length);
    // Only the positions of the line that ends at stop can have the rest of their line end
    // there; for them Match succeeds with exactly that length when [i, stop) contains a match.
    if (stop < length && text[stop] != '\n') {
        return 0;
    }
    std::int64_t lineStart = stop;
    while (lineStart > 0 && text[lineStart - 1] != '\n') {
        --lineStart;
    }
    Stretches engine{SharedPattern(), Joined{text, length, nullptr, 0}, OptionsOfOneCall(),
                     &tooComplex};
    std::int64_t found = engine.LargestStart(lineStart, lineStart, stop, stop);
    if (found < 0 || tooComplex) {
        return 0;
    }
    matchStart = found;
    matchEnd = stop;
    return 1;
}
