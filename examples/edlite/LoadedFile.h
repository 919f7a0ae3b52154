// LoadedFile: a text file read whole for an editor window into a buffer of
// its own, with what became of the reading. This is the one place where
// edlite reads a file.
#ifndef CORVEX_EXAMPLES_EDLITE_LOADEDFILE_H
#define CORVEX_EXAMPLES_EDLITE_LOADEDFILE_H

#include <cstdint>
#include <memory>
#include <string>

#include "LineEnds.h"
#include "text/EditBuffer.h"

class LoadedFile {
  public:
    // An input whose end never comes (a device such as /dev/zero, or a file
    // that keeps growing) is read this far past the size the file system
    // gave for it, then reading stops and endless is set.
    static constexpr std::int64_t endlessBound = std::int64_t{256} << 20;

    // Reads the file at a DOS path as its bytes, then folds each CR-LF line
    // end into a newline and records which ends were CR-LF in ends, so that
    // the text can be written back byte for byte. The text is kept whole,
    // zero bytes included, in a buffer of its own with room to grow. A file
    // that cannot be opened (missing, unreadable, a directory, a null or
    // empty path) gives an empty buffer and opened false. When memory runs
    // out, the text read so far is kept and truncated is set; past the
    // bound, endless is set. bound below 0 counts as 0.
    static LoadedFile Read(const char* path, std::int64_t bound = endlessBound);

    // What to say of a name that was not opened, with %s where its name goes:
    // empty when nothing has that name (a new file) or the name is empty,
    // "cannot read %s: not a regular file" for a device, a pipe or a socket
    // (never read, so a terminal cannot hold the program up), else "cannot
    // open %s: " and why (a folder, the host's reason, no drive holding it).
    // Looks at errno as the failed open left it.
    static std::string Failure(const char* path);

    std::unique_ptr<EditBuffer> buffer;  // never null
    bool opened = false;                 // the file was opened
    std::string failure;                 // Failure's text when it was not, empty for a new file
    bool truncated = false;              // memory ran out before the end of the file
    bool endless = false;                // reading stopped at the bound
    LineEnds ends;                       // which newlines of the text were CR-LF
};

#endif
