// The directory search behind _dos_findfirst and _dos_findnext, and the
// status, current-directory and open calls beside it.
#include "dos/DirectorySearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <set>

#include "dos/DosPath.h"
#include "dos/TextFile.h"
#include "dos/Wildcard.h"

namespace {

// Reads a whole directory at the start of a search, sorts it and hands the entries out one by one.
// _dos_findfirst fills the first entry itself and attaches the search to the caller's record only
// if more remain; _dos_findnext continues it and drops it with the last entry. This set of live
// searches is shared by every record and decides whether a record's pointer may be followed. The
// remaining calls keep no state of their own: status and open turn the DOS path into a host path
// first, and _dos_getcwd copies out the current directory.
std::set<const DirectorySearch*>& LiveSearches() {
    static std::set<const DirectorySearch*> live;
    return live;
}

// The DOS stamp of a modification time: 2-second resolution, 1980 to 2107;
// times outside that range are held at its ends.
void DosStamp(std::time_t when, unsigned short* time, unsigned short* date) {
    std::tm local{};
    // tm_year counts from 1900, so 80 is 1980, the year the stamp stores as 0. A failed conversion
    // ends here too.
    if (localtime_r(&when, &local) == nullptr || local.tm_year < 80) {
        *time = 0;
        *date = (1 << 5) | 1;  // 1 January 1980
        return;
    }
    // 207 is the year 2107, stored as 127, the most its seven bits hold. Seconds are stored
    // halved, so 29 means 58.
    if (local.tm_year > 207) {
        *time = (23 << 11) | (59 << 5) | 29;
        *date = static_cast<unsigned short>((127 << 9) | (12 << 5) | 31);
        return;
    }
    *time = static_cast<unsigned short>((local.tm_hour << 11) | (local.tm_min << 5) |
                                        (local.tm_sec / 2));
    *date = static_cast<unsigned short>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) |
                                        local.tm_mday);
}

// A backslash or colon in a host name would be taken for a separator or drive mark once the name
// came back in a DOS path.
bool Expressible(const char* name) {
    return std::strpbrk(name, "\\:") == nullptr;
}

}  // namespace

unsigned DirectorySearch::Read(const std::string& hostDirectory, const char* pattern,
                               unsigned attributes, bool driveRoot) {
    DIR* directory = opendir(hostDirectory.c_str());
    if (directory == nullptr) {
        return errno == EACCES || errno == EPERM ? 5 : 3;
    }
    int descriptor = dirfd(directory);
    while (dirent* item = readdir(directory)) {
        const char* name = item->d_name;
        bool dots = std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
        if ((dots && driveRoot) || !Expressible(name) || !MatchesDosPattern(pattern, name)) {
            continue;
        }
        struct stat status {};
        if (fstatat(descriptor, name, &status, 0) != 0) {
            continue;  // a dangling link names nothing that could be opened
        }
        Found found{name, _A_NORMAL, 0, 0, 0};
        if (S_ISDIR(status.st_mode)) {
            found.attrib |= _A_SUBDIR;
        } else if (!S_ISREG(status.st_mode)) {
            found.attrib |= _A_SYSTEM;  // devices, pipes and sockets only when asked
        }
        if (name[0] == '.' && !dots) {
            found.attrib |= _A_HIDDEN;
        }
        if ((status.st_mode & S_IWUSR) == 0) {
            found.attrib |= _A_RDONLY;
        }
        unsigned special = found.attrib & (_A_HIDDEN | _A_SYSTEM | _A_SUBDIR);
        if ((special & ~attributes) != 0) {
            continue;
        }
        DosStamp(status.st_mtime, &found.time, &found.date);
        found.size = S_ISDIR(status.st_mode)        ? 0
                     : status.st_size > 0xFFFFFFFFL ? 0xFFFFFFFFul
                                                    : static_cast<unsigned long>(status.st_size);
        entries.push_back(std::move(found));
    }
    closedir(directory);
    // "." and ".." lead, as DOS gives them; byte order for the rest keeps
    // listings the same from run to run whatever the host's directory order.
    std::sort(entries.begin(), entries.end(), [](const Found& a, const Found& b) {
        int rankA = a.name == "." ? 0 : a.name == ".." ? 1 : 2;
        int rankB = b.name == "." ? 0 : b.name == ".." ? 1 : 2;
        return rankA != rankB ? rankA < rankB : a.name < b.name;
    });
    return 0;
}

bool DirectorySearch::Next(find_t* entry) {
    if (next >= entries.size()) {
        return false;
    }
    const Found& found = entries[next++];
    entry->attrib = found.attrib;
    entry->wr_time = found.time;
    entry->wr_date = found.date;
    entry->size = static_cast<DWORD>(found.size);
    // A name too long for the record is cut, keeping one byte for the terminator.
    std::size_t length = std::min(found.name.size(), sizeof entry->name - 1);
    std::memcpy(entry->name, found.name.data(), length);
    entry->name[length] = '\0';
    return true;
}

