// Entry point MatchTwo: runs a compiled program at one position by backtracking, with a bounded
// failure stack, and rewrites each loop in place the first time its end is reached.
#include "text/regexprMatch.h"

#include <cstdlib>
#include <cstring>

#include "text/regexprFirstChars.h"
#include "text/regexprProgram.h"
#include "text/regexprSyntax.h"

namespace {

constexpr int LocalPoints = 128;  // failure points kept on the caller's stack
constexpr int HeapPoints = 4100;  // the one heap block; past it the match gives up
constexpr int MaxText = 32767;    // positions are 16-bit

// Where to resume after a failure. A loop of one character per pass leaves a failure point
// for every pass end, all resuming at the same code; they are kept as one run from low to pos,
// popped from the top, and count one each against the bound. A placeholder is skipped when
// popped, but still tells where the first pass of its plus loop began.
struct FailurePoint {
    int pos;     // where to resume; the highest of a run
    int low;     // the lowest of a run, pos for a single point, Placeholder for a placeholder
    int resume;  // program position to resume at
};

constexpr int Placeholder = -1;

class FailureStack {
  public:
    FailureStack() = default;
    FailureStack(const FailureStack&) = delete;
    FailureStack& operator=(const FailureStack&) = delete;
    ~FailureStack() {
        if (heap)
            std::free(heap);
    }

    // Whether n more points fit under the bound.
    bool Fits(int n) const { return held + n <= HeapPoints; }
    // Pushes the points low, low + 1, ... high, all resuming at resume; false when full.
    bool Push(int low, int high, int resume) {
        if (!Fits(high - low + 1) || !Room())
            return false;
        points[count++] = FailurePoint{high, low, resume};
        held += high - low + 1;
        return true;
    }
    bool PushPlaceholder(int pos, int resume) {
        if (!Fits(1) || !Room())
            return false;
        points[count++] = FailurePoint{pos, Placeholder, resume};
        held += 1;
        return true;
    }
    bool Empty() const { return count == 0; }
    const FailurePoint& Top() const { return points[count - 1]; }
    bool TopIsPlaceholder() const { return points[count - 1].low == Placeholder; }
    // Removes the topmost point, the highest of a run.
    void Pop() {
        FailurePoint& top = points[count - 1];
        if (top.low != Placeholder && top.low < top.pos)
            --top.pos;
        else
            --count;
        --held;
    }
    // Removes every point of the topmost entry.
    void DropTop() {
        const FailurePoint& top = points[--count];
        held -= top.low == Placeholder ? 1 : top.pos - top.low + 1;
    }
    // Drops the top run's points above p (low <= p <= pos).
    void CutTop(int p) {
        FailurePoint& top = points[count - 1];
        held -= top.pos - p;
        top.pos = p;
    }
    // The topmost point takes position p (a placeholder becomes an ordinary point).
    bool MoveTop(int p) {
        FailurePoint& top = points[count - 1];
        if (top.low == Placeholder || top.low == top.pos) {
            top.pos = p;
            top.low = p;
            return true;
        }
        int resume = top.resume;  // split the run: its other points stay as they were
        --top.pos;
        if (!Room())
            return false;
        points[count++] = FailurePoint{p, p, resume};
        return true;
    }
    int Count() const { return count; }
    const FailurePoint& At(int k) const { return points[k]; }

  private:
    FailurePoint local[LocalPoints];
    FailurePoint* heap = nullptr;
    FailurePoint* points = local;
    int count = 0;  // entries in points
    int held = 0;   // failure points they stand for
    int capacity = LocalPoints;

    bool Room() {
        if (count < capacity)
            return true;
        if (heap)
            return false;
        heap = static_cast<FailurePoint*>(std::malloc(sizeof(FailurePoint) * HeapPoints));
        if (!heap)
            return false;
        std::memcpy(heap, local, sizeof local);
        points = heap;
        capacity = HeapPoints;
        return true;
    }
};

}  // namespace

