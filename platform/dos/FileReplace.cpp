// Whole-file replacement behind _dos_replacebegin, _dos_replacewrite and
// _dos_replacecommit, and the file stamps beside it: new contents go to a
// temporary file in the target's folder, reach the disk, then take the
// target's name by rename (or, for a file with several hard links, are
// copied over it in place behind a backup copy).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dos.h"
#include "dos/DosPath.h"
#include "dos/TextFile.h"

namespace {

constexpr std::size_t bufferBytes = 1 << 20;  // new contents gathered before each write
constexpr int mostLinks = 40;                 // symbolic links followed, as the host does
constexpr std::size_t keptNameBytes = 200;    // of the name, in the temporary name

struct Replacement {
    std::string target;     // host path of the file replaced, links followed
    std::string folder;     // its folder
    std::string temporary;  // host path of the new contents
    int descriptor = -1;    // open on temporary
    bool existed = false;   // target was there when the replacement began
    struct stat old {};     // its status then
    std::vector<char> pending;
    std::size_t used = 0;  // bytes of pending not yet written
};

std::set<const Replacement*>& LiveReplacements() {
    static std::set<const Replacement*> live;
    return live;
}

Replacement* Live(const _dos_replace_t* replacement) {
    if (replacement == nullptr) {
        return nullptr;
    }
    auto* state = static_cast<Replacement*>(replacement->reserved);
    return LiveReplacements().count(state) != 0 ? state : nullptr;
}

unsigned ErrorOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return _DOSERR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EEXIST:
            return _DOSERR_ACCESS_DENIED;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return _DOSERR_DISK_FULL;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            return _DOSERR_INVALID_NAME;
        default:
            return _DOSERR_WRITE_FAULT;
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write to path reaches: path itself, or the final target of the
// symbolic links at it (a dangling link names the file it would create).
// False when the links go round or too deep.
bool FollowLinks(std::string path, std::string* target) {
    for (int step = 0; step < mostLinks; ++step) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            *target = path;
            return true;
        }
        std::vector<char> link(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t length = readlink(path.c_str(), link.data(), link.size() - 1);
        if (length <= 0) {
            return false;
        }
        const std::string to(link.data(), static_cast<std::size_t>(length));
        path = to[0] == '/' ? to : FolderOf(path) + "/" + to;
    }
    return false;
}

// Copies everything of from (from its start) over to (from its start) and
// cuts to at that length, then flushes it.
bool CopyWhole(int from, int to, int* error) {
    if (lseek(from, 0, SEEK_SET) < 0 || lseek(to, 0, SEEK_SET) < 0) {
        *error = errno;
        return false;
    }
    std::vector<char> chunk(bufferBytes);
    off_t total = 0;
    for (;;) {
        const ssize_t got = read(from, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            *error = errno;
            return false;
        }
        if (got == 0) {
            break;
        }
        if (!WriteAll(to, chunk.data(), static_cast<std::size_t>(got), error)) {
            return false;
        }
        total += got;
    }
    if (ftruncate(to, total) != 0 || fsync(to) != 0) {
        *error = errno;
        return false;
    }
    return true;
}

// A fresh file beside path, created exclusively, hidden, named after it.
int CreateBeside(const std::string& folder, const std::string& name, const char* kind, mode_t mode,
                 std::string* created, int* error) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const unsigned long mixed = static_cast<unsigned long>(now.tv_nsec) ^
                                    (static_cast<unsigned long>(getpid()) << 16) ^
                                    (++counter * 2654435761UL);
        char tag[16];
        std::snprintf(tag, sizeof tag, "%06lx", mixed & 0xFFFFFFUL);
        *created = folder + "/." + name.substr(0, keptNameBytes) + "." + kind + tag;
        const int descriptor = open(created->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0) {
            return descriptor;
        }
        if (errno != EEXIST) {
            *error = errno;
            return -1;
        }
    }
    *error = EEXIST;
    return -1;
}

void SyncFolder(const std::string& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);  // some file systems cannot; the rename stands all the same
        close(descriptor);
    }
}

