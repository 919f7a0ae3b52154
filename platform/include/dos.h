// DOS services: the directory search, file status, current directory, file
// open and the environment, all in DOS form (drive letters and backslashes).
// The names carry a _dos prefix so that they never meet the host C library's.
#ifndef CORVEX_PLATFORM_DOS_H
#define CORVEX_PLATFORM_DOS_H

#include <cstdio>

#include "wintypes.h"

// Attributes of a directory entry, and of a search.
constexpr BYTE _A_NORMAL = 0x00;
constexpr BYTE _A_RDONLY = 0x01;  // the owner may not write
constexpr BYTE _A_HIDDEN = 0x02;  // host names beginning with '.'
constexpr BYTE _A_SYSTEM = 0x04;  // host devices, pipes and sockets
constexpr BYTE _A_VOLID = 0x08;   // never given: drives have no labels
constexpr BYTE _A_SUBDIR = 0x10;
constexpr BYTE _A_ARCH = 0x20;  // never given

// The longest path the DOS services take or give, with its zero.
constexpr int _MAX_PATH = 260;

// One entry of a directory search. Names keep their host spelling and case,
// so the name field is wider than DOS's 8.3.
struct find_t {
    BYTE attrib;   // _A_* of the entry
    WORD wr_time;  // last write, local: hour << 11 | minute << 5 | second / 2
    WORD wr_date;  // (year - 1980) << 9 | month << 5 | day, held within 1980..2107
    DWORD size;    // bytes; 0 for a directory, 0xFFFFFFFF for anything larger
    char name[256];
    void* reserved;  // the search in progress, owned by the platform
};

// Starts a search for the entries matching path (a directory and a pattern
// with DOS wildcards, "C:\\dir\\*.*": '?' one character, '*' any run, "*.*"
// every name, letters in either case) whose attributes are within attributes:
// normal and read-only files always; subdirectories, hidden entries (host
// names beginning with '.') and system entries (devices, pipes, sockets) only
// when asked. "." and ".." come with the subdirectories of every directory but
// a drive's root. Host names holding '\\' or ':' and dangling links are never
// listed. Entries come in ascending byte order of their names. Returns 0 and
// the first entry, or a DOS error code with nothing left open: 2 when the path
// has no pattern, 3 when its directory cannot be read, 18 when nothing
// matches.
unsigned _dos_findfirst(const char* path, unsigned attributes, find_t* entry);
// The next entry of the search: 0, or 18 when there are no more, which ends
// the search. A record that has no search in progress (never started, ended,
// or a copy of another) gives 18.
unsigned _dos_findnext(find_t* entry);
// Ends a search early.
void _dos_findclose(find_t* entry);

// Whether path names an existing directory. A path ending in a separator
// names a directory or nothing.
bool _dos_isdir(const char* path);
// Whether path names an existing entry at all (false for null or "").
bool _dos_exists(const char* path);

// What a DOS path names, for a reader that takes only ordinary files and
// says why it refuses the rest.
enum DosFileKind : BYTE {
    _DOS_MISSING = 0,  // nothing by that name: a new file could be made there
    _DOS_REGULAR = 1,  // an ordinary file (through links)
    _DOS_DIRECTORY = 2,
    _DOS_DEVICE = 3,      // a character or block device (a terminal, /dev/zero)
    _DOS_PIPE = 4,        // a pipe or a socket
    _DOS_UNMAPPED = 5,    // a path no drive holds, or no DOS path at all
    _DOS_UNREACHABLE = 6  // the host cannot tell (a folder on the way is unreadable)
};
// The kind of path's entry; null and "" are unmapped.
DosFileKind _dos_filekind(const char* path);

// The current drive and directory, "C:\\home\\u" ("C:\\" at a root). Returns
// buffer, or null when it is null or the answer does not fit in size bytes.
char* _dos_getcwd(char* buffer, int size);

// Opens the file at a DOS path, with the C library's modes. Text mode reads
// CR-LF line ends as single newlines and writes newlines as CR-LF (positions
// count the file's bytes); "b" passes bytes unchanged. The result is an
// ordinary stream for the C library's calls and fclose. Returns null for an
// unmapped path, a mode that is not the C library's, a directory, a pipe or
// a socket, a device opened for reading, or a file that cannot be opened;
// the open never waits (on a pipe or a terminal) to find that out.
std::FILE* _dos_fopen(const char* path, const char* mode);

// The environment as a DOS program sees it: PATH in DOS form separated by
// ';' with the data directory last (host entries no drive holds left out,
// always set), HOME in DOS form (null when unset or no drive holds it), the
// rest the host's, null when not set. A translated text stays valid for the
// whole run.
const char* _dos_getenv(const char* name);

// The directory of the shipped catalog and bitmap files, in DOS form:
// CORVEX_DATA when set, else <executable dir>\\..\\share\\corvex when it
// exists, else the source tree's data folder; "" when no drive holds it.
const char* _dos_datadir();

#endif
