// Entry point FailureStack: the matcher's failure points, kept on the caller's stack first and
// on the heap as they grow, and the step budget that decides when the memo takes over.
#ifndef CORVEX_TEXT_REGEXPRFAILURESTACK_H
#define CORVEX_TEXT_REGEXPRFAILURESTACK_H

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "text/regexpr.h"

constexpr std::int64_t LocalPoints = 64;                   // kept on the caller's stack
constexpr std::int64_t MaxPoints = std::int64_t{1} << 26;  // past this the call gives up
constexpr std::int64_t CheckSteps = 1 << 14;               // steps between clock readings
constexpr std::int64_t BudgetSpent = -3;                   // the plain run took too long

constexpr std::int32_t UndoEntry = -1;  // resume of an entry that restores a group's start
constexpr std::int64_t Placeholder = -1;

// An entry of the failure stack. A point tells where to resume. A loop of one character per
// pass leaves a point for every pass end, all resuming at the same code; they are kept as one
// run from low to pos, popped from the top. A placeholder is skipped when popped, but still
// tells where the first pass of its plus loop began. An undo entry gives a group back the start
// it had before a later pass opened it again, so that a group's start is always that of the
// pass that reaches its close.
struct FailurePoint {
    std::int64_t pos;     // where to resume, the highest of a run; undo: the group's old start;
                          // marker: the state's place in the memo
    std::int64_t low;     // the lowest of a run, Placeholder; undo: the group number; marker:
                          // the state's program position
    std::int32_t resume;  // program position to resume at, UndoEntry or MarkerEntry
    std::int32_t empty;   // the run's count of empty passes when the point was pushed
    std::int64_t stamp;   // undo: when the old start was recorded; marker: when the state began;
                          // a run: Utf8Run or 0
};

// The stamp of a run whose passes each read one UTF-8 character, so that its points lie where
// characters begin rather than at every byte.
constexpr std::int64_t Utf8Run = 1;

// A state whose exploration has begun, under the memo with groups: when the run fails back past
// it, the state has failed and what it recorded is kept.
constexpr std::int32_t MarkerEntry = -2;

class FailureStack {
  public:
    FailureStack() = default;
    FailureStack(const FailureStack&) = delete;
    FailureStack& operator=(const FailureStack&) = delete;
    ~FailureStack() {
        if (points != local) {
            std::free(points);
        }
    }

    // False when no more memory can be had.
    bool Push(const FailurePoint& point) {
        if (count == capacity && !Grow()) {
            return false;
        }
        if (point.resume >= 0) {
            pointTop = count;
        }
        points[count++] = point;
        return true;
    }
    bool Empty() const { return count == 0; }
    std::int64_t Count() const { return count; }
    FailurePoint& Top() { return points[count - 1]; }
    FailurePoint& At(std::int64_t k) { return points[k]; }
    void PopEntry() {
        --count;
        if (pointTop >= count) {
            // At most one undo entry per group, and a marker per state of straight code, lie
            // between two points.
            pointTop = count - 1;
            while (pointTop >= 0 && points[pointTop].resume < 0) {
                --pointTop;
            }
        }
    }
    // Removes the topmost point, the highest of a run.
    void PopPoint() {
        FailurePoint& top = points[count - 1];
        if (top.low != Placeholder && top.low < top.pos) {
            --top.pos;
        } else {
            PopEntry();
        }
    }
    // The index of the topmost entry that is neither an undo entry nor a marker, or -1.
    std::int64_t TopPoint() const { return pointTop; }

  private:
    FailurePoint local[LocalPoints];
    FailurePoint* points = local;
    std::int64_t count = 0;
    std::int64_t capacity = LocalPoints;
    std::int64_t pointTop = -1;  // the topmost entry that is a point or a placeholder

    bool Grow() {
        if (capacity >= MaxPoints) {
            return false;
        }
        std::int64_t more = capacity * 2;
        auto bytes = static_cast<std::size_t>(more) * sizeof(FailurePoint);
        FailurePoint* grown;
        if (points == local) {
            grown = static_cast<FailurePoint*>(std::malloc(bytes));
            if (grown) {
                std::memcpy(grown, local, sizeof local);
            }
        } else {
            grown = static_cast<FailurePoint*>(std::realloc(points, bytes));
        }
        if (!grown) {
            return false;
        }
        points = grown;
        capacity = more;
        return true;
    }
};

// Counts steps of a plain run: when they are spent, the memo takes over, or where it cannot,
// the clock is read now and then against the deadline.
struct Budget {
    std::int64_t* steps;
    bool escalate;
    std::chrono::steady_clock::time_point* deadline;

    // BudgetSpent, MatchTooComplex, or 0 to go on.
    std::int64_t Spent() const {
        if (escalate) {
            return BudgetSpent;
        }
        const auto now = std::chrono::steady_clock::now();
        if (*deadline == std::chrono::steady_clock::time_point{}) {
            *deadline = now + std::chrono::milliseconds(MatchTimeBoundMilliseconds);
        }
        if (now >= *deadline) {
            return MatchTooComplex;
        }
        *steps = CheckSteps;
        return 0;
    }
};

#endif
