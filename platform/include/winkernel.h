// KERNEL: the module, the message-queue size and the clocks, and the
// program entry that the host calls.
#ifndef CORVEX_PLATFORM_WINKERNEL_H
#define CORVEX_PLATFORM_WINKERNEL_H

#include "wintypes.h"

// The program's Windows entry, written by the program (the toolkit's shell).
// The host main calls it once with the start-up values and ends the process
// with its result.
INT WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, INT showCommand);

// Copies the running executable's path, in DOS form, into buffer (at most
// size - 1 characters and a zero; a longer path is cut, as Windows does).
// module is the program's instance or null. Returns the length copied, 0
// (with an empty buffer when there is one) for a null buffer, a size below 1,
// a foreign module or an executable that no drive holds.
INT GetModuleFileName(HINSTANCE module, LPSTR buffer, INT size);

// Sets the application queue to hold size posted messages; sizes 1 to 120
// are accepted, others fail with FALSE and leave the size as it was (8, the
// Windows default, until a call succeeds).
BOOL SetMessageQueue(INT size);

// Milliseconds since the program started (the virtual clock when headless),
// wrapping at 2^32.
DWORD GetCurrentTime();
DWORD GetTickCount();

// The host's command-line words, unchanged: an argument with blanks in it
// stays one word. Index 0 is the program as the host started it. Returns the
// number of words; CorvexArgument returns null outside 0..count-1.
INT CorvexArgumentCount();
LPCSTR CorvexArgument(INT index);

// The processor clock of the toolkit: 18.2 ticks a second since start, from
// the same clock as GetCurrentTime.
LONG CorvexProcessorClock();
constexpr double CorvexClocksPerSecond = 18.2;

#endif
