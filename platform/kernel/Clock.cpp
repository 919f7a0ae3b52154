// The live and virtual clocks. The virtual one is a counter kept in 64 bits
// so that its reading wraps like the tick count instead of saturating.
#include "kernel/Clock.h"

#include <chrono>
#include <cstdint>

namespace {

using Steady = std::chrono::steady_clock;

Steady::time_point& LiveStart() {
    static Steady::time_point start = Steady::now();
    return start;
}

bool virtualClock = false;
std::uint64_t virtualMilliseconds = 0;

}  // namespace

void UseVirtualClock(bool useVirtual) {
    virtualClock = useVirtual;
}

bool UsingVirtualClock() {
    return virtualClock;
}

void AdvanceVirtualClock(DWORD milliseconds) {
    virtualMilliseconds += milliseconds;
}

DWORD NowMilliseconds() {
    if (virtualClock) {
        return static_cast<DWORD>(virtualMilliseconds);
    }
    auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - LiveStart());
    return static_cast<DWORD>(static_cast<std::uint64_t>(elapsed.count()));
}

void StartClock() {
    LiveStart() = Steady::now();
}
