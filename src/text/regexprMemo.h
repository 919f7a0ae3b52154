// Entry point MemoState: where the matcher's memo keeps the states that failed, and what they
// recorded in the groups.
#ifndef CORVEX_TEXT_REGEXPRMEMO_H
#define CORVEX_TEXT_REGEXPRMEMO_H

#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

// Where the memo keeps its states: the codes that begin a state (every Cfailure_jump, every
// jump target, every loop body), each with one slot per possible count of empty passes.
class MemoState {
  public:
    // What a failed state last recorded in one group; group 0: where it moved its loop's one
    // failure point.
    struct Effect {
        int group;
        bool inherited;  // the start is that of the pass the state is reached in
        std::int64_t start;
        std::int64_t end;
    };

    std::vector<int> slotOf;      // per program position: its first slot, or -1
    std::vector<int> depthOf;     // per program position: loops whose body holds it
    std::vector<char> loopHead;   // per program position: a Cfailure_jump that begins a loop
    std::vector<char> bodyStart;  // per program position: the first code of a loop's body
    std::int64_t slots = 0;
    std::int64_t lowest = 0;
    std::uint64_t* bits = nullptr;
    bool effects = false;    // keep what failed states recorded in the groups
    std::int64_t clock = 0;  // orders the events of runs under the memo
    std::unordered_map<std::uint64_t, std::pair<std::size_t, std::size_t>> effectOf;
    std::vector<Effect> effectList;

    MemoState() = default;
    MemoState(const MemoState&) = delete;
    MemoState& operator=(const MemoState&) = delete;
    ~MemoState() { std::free(bits); }

    std::uint64_t Index(std::int64_t p, int pc, std::int32_t empty) const {
        const int depth = depthOf[static_cast<std::size_t>(pc)];
        const std::int64_t slot =
            slotOf[static_cast<std::size_t>(pc)] + (empty < depth ? empty : depth);
        return static_cast<std::uint64_t>((p - lowest) * slots + slot);
    }

    // Whether the state was reached before; marks it reached.
    bool Seen(std::uint64_t bit) {
        std::uint64_t& word = bits[bit >> 6];
        const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
        if (word & mask) {
            return true;
        }
        word |= mask;
        return false;
    }

    // Finds the states of the program and makes room for the positions low..high; false when
    // the program is none the compiler writes or the memo would take more than 1 GiB.
    bool Build(const unsigned char* code, int used, std::int64_t low, std::int64_t high);
};

#endif
