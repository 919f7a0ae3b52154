// Entry point SearchTwo: finds the first position where a program matches, skipping positions
// through the first-character map that ComputeFirstCharMap derives from the program, the
// literals every match must begin with, and the span of a leading loop that failed.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "text/regexpr.h"
#include "text/regexprFirstChars.h"
#include "text/regexprMatch.h"
#include "text/regexprProgram.h"
#include "text/regexprSyntax.h"
#include "text/regexprUtf8.h"

namespace {

constexpr int LocalWalk = 512;  // programs up to this size walk without the heap
constexpr int MaxPrefix = 32;   // leading literals the search looks for itself
constexpr int MaxPaths = 8;     // paths from the program start it follows for them

// The literals each path from the program start begins with; count 0 when some path begins
// with none, or when none has two, so that the first-character map already says it all.
struct Prefixes {
    unsigned char bytes[MaxPaths][MaxPrefix];
    int length[MaxPaths];
    int count;
};

// The literals from pc on, passing over codes that read nothing and push nothing.
int LiteralsAt(const unsigned char* code, int used, int pc, unsigned char* out) {
    int length = 0;
    while (pc + 1 < used && length < MaxPrefix) {
        switch (code[pc]) {
            case Cliteral:
                out[length++] = code[pc + 1];
                pc += CodeLength(code + pc);
                continue;
            case Cgroup_open:
            case Cgroup_close:
                pc += CodeLength(code + pc);
                continue;
            default:
                if (IsZeroWidthTest(code[pc])) {
                    pc += CodeLength(code + pc);
                    continue;
                }
                return length;
        }
    }
    return length;
}

void FindPrefixes(const unsigned char* code, int used, Prefixes* out) {
    out->count = 0;
    int longest = 0;
    int pc = 0;
    for (int hops = 0; hops < 2 * MaxPaths && pc >= 0 && pc < used; ++hops) {
        if (code[pc] == Cgoto || code[pc] == Cpush_placeholder) {
            pc = JumpTarget(code, pc);
            continue;
        }
        if (out->count == MaxPaths) {
            break;
        }
        const bool fork = code[pc] == Cfailure_jump;
        int length = LiteralsAt(code, used, fork ? pc + JumpSize : pc, out->bytes[out->count]);
        if (length == 0) {
            break;
        }
        out->length[out->count++] = length;
        longest = length > longest ? length : longest;
        if (!fork) {
            if (longest < 2) {
                out->count = 0;
            }
            return;
        }
        pc = JumpTarget(code, pc);
    }
    out->count = 0;
}

}  // namespace