DirectorySearch* DirectorySearch::Of(const find_t* entry) {
    if (entry == nullptr) {
        return nullptr;
    }
    auto* search = static_cast<DirectorySearch*>(entry->reserved);
    // The pointer may be leftover memory, so it is looked up in the set before owner is read
    // through it. The owner test turns away a copied find_t, which carries the same pointer at
    // another address.
    if (LiveSearches().count(search) == 0 || search->owner != entry) {
        return nullptr;
    }
    return search;
}

// Takes ownership of the search: from here Detach deletes it.
void DirectorySearch::Attach(find_t* entry, DirectorySearch* search) {
    Detach(entry);
    search->owner = entry;
    LiveSearches().insert(search);
    entry->reserved = search;
}

void DirectorySearch::Detach(find_t* entry) {
    DirectorySearch* search = Of(entry);
    if (search != nullptr) {
        LiveSearches().erase(search);
        delete search;
    }
    // Cleared even when no live search was found, so a stale pointer does not stay behind.
    if (entry != nullptr) {
        entry->reserved = nullptr;
    }
}

// Returns 2 for a missing record, path or pattern, 3 for a directory that cannot be mapped or
// read, and 18 when nothing matches.
unsigned _dos_findfirst(const char* path, unsigned attributes, find_t* entry) {
    if (entry == nullptr) {
        return 2;
    }
    // Done before the path is checked, so a failed call also ends the record's earlier search.
    DirectorySearch::Detach(entry);
    if (path == nullptr) {
        return 2;
    }
    // The pattern is the last component; what comes before names the directory.
    const char* pattern = path;
    // "C:\DOCS\*.TXT" splits into "C:\DOCS\" and "*.TXT". A colon separates only as the second
    // character.
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/' || (p == path + 1 && *p == ':')) {
            pattern = p + 1;
        }
    }
    if (*pattern == '\0') {
        return 2;
    }
    std::string directory(path, pattern);
    // A bare "*.TXT" leaves no directory, and DosPathToHost refuses an empty path; "C:*.TXT"
    // becomes "C:." for that drive's current directory.
    if (directory.empty() || directory.back() == ':') {
        directory += '.';
    }
    std::string host;
    bool driveRoot = false;
    if (!DosPathToHost(directory.c_str(), &host, &driveRoot)) {
        return 3;
    }
    auto* search = new DirectorySearch();
    unsigned result = search->Read(host, pattern, attributes, driveRoot);
    if (result == 0 && search->Empty()) {
        result = 18;
    }
    if (result != 0) {
        delete search;
        return result;
    }
    search->Next(entry);
    if (search->Empty()) {
        delete search;  // nothing left to hand out, so nothing stays open
    } else {
        DirectorySearch::Attach(entry, search);
    }
    return 0;
}

unsigned _dos_findnext(find_t* entry) {
    DirectorySearch* search = DirectorySearch::Of(entry);
    if (search == nullptr || !search->Next(entry)) {
        DirectorySearch::Detach(entry);
        return 18;
    }
    // Ending the search with its last entry frees it even if the program never calls
    // _dos_findclose.
    if (search->Empty()) {
        DirectorySearch::Detach(entry);  // the next call reports the end
    }
    return 0;
}

// Closing a finished record, or closing twice, finds no live search and does no harm.
void _dos_findclose(find_t* entry) {
    DirectorySearch::Detach(entry);
}

namespace {

bool HostStatus(const char* path, struct stat* status) {
    std::string host;
    return DosPathToHost(path, &host) && stat(host.c_str(), status) == 0;
}

}  // namespace

DosFileKind _dos_filekind(const char* path) {
    std::string host;
    if (!DosPathToHost(path, &host)) {
        return _DOS_UNMAPPED;
    }
    struct stat status {};
    if (stat(host.c_str(), &status) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            return _DOS_UNREACHABLE;
        }
        // A host name may hold a backslash, which DOS reads as a separator:
        // a name written as the host spells it is told apart from a new one.
        // So is a host path (from '/') to an entry that no drive holds, which
        // DOS reads on the current drive instead. A dangling link names
        // nothing a reader could open.
        const bool drive = path[0] != '\0' && path[1] == ':';
        if (drive || stat(path, &status) != 0) {
            return _DOS_MISSING;
        }
        if (std::strchr(path, '\\') != nullptr) {
            return _DOS_UNSPELLED;
        }
        std::string dos;
        return path[0] == '/' && !HostPathToDos(path, &dos) ? _DOS_UNMAPPED : _DOS_MISSING;
    }
    if (S_ISREG(status.st_mode)) {
        return _DOS_REGULAR;
    }
    if (S_ISDIR(status.st_mode)) {
        return _DOS_DIRECTORY;
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return _DOS_DEVICE;
    }
    return _DOS_PIPE;
}

