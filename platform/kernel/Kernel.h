// What the rest of the platform needs from KERNEL beyond its Windows calls:
// the start-up of the layer, the program's instance handle and the size the
// program asked for its message queue.
#ifndef CORVEX_PLATFORM_KERNEL_KERNEL_H
#define CORVEX_PLATFORM_KERNEL_KERNEL_H

#include <string>

#include "wintypes.h"

// Remembers the host's words (copied; argv may go away) and restarts the live
// clock. The entry calls it once before anything else.
void StartKernel(int argc, const char* const* argv);

// The instance handle of the one task: a fixed non-zero value.
HINSTANCE ProgramInstance();

// The running executable as the host names it, or empty when it cannot tell.
std::string HostExecutablePath();

// The number of posted messages the application queue holds: the last size
// SetMessageQueue accepted, Windows' default of 8 until then.
int MessageQueueCapacity();

#endif