bool WalkFirstChars(const unsigned char* code, int used, int start, FirstChars* out) {
    std::memset(out->map, 0, sizeof out->map);
    out->canBeEmpty = 0;
    out->sawTest = false;
    if (used <= 0) {
        return true;
    }
    // Each Cfailure_jump adds at most one pending path, so used / 3 + 1 entries suffice.
    unsigned char localVisited[LocalWalk];
    int localPaths[LocalWalk / 3 + 2];
    unsigned char* visited = localVisited;
    int* paths = localPaths;
    void* block = nullptr;
    if (used > LocalWalk) {
        std::size_t pathBytes = sizeof(int) * static_cast<std::size_t>(used / 3 + 2);
        block = std::malloc(pathBytes + static_cast<std::size_t>(used));
        if (!block) {
            return false;
        }
        paths = static_cast<int*>(block);
        visited = static_cast<unsigned char*>(block) + pathBytes;
    }
    std::memset(visited, 0, static_cast<std::size_t>(used));
    const std::uint8_t* wordTable = Tables().wordTable;
    int numPaths = 0;
    paths[numPaths++] = start;
    while (numPaths > 0) {
        int pc = paths[--numPaths];
        bool walking = true;
        while (walking && pc >= 0 && pc < used && !visited[pc]) {
            visited[pc] = 1;
            switch (code[pc]) {
                case Cbackref:
                    out->sawTest = true;
                    out->canBeEmpty = 1;
                    walking = false;
                    break;
                case Csucceed:
                    out->canBeEmpty = 1;
                    walking = false;
                    break;
                case Cat_line_end:
                    out->map[static_cast<unsigned char>('\n')] = 1;
                    if (out->canBeEmpty == 0) {
                        out->canBeEmpty = 2;
                    }
                    walking = false;
                    break;
                case Cchar_set:
                case Cutf8_set:  // its map holds the first bytes of its members
                    for (int b = 0; b < 256; ++b) {
                        if (code[pc + 1 + b / 8] & (1 << (b % 8))) {
                            out->map[b] = 1;
                        }
                    }
                    walking = false;
                    break;
                case Cliteral:
                    out->map[code[pc + 1]] = 1;
                    walking = false;
                    break;
                case Cnot_newline:
                case Cutf8_any:
                    for (int b = 0; b < 256; ++b) {
                        if (b != '\n') {
                            out->map[b] = 1;
                        }
                    }
                    walking = false;
                    break;
                case Cclass:
                case Cnot_class:
                    for (int b = 0; b < 256; ++b) {
                        if ((wordTable[b] == code[pc + 1]) == (code[pc] == Cclass)) {
                            out->map[b] = 1;
                        }
                    }
                    walking = false;
                    break;
                case Cgroup_open:
                case Cgroup_close:
                case Cat_text_end:
                    pc += CodeLength(code + pc);
                    break;
                case Cfailure_jump:
                    paths[numPaths++] = JumpTarget(code, pc);
                    pc += JumpSize;
                    break;
                case Cgoto:
                case Cloop_back:
                case Cloop_retry:
                case Cpush_placeholder:
                    pc = JumpTarget(code, pc);
                    break;
                default:
                    // The other zero-width tests (Cat_line_end ends the path above).
                    if (IsZeroWidthTest(code[pc])) {
                        out->sawTest = true;
                        pc += CodeLength(code + pc);
                    } else {
                        walking = false;
                    }
                    break;
            }
        }
    }
    std::free(block);
    return true;
}

void ComputeFirstCharMap(CompiledPattern* pattern) {
    if (!pattern || !pattern->firstCharMap || pattern->firstCharMapValid) {
        return;
    }
    if (!pattern->code || pattern->used <= 0) {
        return;
    }
    FirstChars chars;
    if (WalkFirstChars(pattern->code, pattern->used, 0, &chars)) {
        std::memcpy(pattern->firstCharMap, chars.map, sizeof chars.map);
        pattern->canBeEmpty = chars.canBeEmpty;
    } else {
        std::memset(pattern->firstCharMap, 1, 256);  // no work space: every byte may start
        pattern->canBeEmpty = 1;
    }
    unsigned char first = pattern->code[0];
    pattern->anchor = first == Cat_line_start   ? AnchorLineStart
                      : first == Cat_text_start ? AnchorTextStart
                                                : AnchorNone;
    pattern->firstCharMapValid = 1;
}

namespace {

// The first newline in [from, limit) of the joined text, or limit.
std::int64_t NextNewline(const MatchText& t, std::int64_t from, std::int64_t limit) {
    if (from < t.size1) {
        std::int64_t partEnd = limit < t.size1 ? limit : t.size1;
        const void* hit =
            std::memchr(t.text1 + from, '\n', static_cast<std::size_t>(partEnd - from));
        if (hit) {
            return static_cast<const unsigned char*>(hit) - t.text1;
        }
        from = partEnd;
    }
    if (from < limit) {
        const unsigned char* base = t.text2 - t.size1;
        const void* hit = std::memchr(base + from, '\n', static_cast<std::size_t>(limit - from));
        if (hit) {
            return static_cast<const unsigned char*>(hit) - base;
        }
    }
    return limit;
}

// Just after the last newline in [floor, p) of the joined text, or floor.
std::int64_t LineStart(const MatchText& t, std::int64_t p, std::int64_t floor) {
    while (p > floor) {
        if (t.At(p - 1) == '\n') {
            return p;
        }
        --p;
    }
    return floor;
}

// The text an attempt at a position sees: the whole text, or with eachLine the line holding
// the position, as a text of its own.
class Lines {
  public:
    Lines(const MatchText& whole_, bool each_) : whole(whole_), line(whole_), each(each_) {}

