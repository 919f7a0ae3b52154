// The text goes out in runs between the CR-LF ends, so a text without them
// goes out piece by piece.
#include "FileSaver.h"

#include <cstring>

#include "LineEnds.h"

// A run reaches from the first unwritten byte to the next CR-LF end, and a newline that stays bare
// remains inside it. With the piece "a\nb\n" and ends LF, CR-LF, the newline at 1 only moves at;
// the one at 3 sends the three bytes "a\nb", then CR-LF, and leaves run at the end, so no tail
// follows.
unsigned FileSaver::Write(const char* path, const TextPiece* pieces, std::size_t count,
                          const LineEnds& ends, _dos_stamp_t* stamp) {
    _dos_replace_t replacement{};
    unsigned error = _dos_replacebegin(path, &replacement);
    std::size_t newline = 0;  // the number of the next newline met
    for (std::size_t i = 0; error == 0 && i < count; ++i) {
        const char* run = pieces[i].bytes;  // the start of what is not yet written
        const char* at = run;
        const char* end = run + pieces[i].size;
        while (error == 0 && at < end) {
            const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
            if (found == nullptr) {
                break;
            }
            const char* stop = static_cast<const char*>(found);
            at = stop + 1;
            // The count must go up for LF ends too, or later newlines would be matched with the
            // wrong flags.
            if (ends.IsCrLf(newline++)) {
                error = _dos_replacewrite(&replacement, run, static_cast<std::size_t>(stop - run));
                if (error == 0) {
                    error = _dos_replacewrite(&replacement, "\r\n", 2);
                }
                run = at;
            }
        }
        // The tail goes out before the next piece, whose bytes need not follow in memory.
        if (error == 0 && run < end) {
            error = _dos_replacewrite(&replacement, run, static_cast<std::size_t>(end - run));
        }
    }
    if (error != 0) {
        _dos_replaceabort(&replacement);  // nothing when the platform ended it already
        // Taken after the abort, so the stamp shows the file as the failed write left it.
        if (stamp != nullptr) {
            _dos_stamp(path, stamp);
        }
        return error;
    }
    return _dos_replacecommit(&replacement, stamp);
}

std::string FileSaver::Failure(unsigned error, const std::string& path, const std::string& shown) {
    const char* why = "the write failed";
    switch (error) {
        case _DOSERR_PATH_NOT_FOUND:
            why = "its folder does not exist";
            break;
        case _DOSERR_ACCESS_DENIED:
            // This error alone does not tell a folder from a missing permission, so the path
            // itself is asked.
            why = _dos_isdir(path.c_str()) ? "it is a folder"
                                           : "no permission (a read-only file or folder)";
            break;
        case _DOSERR_DISK_FULL:
            why = "the disk is full";
            break;
        case _DOSERR_INVALID_NAME:
            why = "the name is refused";
            break;
        case _DOSERR_WRITE_FAULT:
            why = "the device failed";
            break;
        default:
            break;
    }
    return "cannot write " + shown + ": " + why;
}

bool SameStamp(const _dos_stamp_t& a, const _dos_stamp_t& b) {
    // The inode tells apart a file replaced by another of equal size and time.
    return a.exists == b.exists && a.size == b.size && a.mtime == b.mtime && a.inode == b.inode;
}
