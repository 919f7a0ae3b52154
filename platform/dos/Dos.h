// The start-up of the DOS layer, called once by the entry.
#ifndef CORVEX_PLATFORM_DOS_DOS_H
#define CORVEX_PLATFORM_DOS_DOS_H

// Reads the drive map, so that a malformed CORVEX_DRIVES shows its effect
// (the default map) from the start rather than at the first file access,
// and says on standard error when the data folder is missing, naming the
// folder looked for.
void StartDos();

#endif
