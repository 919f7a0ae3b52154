// Entry point Matcher: the backtracking matcher proper, one instance per kind of text and
// program, shared by the runner (regexprMatch.cpp) and the loop helpers (regexprLoops.cpp).
//
// Why the memo gives the same answers. Without back references, what a run does from a code
// position and a text position depends on nothing else but, at the end of a loop, whether the
// current pass has read anything (a pass that read nothing leaves the loop). That is known from
// the count of innermost enclosing loops whose current pass has read nothing so far, which is
// kept with the run. So the exploration from such a state is the same every time it is
// reached, within one position tried and across the positions of a search; once it has failed,
// reaching the state again can only fail again, and the memo fails it at once. The order in
// which the ways through the program are tried is unchanged, so the first match found is the
// same. Each state is explored once: the work is bounded by the text's size times the number of
// states per position.
//
// Groups keep what failed ways recorded (a group holds the last pass through its parentheses,
// even one that failed later), so where groups 1 to 9 are asked for, a failed state also keeps
// what its exploration last recorded in each group, and reaching it again records that anew
// instead of exploring: the group's end, and its start, or the start of the pass the state was
// reached in when the state closed a group it had not opened. For the body of a loop that keeps
// one failure point, it also keeps where its passes moved that point.
#ifndef CORVEX_TEXT_REGEXPRMATCHER_H
#define CORVEX_TEXT_REGEXPRMATCHER_H

#include <cstdint>
#include <cstring>

#include "text/regexprFailureStack.h"
#include "text/regexprMatch.h"
#include "text/regexprMemo.h"
#include "text/regexprProgram.h"
#include "text/regexprSyntax.h"
#include "text/regexprUtf8.h"

// The last position in low..p holding c, or a position at most 7 past it from which a plain
// scan down finds it (or low - 1 when there is none); eight bytes at a time.
inline std::int64_t LastOf(const unsigned char* text, std::int64_t low, std::int64_t p,
                           unsigned char c) {
    const std::uint64_t ones = 0x0101010101010101u;
    const std::uint64_t pattern = ones * c;
    while (p - 7 >= low) {
        std::uint64_t word;
        std::memcpy(&word, text + p - 7, sizeof word);
        const std::uint64_t x = word ^ pattern;
        if (((x - ones) & ~x & (ones << 7)) != 0) {
            return p;
        }
        p -= 8;
    }
    return p;
}

// The matcher proper. OnePart: nothing past part 1 can be read, so characters come straight
// from text1; Translate: the pattern has a translation table; Memo: failed states are kept and
// passed over, and the shortcuts that run many passes of a loop in one go are off (they would
// pass over states without marking them). Each combination is its own instance so that the
// inner loops carry no tests for the others.
template <bool OnePart, bool Translate, bool Memo>
class Matcher {
  public:
    Matcher(const CompiledPattern* pattern, const MatchText& joined, MemoState* memoState)
        : code(pattern->code),
          used(pattern->used),
          tr(pattern->translation),
          wordTable(Tables().wordTable),
          text1(joined.text1),
          text(joined),
          lo(joined.start),
          stop(joined.stop),
          textEnd(joined.end),
          memo(memoState) {}

    std::int64_t Run(std::int64_t pos, int pc, std::int64_t matchStart, MatchRegisters* registers,
                     bool groups, const Budget& budget, LoopWatch* watch);

    // How many characters from p on the one-character code at pc accepts in a row.
    std::int64_t Span(int pc, std::int64_t p) const;

