// RegexPattern: the line-by-line search on the engine's shared pattern and the narrowing of a
// line's match to the one that ends first and is shortest.
//
// Narrowed plainly, the match costs one question "does this stretch contain a match?" for every
// character its end or start moves, each question a search of the stretch: quadratic in the
// line's length. The same answers are found here with far fewer engine calls (see NarrowEnd and
// LargestStart).
#include "text/RegexPattern.h"

#include <cstdlib>
#include <cstring>

#include "text/regexpr.h"

namespace {

// The engine calls on one text, each stretch [a, b) of it handed over as a text of its own.
struct Stretches {
    CompiledPattern* program;
    const char* text;

    // The first match in [a, b) as the engine finds it: its absolute start (its end in *end),
    // or NoMatch or MatchOverflow, both of which count as "no match in [a, b)".
    int Find(int a, int b, int* end) const {
        MatchRegisters registers;
        auto size = static_cast<std::int16_t>(b - a);
        std::int16_t found = SearchOne(program, text + a, size, 0, size, &registers);
        if (found < 0)
            return found;
        *end = a + registers.end[0];
        return a + found;
    }

    // Whether the search of a stretch would skip position p without matching there.
    bool Skipped(int p, int b) const {
        if (program->firstCharMap == nullptr || !program->firstCharMapValid ||
            program->canBeEmpty == 1)
            return false;
        if (p == b)
            return program->canBeEmpty == 0;
        return program->firstCharMap[static_cast<unsigned char>(text[p])] == 0;
    }

