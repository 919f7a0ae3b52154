// Entry point MatchRunner: runs a compiled program at one position by backtracking, with a
// failure stack that grows as needed, and rewrites each loop in place the first time its end is
// reached. Runs that take too many steps continue under a memo of failed states.
// The matcher itself is in regexprMatcher.h.
#include "text/regexprMatch.h"

#include <memory>

#include "text/regexprMatcher.h"
#include "text/regexprMemo.h"
#include "text/regexprProgram.h"

// The deadline stays at the clock's epoch, which Budget::Spent takes as unset, so the time bound
// starts at the first clock reading rather than here.
MatchOptions DefaultOptions() {
    return MatchOptions{};
}

// Given as MatchOptions::deadline, this makes the time bound count from this call, and runners
// given the same value share one limit.
std::chrono::steady_clock::time_point DeadlineFromNow() {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(MatchTimeBoundMilliseconds);
}

namespace {

// Steps by whole codes, since an operand byte, such as a literal's character, may have the same
// value as Cbackref. A length of 0 would also keep the loop from advancing.
bool HasBackReference(const unsigned char* code, int used) {
    for (int pc = 0; pc < used;) {
        const int length = CodeLength(code + pc);
        if (length == 0) {
            return true;  // not a program the compiler writes: take no shortcut
        }
        if (code[pc] == Cbackref) {
            return true;
        }
        pc += length;
    }
    return false;
}

}  // namespace

MatchRunner::MatchRunner(CompiledPattern* pattern_, std::int64_t lowest_, std::int64_t highest_,
                         MatchRegisters* registers_, const MatchOptions& options_)
    : pattern(pattern_),
      registers(registers_),
      lowest(lowest_),
      highest(highest_),
      memoAllowed(false),
      groups(false),
      effects(false),
      options(options_),
      steps(0),
      deadline(options_.deadline) {
    // The memo keeps no groups, and a back reference makes a state depend on them.
    const bool usesGroups = pattern->usesGroups != 0;
    const bool wantsGroups = registers && usesGroups && options.groupRegisters;
    const bool backReferences = usesGroups && HasBackReference(pattern->code, pattern->used);
    // Groups are recorded only where someone looks at them.
    groups = usesGroups && (wantsGroups || backReferences);
    // A state in the memo is only a code and a position, so the memo is ruled out where the
    // outcome also depends on what a group holds.
    memoAllowed = options.engine != MatchEngine::Plain && !backReferences;
    effects = wantsGroups;
    // A few steps per character and code are what backtracking that does not explode needs;
    // past them the memo is no slower.
    steps = (highest - lowest + 1) * (8 + pattern->used) + 20000;
    // With 100 positions and 12 bytes of code the count above is 100 * 20 + 20000 = 22000. Without
    // the memo nothing takes over at its end, so it gives way to CheckSteps, 16384, the interval
    // between clock readings.
    if (!memoAllowed) {
        steps = CheckSteps;
    }
    if (memoAllowed && options.engine == MatchEngine::Memo && !StartMemo()) {
        memoAllowed = false;
    }
}

// Defined here because the header only declares MemoState, and unique_ptr needs the complete type
// to delete it.
MatchRunner::~MatchRunner() = default;

// The member memo is set only once Build has succeeded, so a non-null memo can be used as it is
// and a failure leaves the runner unchanged.
bool MatchRunner::StartMemo() {
    std::unique_ptr<MemoState> state(new MemoState);
    if (!state->Build(pattern->code, pattern->used, lowest, highest)) {
        return false;
    }
    state->effects = effects;
    memo = std::move(state);
    return true;
}

std::int64_t MatchRunner::Run(const MatchText& text, std::int64_t pos, int pc,
                              std::int64_t matchStart, LoopWatch* watch) {
    // Once the memo exists, later positions go straight to it; the watch is then not written, and
    // the reach the caller put there stands.
    if (memo) {
        return RunMemo(text, pos, pc, matchStart);
    }
    std::int64_t result = RunPlain(text, pos, pc, matchStart, watch);
    if (result != BudgetSpent) {
        return result;
    }
    // The abandoned run is started over from pos and pc. Without a memo, memoAllowed must be
    // cleared before RunPlain copies it into the budget, or BudgetSpent could come back again and
    // reach the caller; steps needs a refill because the first run used it up.
    if (!StartMemo()) {
        memoAllowed = false;
        steps = CheckSteps;
        return RunPlain(text, pos, pc, matchStart, watch);
    }
    // The abandoned run may already have set reach, and the memo run gets no watch, so the value
    // is withdrawn.
    if (watch) {
        watch->reach = -1;
    }
    return RunMemo(text, pos, pc, matchStart);
}

