// The Windows 3.x interfaces the toolkit calls, as one header.
#ifndef CORVEX_PLATFORM_WINDOWS_H
#define CORVEX_PLATFORM_WINDOWS_H

#include "wingdi.h"
#include "winkernel.h"
#include "wintypes.h"
#include "winuser.h"

#endif
