// The display's start-up hook, called by the host main before WinMain.
#ifndef CORVEX_PLATFORM_ENTRY_STARTUP_H
#define CORVEX_PLATFORM_ENTRY_STARTUP_H

// Picks and opens the display backend. platform/entry defines a weak no-op;
// the display provides the real one. Being in a static library, the strong
// definition must sit in an object file that programs link for other reasons
// (the display backend's own), because a linker does not pull an archive
// member in just to replace a weak definition it already has.
void StartDisplay();

#endif
