// DOS services: the directory search, file status, current directory, file
// open and the environment, all in DOS form (drive letters and backslashes).
// The names carry a _dos prefix so that they never meet the host C library's.
#ifndef CORVEX_PLATFORM_DOS_H
#define CORVEX_PLATFORM_DOS_H

#include <cstdio>

#include "wintypes.h"

// Attributes of a directory entry, and of a search.
constexpr BYTE _A_NORMAL = 0x00;
constexpr BYTE _A_RDONLY = 0x01;
constexpr BYTE _A_HIDDEN = 0x02;  // host names beginning with '.'
constexpr BYTE _A_SYSTEM = 0x04;
constexpr BYTE _A_VOLID = 0x08;
constexpr BYTE _A_SUBDIR = 0x10;
constexpr BYTE _A_ARCH = 0x20;

// The longest path the DOS services take or give, with its zero.
constexpr int _MAX_PATH = 260;

// One entry of a directory search. Names keep their host spelling and case,
// so the name field is wider than DOS's 8.3.
struct find_t {
    BYTE attrib;  // _A_* of the entry
    WORD wr_time;
    WORD wr_date;
    DWORD size;
    char name[256];
    void* reserved;  // the search in progress, owned by the platform
};

// Starts a search for the entries matching path (a directory and a pattern
// with DOS wildcards, "C:\\dir\\*.*") whose attributes are within attributes
// (normal files always; subdirectories and hidden entries when asked).
// Returns 0 and the first entry, or a DOS error code (2 file not found,
// 3 path not found, 18 no more files) with nothing left open.
unsigned _dos_findfirst(const char* path, unsigned attributes, find_t* entry);
// The next entry of the search: 0, or 18 when there are no more, which ends
// the search.
unsigned _dos_findnext(find_t* entry);
// Ends a search early.
void _dos_findclose(find_t* entry);

// Whether path names an existing directory.
bool _dos_isdir(const char* path);
// Whether path names an existing entry at all.
bool _dos_exists(const char* path);

// The current drive and directory, "C:\\home\\u". Returns buffer, or null when
// it does not fit in size bytes.
char* _dos_getcwd(char* buffer, int size);

// Opens the file at a DOS path, with the C library's modes. Text mode reads
// CR-LF line ends as single newlines; "b" passes bytes unchanged. Returns
// null when the path maps outside every drive or the file cannot be opened.
std::FILE* _dos_fopen(const char* path, const char* mode);

// The environment as a DOS program sees it: PATH in DOS form separated by
// ';' with the data directory last, HOME in DOS form, the rest the host's.
// Null when the variable is not set.
const char* _dos_getenv(const char* name);

// The directory of the shipped catalog and bitmap files, in DOS form.
const char* _dos_datadir();

#endif