    // Whether the one-character code at pc (Cliteral, Cchar_set, Cnot_newline, Cclass,
    // Cnot_class) accepts the character at p; false at the stop.
    bool Accepts(int pc, std::int64_t p) const {
        if (p >= stop) {
            return false;
        }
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
            case Cnot_class:
                return wordTable[c] != code[pc + 1];
            case Cutf8_any:
                return c != '\n';
            default: {  // Cutf8_set
                int length;
                return SetHolds(code + pc, p, &length);
            }
        }
    }

    // The length of the UTF-8 character at p (p < stop).
    [[gnu::noinline]] int CharacterLength(std::int64_t p) const {
        return Utf8Length([this](std::int64_t q) { return Raw(q); }, p, stop);
    }

    // Where the UTF-8 character that ends at q begins, as read from low on (a run's passes
    // that began inside a character read its other bytes one by one).
    std::int64_t StartBefore(std::int64_t q, std::int64_t low) const {
        return Raw(q - 1) < 0x80 ? q - 1 : WideStartBefore(q, low);
    }
    [[gnu::noinline]] std::int64_t WideStartBefore(std::int64_t q, std::int64_t low) const {
        return Utf8StartBefore([this](std::int64_t k) { return Raw(k); }, q, low, stop);
    }

    // Whether the Cutf8_set at set holds the character at p (p < stop), whose length goes to
    // *length. ASCII and the first bytes no member begins with are settled by the map.
    [[gnu::noinline]] bool SetHolds(const unsigned char* set, std::int64_t p, int* length) const {
        const int b = Raw(p);
        if (b < 0x80) {
            *length = 1;
            const int c = At(p);
            return (set[1 + c / 8] & (1 << (c % 8))) != 0;
        }
        if (!(set[1 + b / 8] & (1 << (b % 8)))) {
            *length = CharacterLength(p);
            return false;
        }
        const char32_t c =
            Utf8Character([this](std::int64_t q) { return Raw(q); }, p, stop, length);
        return Utf8SetHolds(set, c);
    }

    // Takes the top position off the topmost point: the next pass end down of a run, or the
    // whole point.
    void PopPoint(FailureStack& stack) const {
        FailurePoint& top = stack.Top();
        if (top.stamp == Utf8Run && top.low < top.pos) {
            top.pos = StartBefore(top.pos, top.low);
        } else {
            stack.PopPoint();
        }
    }

  private:
    unsigned char* code;
    const int used;
    const unsigned char* tr;
    const std::uint8_t* wordTable;
    const unsigned char* text1;
    const MatchText& text;
    const std::int64_t lo;
    const std::int64_t stop;
    const std::int64_t textEnd;
    MemoState* memo;

    int Raw(std::int64_t p) const { return OnePart ? text1[p] : text.At(p); }
    int At(std::int64_t p) const { return Translate ? tr[Raw(p)] : Raw(p); }
    bool IsWord(std::int64_t p) const { return wordTable[At(p)] != 0; }

    // A state has failed: keep what it recorded since it began.
    void Keep(const FailurePoint& marker, const std::int64_t* groupStart,
              const std::int64_t* groupEnd, const std::int64_t* closeTime,
              const std::int64_t* closeOpenTime, FailureStack& stack) {
        const std::size_t first = memo->effectList.size();
        for (int n = 1; n < 10; ++n) {
            if (closeTime[n] >= marker.stamp) {
                const bool inherited = closeOpenTime[n] < marker.stamp;
                memo->effectList.push_back(
                    MemoState::Effect{n, inherited, groupStart[n], groupEnd[n]});
            }
        }
        // The body of a loop that keeps one failure point is reached only from its failure
        // jump or its loop end, with that point on top; its passes moved the point.
        const std::int64_t top = stack.TopPoint();
        const auto pc = static_cast<int>(marker.low);
        if (memo->bodyStart[static_cast<std::size_t>(pc)] && top >= 0 &&
            code[JumpTarget(code, pc - JumpSize) - JumpSize] == Cloop_retry) {
            memo->effectList.push_back(MemoState::Effect{0, false, 0, stack.At(top).pos});
        }
        if (memo->effectList.size() > first) {
            memo->effectOf[static_cast<std::uint64_t>(marker.pos)] =
                std::make_pair(first, memo->effectList.size() - first);
        }
    }

    // A failed state is reached again: record what it recorded.
    void Replay(std::uint64_t bit, std::int64_t* groupStart, std::int64_t* groupEnd,
                const std::int64_t* openedAt, const std::int64_t* openTime, std::int64_t* closeTime,
                std::int64_t* closeOpenTime, FailureStack& stack) {
        auto found = memo->effectOf.find(bit);
        if (found == memo->effectOf.end()) {
            return;
        }
        const std::int64_t now = ++memo->clock;
        for (std::size_t k = 0; k < found->second.second; ++k) {
            const MemoState::Effect& e = memo->effectList[found->second.first + k];
            if (e.group == 0) {
                const std::int64_t top = stack.TopPoint();
                if (top >= 0 && stack.At(top).pos != e.end) {
                    stack.At(top).pos = e.end;
                    stack.At(top).low = e.end;
                    stack.At(top).empty = 0;
                }
                continue;
            }
            groupStart[e.group] = e.inherited ? openedAt[e.group] : e.start;
            groupEnd[e.group] = e.end;
            closeTime[e.group] = now;
            closeOpenTime[e.group] = e.inherited ? openTime[e.group] : now;
        }
    }
};