// The loop may keep one failure point when its body is straight code that begins with a
// character the code after the loop cannot begin with, so no pass end but the last can be where
// the rest matches. The rest must not start with a zero-width test or back reference either,
// since those could succeed at an earlier pass end without reading a character.
bool LoopMayRetry(const unsigned char* code, int used, int f, int back) {
    FirstChars after;
    if (!WalkFirstChars(code, used, back + JumpSize, &after) || after.sawTest)
        return false;
    int pc = f + JumpSize;
    bool consumer = false;
    while (pc < back && !consumer) {
        switch (code[pc]) {
            case Cliteral:
                if (after.map[code[pc + 1]])
                    return false;
                consumer = true;
                break;
            case Cchar_set:
                for (int b = 0; b < 256; ++b) {
                    if ((code[pc + 1 + b / 8] & (1 << (b % 8))) && after.map[b])
                        return false;
                }
                consumer = true;
                break;
            case Cnot_newline:
                for (int b = 0; b < 256; ++b) {
                    if (b != '\n' && after.map[b])
                        return false;
                }
                consumer = true;
                break;
            case Cgroup_open:
            case Cgroup_close:
            case Cat_line_start:
            case Cat_line_end:
            case Cat_text_start:
            case Cat_text_end:
            case Cat_word_start:
            case Cat_word_end:
            case Cat_word_edge:
            case Cnot_word_edge:
                break;
            default:
                return false;
        }
        pc += CodeLength(code[pc]);
    }
    if (!consumer)
        return false;
    for (; pc < back; pc += CodeLength(code[pc])) {
        switch (code[pc]) {
            case Cgoto:
            case Cloop_back:
            case Cfailure_jump:
            case Cloop_retry:
            case Cpush_placeholder:
                return false;
            default:
                break;
        }
    }
    return true;
}

namespace {

bool IsOneCharacter(unsigned char c) {
    return c == Cliteral || c == Cchar_set || c == Cnot_newline || c == Cclass || c == Cnot_class;
}

// The matcher proper. OnePart: nothing past part 1 can be read, so characters come straight
// from text1; Translate: the pattern has a translation table. Each combination is its own
// instance so that the character reads in the inner loops carry no tests for the others.
template <bool OnePart, bool Translate>
class Matcher {
  public:
    Matcher(const CompiledPattern* pattern, const MatchText& joined)
        : code(pattern->code),
          used(pattern->used),
          tr(pattern->translation),
          wordTable(Tables().wordTable),
          text1(joined.text1),
          text(joined),
          stop(joined.stop) {}

    int Run(int pos, MatchRegisters* registers, std::int32_t* budget, bool groups,
            LoopWatch* watch);

    // How many characters from p on the one-character code at pc accepts in a row.
    int Span(int pc, int p) const;

  private:
    unsigned char* code;
    const int used;
    const unsigned char* tr;
    const std::uint8_t* wordTable;
    const unsigned char* text1;
    const MatchText& text;
    const int stop;

    int Raw(int p) const { return OnePart ? text1[p] : text.At(p); }
    int At(int p) const { return Translate ? tr[Raw(p)] : Raw(p); }
    bool IsWord(int p) const { return wordTable[At(p)] != 0; }

