// The platform's notes on standard error ("corvex: ..."). Names and values
// from outside (environment settings, script lines, file names) go in
// through utf8::Printable ("utf8.h"), which escapes the bytes a terminal
// would not show as text.
#ifndef CORVEX_PLATFORM_KERNEL_NOTES_H
#define CORVEX_PLATFORM_KERNEL_NOTES_H

#include <string>

// Writes "corvex: ", the message as it is and a line end to standard error,
// after flushing standard output. The caller makes outside parts printable.
void PlatformNote(const std::string& message);

#endif