template <bool OnePart, bool Translate, bool Memo>
std::int64_t Matcher<OnePart, Translate, Memo>::Span(int pc, std::int64_t p) const {
    std::int64_t q = p;
    switch (code[pc]) {
        case Cliteral: {
            const int c = code[pc + 1];
            while (q < stop && At(q) == c) {
                ++q;
            }
            break;
        }
        case Cchar_set: {
            const unsigned char* set = code + pc + 1;
            while (q < stop) {
                int c = At(q);
                if (!(set[c / 8] & (1 << (c % 8)))) {
                    break;
                }
                ++q;
            }
            break;
        }
        case Cutf8_set: {
            int length = 1;
            while (q < stop && SetHolds(code + pc, q, &length)) {
                q += length;
            }
            break;
        }
        case Cnot_newline:
        case Cutf8_any:  // no character but the newline holds a newline byte
            if (OnePart && !Translate) {
                const void* nl = std::memchr(text1 + q, '\n', static_cast<std::size_t>(stop - q));
                q = nl ? static_cast<const unsigned char*>(nl) - text1 : stop;
            } else {
                while (q < stop && At(q) != '\n') {
                    ++q;
                }
            }
            break;
        default:
            while (Accepts(pc, q)) {
                ++q;
            }
            break;
    }
    return q - p;
}