    const MatchText& For(std::int64_t p) {
        if (!each) {
            return whole;
        }
        if (p < lo || p > hi) {
            hi = NextNewline(whole, p, whole.stop);
            lo = LineStart(whole, p, whole.start);
            line.start = lo;
            line.stop = hi;
            line.end = hi < whole.stop ? hi : whole.end;
        }
        return line;
    }

  private:
    const MatchText& whole;
    MatchText line;
    bool each;
    std::int64_t lo = 1;
    std::int64_t hi = 0;
};

// Which paths' prefixes may begin at a position, from its first two bytes: bit a of
// first[b] is set when prefix a begins with b, of second[b] when its second byte is b (or it
// has none).
struct PrefixPairs {
    std::uint8_t first[256];
    std::uint8_t second[256];

    void Build(const Prefixes& prefixes) {
        std::memset(first, 0, sizeof first);
        std::memset(second, 0, sizeof second);
        for (int a = 0; a < prefixes.count; ++a) {
            const auto bit = static_cast<std::uint8_t>(1u << a);
            first[prefixes.bytes[a][0]] |= bit;
            if (prefixes.length[a] < 2) {
                for (std::uint8_t& m : second) {
                    m |= bit;
                }
            } else {
                second[prefixes.bytes[a][1]] |= bit;
            }
        }
    }
};

// Where a search moving by step goes on from p in a UTF-8 text: past the character p lies
// inside, or back to its start; p itself when it lies between characters. Out of line, so that
// the search's loop over single-byte texts stays as it was.
[[gnu::noinline]] std::int64_t BetweenCharacters(const MatchText& t, std::int64_t p, int step) {
    auto at = [&t](std::int64_t q) { return t.At(q); };
    const std::int64_t begins = Utf8StartOf(at, p, t.start, t.stop);
    if (begins == p) {
        return p;
    }
    return step > 0 ? begins + Utf8Length(at, begins, t.stop) : begins;
}

// Where the UTF-8 character that ends at q begins, reading from low on.
[[gnu::noinline]] std::int64_t CharacterStartBefore(const MatchText& t, std::int64_t q,
                                                    std::int64_t low) {
    return Utf8StartBefore([&t](std::int64_t k) { return t.At(k); }, q, low, t.stop);
}

// How often a byte turns up in text, on a rough scale: spaces and the common small letters most,
// the lead bytes of the alphabets written in UTF-8 and the bytes that follow them next, rare
// letters, capitals and digits less, control bytes and the bytes UTF-8 never holds least.
int Commonness(unsigned char b) {
    static const char byFrequency[] = "etaoinsrhldcumfpgwybvkxjqz";
    if (b >= 'a' && b <= 'z') {
        return 250 - 4 * static_cast<int>(std::strchr(byFrequency, b) - byFrequency);
    }
    if (b >= 'A' && b <= 'Z') {
        return 120 - static_cast<int>(std::strchr(byFrequency, b - 'A' + 'a') - byFrequency);
    }
    if (b == ' ') {
        return 255;
    }
    if (b >= '0' && b <= '9') {
        return 110;
    }
    if (b == '\n' || b == '\t' || b == ',' || b == '.') {
        return 160;
    }
    if (b < 0x20 || b == 0x7F || b == 0xC0 || b == 0xC1 || b >= 0xF5) {
        return 5;
    }
    if (b < 0x80) {
        return 100;
    }
    if (b < 0xC0) {
        return 190;  // follows a lead byte: each of the 64 about as often as a rare letter
    }
    if (b == 0xC3 || (b >= 0xCE && b <= 0xD1) || (b >= 0xD7 && b <= 0xD9) || b >= 0xE0) {
        return b >= 0xF0 ? 60 : 235;  // begins most letters of an alphabet
    }
    return 150;
}

// Finds a run of literal bytes in the joined text: memchr for its rarest byte through each
// part, then a comparison of the whole run where that byte lies; the runs that straddle the
// end of part 1 are compared byte by byte.
class PrefixFinder {
  public:
    PrefixFinder(const MatchText& text_, const unsigned char* bytes_, int length_)
        : text(text_), bytes(bytes_), length(length_) {
        for (int k = 1; k < length; ++k) {
            if (Commonness(bytes[k]) < Commonness(bytes[rare])) {
                rare = k;
            }
        }
    }

