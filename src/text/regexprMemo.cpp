// Entry point MemoState::Build: the states of a program, each code that begins one (every
// Cfailure_jump, every jump target, every loop body) with one slot per possible count of empty
// passes, and the room for them at every position.
#include "text/regexprMemo.h"

#include "text/regexprProgram.h"

namespace {

constexpr std::uint64_t MemoLimitBits = std::uint64_t{1} << 33;  // 1 GiB of memo at most

}  // namespace

// Works in two passes: the first walks the codes, marking where states begin and which bytes each
// loop body spans; the second hands out slots in program order. It expects a fresh MemoState, as
// slots counts up from its present value.
bool MemoState::Build(const unsigned char* code, int used, std::int64_t low, std::int64_t high) {
    const auto n = static_cast<std::size_t>(used);
    slotOf.assign(n, -1);
    depthOf.assign(n + 1, 0);
    loopHead.assign(n, 0);
    bodyStart.assign(n, 0);
    std::vector<char> point(n, 0);
    // One entry beyond the program, because a body whose closing jump begins at the last byte is
    // closed at index n.
    std::vector<int> change(n + 1, 0);
    auto mark = [&](int target) {
        if (target >= 0 && target < used) {
            point[static_cast<std::size_t>(target)] = 1;
        }
    };
    for (int pc = 0; pc < used;) {
        const int length = CodeLength(code + pc);
        if (length == 0 || pc + length > used) {
            return false;
        }
        switch (code[pc]) {
            case Cfailure_jump: {
                point[static_cast<std::size_t>(pc)] = 1;
                const int exit = JumpTarget(code, pc);
                mark(exit);
                // A loop's closing jump sits right before the exit. With Cfailure_jump at 0, a
                // literal at 3, Cgoto at 5 and exit 8, end is 5 and its target 0, so this is a
                // loop.
                const int end = exit - JumpSize;
                if (end >= pc + JumpSize && end < used) {
                    const unsigned char c = code[end];
                    const int back = JumpTarget(code, end);
                    if (((c == Cgoto || c == Cloop_back) && back == pc) ||
                        (c == Cloop_retry && back == pc + JumpSize)) {
                        loopHead[static_cast<std::size_t>(pc)] = 1;
                        bodyStart[static_cast<std::size_t>(pc + JumpSize)] = 1;
                        mark(pc + JumpSize);
                        // Only the borders of the body are noted here; the running sum below turns
                        // them into nesting depths. In that example bytes 3 to 5 get depth 1.
                        ++change[static_cast<std::size_t>(pc + JumpSize)];
                        --change[static_cast<std::size_t>(end + 1)];
                    }
                }
                break;
            }
            case Cgoto:
            case Cloop_back:
            case Cloop_retry:
            case Cpush_placeholder:
                mark(JumpTarget(code, pc));
                break;
            default:
                break;
        }
        pc += length;
    }
    int depth = 0;
    for (std::size_t pc = 0; pc < n; ++pc) {
        depth += change[pc];
        depthOf[pc] = depth;
        if (point[pc]) {
            slotOf[pc] = static_cast<int>(slots);
            // Counts 0 to depth need a slot each, and Index caps higher ones at depth. In the
            // example 0 takes slot 0, 3 takes slots 1 and 2, and 8 takes slot 3.
            slots += depth + 1;
        }
    }
    lowest = low;
    const auto positions = static_cast<std::uint64_t>(high - low + 1);
    const auto total = positions * static_cast<std::uint64_t>(slots);
    // Dividing back shows whether the product wrapped; slots is tested first so that a program
    // without states never divides by zero.
    if (slots == 0 || total / static_cast<std::uint64_t>(slots) != positions ||
        total > MemoLimitBits) {
        return false;
    }
    // Rounded up to whole words, and zeroed because Seen reads a clear bit as not yet reached.
    bits = static_cast<std::uint64_t*>(std::calloc((total + 63) / 64, sizeof(std::uint64_t)));
    return bits != nullptr;
}