bool _dos_isdir(const char* path) {
    struct stat status {};
    return HostStatus(path, &status) && S_ISDIR(status.st_mode);
}

// True for directories and devices as well as files.
bool _dos_exists(const char* path) {
    struct stat status {};
    return HostStatus(path, &status);
}

unsigned _dos_status(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return 2;
    }
    if (strnlen(path, _MAX_PATH) >= static_cast<std::size_t>(_MAX_PATH)) {
        return 206;
    }
    std::string host;
    bool tooLong = false;
    if (!DosPathToHost(path, &host, nullptr, &tooLong)) {
        return tooLong ? 206 : 3;
    }
    struct stat status {};
    if (stat(host.c_str(), &status) == 0) {
        return 0;
    }
    switch (errno) {
        case EACCES:
        case EPERM:
            return 5;
        case ENAMETOOLONG:
            return 206;
        case ENOTDIR:
            return 3;
        default:
            break;
    }
    // A missing name is a missing file when the directory holding it exists.
    const std::size_t slash = host.find_last_of('/', host.size() > 1 ? host.size() - 2 : 0);
    const std::string parent =
        slash == std::string::npos || slash == 0 ? "/" : host.substr(0, slash);
    return stat(parent.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? 2 : 3;
}

bool _dos_matchname(const char* pattern, const char* name) {
    return MatchesDosPattern(pattern, name);
}

char* _dos_tohost(const char* dosPath, char* buffer, int size) {
    std::string host;
    if (buffer == nullptr || size <= 0 || !DosPathToHost(dosPath, &host) ||
        host.size() + 1 > static_cast<std::size_t>(size)) {
        return nullptr;
    }
    std::memcpy(buffer, host.c_str(), host.size() + 1);
    return buffer;
}

char* _dos_fromhost(const char* hostPath, char* buffer, int size) {
    std::string dos;
    if (buffer == nullptr || size <= 0 || !HostPathToDos(hostPath, &dos) ||
        dos.size() + 1 > static_cast<std::size_t>(size)) {
        return nullptr;
    }
    std::memcpy(buffer, dos.c_str(), dos.size() + 1);
    return buffer;
}

char* _dos_getcwd(char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return nullptr;
    }
    std::string dos = DosCurrentDirectory();
    // The terminator counts: a path of 3 characters needs a size of 4. A buffer that is too small
    // is left untouched.
    if (dos.size() + 1 > static_cast<std::size_t>(size)) {
        return nullptr;
    }
    std::memcpy(buffer, dos.c_str(), dos.size() + 1);
    return buffer;
}

std::FILE* _dos_fopen(const char* path, const char* mode) {
    if (mode == nullptr) {
        return nullptr;
    }
    std::string host;
    if (!DosPathToHost(path, &host)) {
        return nullptr;
    }
    int flags = 0;
    switch (mode[0]) {
        case 'r':
            flags = O_RDONLY;
            break;
        case 'w':
            flags = O_WRONLY | O_CREAT | O_TRUNC;
            break;
        case 'a':
            flags = O_WRONLY | O_CREAT | O_APPEND;
            break;
        default:
            return nullptr;
    }
    bool binary = false;
    std::string plain(1, mode[0]);
    for (const char* m = mode + 1; *m != '\0'; ++m) {
        if (*m == 'b') {
            binary = true;
        } else if (*m == '+') {
            flags = (flags & ~(O_RDONLY | O_WRONLY)) | O_RDWR;
            plain += '+';
        } else if (*m != 't') {
            return nullptr;
        }
    }
    // DOS cannot open a directory as a file, and a pipe, a socket or a
    // terminal would block the program waiting for input that may never
    // come (or stop it in the background); only ordinary files are read,
    // and devices (/dev/null) are written. The open itself must not wait on
    // a pipe, so the kind is judged on what was opened.
    const bool reading = (flags & O_ACCMODE) != O_WRONLY;
    int descriptor = open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode) || S_ISFIFO(status.st_mode) ||
        S_ISSOCK(status.st_mode) || (reading && !S_ISREG(status.st_mode))) {
        close(descriptor);
        errno = S_ISDIR(status.st_mode) ? EISDIR : ENOTSUP;
        return nullptr;
    }
    const int blocking = fcntl(descriptor, F_GETFL);
    if (blocking >= 0) {
        fcntl(descriptor, F_SETFL, blocking & ~O_NONBLOCK);
    }
    if (binary) {
        std::FILE* file = fdopen(descriptor, plain.c_str());
        if (file == nullptr) {
            close(descriptor);
        }
        return file;
    }
    return OpenTextFile(descriptor, plain.c_str());
}