void Fill(const struct stat& status, _dos_stamp_t* stamp) {
    stamp->exists = 1;
    stamp->size = static_cast<std::int64_t>(status.st_size);
    stamp->mtime = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000LL +
                   static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    stamp->inode = static_cast<std::uint64_t>(status.st_ino) ^
                   (static_cast<std::uint64_t>(status.st_dev) * 0x9E3779B97F4A7C15ULL);
}

void StampHost(const std::string& host, _dos_stamp_t* stamp) {
    if (stamp == nullptr) {
        return;
    }
    *stamp = _dos_stamp_t{};
    struct stat status {};
    if (stat(host.c_str(), &status) == 0) {
        Fill(status, stamp);
    }
}

// A file-size limit must give an error, not end the editor with its text.
void IgnoreFileSizeSignal() {
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        signal(SIGXFSZ, SIG_IGN);
    }
}

void Discard(Replacement* state) {
    if (state->descriptor >= 0) {
        close(state->descriptor);
    }
    if (!state->temporary.empty()) {
        unlink(state->temporary.c_str());
    }
    LiveReplacements().erase(state);
    delete state;
}

bool Flush(Replacement* state, int* error) {
    const bool done = WriteAll(state->descriptor, state->pending.data(), state->used, error);
    state->used = 0;
    return done;
}

// Keeps the old file's owner, group and mode on the new contents. The owner
// goes first: changing it clears the set-id bits.
void KeepOwnership(const Replacement& state) {
    if (!state.existed) {
        return;  // created with the host's default mode already
    }
    struct stat now {};
    if (fstat(state.descriptor, &now) == 0 &&
        (now.st_uid != state.old.st_uid || now.st_gid != state.old.st_gid)) {
        if (fchown(state.descriptor, state.old.st_uid, state.old.st_gid) != 0) {
            if (fchown(state.descriptor, static_cast<uid_t>(-1), state.old.st_gid) != 0) {
                // Neither may be set by this process: the host's own stay.
            }
        }
    }
    fchmod(state.descriptor, state.old.st_mode & 07777);
}

// The new contents, complete in the temporary file, written over the target
// in place behind a full copy of its old contents; the copy goes back if the
// writing fails.
unsigned WriteInPlace(Replacement* state, _dos_stamp_t* stamp) {
    int error = 0;
    const int target = open(state->target.c_str(), O_RDWR | O_CLOEXEC);
    if (target < 0) {
        return ErrorOf(errno);
    }
    std::string backup;
    const int copy =
        CreateBeside(state->folder, NameOf(state->target), "~old", 0600, &backup, &error);
    if (copy < 0) {
        close(target);
        return ErrorOf(error);
    }
    unsigned result = 0;
    struct stat newStatus {};
    if (!CopyWhole(target, copy, &error) || fstat(state->descriptor, &newStatus) != 0) {
        result = ErrorOf(error != 0 ? error : errno);
    } else if (newStatus.st_size > state->old.st_size &&
               (error = posix_fallocate(target, 0, newStatus.st_size)) != 0) {
        // No room for the longer text: nothing of it was written.
        if (ftruncate(target, state->old.st_size) != 0) {
            error = errno;
        }
        result = ErrorOf(error);
    } else if (!CopyWhole(state->descriptor, target, &error)) {
        result = ErrorOf(error);
        int ignored = 0;
        if (!CopyWhole(copy, target, &ignored)) {
            // The old contents could not be put back: the copy stays beside
            // the file for the user.
            close(copy);
            close(target);
            return result;
        }
    }
    close(copy);
    unlink(backup.c_str());
    if (stamp != nullptr) {
        struct stat status {};
        *stamp = _dos_stamp_t{};
        if (fstat(target, &status) == 0) {
            Fill(status, stamp);
        }
    }
    close(target);
    SyncFolder(state->folder);
    return result;
}

}  // namespace

