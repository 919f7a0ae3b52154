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

// Where to resume after a failure. A placeholder is skipped when popped, but still tells where
// the first pass of its plus loop began.
struct FailurePoint {
    int pos;
    int resume;
    bool placeholder;
};

class FailureStack {
  public:
    FailureStack() = default;
    FailureStack(const FailureStack&) = delete;
    FailureStack& operator=(const FailureStack&) = delete;
    ~FailureStack() { std::free(heap); }

    bool Push(int pos, int resume, bool placeholder) {
        if (count == capacity && !Grow())
            return false;
        points[count++] = FailurePoint{pos, resume, placeholder};
        return true;
    }
    bool Empty() const { return count == 0; }
    FailurePoint Pop() { return points[--count]; }
    FailurePoint& Top() { return points[count - 1]; }
    int Count() const { return count; }
    const FailurePoint& At(int k) const { return points[k]; }

  private:
    FailurePoint local[LocalPoints];
    FailurePoint* heap = nullptr;
    FailurePoint* points = local;
    int count = 0;
    int capacity = LocalPoints;

    bool Grow() {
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

// Whether the loop whose Cfailure_jump is at f and whose Cloop_back is at back may keep one
// failure point for all its passes: its body is straight code that begins with a character the
// code after the loop cannot begin with, so no pass end but the last can be where the rest
// matches. The rest must not start with a zero-width test or back reference either, since those
// could succeed at an earlier pass end without reading a character.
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

}  // namespace

int RunMatch(CompiledPattern* pattern, const MatchText& text, int pos, MatchRegisters* registers,
             std::int32_t* budget) {
    unsigned char* code = pattern->code;
    const int used = pattern->used;
    const unsigned char* tr = pattern->translation;
    const std::uint8_t* wordTable = Tables().wordTable;
    const int stop = text.stop;
    auto at = [&text, tr](int p) { return tr ? tr[text.At(p)] : text.At(p); };
    auto isWord = [&](int p) { return wordTable[at(p)] != 0; };

    int groupStart[10];
    int groupEnd[10];
    int openedAt[10];  // where the current pass through each group began
    for (int n = 0; n < 10; ++n) {
        openedAt[n] = -1;
        groupStart[n] = -1;
        groupEnd[n] = -1;
    }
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
                ok = d == 0 || text.At(d - 1) == '\n';
                pc += 1;
                break;
            case Cat_line_end:
                ok = d == stop || text.At(d) == '\n';
                pc += 1;
                break;
            case Cchar_set:
                if (d < stop) {
                    int c = at(d);
                    ok = (code[pc + 1 + c / 8] & (1 << (c % 8))) != 0;
                } else {
                    ok = false;
                }
                ++d;
                pc += CharSetSize;
                break;
            case Cliteral:
                ok = d < stop && at(d) == code[pc + 1];
                ++d;
                pc += 2;
                break;
            case Cnot_newline:
                ok = d < stop && at(d) != '\n';
                ++d;
                pc += 1;
                break;
            case Cgroup_open:
                openedAt[code[pc + 1] % 10] = d;
                pc += 2;
                break;
            case Cgroup_close: {
                // A pass counts once it reaches the close, so a pass that fails inside the
                // parentheses leaves the group as the previous pass recorded it.
                int n = code[pc + 1] % 10;
                groupStart[n] = openedAt[n];
                groupEnd[n] = d;
                pc += 2;
                break;
            }
            case Cbackref: {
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
                    ok = at(groupStart[n] + k) == at(d + k);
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
                if (f < 0 || f >= pc || code[f] != Cfailure_jump) {
                    result = NoMatch;  // not a program the compiler writes
                    goto done;
                }
                if (LoopMayRetry(code, used, f, pc)) {
                    code[pc] = Cloop_retry;
                    WriteOffset(code + pc + 1, (f + JumpSize) - (pc + JumpSize));
                } else {
                    code[pc] = Cgoto;
                }
                continue;  // run the rewritten code
            }
            case Cfailure_jump:
                ok = stack.Push(d, JumpTarget(code, pc), false);
                if (!ok) {
                    result = MatchOverflow;
                    goto done;
                }
                pc += JumpSize;
                break;
            case Cloop_retry: {
                int body = JumpTarget(code, pc);
                if (!stack.Empty() && stack.Top().pos == d) {
                    pc = JumpTarget(code, body - JumpSize);  // the pass read nothing
                    break;
                }
                if (!stack.Empty()) {
                    // After a plus loop's first pass the top is its placeholder, which from
                    // now on resumes after the loop like the failure jump's point would.
                    stack.Top().pos = d;
                    stack.Top().placeholder = false;
                }
                pc = body;
                break;
            }
            case Cpush_placeholder: {
                int f = pc + JumpSize;
                if (code[f] != Cfailure_jump) {
                    result = NoMatch;
                    goto done;
                }
                if (!stack.Push(d, JumpTarget(code, f), true)) {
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
                ok = d < stop && isWord(d) && (d == 0 || !isWord(d - 1));
                pc += 1;
                break;
            case Cat_word_end:
                ok = d > 0 && isWord(d - 1) && (d == stop || !isWord(d));
                pc += 1;
                break;
            case Cat_word_edge:
            case Cnot_word_edge: {
                bool edge = d == 0 || d == stop || isWord(d - 1) != isWord(d);
                ok = (code[pc] == Cat_word_edge) == edge;
                pc += 1;
                break;
            }
            case Cclass:
            case Cnot_class:
                ok = d < stop && ((wordTable[at(d)] == code[pc + 1]) == (code[pc] == Cclass));
                ++d;
                pc += 2;
                break;
            default:
                result = NoMatch;  // not a program the compiler writes
                goto done;
        }
        if (result != NoMatch)
            break;
        if (ok)
            continue;
        // Fail: resume at the most recent failure point that is not a placeholder.
        while (!stack.Empty() && stack.Top().placeholder)
            stack.Pop();
        if (stack.Empty())
            break;
        FailurePoint point = stack.Pop();
        d = point.pos;
        pc = point.resume;
    }
done:
    *budget = steps < 0 ? 0 : steps;
    if (result >= 0 && registers) {
        registers->start[0] = static_cast<std::int16_t>(pos);
        registers->end[0] = static_cast<std::int16_t>(d);
        for (int n = 1; n < 10; ++n) {
            bool set = pattern->usesGroups && groupEnd[n] >= 0 && groupStart[n] >= 0;
            registers->start[n] = static_cast<std::int16_t>(set ? groupStart[n] : -1);
            registers->end[n] = static_cast<std::int16_t>(set ? groupEnd[n] : -1);
        }
    }
    return result;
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
