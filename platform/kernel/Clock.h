// The one clock behind GetCurrentTime, message times, timers and the
// processor clock: the host's monotonic clock when live, a virtual clock
// that moves only when told when headless, so scripted runs repeat exactly.
#ifndef CORVEX_PLATFORM_KERNEL_CLOCK_H
#define CORVEX_PLATFORM_KERNEL_CLOCK_H

#include "wintypes.h"

// Selects the virtual clock (true) or the monotonic one (false). The display
// chooses once at start-up, before the program reads the time; the virtual
// clock starts at 0 and keeps its value across switches.
void UseVirtualClock(bool useVirtual);
bool UsingVirtualClock();

// Moves the virtual clock forward; it never moves backwards. The live clock
// ignores this.
void AdvanceVirtualClock(DWORD milliseconds);

// Milliseconds since start on the clock in use, wrapping at 2^32 as the
// Windows tick count does.
DWORD NowMilliseconds();

// Restarts the live clock at 0; the entry calls it first thing.
void StartClock();

#endif