    // Whether the one-character code at pc (Cliteral, Cchar_set, Cnot_newline, Cclass,
    // Cnot_class) accepts the character at p; false at the stop.
    bool Accepts(int pc, int p) const {
        if (p >= stop)
            return false;
        int c = At(p);
        switch (code[pc]) {
            case Cliteral:
                return c == code[pc + 1];
            case Cchar_set:
                return (code[pc + 1 + c / 8] & (1 << (c % 8))) != 0;
            case Cnot_newline:
                return c != '\n';
            case Cclass:
                return wordTable[c] == code[pc + 1];
            default:  // Cnot_class
                return wordTable[c] != code[pc + 1];
        }
    }
};

template <bool OnePart, bool Translate>
int Matcher<OnePart, Translate>::Span(int pc, int p) const {
    int q = p;
    switch (code[pc]) {
        case Cliteral: {
            const int c = code[pc + 1];
            while (q < stop && At(q) == c)
                ++q;
            break;
        }
        case Cchar_set: {
            const unsigned char* set = code + pc + 1;
            while (q < stop) {
                int c = At(q);
                if (!(set[c / 8] & (1 << (c % 8))))
                    break;
                ++q;
            }
            break;
        }
        case Cnot_newline:
            if (OnePart && !Translate) {
                const void* nl = std::memchr(text1 + q, '\n', static_cast<std::size_t>(stop - q));
                q = nl ? static_cast<int>(static_cast<const unsigned char*>(nl) - text1) : stop;
            } else {
                while (q < stop && At(q) != '\n')
                    ++q;
            }
            break;
        default:
            while (Accepts(pc, q))
                ++q;
            break;
    }
    return q - p;
}

template <bool OnePart, bool Translate>
int Matcher<OnePart, Translate>::Run(int pos, MatchRegisters* registers, std::int32_t* budget,
                                     bool groups, LoopWatch* watch) {
    const int watched = watch ? watch->body : -1;
    if (watch)
        watch->reach = -1;
    int groupStart[10];
    int groupEnd[10];
    int openedAt[10];  // where the current pass through each group began
    bool cleared = false;
    auto clearGroups = [&] {
        for (int n = 0; n < 10; ++n) {
            openedAt[n] = -1;
            groupStart[n] = -1;
            groupEnd[n] = -1;
        }
        cleared = true;
    };
    if (groups)
        clearGroups();
    FailureStack stack;
    int pc = 0;
    int d = pos;
    std::int32_t steps = *budget;
    int result = NoMatch;
    for (;;) {
        if (--steps < 0) {
            result = MatchOverflow;
            break;
        }
        bool ok = true;
        switch (code[pc]) {
            case Csucceed:
                result = d - pos;
                break;
            case Cat_line_start:
                ok = d == 0 || Raw(d - 1) == '\n';
                pc += 1;
                break;
            case Cat_line_end:
                ok = d == stop || Raw(d) == '\n';
                pc += 1;
                break;
            case Cchar_set:
                if (d < stop) {
                    int c = At(d);
                    ok = (code[pc + 1 + c / 8] & (1 << (c % 8))) != 0;
                } else {
                    ok = false;
                }
                ++d;
                pc += CharSetSize;
                break;
            case Cliteral:
                ok = d < stop && At(d) == code[pc + 1];
                ++d;
                pc += 2;
                break;
            case Cnot_newline:
                ok = d < stop && At(d) != '\n';
                ++d;
                pc += 1;
                break;
            case Cgroup_open:
                if (!cleared)
                    clearGroups();
                openedAt[code[pc + 1] % 10] = d;
                pc += 2;
                break;
            case Cgroup_close: {
                // A pass counts once it reaches the close, so a pass that fails inside the
                // parentheses leaves the group as the previous pass recorded it.
                if (!cleared)
                    clearGroups();
                int n = code[pc + 1] % 10;
                groupStart[n] = openedAt[n];
                groupEnd[n] = d;
                pc += 2;
                break;
            }
            case Cbackref: {
                if (!cleared)
                    clearGroups();
                int n = code[pc + 1] % 10;
                pc += 2;
                if (groupEnd[n] < 0 || groupStart[n] < 0) {
                    ok = false;
                    break;
                }
                int length = groupEnd[n] - groupStart[n];
                if (length <= 0)
                    break;  // a group left ahead of its end by a later failed pass is empty
                if (d + length > stop) {
                    ok = false;
                    break;
                }
                for (int k = 0; k < length && ok; ++k)
                    ok = At(groupStart[n] + k) == At(d + k);
                d += length;
                break;
            }
            case Cgoto: {
                int target = JumpTarget(code, pc);
                if (target < pc && code[target] == Cfailure_jump) {
                    // The end of a loop: a pass that read nothing leaves the loop, or the
                    // passes would repeat at one place until the stack is full.
                    int exit = JumpTarget(code, target);
                    for (int k = stack.Count() - 1; k >= 0; --k) {
                        if (stack.At(k).resume == exit) {
                            if (stack.At(k).pos == d) {
                                target = exit;
                                if (k == stack.Count() - 1)
                                    stack.Pop();  // resuming it would only repeat this exit
                            }
                            break;
                        }
                    }
                }
                pc = target;
                break;
            }
            case Cloop_back: {
                int f = JumpTarget(code, pc);
                if (f < 0 || f >= pc || code[f] != Cfailure_jump)
                    goto invalid;
                if (LoopMayRetry(code, used, f, pc)) {
                    code[pc] = Cloop_retry;
                    WriteOffset(code + pc + 1, (f + JumpSize) - (pc + JumpSize));
                } else {
                    code[pc] = Cgoto;
                }
                continue;  // run the rewritten code
            }
            case Cfailure_jump: {
                const int exit = JumpTarget(code, pc);
                const int body = pc + JumpSize;
                const int length = OneCharacterLength(code, body);
                const int back = body + length;
                if (length > 0 && back + JumpSize == exit) {
                    // A loop of one character per pass, run here in one go: the passes end
                    // where the character first fails, and each left a failure point (a
                    // Cgoto loop) or the one point moved along (a Cloop_retry loop), which
                    // the failure at the end takes at once.
                    const unsigned char end = code[back];
                    if ((end == Cgoto && JumpTarget(code, back) == pc) ||
                        (end == Cloop_retry && JumpTarget(code, back) == body)) {
                        int k = Span(body, d);
                        steps -= 2 * k;
                        if (body == watched && watch->reach < 0)
                            watch->reach = d + k;
                        if (end == Cloop_retry ? !stack.Fits(1) : !stack.Fits(k + 1)) {
                            result = MatchOverflow;
                            goto done;
                        }
                        if (end == Cgoto && k > 0 && !stack.Push(d, d + k - 1, exit)) {
                            result = MatchOverflow;
                            goto done;
                        }
                        d += k;
                        pc = exit;
                        break;
                    }
                }
                if (!stack.Push(d, d, exit)) {
                    result = MatchOverflow;
                    goto done;
                }
                pc = body;
                break;
            }
            case Cloop_retry: {
                int body = JumpTarget(code, pc);
                if (stack.Empty()) {
                    pc = body;
                    break;
                }
                if (stack.Top().pos == d) {
                    pc = JumpTarget(code, body - JumpSize);  // the pass read nothing
                    break;
                }
                if (body < pc && OneCharacterLength(code, body) == pc - body) {
                    // The rest of the passes in one go; the failure that ends them resumes
                    // at once after the loop with the top point moved to the last pass end.
                    int k = Span(body, d);
                    steps -= 2 * k;
                    if (body == watched && watch->reach < 0)
                        watch->reach = d + k;
                    d += k;
                    pc = stack.Top().resume;
                    stack.Pop();
                    break;
                }
                // After a plus loop's first pass the top is its placeholder, which from now
                // on resumes after the loop like the failure jump's point would.
                if (!stack.MoveTop(d)) {
                    result = MatchOverflow;
                    goto done;
                }
                pc = body;
                break;
            }
            case Cpush_placeholder: {
                int f = pc + JumpSize;
                if (code[f] != Cfailure_jump)
                    goto invalid;
                if (!stack.PushPlaceholder(d, JumpTarget(code, f))) {
                    result = MatchOverflow;
                    goto done;
                }
                pc = JumpTarget(code, pc);
                break;
            }
            case Cat_text_start:
                ok = d == 0;
                pc += 1;
                break;
            case Cat_text_end:
                ok = d == stop;
                pc += 1;
                break;
            case Cat_word_start:
                ok = d < stop && IsWord(d) && (d == 0 || !IsWord(d - 1));
                pc += 1;
                break;
            case Cat_word_end:
                ok = d > 0 && IsWord(d - 1) && (d == stop || !IsWord(d));
                pc += 1;
                break;
            case Cat_word_edge:
            case Cnot_word_edge: {
                bool edge = d == 0 || d == stop || IsWord(d - 1) != IsWord(d);
                ok = (code[pc] == Cat_word_edge) == edge;
                pc += 1;
                break;
            }
            case Cclass:
            case Cnot_class:
                ok = d < stop && ((wordTable[At(d)] == code[pc + 1]) == (code[pc] == Cclass));
                ++d;
                pc += 2;
                break;
            default:
                goto invalid;
        }
        if (result != NoMatch)
            break;
        if (ok)
            continue;
        // Fail: resume at the most recent failure point that is not a placeholder. Points
        // whose resuming code reads one character that is not there would fail again at once,
        // so they go without being resumed.
        for (;;) {
            while (!stack.Empty() && stack.TopIsPlaceholder())
                stack.Pop();
            if (stack.Empty())
                goto done;
            const FailurePoint& top = stack.Top();
            if (!IsOneCharacter(code[top.resume]))
                break;
            int p = top.pos;
            if (code[top.resume] == Cliteral && !Translate) {
                const int c = code[top.resume + 1];
                if (p >= stop)
                    p = stop - 1;
                while (p >= top.low && Raw(p) != c)
                    --p;
            } else {
                while (p >= top.low && !Accepts(top.resume, p))
                    --p;
            }
            steps -= top.pos - p;
            if (p >= top.low) {
                stack.CutTop(p);
                break;
            }
            stack.DropTop();
        }
        d = stack.Top().pos;
        pc = stack.Top().resume;
        stack.Pop();
    }
    goto done;
invalid:
    result = NoMatch;  // not a program the compiler writes
done:
    *budget = steps < 0 ? 0 : steps;
    if (result >= 0 && registers) {
        registers->start[0] = static_cast<std::int16_t>(pos);
        registers->end[0] = static_cast<std::int16_t>(d);
        for (int n = 1; n < 10; ++n) {
            bool set = groups && cleared && groupEnd[n] >= 0 && groupStart[n] >= 0;
            registers->start[n] = static_cast<std::int16_t>(set ? groupStart[n] : -1);
            registers->end[n] = static_cast<std::int16_t>(set ? groupEnd[n] : -1);
        }
    }
    return result;
}

}  // namespace