    // The first start in from..last (which leaves room for the run before the stop) where the
    // run occurs, or -1.
    std::int64_t Find(std::int64_t from, std::int64_t last) const {
        const std::int64_t size1 = text.size1;
        if (from <= last && from + length <= size1) {
            const std::int64_t found =
                InPart(text.text1, from, last < size1 - length ? last : size1 - length);
            if (found >= 0) {
                return found;
            }
        }
        for (std::int64_t p = from > size1 - length + 1 ? from : size1 - length + 1;
             p <= last && p < size1; ++p) {
            int k = 0;
            while (k < length && text.At(p + k) == bytes[k]) {
                ++k;
            }
            if (k == length) {
                return p;
            }
        }
        const std::int64_t first = from > size1 ? from : size1;
        if (first > last) {
            return -1;
        }
        const std::int64_t found = InPart(text.text2, first - size1, last - size1);
        return found < 0 ? -1 : found + size1;
    }

  private:
    const MatchText& text;
    const unsigned char* bytes;
    int length;
    int rare = 0;  // the byte of the run looked for with memchr

    // The first start in from..last of one part's bytes, or -1.
    std::int64_t InPart(const unsigned char* part, std::int64_t from, std::int64_t last) const {
        const unsigned char* p = part + from + rare;
        const unsigned char* end = part + last + rare + 1;
        while (p < end) {
            const auto* hit = static_cast<const unsigned char*>(
                std::memchr(p, bytes[rare], static_cast<std::size_t>(end - p)));
            if (hit == nullptr) {
                return -1;
            }
            const unsigned char* begin = hit - rare;
            if (std::memcmp(begin, bytes, static_cast<std::size_t>(length)) == 0) {
                return begin - part;
            }
            p = hit + 1;
        }
        return -1;
    }
};

}  // namespace