template <bool OnePart, bool Translate, bool Memo>
std::int64_t Matcher<OnePart, Translate, Memo>::Run(std::int64_t pos, int pc,
                                                    std::int64_t matchStart,
                                                    MatchRegisters* registers, bool groups,
                                                    const Budget& budget, LoopWatch* watch) {
    const int watched = watch ? watch->body : -1;
    if (watch) {
        watch->reach = -1;
    }
    std::int64_t groupStart[10];
    std::int64_t groupEnd[10];
    std::int64_t openedAt[10];  // where the current pass through each group began
    std::int64_t undoAt[10];    // where the undo entry of each group lies, or -1
    // Under the memo with groups: when each group was opened by the current pass, and when
    // its record was made and the pass that made it opened the group.
    std::int64_t openTime[10];
    std::int64_t closeTime[10];
    std::int64_t closeOpenTime[10];
    bool cleared = false;
    auto clearGroups = [&] {
        for (int n = 0; n < 10; ++n) {
            openedAt[n] = -1;
            groupStart[n] = -1;
            groupEnd[n] = -1;
            undoAt[n] = -1;
            openTime[n] = -1;
            closeTime[n] = -1;
            closeOpenTime[n] = -1;
        }
        cleared = true;
    };
    const bool effects = Memo && memo->effects && groups;
    if (groups) {
        clearGroups();
    }
    FailureStack stack;
    std::int64_t d = pos;
    std::int32_t empty = 0;  // innermost enclosing loops whose pass has read nothing (Memo)
    bool rewritten = false;  // the code at pc was just rewritten and runs again
    std::int64_t& steps = *budget.steps;
    std::int64_t result = NoMatch;
    for (;;) {
        if (!Memo && --steps < 0) {
            result = budget.Spent();
            if (result != 0) {
                goto done;
            }
            result = NoMatch;
        }
        bool ok = true;
        if (Memo && rewritten) {
            rewritten = false;  // the state was looked at before the loop end was rewritten
        } else if (Memo && memo->slotOf[static_cast<std::size_t>(pc)] >= 0) {
            const std::uint64_t bit = memo->Index(d, pc, empty);
            if (memo->Seen(bit)) {
                ok = false;
                if (effects && !cleared) {
                    clearGroups();
                }
                if (effects) {
                    Replay(bit, groupStart, groupEnd, openedAt, openTime, closeTime, closeOpenTime,
                           stack);
                }
            } else if (effects && !stack.Push(FailurePoint{static_cast<std::int64_t>(bit), pc,
                                                           MarkerEntry, 0, ++memo->clock})) {
                result = MatchTooComplex;
                goto done;
            }
        }
        if (ok) {
            switch (code[pc]) {
                case Csucceed:
                    result = d - matchStart;
                    break;
                case Cat_line_start:
                    ok = d == lo || Raw(d - 1) == '\n';
                    pc += CodeSize(Cat_line_start);
                    break;
                case Cat_line_end:
                    ok = d == stop || Raw(d) == '\n';
                    pc += CodeSize(Cat_line_end);
                    break;
                case Cchar_set:
                    if (d < stop) {
                        int c = At(d);
                        ok = (code[pc + 1 + c / 8] & (1 << (c % 8))) != 0;
                    } else {
                        ok = false;
                    }
                    ++d;
                    empty = 0;
                    pc += CodeSize(Cchar_set);
                    break;
                case Cliteral:
                    ok = d < stop && At(d) == code[pc + 1];
                    ++d;
                    empty = 0;
                    pc += CodeSize(Cliteral);
                    break;
                case Cnot_newline:
                    ok = d < stop && At(d) != '\n';
                    ++d;
                    empty = 0;
                    pc += CodeSize(Cnot_newline);
                    break;
                case Cutf8_any:
                    if (d < stop && Raw(d) >= 0x80) {
                        d += CharacterLength(d);
                    } else {
                        ok = d < stop && Raw(d) != '\n';
                        ++d;
                    }
                    empty = 0;
                    pc += CodeSize(Cutf8_any);
                    break;
                case Cutf8_set: {
                    int length = 1;
                    ok = d < stop && SetHolds(code + pc, d, &length);
                    d += length;
                    empty = 0;
                    pc += CodeLength(code + pc);
                    break;
                }
                case Cgroup_open: {
                    if (!groups) {
                        pc += CodeSize(Cgroup_open);
                        break;
                    }
                    if (!cleared) {
                        clearGroups();
                    }
                    // Undone when the run fails back to the topmost point, unless an undo
                    // entry above that point will already give the start it had then.
                    const int n = code[pc + 1] % 10;
                    const std::int64_t point = stack.TopPoint();
                    if ((openedAt[n] != d || effects) && point >= 0 && undoAt[n] < point) {
                        undoAt[n] = stack.Count();
                        if (!stack.Push(FailurePoint{openedAt[n], n, UndoEntry, 0, openTime[n]})) {
                            result = MatchTooComplex;
                            goto done;
                        }
                    }
                    openedAt[n] = d;
                    if (effects) {
                        openTime[n] = ++memo->clock;
                    }
                    pc += CodeSize(Cgroup_open);
                    break;
                }
                case Cgroup_close: {
                    // A pass counts once it reaches the close, so a pass that fails inside the
                    // parentheses leaves the group as the previous pass recorded it.
                    if (!groups) {
                        pc += CodeSize(Cgroup_close);
                        break;
                    }
                    if (!cleared) {
                        clearGroups();
                    }
                    int n = code[pc + 1] % 10;
                    groupStart[n] = openedAt[n];
                    groupEnd[n] = d;
                    if (effects) {
                        closeTime[n] = ++memo->clock;
                        closeOpenTime[n] = openTime[n];
                    }
                    pc += CodeSize(Cgroup_close);
                    break;
                }
                case Cbackref: {
                    if (!cleared) {
                        clearGroups();
                    }
                    int n = code[pc + 1] % 10;
                    pc += CodeSize(Cbackref);
                    if (groupEnd[n] < 0 || groupStart[n] < 0) {
                        ok = false;
                        break;
                    }
                    std::int64_t length = groupEnd[n] - groupStart[n];
                    if (length <= 0) {
                        break;
                    }
                    if (d + length > stop) {
                        ok = false;
                        break;
                    }
                    for (std::int64_t k = 0; k < length && ok; ++k) {
                        ok = At(groupStart[n] + k) == At(d + k);
                    }
                    d += length;
                    empty = 0;
                    break;
                }
                case Cgoto: {
                    int target = JumpTarget(code, pc);
                    if (target < pc && code[target] == Cfailure_jump) {
                        // The end of a loop: a pass that read nothing leaves the loop, or the
                        // passes would repeat at one place for ever. The pass's own failure
                        // point stays: what follows the loop may still fail back to it.
                        const int exit = JumpTarget(code, target);
                        for (std::int64_t k = stack.Count() - 1; k >= 0; --k) {
                            if (stack.At(k).resume == exit) {
                                if (stack.At(k).pos == d) {
                                    target = exit;
                                }
                                break;
                            }
                        }
                        if (target == exit) {
                            empty = empty > 0 ? empty - 1 : 0;
                        } else {
                            empty = 0;
                        }
                    }
                    pc = target;
                    break;
                }
                case Cloop_back: {
                    int f = JumpTarget(code, pc);
                    if (f < 0 || f >= pc || code[f] != Cfailure_jump) {
                        goto invalid;
                    }
                    if (LoopMayRetry(code, used, f, pc)) {
                        code[pc] = Cloop_retry;
                        WriteOffset(code + pc + 1, (f + JumpSize) - (pc + JumpSize));
                    } else {
                        code[pc] = Cgoto;
                    }
                    rewritten = true;
                    continue;  // run the rewritten code
                }
                case Cfailure_jump: {
                    const int exit = JumpTarget(code, pc);
                    const int body = pc + JumpSize;
                    if (!Memo) {
                        const int length = OneCharacterLength(code, body);
                        const int back = body + length;
                        if (length > 0 && back + JumpSize == exit) {
                            // A loop of one character per pass, run here in one go: the passes
                            // end where the character first fails, and each left a failure
                            // point (a Cgoto loop) or the one point moved along (a Cloop_retry
                            // loop), which the failure at the end takes at once.
                            const unsigned char end = code[back];
                            if ((end == Cgoto && JumpTarget(code, back) == pc) ||
                                (end == Cloop_retry && JumpTarget(code, back) == body)) {
                                std::int64_t k = Span(body, d);
                                steps -= 2 * k;
                                if (body == watched && watch->reach < 0) {
                                    watch->reach = d + k;
                                }
                                // Passes of UTF-8 characters end where characters do.
                                const bool whole =
                                    code[body] == Cutf8_any || code[body] == Cutf8_set;
                                if (end == Cgoto && k > 0 &&
                                    !stack.Push(
                                        FailurePoint{whole ? StartBefore(d + k, d) : d + k - 1, d,
                                                     exit, 0, whole ? Utf8Run : 0})) {
                                    result = MatchTooComplex;
                                    goto done;
                                }
                                d += k;
                                pc = exit;
                                break;
                            }
                        }
                    }
                    if (!stack.Push(FailurePoint{d, d, exit, empty, 0})) {
                        result = MatchTooComplex;
                        goto done;
                    }
                    if (Memo && memo->loopHead[static_cast<std::size_t>(pc)]) {
                        ++empty;
                    }
                    pc = body;
                    break;
                }
                case Cloop_retry: {
                    const int body = JumpTarget(code, pc);
                    const std::int64_t k = stack.TopPoint();
                    if (k < 0) {
                        pc = body;
                        empty = 1;
                        break;
                    }
                    FailurePoint& top = stack.At(k);
                    if (top.pos == d) {
                        pc = JumpTarget(code, body - JumpSize);  // the pass read nothing
                        empty = empty > 0 ? empty - 1 : 0;
                        break;
                    }
                    if (!Memo && k == stack.Count() - 1 && body < pc &&
                        OneCharacterLength(code, body) == pc - body) {
                        // The rest of the passes in one go; the failure that ends them resumes
                        // at once after the loop with the top point moved to the last pass end.
                        std::int64_t span = Span(body, d);
                        steps -= 2 * span;
                        if (body == watched && watch->reach < 0) {
                            watch->reach = d + span;
                        }
                        d += span;
                        pc = top.resume;
                        PopPoint(stack);
                        break;
                    }
                    // After a plus loop's first pass the top is its placeholder, which from now
                    // on resumes after the loop like the failure jump's point would. A point
                    // moved past what the passes read resumes where no enclosing pass is empty.
                    if (top.low == Placeholder || top.low == top.pos || k != stack.Count() - 1) {
                        top.pos = d;
                        top.low = d;
                        top.empty = 0;
                    } else {
                        const FailurePoint moved{d, d, top.resume, 0, 0};
                        // Split the run: its other points stay as they were.
                        top.pos =
                            top.stamp == Utf8Run ? StartBefore(top.pos, top.low) : top.pos - 1;
                        if (!stack.Push(moved)) {
                            result = MatchTooComplex;
                            goto done;
                        }
                    }
                    pc = body;
                    empty = 1;
                    break;
                }
                case Cpush_placeholder: {
                    int f = pc + JumpSize;
                    if (code[f] != Cfailure_jump) {
                        goto invalid;
                    }
                    if (!stack.Push(FailurePoint{d, Placeholder, JumpTarget(code, f), empty, 0})) {
                        result = MatchTooComplex;
                        goto done;
                    }
                    pc = JumpTarget(code, pc);
                    ++empty;
                    break;
                }
                case Cat_text_start:
                    ok = d == lo;
                    pc += CodeSize(Cat_text_start);
                    break;
                case Cat_text_end:
                    ok = d == textEnd;
                    pc += CodeSize(Cat_text_end);
                    break;
                case Cat_word_start:
                    ok = d < stop && IsWord(d) && (d == lo || !IsWord(d - 1));
                    pc += CodeSize(Cat_word_start);
                    break;
                case Cat_word_end:
                    ok = d > lo && IsWord(d - 1) && (d == stop || !IsWord(d));
                    pc += CodeSize(Cat_word_end);
                    break;
                case Cat_word_edge:
                case Cnot_word_edge: {
                    bool edge = d == lo || d == stop || IsWord(d - 1) != IsWord(d);
                    ok = (code[pc] == Cat_word_edge) == edge;
                    pc += CodeSize(Cat_word_edge);
                    break;
                }
                case Cclass:
                case Cnot_class:
                    ok = d < stop && ((wordTable[At(d)] == code[pc + 1]) == (code[pc] == Cclass));
                    ++d;
                    empty = 0;
                    pc += CodeSize(Cclass);
                    break;
                default:
                    goto invalid;
            }
        }
        if (result != NoMatch) {
            break;
        }
        if (ok) {
            continue;
        }
        // Fail: resume at the most recent failure point that is not a placeholder, giving the
        // groups on the way back the starts they had. Points whose resuming code reads one
        // character that is not there would fail again at once, so they go without being
        // resumed.
        for (;;) {
            if (stack.Empty()) {
                goto done;
            }
            FailurePoint& top = stack.Top();
            if (top.resume == UndoEntry) {
                openedAt[top.low] = top.pos;
                openTime[top.low] = top.stamp;
                undoAt[top.low] = -1;
                stack.PopEntry();
                continue;
            }
            if (top.resume == MarkerEntry) {
                const FailurePoint marker = top;
                stack.PopEntry();
                Keep(marker, groupStart, groupEnd, closeTime, closeOpenTime, stack);
                continue;
            }
            if (top.low == Placeholder) {
                stack.PopEntry();
                continue;
            }
            if (Memo || !IsOneCharacter(code[top.resume])) {
                break;
            }
            std::int64_t p = top.pos;
            if (code[top.resume] == Cliteral && !Translate) {
                const int c = code[top.resume + 1];
                if (p >= stop) {
                    p = stop - 1;
                }
                if (OnePart) {
                    p = LastOf(text1, top.low, p, static_cast<unsigned char>(c));
                }
                while (p >= top.low && Raw(p) != c) {
                    --p;
                }
            } else {
                while (p >= top.low && !Accepts(top.resume, p)) {
                    p = top.stamp == Utf8Run && p > top.low ? StartBefore(p, top.low) : p - 1;
                }
            }
            steps -= top.pos - p;
            if (p >= top.low) {
                top.pos = p;
                break;
            }
            stack.PopEntry();
        }
        {
            const FailurePoint& top = stack.Top();
            d = top.pos;
            pc = top.resume;
            empty = top.empty;
        }
        PopPoint(stack);
    }
    goto done;
invalid:
    result = NoMatch;  // not a program the compiler writes
done:
    if (result >= 0 && registers) {
        registers->start[0] = matchStart;
        registers->end[0] = d;
        for (int n = 1; n < 10; ++n) {
            bool set = groups && cleared && groupEnd[n] >= 0 && groupStart[n] >= 0;
            registers->start[n] = set ? groupStart[n] : -1;
            registers->end[n] = set ? groupEnd[n] : -1;
        }
    }
    return result;
}

#endif
