// Reading a file whole: the size from the file system, storage for it and
// some room to type, the bytes until the end (or the bound), then the CR-LF
// ends folded in place and the storage handed to the buffer.
#include "LoadedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dos.h"

namespace {

// The file's size in bytes as the file system gives it, 0 when it cannot
// be told; the stream is left at its start.
std::int64_t FileSize(std::FILE* file) {
    std::int64_t size = 0;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        size = end > 0 ? static_cast<std::int64_t>(end) : 0;
    }
    std::rewind(file);
    return size;
}

// Room to type into a text of size bytes before its storage must grow.
std::int64_t TypingRoom(std::int64_t size) {
    constexpr std::int64_t least = 64 * 1024;
    return size / 16 > least ? size / 16 : least;
}

}  // namespace

std::string LoadedFile::Failure(const char* path) {
    const int openError = errno;
    switch (_dos_filekind(path)) {
        case _DOS_MISSING:
            return "";
        case _DOS_REGULAR:
            return std::string("cannot open %s: ") + std::strerror(openError);
        case _DOS_DIRECTORY:
            return "cannot open %s: a folder";
        case _DOS_DEVICE:
        case _DOS_PIPE:
            return "cannot read %s: not a regular file";
        case _DOS_UNREACHABLE:
            return std::string("cannot open %s: ") + std::strerror(errno);
        case _DOS_UNSPELLED:
            return "cannot open %s: DOS reads the '\\' in its host name as a folder";
        case _DOS_UNMAPPED:
            break;
    }
    // Null and empty names are the new file of an empty window.
    if (path == nullptr || path[0] == '\0') {
        return "";
    }
    if (std::strlen(path) >= static_cast<std::size_t>(_MAX_PATH)) {
        return "cannot open %s: the name is too long";
    }
    // A colon belongs only after a drive letter.
    return std::strchr(path + (path[0] != '\0' && path[1] == ':' ? 2 : 0), ':') != nullptr
               ? "cannot open %s: a DOS name has no ':' there"
               : "cannot open %s: no drive holds that path";
}

LoadedFile LoadedFile::Read(const char* path, std::int64_t bound) {
    LoadedFile loaded;
    std::FILE* file = path != nullptr && path[0] != '\0' ? _dos_fopen(path, "rb") : nullptr;
    loaded.opened = file != nullptr;
    if (file == nullptr) {
        loaded.failure = Failure(path);
        loaded.buffer = std::make_unique<EditBuffer>();
        return loaded;
    }
    const std::int64_t size = FileSize(file);
    const std::int64_t most = size + (bound > 0 ? bound : 0);
    // One byte beyond the storage stays zero, as the buffer keeps it.
    std::int64_t capacity = size + TypingRoom(size);
    char* storage = static_cast<char*>(std::malloc(static_cast<std::size_t>(capacity) + 1));
    while (storage == nullptr && capacity > 0) {
        capacity /= 2;  // less room, and perhaps only part of the file
        storage = static_cast<char*>(std::malloc(static_cast<std::size_t>(capacity) + 1));
    }
    std::int64_t length = 0;
    while (storage != nullptr) {
        if (length == capacity) {
            if (length >= most) {
                loaded.endless = std::fgetc(file) != EOF;
                break;
            }
            // The file is longer than it said: grow by half again.
            const std::int64_t grown = capacity + capacity / 2 + 4096;
            char* larger =
                static_cast<char*>(std::realloc(storage, static_cast<std::size_t>(grown) + 1));
            if (larger == nullptr) {
                loaded.truncated = true;
                break;
            }
            storage = larger;
            capacity = grown;
        }
        const std::int64_t want = (capacity < most ? capacity : most) - length;
        if (want <= 0) {
            loaded.endless = std::fgetc(file) != EOF;
            break;
        }
        const std::size_t got =
            std::fread(storage + length, 1, static_cast<std::size_t>(want), file);
        if (got == 0) {
            // The end, unless the reading failed on the way.
            loaded.truncated = std::ferror(file) != 0;
            break;
        }
        length += static_cast<std::int64_t>(got);
    }
    std::fclose(file);
    if (storage == nullptr) {
        loaded.truncated = size > 0;
        loaded.buffer = std::make_unique<EditBuffer>();
        return loaded;
    }
    length = static_cast<std::int64_t>(loaded.ends.Fold(storage, static_cast<std::size_t>(length)));
    loaded.buffer.reset(EditBuffer::Adopt(storage, length, capacity));
    return loaded;
}
