// Reading a directory into sorted names, and the array that holds them.
#include "DirectoryContents.h"

#include <cstring>
#include <string>

#include "PathHelpers.h"
#include "dos.h"

namespace {

// Reads the names in a directory into a growing array of copies that the object owns, sorted by
// strcmp. Load resolves the path and ReadDirectory replaces the old names, placing each entry at
// the index IndexFor finds and storing it through InsertName. InsertName accepts other positions
// too, but IndexFor's search relies on the order, so a name put elsewhere can break later lookups.
char* CopyOf(const char* text) {
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    char* copy = new char[length + 1];
    if (length != 0) {
        std::memcpy(copy, text, length);
    }
    copy[length] = '\0';
    return copy;
}

}  // namespace

DirectoryContents::DirectoryContents(const char* path)
    : names(new char*[initialCapacity]()), count(0), capacity(initialCapacity) {
    Load(path);
}

DirectoryContents::~DirectoryContents() {
    Clear();
    delete[] names;
}

bool DirectoryContents::Load(const char* path) {
    return ReadDirectory(NearestDirectory(InterpretPath(path)));
}

bool DirectoryContents::ReadDirectory(const char* path) {
    // Tested before Clear, so a path that is not a directory leaves the former names in place.
    if (!IsDirectoryPath(path)) {
        return false;
    }
    Clear();
    std::string pattern = path;
    // "C:" is the drive's current directory, so nothing goes between.
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != ':') {
        pattern += '\\';
    }
    pattern += "*.*";
    find_t entry{};
    unsigned result = _dos_findfirst(pattern.c_str(), _A_SUBDIR, &entry);
    while (result == 0) {
        // A full list ends the reading early, yet the result is still true. The search has not run
        // to its end, so it is closed here.
        if (!InsertName(entry.name, IndexFor(entry.name))) {
            _dos_findclose(&entry);
            break;
        }
        result = _dos_findnext(&entry);
    }
    return true;
}

// A name equal to stored ones goes after them: "C" into A, C, C, F gives 3. Null gives the end of
// the list.
std::int16_t DirectoryContents::IndexFor(const char* name) const {
    if (name == nullptr) {
        return count;
    }
    // The first name greater than the given one, found by halving: the
    // search hands the names over already sorted, so a scan from the front
    // would make a large directory quadratic.
    std::int16_t low = 0;
    std::int16_t high = count;
    while (low < high) {
        const auto middle = static_cast<std::int16_t>(low + (high - low) / 2);
        if (std::strcmp(name, names[middle]) < 0) {
            high = middle;
        } else {
            low = static_cast<std::int16_t>(middle + 1);
        }
    }
    return low;
}

bool DirectoryContents::MakeRoom(std::int16_t m) {
    if (m < capacity) {
        return true;
    }
    // Room for twice the slots needed, up to countMost: m = 8 asks for 18. The sum is done in 32
    // bits so that it cannot wrap.
    const std::int32_t wanted = 2 * (static_cast<std::int32_t>(m) + 1);
    const auto size = static_cast<std::int16_t>(wanted < countMost ? wanted : countMost);
    if (size <= capacity) {
        // Held at the most already: the one slot still free is enough.
        return count < capacity;
    }
    char** bigger = new char*[size]();
    // Only the pointers move; the strings stay where they are and keep their owner.
    std::memcpy(bigger, names, sizeof(char*) * static_cast<std::size_t>(count));
    delete[] names;
    names = bigger;
    capacity = size;
    return true;
}

bool DirectoryContents::InsertName(const char* name, std::int16_t position) {
    if (count >= countMost) {
        return false;
    }
    if (position < 0 || position > count) {
        position = count;
    }
    // An insertion before the end asks for one slot more than it fills, which is why MakeRoom
    // accepts a single free slot once the array is at its largest.
    const std::int16_t m = position < count ? static_cast<std::int16_t>(count + 1) : position;
    if (!MakeRoom(m)) {
        return false;
    }
    std::memmove(names + position + 1, names + position,
                 sizeof(char*) * static_cast<std::size_t>(count - position));
    names[position] = CopyOf(name);
    ++count;
    return true;
}

void DirectoryContents::RemoveAt(std::int16_t index) {
    if (index < 0 || index >= count) {
        return;
    }
    delete[] names[index];
    std::memmove(names + index, names + index + 1,
                 sizeof(char*) * static_cast<std::size_t>(count - index - 1));
    --count;
    // The move left the last pointer in two slots; clearing the spare one keeps a single owner for
    // each string.
    names[count] = nullptr;
}

// The array and its capacity are kept for the next reading.
void DirectoryContents::Clear() {
    for (std::int16_t i = 0; i < count; ++i) {
        delete[] names[i];
        names[i] = nullptr;
    }
    count = 0;
}

std::int16_t DirectoryContents::FindName(const char* name) const {
    if (name == nullptr) {
        return -1;
    }
    for (std::int16_t i = 0; i < count; ++i) {
        if (std::strcmp(names[i], name) == 0) {
            return i;
        }
    }
    return -1;
}

// The list keeps ownership: the pointer is good until that name is removed or the list is cleared.
const char* DirectoryContents::NameAt(std::int16_t index) const {
    return index >= 0 && index < count ? names[index] : nullptr;
}
