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

// Global memory: blocks named by a handle, reached through GlobalLock. There
// is one address space, so a block never moves and GMEM_MOVEABLE,
// GMEM_DISCARDABLE and GMEM_DDESHARE (GMEM_SHARE) are accepted and change
// nothing; the clipboard takes its data in such blocks. Sizes are limited by
// the host's memory alone.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;  // the block's bytes start as 0, else undefined
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_NOT_BANKED = 0x1000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_NOTIFY = 0x4000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// A block of size bytes (0 is allowed: a block that locks to null). Null
// when the memory is not there or every handle is in use.
HGLOBAL GlobalAlloc(UINT flags, DWORD size);
// The block at a new size, its first bytes kept (the new ones zero with
// GMEM_ZEROINIT); the same handle, or null (the block unchanged) for a stale
// handle, a locked block or a lack of memory. GMEM_MODIFY changes nothing
// here and returns the handle.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD size, UINT flags);
// The block's first byte, counting one more lock; null for a stale handle or
// an empty block.
LPVOID GlobalLock(HGLOBAL block);
// One lock fewer; TRUE while locks remain, FALSE when none do (or for a
// stale handle).
BOOL GlobalUnlock(HGLOBAL block);
// Frees the block; null when it was freed, the handle itself when it was
// not: a stale handle, a locked block, or one the clipboard holds.
HGLOBAL GlobalFree(HGLOBAL block);
// The block's size in bytes, 0 for a stale handle.
DWORD GlobalSize(HGLOBAL block);

#endif