std::int64_t SearchText(CompiledPattern* pattern, const MatchText& text, std::int64_t pos,
                        std::int64_t range, MatchRegisters* registers,
                        const MatchOptions& options) {
    const std::int64_t total = text.end;
    const std::int64_t stop = text.stop;
    std::int64_t start = pos;
    std::int64_t reach = range;  // cut so that every position tried lies in the text
    if (start + reach > total) {
        reach = total - start;
    }
    if (start + reach < 0) {
        reach = -start;
    }
    const bool onePart = stop <= text.size1;
    const bool eachLine = options.eachLine;
    const bool utf8 = pattern->utf8 != 0;

    if (pattern->firstCharMap && !pattern->firstCharMapValid) {
        ComputeFirstCharMap(pattern);
    }
    const unsigned char* map =
        pattern->firstCharMap && pattern->firstCharMapValid && pattern->canBeEmpty != 1
            ? pattern->firstCharMap
            : nullptr;
    const unsigned char* tr = pattern->translation;
    const unsigned char* code = pattern->code;
    const std::int64_t lowest = reach < 0 ? start + reach : start;
    MatchRunner runner(pattern, lowest, stop, registers, options);
    Lines lines(text, eachLine);

    if (pattern->anchor == AnchorTextStart && !eachLine) {
        // Only position 0 can match; it is tried when the range covers it.
        if (start != 0 && start + reach != 0) {
            return NoMatch;
        }
        std::int64_t result = runner.Run(text, 0, 0, 0);
        return result >= 0 ? 0 : result;
    }
    // With each line a text, a text-start test holds at every line start, as ^ does.
    const bool lineStarts =
        pattern->anchor == AnchorLineStart || pattern->anchor == AnchorTextStart;

    // Until the program first pushes a failure point, its codes run once, in order, at the
    // position tried; the literals there (with the tests and group codes between them, which
    // read nothing) are text the match must begin with. A leading
    // Cfailure_jump gives two such paths at the same position (the code after it, then its
    // target: the sides of an alternation, or a loop's body and what follows the loop), and a
    // leading Cpush_placeholder or Cgoto one. A position none of the paths' literals fit
    // cannot match.
    Prefixes prefixes;
    FindPrefixes(code, pattern->used, &prefixes);
    auto fits = [&](std::int64_t p, std::int64_t limit) {
        for (int a = 0; a < prefixes.count; ++a) {
            const int length = prefixes.length[a];
            if (p + length > limit) {
                continue;
            }
            if (onePart && !tr) {
                const unsigned char* t = text.text1 + p;
                const unsigned char* bytes = prefixes.bytes[a];
                int k = 0;
                while (k < length && t[k] == bytes[k]) {
                    ++k;
                }
                if (k == length) {
                    return true;
                }
                continue;
            }
            int k = 0;
            for (; k < length; ++k) {
                int c = text.At(p + k);
                if ((tr ? tr[c] : c) != prefixes.bytes[a][k]) {
                    break;
                }
            }
            if (k == length) {
                return true;
            }
        }
        return false;
    };
    PrefixPairs pairs;
    if (prefixes.count > 1) {
        pairs.Build(prefixes);
    }
    const PrefixFinder finder(text, prefixes.bytes[0],
                              prefixes.count == 1 ? prefixes.length[0] : 0);

    // A program that opens with a loop of one character per pass and records no groups: when
    // it fails at a position, the loop ran on to the end of the span its character accepts,
    // and the rest of the program failed at every pass end on the way. From any later
    // position within that span the loop reaches the same end, and the rest fails at the same
    // pass ends, so those positions can be passed over. Searching backwards, every pass end
    // above a failed position has been tried already, so at the next position down only the
    // code after the loop, right there, is new.
    int leadingBody = -1;
    bool leadingStar = false;
    if (!pattern->usesGroups) {
        if (IsCharacterLoop(code, 0)) {
            leadingBody = JumpSize;
            leadingStar = true;
        } else if (code[0] == Cpush_placeholder && JumpTarget(code, 0) == 2 * JumpSize &&
                   IsCharacterLoop(code, JumpSize)) {
            leadingBody = 2 * JumpSize;
        }
    }
    FirstChars after{};
    const int afterLoop = leadingStar ? JumpTarget(code, 0) : 0;
    if (leadingStar && !WalkFirstChars(code, pattern->used, afterLoop, &after)) {
        leadingStar = false;
    }
    bool failedBelow = false;  // backwards: an attempt with the leading loop has failed
    // When the code after the loop is literals and the end of the program, they are compared
    // here.
    unsigned char tail[MaxPrefix];
    int tailLength = 0;
    bool plainTail = false;
    if (leadingStar) {
        int pc = afterLoop;
        while (pc + 1 < pattern->used && code[pc] == Cliteral && tailLength < MaxPrefix) {
            tail[tailLength++] = code[pc + 1];
            pc += CodeLength(code + pc);
        }
        plainTail = pc < pattern->used && code[pc] == Csucceed;
    }
    // The code after the leading loop at q, for a match from matchStart: its length, NoMatch
    // or MatchTooComplex.
    auto afterTheLoop = [&](const MatchText& seen, std::int64_t q,
                            std::int64_t matchStart) -> std::int64_t {
        if (q < seen.stop) {
            int c = text.At(q);
            if (after.canBeEmpty != 1 && !after.map[tr ? tr[c] : c]) {
                return NoMatch;
            }
        } else if (after.canBeEmpty == 0) {
            return NoMatch;
        }
        if (!plainTail) {
            return runner.Run(seen, q, afterLoop, matchStart);
        }
        if (q + tailLength > seen.stop) {
            return NoMatch;
        }
        for (int k = 0; k < tailLength; ++k) {
            int c = text.At(q + k);
            if ((tr ? tr[c] : c) != tail[k]) {
                return NoMatch;
            }
        }
        if (registers) {
            registers->start[0] = matchStart;
            registers->end[0] = q + tailLength;
            for (int g = 1; g < 10; ++g) {
                registers->start[g] = registers->end[g] = -1;
            }
        }
        return q + tailLength - matchStart;
    };

    // With one candidate first character and no translation, memchr finds it.
    int single = -1;
    if (map && !tr) {
        int members = 0;
        for (int w = 0; w < 256 && members < 2; w += 8) {
            std::uint64_t bytes;  // eight flags at a time: most are clear
            std::memcpy(&bytes, map + w, sizeof bytes);
            for (int b = w; bytes != 0 && b < w + 8; ++b) {
                if (map[b]) {
                    single = b;
                    ++members;
                }
            }
        }
        if (members != 1) {
            single = -1;
        }
    }
    const int step = reach >= 0 ? 1 : -1;
    std::int64_t n = reach >= 0 ? reach : -reach;
    while (n >= 0) {
        if (prefixes.count == 1 && step > 0 && !tr) {
            // Straight to the next place the prefix occurs, within the range.
            const std::int64_t last =
                start + n < stop - prefixes.length[0] ? start + n : stop - prefixes.length[0];
            const std::int64_t found = finder.Find(start, last);
            if (found < 0) {
                return NoMatch;
            }
            n -= found - start;
            start = found;
        } else if (prefixes.count > 1 && step > 0 && onePart && !tr) {
            // The first two bytes of each position say which prefixes may begin there; only
            // those are compared.
            const unsigned char* t = text.text1;
            const std::int64_t last = start + n < stop - 1 ? start + n : stop - 1;
            std::int64_t p = start;
            for (; p <= last; ++p) {
                unsigned candidates = pairs.first[t[p]];
                if (candidates == 0) {
                    continue;
                }
                candidates &= p + 1 < stop ? pairs.second[t[p + 1]] : 0xFFu;
                for (int a = 0; candidates != 0; ++a, candidates >>= 1) {
                    if ((candidates & 1) && p + prefixes.length[a] <= stop &&
                        std::memcmp(t + p, prefixes.bytes[a],
                                    static_cast<std::size_t>(prefixes.length[a])) == 0) {
                        goto found;
                    }
                }
            }
            if (p > last) {
                return NoMatch;
            }
        found:
            n -= p - start;
            start = p;
        } else if (map) {
            if (step > 0) {
                std::int64_t limit = start + n < stop ? start + n : stop;
                if (single >= 0 && start < text.size1) {
                    std::int64_t partEnd = limit < text.size1 ? limit : text.size1;
                    const void* found = std::memchr(text.text1 + start, single,
                                                    static_cast<std::size_t>(partEnd - start));
                    std::int64_t next =
                        found ? static_cast<const unsigned char*>(found) - text.text1 : partEnd;
                    n -= next - start;
                    start = next;
                }
                if (single >= 0 && start >= text.size1 && start < limit) {
                    // The same in part 2, where a gap buffer keeps the text after its gap.
                    const unsigned char* base = text.text2 - text.size1;
                    const void* found =
                        std::memchr(base + start, single, static_cast<std::size_t>(limit - start));
                    std::int64_t next =
                        found ? static_cast<const unsigned char*>(found) - base : limit;
                    n -= next - start;
                    start = next;
                }
                if (!tr && single < 0) {
                    std::int64_t next = start;
                    const std::int64_t partEnd = limit < text.size1 ? limit : text.size1;
                    while (next < partEnd && !map[text.text1[next]]) {
                        ++next;
                    }
                    // Part 2 may be absent (a null text2): its base is made only to be read.
                    if (next >= text.size1 && next < limit) {
                        const unsigned char* base = text.text2 - text.size1;
                        while (next < limit && !map[base[next]]) {
                            ++next;
                        }
                    }
                    n -= next - start;
                    start = next;
                }
                while (start < limit) {
                    int c = text.At(start);
                    if (map[tr ? tr[c] : c]) {
                        break;
                    }
                    ++start;
                    --n;
                }
                if (start >= stop && pattern->canBeEmpty == 0) {
                    return NoMatch;
                }
            } else {
                if (onePart && !tr && start < stop) {
                    const unsigned char* t = text.text1;
                    std::int64_t next = start;
                    const std::int64_t floor = start - n;
                    while (next > floor && !map[t[next]]) {
                        --next;
                    }
                    n -= start - next;
                    start = next;
                }
                while (n > 0 && start < stop) {
                    int c = text.At(start);
                    if (map[tr ? tr[c] : c]) {
                        break;
                    }
                    --start;
                    --n;
                }
            }
        }
        if (step > 0 && start > stop) {
            return NoMatch;
        }
        if (utf8 && start > text.start && start < stop && (text.At(start) & 0xC0) == 0x80) {
            // Only where characters begin.
            const std::int64_t to = BetweenCharacters(text, start, step);
            n -= to > start ? to - start : start - to;
            start = to;
            if (n < 0 || start > stop) {
                return NoMatch;
            }
        }
        const MatchText& seen = lines.For(start);
        if ((!lineStarts || start == seen.start || text.At(start - 1) == '\n') &&
            (prefixes.count == 0 || fits(start, seen.stop))) {
            std::int64_t result = NoMatch;
            LoopWatch watch{leadingBody, -1};
            const unsigned char loopEnd = leadingStar ? code[afterLoop - JumpSize] : 0;
            if (start > stop) {
                result = NoMatch;
            } else if (loopEnd == Cgoto || loopEnd == Cloop_retry) {
                // The leading loop as the matcher runs it: its passes to the end of the span,
                // then the code after it at each pass end from the last down (a loop that
                // keeps one failure point, at the last only).
                if (failedBelow && step < 0) {
                    if (!(loopEnd == Cloop_retry && start < seen.stop &&
                          CharacterAccepts(pattern, seen, leadingBody, start))) {
                        result = afterTheLoop(seen, start, start);
                    }
                } else {
                    const std::int64_t end =
                        start + CharacterSpan(pattern, seen, leadingBody, start);
                    watch.reach = end;
                    std::int64_t q = end;
                    result = afterTheLoop(seen, q, start);
                    while (result == NoMatch && loopEnd == Cgoto && q > start) {
                        q = utf8 && text.At(q - 1) >= 0x80 ? CharacterStartBefore(seen, q, start)
                                                           : q - 1;
                        result = afterTheLoop(seen, q, start);
                    }
                }
            } else {
                result = runner.Run(seen, start, 0, start, leadingBody >= 0 ? &watch : nullptr);
            }
            if (result >= 0) {
                return start;
            }
            if (result == MatchTooComplex) {
                return MatchTooComplex;
            }
            if (leadingStar && step < 0) {
                failedBelow = true;
            }
            if (leadingBody >= 0 && step > 0 && start < seen.stop) {
                std::int64_t span = watch.reach >= start
                                        ? watch.reach - start
                                        : CharacterSpan(pattern, seen, leadingBody, start);
                start += span;
                n -= span;
            }
        }
        start += step;
        --n;
    }
    return NoMatch;
}

std::int64_t SearchTwo(CompiledPattern* pattern, const char* text1, std::int64_t size1,
                       const char* text2, std::int64_t size2, std::int64_t pos, std::int64_t range,
                       MatchRegisters* registers, std::int64_t mstop) {
    if (!pattern || !pattern->code || pattern->used <= 0) {
        return NoMatch;
    }
    if (size1 < 0 || size2 < 0 || pos < 0 || mstop < 0) {
        return NoMatch;
    }
    const std::int64_t total = size1 + size2;
    if (mstop > total || pos > mstop || (size1 > 0 && !text1) || (size2 > 0 && !text2)) {
        return NoMatch;
    }
    MatchText text{reinterpret_cast<const unsigned char*>(text1),
                   size1,
                   reinterpret_cast<const unsigned char*>(text2),
                   0,
                   mstop,
                   total};
    return SearchText(pattern, text, pos, range, registers, DefaultOptions());
}

std::int64_t SearchOne(CompiledPattern* pattern, const char* text, std::int64_t size,
                       std::int64_t pos, std::int64_t range, MatchRegisters* registers) {
    return SearchTwo(pattern, text, size, nullptr, 0, pos, range, registers, size);
}
