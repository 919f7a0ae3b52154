// LoadedFile: a text file read for an editor window into storage sized by
// the editor's rule, with what became of the reading.
#ifndef CORVEX_EXAMPLES_EDLITE_LOADEDFILE_H
#define CORVEX_EXAMPLES_EDLITE_LOADEDFILE_H

#include <cstdint>
#include <memory>
#include <string>

#include "LineEnds.h"

class LoadedFile {
  public:
    static constexpr std::int16_t leastStorage = 10000;  // also the storage of a new file
    static constexpr std::int16_t mostStorage = 32767;   // positions are 16 bits

    // The storage for a file of size bytes: 1.2 times the size, rounded,
    // within leastStorage..mostStorage. A negative size counts as 0.
    static std::int16_t StorageSizeFor(std::int32_t size);

    // Reads the file at a DOS path as its bytes, then folds each CR-LF
    // line end into a newline and records which ends were CR-LF in ends, so
    // that the text can be written back byte for byte. A file that cannot be opened (missing,
    // unreadable, a directory, a null or empty path) gives empty storage of leastStorage bytes and
    // opened false. The text is kept whole, zero bytes included, up to one byte less than the
    // storage: that byte stays free so the text can always be ended with a zero. Whatever does not
    // fit is left unread and truncated is set.
    static LoadedFile Read(const char* path);

    // What to say of a name that was not opened, with %s where its name goes:
    // empty when nothing has that name (a new file) or the name is empty,
    // "cannot read %s: not a regular file" for a device, a pipe or a socket
    // (never read, so a terminal cannot hold the program up), else "cannot
    // open %s: " and why (a folder, the host's reason, no drive holding it).
    // Looks at errno as the failed open left it.
    static std::string Failure(const char* path);

    std::unique_ptr<char[]> storage;  // storageSize bytes, zero after the text
    std::int16_t storageSize = 0;
    std::int16_t length = 0;  // bytes really read
    bool opened = false;      // the file was opened
    std::string failure;      // Failure's text when it was not, empty for a new file
    bool truncated = false;   // the file holds more than the storage took
    LineEnds ends;            // which newlines of the text were CR-LF
};

#endif
