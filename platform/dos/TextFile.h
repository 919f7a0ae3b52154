// A host file seen through DOS text mode: CR-LF pairs read as one newline
// and newlines write as CR-LF, wrapped as an ordinary FILE* so fgets, getc,
// fread and fclose work unchanged.
#ifndef CORVEX_PLATFORM_DOS_TEXTFILE_H
#define CORVEX_PLATFORM_DOS_TEXTFILE_H

#include <cstddef>
#include <cstdio>

// Wraps the open descriptor; the stream owns it from then on (fclose closes
// it, and so does a failure here). mode is the C library's mode without 'b'.
// Positions (fseek, ftell) count the file's own bytes, as DOS does.
std::FILE* OpenTextFile(int descriptor, const char* mode);

// Writes all size bytes to the descriptor, again after an interruption;
// false on a failure, with the host's error in *error when given (ENOSPC
// for a write that took nothing).
bool WriteAll(int descriptor, const char* bytes, std::size_t size, int* error = nullptr);

#endif
