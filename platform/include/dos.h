// DOS services: the directory search, file status, current directory, file
// open, whole-file replacement and the environment, all in DOS form (drive
// letters and backslashes).
// The names carry a _dos prefix so that they never meet the host C library's.
#ifndef CORVEX_PLATFORM_DOS_H
#define CORVEX_PLATFORM_DOS_H

#include <cstddef>
#include <cstdint>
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

// The longest path the DOS services take or give, with its zero: the host's
// own bound (PATH_MAX), so that any path the host accepts works.
constexpr int _MAX_PATH = 4096;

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
// has no pattern, 3 when its directory does not exist (or no drive holds
// it), 5 when it exists but may not be read, 18 when nothing matches.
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
    _DOS_DEVICE = 3,       // a character or block device (a terminal, /dev/zero)
    _DOS_PIPE = 4,         // a pipe or a socket
    _DOS_UNMAPPED = 5,     // a path no drive holds (a host path from '/' too, to an
                           // entry outside every drive), or no DOS path at all
    _DOS_UNREACHABLE = 6,  // the host cannot tell (a folder on the way is unreadable)
    _DOS_UNSPELLED = 7     // nothing by that DOS name, but a host entry spelled so,
                           // whose '\' DOS reads as a separator
};
// The kind of path's entry; null and "" are unmapped.
DosFileKind _dos_filekind(const char* path);

// Why path names an entry or not: 0 when it does; else a DOS error code: 2
// no such file, 3 no such directory on the way (or no drive holds the path),
// 5 access denied on the way, 206 a name or the whole path longer than the
// host takes.
unsigned _dos_status(const char* path);

// Whether name matches the DOS wildcard pattern, as the directory search
// matches: '?' one character, '*' any run, letters in either case, "X.*"
// also names X without an extension. False for null.
bool _dos_matchname(const char* pattern, const char* name);

// The host path behind a DOS path ("C:\\home\\u" is "/home/u" with the
// default drive map). Returns buffer, or null when no drive holds the path,
// the host would refuse it as too long, or the answer does not fit in size
// bytes.
char* _dos_tohost(const char* dosPath, char* buffer, int size);
// The DOS path of a host path (a relative one from the host's current
// directory), through the drive holding it. Returns buffer, or null when no
// drive holds it, a name in it holds '\\' or ':', or the answer does not fit.
char* _dos_fromhost(const char* hostPath, char* buffer, int size);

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

// What the file-writing services answer when they cannot do their work: the
// MS-DOS extended error of the same meaning (0 is success).
constexpr unsigned _DOSERR_PATH_NOT_FOUND = 3;  // a folder of the path is missing
// The folder or the file may not be written (a read-only file, a folder
// without write permission), or a folder stands at the name; _dos_isdir
// tells the last apart, as on DOS.
constexpr unsigned _DOSERR_ACCESS_DENIED = 5;
constexpr unsigned _DOSERR_WRITE_FAULT = 29;    // the device failed (an I/O error)
constexpr unsigned _DOSERR_DISK_FULL = 39;      // no room, or the file-size limit reached
constexpr unsigned _DOSERR_INVALID_NAME = 123;  // empty, unmapped, or refused by the host

// What a path names now, so that a program can tell whether a file changed
// since it read or wrote it: any difference in these fields is a change.
struct _dos_stamp_t {
    BYTE exists;          // 1 when the path names an entry (links followed)
    std::int64_t size;    // bytes
    std::int64_t mtime;   // last modification, nanoseconds since 1970
    std::uint64_t inode;  // the host file's identity: another file put there differs
};
// Fills stamp for the DOS path (all zero when nothing is there or the path is
// null, unmapped or refused); returns stamp->exists.
BYTE _dos_stamp(const char* path, _dos_stamp_t* stamp);

// Replacing a file's whole contents so that the file is never half-written:
// the new bytes go to a fresh temporary file (a hidden name beginning with
// '.' in the same folder), are flushed to the disk, get the old file's mode,
// owner and group (the host's default mode, from the umask, for a new file;
// an owner or group the process may not set is left as the host made it),
// and the temporary file is renamed over the name; the folder is flushed
// too. A symbolic link is written through: its final target is replaced and
// the link stays. A file with more than one hard link is written in place
// instead, so that its other names see the new text: a full copy of the old
// contents is made beside it first and is copied back if the writing fails
// half-way. Nothing is left behind on failure, and the file is as it was.
struct _dos_replace_t {
    void* reserved;  // the replacement in progress, owned by the platform
};
// Starts replacing the file at the DOS path (created when missing). Refuses
// at once, with nothing created, an empty, unmapped or host-refused name
// (_DOSERR_INVALID_NAME, also for a name ending in a separator), a missing
// folder (_DOSERR_PATH_NOT_FOUND), a folder at the name, a file or folder the
// process may not write (_DOSERR_ACCESS_DENIED), and a name that is no plain
// file (a device or pipe: _DOSERR_ACCESS_DENIED). Returns 0 and a started
// replacement, or the error with replacement->reserved null.
unsigned _dos_replacebegin(const char* path, _dos_replace_t* replacement);
// Adds size bytes to the new contents. A failure (_DOSERR_DISK_FULL,
// _DOSERR_WRITE_FAULT) ends the replacement as _dos_replaceabort does; a
// replacement not in progress gives _DOSERR_WRITE_FAULT.
unsigned _dos_replacewrite(_dos_replace_t* replacement, const void* bytes, std::size_t size);
// Puts the new contents in place and ends the replacement, successful or
// not; stamp, when given, gets what the file's name shows afterwards (on a
// failure, what it shows still). A full disk (a host file-size limit
// included) is _DOSERR_DISK_FULL, never a signal that ends the process.
unsigned _dos_replacecommit(_dos_replace_t* replacement, _dos_stamp_t* stamp);
// Drops the new contents: the temporary file goes, the file is untouched.
// Nothing for a replacement not in progress.
void _dos_replaceabort(_dos_replace_t* replacement);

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
