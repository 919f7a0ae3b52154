// Reading a file into its storage: the size from the file system, the
// storage from the size, then the text until the storage is full.
#include "LoadedFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "dos.h"

namespace {

// The file's size in bytes as the file system gives it, 0 when it cannot
// be told; the stream is left at its start.
std::int32_t FileSize(std::FILE* file) {
    std::int32_t size = 0;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        if (end > 0) {
            size = end > 0x7FFFFFFFL ? 0x7FFFFFFF : static_cast<std::int32_t>(end);
        }
    }
    std::rewind(file);
    return size;
}

}  // namespace

std::int16_t LoadedFile::StorageSizeFor(std::int32_t size) {
    const double wanted = std::round((size < 0 ? 0.0 : static_cast<double>(size)) * 1.2);
    if (wanted < leastStorage) {
        return leastStorage;
    }
    if (wanted > mostStorage) {
        return mostStorage;
    }
    return static_cast<std::int16_t>(wanted);
}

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
        case _DOS_UNMAPPED:
            break;
    }
    // Null and empty names are the new file of an empty window.
    return path == nullptr || path[0] == '\0' ? "" : "cannot open %s: no drive holds that path";
}

LoadedFile LoadedFile::Read(const char* path) {
    LoadedFile loaded;
    std::FILE* file = path != nullptr && path[0] != '\0' ? _dos_fopen(path, "rb") : nullptr;
    loaded.opened = file != nullptr;
    loaded.storageSize = file != nullptr ? StorageSizeFor(FileSize(file)) : leastStorage;
    loaded.storage.reset(new char[static_cast<std::size_t>(loaded.storageSize)]());
    if (file == nullptr) {
        loaded.failure = Failure(path);
        return loaded;
    }
    const std::int32_t room = loaded.storageSize - 1;
    std::int32_t length = 0;
    while (length < room) {
        const std::size_t got = std::fread(loaded.storage.get() + length, 1,
                                           static_cast<std::size_t>(room - length), file);
        if (got == 0) {
            break;
        }
        length += static_cast<std::int32_t>(got);
    }
    loaded.truncated = length == room && std::fgetc(file) != EOF;
    std::fclose(file);
    const std::size_t folded =
        loaded.ends.Fold(loaded.storage.get(), static_cast<std::size_t>(length));
    std::memset(loaded.storage.get() + folded, 0, static_cast<std::size_t>(length) - folded);
    loaded.length = static_cast<std::int16_t>(folded);
    return loaded;
}