int OneCharacterLength(const unsigned char* code, int pc) {
    switch (code[pc]) {
        case Cliteral:
        case Cclass:
        case Cnot_class:
            return 2;
        case Cchar_set:
            return CharSetSize;
        case Cnot_newline:
            return 1;
        default:
            return 0;
    }
}

bool IsCharacterLoop(const unsigned char* code, int f) {
    if (code[f] != Cfailure_jump)
        return false;
    const int body = f + JumpSize;
    const int length = OneCharacterLength(code, body);
    const int back = body + length;
    if (length == 0 || JumpTarget(code, f) != back + JumpSize)
        return false;
    switch (code[back]) {
        case Cgoto:
        case Cloop_back:
            return JumpTarget(code, back) == f;
        case Cloop_retry:
            return JumpTarget(code, back) == body;
        default:
            return false;
    }
}

int CharacterSpan(const CompiledPattern* pattern, const MatchText& text, int pc, int p) {
    if (text.stop <= text.size1) {
        if (pattern->translation)
            return Matcher<true, true>(pattern, text).Span(pc, p);
        return Matcher<true, false>(pattern, text).Span(pc, p);
    }
    if (pattern->translation)
        return Matcher<false, true>(pattern, text).Span(pc, p);
    return Matcher<false, false>(pattern, text).Span(pc, p);
}

