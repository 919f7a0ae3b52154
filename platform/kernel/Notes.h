// The platform's notes on standard error ("corvex: ..."), where names and
// values from outside (environment settings, script lines, file names) are
// shown with the bytes a terminal would not show as text escaped.
#ifndef CORVEX_PLATFORM_KERNEL_NOTES_H
#define CORVEX_PLATFORM_KERNEL_NOTES_H

#include <string>

// bytes as a terminal can show them: printable ASCII and well-formed UTF-8
// (C1 controls excepted) stay; a line end is \n, a tab \t, anything else \xHH.
std::string PrintableText(const std::string& bytes);

// Writes "corvex: ", the message as it is and a line end to standard error,
// after flushing standard output. The caller makes outside parts printable.
void PlatformNote(const std::string& message);

#endif
