// Locating and reading the catalog files, and the small text decoders their
// fields share.
#include "graphics/CatalogFile.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "dos.h"

namespace {

// Opens name in directory, unless the joined path would not fit or names a
// directory.
std::FILE* OpenIn(const char* directory, std::size_t directoryLength, const char* name) {
    // The path is put together in a fixed buffer, and a null result for any reason makes the
    // constructor's search go on to the next directory.
    char path[_MAX_PATH];
    const std::size_t nameLength = std::strlen(name);
    // A directory ending in a colon gets no backslash, so "C:" keeps meaning the current directory
    // of that drive. An empty directory gets none either, which leaves the name relative instead
    // of pointing it at the root.
    const bool needsSeparator = directoryLength > 0 && directory[directoryLength - 1] != '\\' &&
                                directory[directoryLength - 1] != '/' &&
                                directory[directoryLength - 1] != ':';
    const std::size_t total = directoryLength + (needsSeparator ? 1 : 0) + nameLength;
    // total leaves out the terminating zero, so a total equal to the buffer size is already one
    // too long.
    if (total >= sizeof path) {
        return nullptr;
    }
    std::memcpy(path, directory, directoryLength);
    std::size_t at = directoryLength;
    if (needsSeparator) {
        path[at++] = '\\';
    }
    std::memcpy(path + at, name, nameLength);
    path[total] = '\0';
    if (_dos_isdir(path)) {
        return nullptr;
    }
    return _dos_fopen(path, "r");
}

}  // namespace

CatalogFile::CatalogFile(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return;
    }
    // The plain name is looked for in the current directory of the current
    // drive first.
    file = OpenIn("", 0, name);
    const char* path = _dos_getenv("PATH");
    // The loop stops at the first file that opens, so earlier PATH entries win. The last entry has
    // no ';' after it, which turns path null and ends the search.
    while (file == nullptr && path != nullptr && *path != '\0') {
        const char* end = std::strchr(path, ';');
        const std::size_t length = end != nullptr ? std::size_t(end - path) : std::strlen(path);
        // An empty entry, as in "A;;B", is skipped; an empty directory would only mean the current
        // directory again.
        if (length > 0) {
            file = OpenIn(path, length, name);
        }
        path = end != nullptr ? end + 1 : nullptr;
    }
}

CatalogFile::~CatalogFile() {
    if (file != nullptr) {
        std::fclose(file);
    }
}

bool CatalogFile::ReadPiece(char* buffer, int size) {
    if (file == nullptr || buffer == nullptr || size < 2) {
        return false;
    }
    int length = 0;
    bool any = false;
    // One place is kept for the terminating zero. When the buffer fills first, the newline stays
    // unread: with size 4 the line "abc" comes as "abc" and then as an empty piece.
    while (length < size - 1) {
        const int c = std::fgetc(file);
        if (c == EOF) {
            break;
        }
        // Set before the newline test, so that a blank line returns true with empty text and only
        // the end of the file returns false.
        any = true;
        if (c == '\n') {
            break;
        }
        buffer[length++] = static_cast<char>(c);
    }
    buffer[length] = '\0';
    return any;
}

std::int32_t CatalogFile::DecimalValue(const char* text, std::size_t length) {
    std::size_t i = 0;
    // The cast matters because isspace is undefined for negative values, which a plain char above
    // 127 may have.
    while (i < length && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT32_MAX) {
            // The next digit makes at most 21474836489, which 64 bits hold easily. Stopping one
            // above INT32_MAX also lets a negated value land exactly on INT32_MIN, so only the
            // positive side needs the clamp below.
            value = std::int64_t(INT32_MAX) + 1;  // stays saturated however many digits follow
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

bool CatalogFile::IsKeyword(const char* text, std::size_t length, const char* word) {
    // Equal lengths keep the loop inside word and stop a mere prefix from matching.
    if (std::strlen(word) != length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char a = static_cast<unsigned char>(text[i]);
        const unsigned char b = static_cast<unsigned char>(word[i]);
        const unsigned char lowerA = (a >= 'A' && a <= 'Z') ? a + ('a' - 'A') : a;
        const unsigned char lowerB = (b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b;
        if (lowerA != lowerB) {
            return false;
        }
    }
    return true;
}