int RunMatch(CompiledPattern* pattern, const MatchText& text, int pos, MatchRegisters* registers,
             std::int32_t* budget, LoopWatch* watch) {
    // Programs without group codes clear no group records; registers 1 to 9 stay unset.
    const bool groups = pattern->usesGroups != 0;
    if (text.stop <= text.size1) {
        if (pattern->translation)
            return Matcher<true, true>(pattern, text).Run(pos, registers, budget, groups, watch);
        return Matcher<true, false>(pattern, text).Run(pos, registers, budget, groups, watch);
    }
    if (pattern->translation)
        return Matcher<false, true>(pattern, text).Run(pos, registers, budget, groups, watch);
    return Matcher<false, false>(pattern, text).Run(pos, registers, budget, groups, watch);
}

std::int16_t MatchTwo(CompiledPattern* pattern, const char* text1, std::int16_t size1,
                      const char* text2, std::int16_t size2, std::int16_t pos,
                      MatchRegisters* registers, std::int16_t mstop) {
    if (!pattern || !pattern->code || pattern->used <= 0)
        return NoMatch;
    if (pos < 0 || size1 < 0 || size2 < 0 || mstop < 0 || size1 + size2 > MaxText)
        return NoMatch;
    if (mstop > size1 + size2 || pos > mstop || (size1 > 0 && !text1) || (size2 > 0 && !text2))
        return NoMatch;
    MatchText text{reinterpret_cast<const unsigned char*>(text1), size1,
                   reinterpret_cast<const unsigned char*>(text2), mstop};
    std::int32_t budget = StepBudget;
    return static_cast<std::int16_t>(RunMatch(pattern, text, pos, registers, &budget));
}

std::int16_t MatchOne(CompiledPattern* pattern, const char* text, std::int16_t size,
                      std::int16_t pos, MatchRegisters* registers) {
    return MatchTwo(pattern, text, size, nullptr, 0, pos, registers, size);
}