std::int64_t MatchRunner::RunPlain(const MatchText& text, std::int64_t pos, int pc,
                                   std::int64_t matchStart, LoopWatch* watch) {
    // The budget points at the runner's own steps and deadline, so both carry over from one
    // position to the next, including a deadline set at the first clock reading.
    const Budget budget{&steps, memoAllowed, &deadline};
    // With size1 10, a stop of 8 or 10 never leaves the first piece; a stop of 12 needs the
    // matcher that reads across both.
    if (text.stop <= text.size1) {
        if (pattern->translation) {
            return Matcher<true, true, false>(pattern, text, nullptr)
                .Run(pos, pc, matchStart, registers, groups, budget, watch);
        }
        return Matcher<true, false, false>(pattern, text, nullptr)
            .Run(pos, pc, matchStart, registers, groups, budget, watch);
    }
    if (pattern->translation) {
        return Matcher<false, true, false>(pattern, text, nullptr)
            .Run(pos, pc, matchStart, registers, groups, budget, watch);
    }
    return Matcher<false, false, false>(pattern, text, nullptr)
        .Run(pos, pc, matchStart, registers, groups, budget, watch);
}

std::int64_t MatchRunner::RunMemo(const MatchText& text, std::int64_t pos, int pc,
                                  std::int64_t matchStart) {
    // Escalation is off, so Spent answers only 0 or MatchTooComplex, and Run can return the result
    // as it is.
    const Budget budget{&steps, false, &deadline};
    MemoState* state = memo.get();
    if (text.stop <= text.size1) {
        if (pattern->translation) {
            return Matcher<true, true, true>(pattern, text, state)
                .Run(pos, pc, matchStart, registers, groups, budget, nullptr);
        }
        return Matcher<true, false, true>(pattern, text, state)
            .Run(pos, pc, matchStart, registers, groups, budget, nullptr);
    }
    if (pattern->translation) {
        return Matcher<false, true, true>(pattern, text, state)
            .Run(pos, pc, matchStart, registers, groups, budget, nullptr);
    }
    return Matcher<false, false, true>(pattern, text, state)
        .Run(pos, pc, matchStart, registers, groups, budget, nullptr);
}

std::int64_t MatchTextAt(CompiledPattern* pattern, const MatchText& text, std::int64_t pos,
                         MatchRegisters* registers, const MatchOptions& options) {
    MatchRunner runner(pattern, pos, text.stop, registers, options);
    return runner.Run(text, pos, 0, pos);
}

std::int64_t MatchTwo(CompiledPattern* pattern, const char* text1, std::int64_t size1,
                      const char* text2, std::int64_t size2, std::int64_t pos,
                      MatchRegisters* registers, std::int64_t mstop) {
    if (!pattern || !pattern->code || pattern->used <= 0) {
        return NoMatch;
    }
    if (pos < 0 || size1 < 0 || size2 < 0 || mstop < 0) {
        return NoMatch;
    }
    // A pos equal to mstop is let through, so an empty match at the very end can be found. A null
    // piece is accepted only with size 0.
    if (mstop > size1 + size2 || pos > mstop || (size1 > 0 && !text1) || (size2 > 0 && !text2)) {
        return NoMatch;
    }
    // The stop and the end differ when mstop cuts the text short: with sizes 3 and 4 and mstop 5,
    // reading ends at 5 while the end stays 7.
    MatchText text{reinterpret_cast<const unsigned char*>(text1),
                   size1,
                   reinterpret_cast<const unsigned char*>(text2),
                   0,
                   mstop,
                   size1 + size2};
    return MatchTextAt(pattern, text, pos, registers, DefaultOptions());
}

std::int64_t MatchOne(CompiledPattern* pattern, const char* text, std::int64_t size,
                      std::int64_t pos, MatchRegisters* registers) {
    return MatchTwo(pattern, text, size, nullptr, 0, pos, registers, size);
}