BYTE _dos_stamp(const char* path, _dos_stamp_t* stamp) {
    if (stamp == nullptr) {
        return 0;
    }
    *stamp = _dos_stamp_t{};
    std::string host;
    if (path == nullptr || !DosPathToHost(path, &host)) {
        return 0;
    }
    StampHost(host, stamp);
    return stamp->exists;
}

unsigned _dos_replacebegin(const char* path, _dos_replace_t* replacement) {
    if (replacement == nullptr) {
        return _DOSERR_INVALID_NAME;
    }
    replacement->reserved = nullptr;
    std::string host;
    if (path == nullptr || !DosPathToHost(path, &host) || host.empty() || host.back() == '/') {
        return _DOSERR_INVALID_NAME;
    }
    auto state = std::make_unique<Replacement>();
    if (!FollowLinks(host, &state->target)) {
        return _DOSERR_INVALID_NAME;
    }
    state->folder = FolderOf(state->target);
    const std::string name = NameOf(state->target);
    if (name.empty() || name.size() > NAME_MAX) {
        return _DOSERR_INVALID_NAME;
    }
    struct stat folder {};
    if (stat(state->folder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        return _DOSERR_PATH_NOT_FOUND;
    }
    if (stat(state->target.c_str(), &state->old) == 0) {
        state->existed = true;
        if (!S_ISREG(state->old.st_mode) || access(state->target.c_str(), W_OK) != 0) {
            return _DOSERR_ACCESS_DENIED;
        }
    } else if (errno != ENOENT) {
        return ErrorOf(errno);
    }
    if (access(state->folder.c_str(), W_OK | X_OK) != 0) {
        return ErrorOf(errno);
    }
    IgnoreFileSizeSignal();
    int error = 0;
    // A new file gets the host's default mode through the umask; an old
    // one's mode is set once the contents are complete.
    state->descriptor = CreateBeside(state->folder, name, "~new", state->existed ? 0600 : 0666,
                                     &state->temporary, &error);
    if (state->descriptor < 0) {
        state->temporary.clear();
        return ErrorOf(error);
    }
    state->pending.resize(bufferBytes);
    LiveReplacements().insert(state.get());
    replacement->reserved = state.release();
    return 0;
}

unsigned _dos_replacewrite(_dos_replace_t* replacement, const void* bytes, std::size_t size) {
    Replacement* state = Live(replacement);
    if (state == nullptr || (bytes == nullptr && size > 0)) {
        return _DOSERR_WRITE_FAULT;
    }
    const char* from = static_cast<const char*>(bytes);
    int error = 0;
    while (size > 0) {
        if (state->used == state->pending.size() && !Flush(state, &error)) {
            Discard(state);
            replacement->reserved = nullptr;
            return ErrorOf(error);
        }
        const std::size_t room = state->pending.size() - state->used;
        const std::size_t part = size < room ? size : room;
        std::memcpy(state->pending.data() + state->used, from, part);
        state->used += part;
        from += part;
        size -= part;
    }
    return 0;
}

unsigned _dos_replacecommit(_dos_replace_t* replacement, _dos_stamp_t* stamp) {
    Replacement* state = Live(replacement);
    if (state == nullptr) {
        return _DOSERR_WRITE_FAULT;
    }
    replacement->reserved = nullptr;
    int error = 0;
    unsigned result = 0;
    if (!Flush(state, &error) || fsync(state->descriptor) != 0) {
        result = ErrorOf(error != 0 ? error : errno);
    } else if (state->existed && state->old.st_nlink > 1) {
        result = WriteInPlace(state, stamp);
        Discard(state);
        return result;
    } else {
        KeepOwnership(*state);
        if (rename(state->temporary.c_str(), state->target.c_str()) != 0) {
            result = ErrorOf(errno);
        } else {
            state->temporary.clear();  // it is the file now
            SyncFolder(state->folder);
        }
    }
    const std::string target = state->target;
    Discard(state);
    StampHost(target, stamp);
    return result;
}

void _dos_replaceabort(_dos_replace_t* replacement) {
    if (Replacement* state = Live(replacement)) {
        replacement->reserved = nullptr;
        Discard(state);
    }
}