    // The engine's result at p of the stretch [a, b), p in a..b.
    int MatchIn(int a, int b, int p) const {
        if (Skipped(p, b))
            return NoMatch;
        return MatchOne(program, text + a, static_cast<std::int16_t>(b - a),
                        static_cast<std::int16_t>(p - a), nullptr);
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
    int NarrowEnd(int s, int e, int q, bool endSensitive) const {
        int found = 0;
        if (!endSensitive) {
            int lo = s;
            int hi = q;
            while (lo < hi) {
                // The first probe just below hi settles the common case at once.
                int mid = hi == q ? hi - 1 : lo + (hi - lo) / 2;
                if (Find(s, mid, &found) >= 0)
                    hi = found > lo ? found : lo;
                else
                    lo = mid + 1;
            }
            if (hi == e || Find(s, hi, &found) >= 0)
                return hi;
            q = e;
        }
        int end = e;
        while (true) {
            if (q < end && Find(s, q + 1, &found) >= 0)
                end = q + 1;
            if (end == s || Find(s, end - 1, &found) < 0)
                return end;
            end = end - 1;
            q = found;
        }
    }

    // The largest start st in lo..hi for which [st, e) contains a match, or -1.
    //
    // A search of [st, e) tries st, then st + 1 and so on, and the first position that does not
    // fail decides. At a position p > st the engine sees exactly what it sees at p in any
    // stretch [a, e) with a < p, so one result per position, kept for the nearest position that
    // did not fail, serves every st below it; only the attempt at st itself, where the stretch
    // starts, is made afresh.
    int LargestStart(int a, int lo, int hi, int e) const {
        int nearest = NoMatch;
        for (int st = hi; st >= lo; --st) {
            if (st + 1 <= e) {
                int inside = MatchIn(a, e, st + 1);
                if (inside != NoMatch)
                    nearest = inside;
            }
            int here = MatchIn(st, e, st);
            if (here >= 0 || (here == NoMatch && nearest >= 0))
                return st;
        }
        return -1;
    }
};

char* CopyText(const char* text, std::size_t size) {
    auto* copy = static_cast<char*>(std::malloc(size + 1));
    if (copy == nullptr)
        return nullptr;
    if (size > 0)
        std::memcpy(copy, text, size);
    copy[size] = 0;
    return copy;
}

int NextNewline(const char* text, int from, int length) {
    const void* hit = std::memchr(text + from, '\n', static_cast<std::size_t>(length - from));
    return hit == nullptr ? -1 : static_cast<int>(static_cast<const char*>(hit) - text);
}

int ClampIndex(int index, int length) {
    return index < 0 ? 0 : (index > length ? length : index);
}

}  // namespace

RegexPattern::RegexPattern(const char* text) : matchStart(-1), matchEnd(-1), patternSize(0) {
    std::size_t size = text == nullptr ? 0 : std::strlen(text);
    if (size > 32767)
        size = 32767;
    pattern = CopyText(text, size);
    patternSize = pattern == nullptr ? 0 : static_cast<std::int16_t>(size);
}

RegexPattern::RegexPattern(const char* text, std::int16_t length)
    : matchStart(-1), matchEnd(-1), patternSize(0) {
    std::size_t size = text == nullptr || length < 0 ? 0 : static_cast<std::size_t>(length);
    pattern = CopyText(text, size);
    // A zero byte inside the copy ends the pattern text.
    patternSize = pattern == nullptr ? 0 : static_cast<std::int16_t>(std::strlen(pattern));
}

RegexPattern::~RegexPattern() {
    std::free(pattern);
}

std::int16_t RegexPattern::MatchStart(std::int16_t) const {
    return matchStart;
}

std::int16_t RegexPattern::MatchEnd(std::int16_t) const {
    return matchEnd;
}

bool RegexPattern::Compile() const {
    return pattern != nullptr && CompileShared(pattern) == nullptr && SharedPattern() != nullptr;
}

bool RegexPattern::AnchoredAtStart() const {
    return patternSize > 0 && pattern[0] == '^';
}

bool RegexPattern::AnchoredAtEnd() const {
    if (patternSize == 0 || pattern[patternSize - 1] != '$')
        return false;
    // `\$` is a literal dollar, `\\$` a literal backslash and an anchor.
    int backslashes = 0;
    for (int i = patternSize - 2; i >= 0 && pattern[i] == '\\'; --i)
        ++backslashes;
    return backslashes % 2 == 0;
}

bool RegexPattern::EndSensitive() const {
    // Errs towards sensitive: a `$` or a quoted letter inside a set is counted too, which only
    // costs speed.
    for (int i = 0; i < patternSize; ++i) {
        char c = pattern[i];
        if (c == '$')
            return true;
        if (c == '\\' && i + 1 < patternSize) {
            char quoted = pattern[++i];
            if (std::strchr("<>bB'", quoted) != nullptr)
                return true;
        }
    }
    return false;
}

std::int16_t RegexPattern::Search(const char* text, std::int16_t length, std::int16_t index,
                                  std::int16_t range) {
    matchStart = -1;
    matchEnd = -1;
    if (text == nullptr || length < 0 || !Compile())
        return -1;
    Stretches engine{SharedPattern(), text};
    int from = ClampIndex(index, length);
    int limit = from + range;
    int start = from;
    if (AnchoredAtStart() && from != 0) {
        int newline = NextNewline(text, from, length);
        if (newline < 0)
            return -1;
        start = newline + 1;
    }
    // Every line is its own stretch, the text after the last newline included.
    int end = 0;
    int matchEndInLine = 0;
    while (true) {
        if (start >= limit || start > length)
            return -1;
        int newline = NextNewline(text, start, length);
        end = newline < 0 ? length : newline;
        if (engine.Find(start, end, &matchEndInLine) >= 0)
            break;
        if (newline < 0)
            return -1;
        start = newline + 1;
    }
    int last = AnchoredAtEnd() ? end : engine.NarrowEnd(start, end, matchEndInLine, EndSensitive());
    int first = start;
    if (!AnchoredAtStart() && last - 1 >= start) {
        int largest = engine.LargestStart(start, start, last - 1, last);
        if (largest >= 0)
            first = largest;
    }
    matchStart = static_cast<std::int16_t>(first);
    matchEnd = static_cast<std::int16_t>(last);
    return matchStart;
}

std::int16_t RegexPattern::Match(const char* text, std::int16_t length, std::int16_t index) {
    matchStart = -1;
    matchEnd = -1;
    if (text == nullptr || length < 0 || !Compile())
        return -1;
    Stretches engine{SharedPattern(), text};
    int from = ClampIndex(index, length);
    int newline = NextNewline(text, from, length);
    int end = newline < 0 ? length : newline;
    int found = 0;
    if (engine.Find(from, end, &found) < 0)
        return -1;
    matchStart = static_cast<std::int16_t>(from);
    matchEnd = static_cast<std::int16_t>(end);
    return static_cast<std::int16_t>(end - from);
}

std::int16_t RegexPattern::MatchEndingAt(const char* text, std::int16_t length, std::int16_t end) {
    matchStart = -1;
    matchEnd = -1;
    if (text == nullptr || length < 0 || !Compile())
        return 0;
    int stop = ClampIndex(end, length);
    // Only the positions of the line that ends at stop can have the rest of their line end
    // there; for them Match succeeds with exactly that length when [i, stop) contains a match.
    if (stop < length && text[stop] != '\n')
        return 0;
    int lineStart = stop;
    while (lineStart > 0 && text[lineStart - 1] != '\n')
        --lineStart;
    Stretches engine{SharedPattern(), text};
    int found = engine.LargestStart(lineStart, lineStart, stop, stop);
    if (found < 0)
        return 0;
    matchStart = static_cast<std::int16_t>(found);
    matchEnd = static_cast<std::int16_t>(stop);
    return 1;
}
