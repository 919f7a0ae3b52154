// FileSaver: writing a window's text to a file through the platform's
// whole-file replacement, each newline as the line-end record says, and the
// prompt's words for what went wrong.
#ifndef CORVEX_EXAMPLES_EDLITE_FILESAVER_H
#define CORVEX_EXAMPLES_EDLITE_FILESAVER_H

#include <cstddef>
#include <string>

#include "dos.h"

class LineEnds;

// A stretch of the text, in order with the others.
struct TextPiece {
    const char* bytes;
    std::size_t size;
};

class FileSaver {
  public:
    FileSaver() = delete;

    // Writes the pieces, in order, as the whole new contents of the file at
    // the DOS path: newline n (counted over all pieces) goes out as CR-LF
    // when ends says so, every other byte as it is. Returns 0, or the
    // platform's _DOSERR_* with the file as it was; stamp, when given, gets
    // what the file shows afterwards.
    static unsigned Write(const char* path, const TextPiece* pieces, std::size_t count,
                          const LineEnds& ends, _dos_stamp_t* stamp);

    // The prompt's text for a failed write of path: "cannot write NAME: ...",
    // with path shown as shown.
    static std::string Failure(unsigned error, const std::string& path, const std::string& shown);
};

// Whether two stamps show the same file, unchanged.
bool SameStamp(const _dos_stamp_t& a, const _dos_stamp_t& b);

#endif
