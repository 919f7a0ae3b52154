// What USER needs of global memory beyond the Windows calls: the clipboard
// keeps the blocks handed to it, which their program may then no longer free.
#ifndef CORVEX_PLATFORM_KERNEL_GLOBALMEMORY_H
#define CORVEX_PLATFORM_KERNEL_GLOBALMEMORY_H

#include "wintypes.h"

namespace platform {

// Marks the block as the clipboard's (held) or the program's again; while
// held, GlobalFree refuses it. False for a stale handle.
bool HoldGlobalBlock(HGLOBAL block, bool held);
// Frees a block whatever its locks or hold: the clipboard dropping what it
// held. False for a stale handle.
bool DiscardGlobalBlock(HGLOBAL block);

}  // namespace platform

#endif
