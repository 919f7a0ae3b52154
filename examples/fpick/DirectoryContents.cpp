// Reading a directory into sorted names, and the array that holds them.
#include "DirectoryContents.h"

#include <cstring>
#include <string>

#include "PathHelpers.h"
#include "core/TextCopy.h"
#include "dos.h"

namespace {

// "." and ".." lead whatever the names after them begin with (a blank, '!'
// or '-' sort below '.' in byte order).
int Rank(const char* name) {
    // Ranks 0 and 1 go to the two dot names and 2 to every other name, so Before compares bytes
    // only among names of equal rank.
    if (std::strcmp(name, ".") == 0) {
        return 0;
    }
    return std::strcmp(name, "..") == 0 ? 1 : 2;
}

// A strict order: of two equal names neither comes before the other, and IndexFor relies on this
// to put a duplicate after those held. Case counts, so "Z" sorts before "a".
bool Before(const char* a, const char* b) {
    const int rankA = Rank(a);
    const int rankB = Rank(b);
    return rankA != rankB ? rankA < rankB : std::strcmp(a, b) < 0;
}

// Whether path is a drive's root, where there is no "." or "..": its parent
// is itself.
bool IsRoot(const char* path) {
    // Both results are copied into strings because NormalizePath answers in a buffer of its own,
    // which the second call would overwrite.
    const std::string self = NormalizePath(path);
    const std::string parent = NormalizePath(JoinPath(path, "..").c_str());
    return self == parent;
}

}  // namespace

bool ListingOptions::FileShown(const char* name) const {
    if (filter.empty()) {
        return true;
    }
    std::size_t start = 0;
    // For "*.TXT;*.MD" (10 characters) the first pass takes "*.TXT" and moves start to 6; the
    // second finds no semicolon, takes "*.MD" up to 10 and sets start to 11, which ends the loop.
    // Blank patterns are skipped, so a filter of semicolons alone lets no file through.
    while (start <= filter.size()) {
        std::size_t end = filter.find(';', start);
        if (end == std::string::npos) {
            end = filter.size();
        }
        std::string pattern = filter.substr(start, end - start);
        while (!pattern.empty() && pattern.front() == ' ') {
            pattern.erase(0, 1);
        }
        while (!pattern.empty() && pattern.back() == ' ') {
            pattern.pop_back();
        }
        if (!pattern.empty() && _dos_matchname(pattern.c_str(), name)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// The load runs inside the constructor, so the names are placed by this class's IndexFor even when
// a derived class overrides it.
DirectoryContents::DirectoryContents(const char* path, const ListingOptions& listing)
    : names(new char*[initialCapacity]()), count(0), capacity(initialCapacity), options(listing) {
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
    // Tested before Clear, so that a path naming no directory leaves the names already held in
    // place.
    if (!IsDirectoryPath(path)) {
        return false;
    }
    Clear();
    error = 0;
    std::string pattern = path;
    // "C:" is the drive's current directory, so nothing goes between.
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/' &&
        pattern.back() != ':') {
        pattern += '\\';
    }
    pattern += "*.*";
    // The search returns ordinary files whatever the attributes asked for; these bits add
    // subdirectories and, on request, hidden entries.
    const unsigned wanted = _A_SUBDIR | (options.showHidden ? _A_HIDDEN : 0);
    find_t entry{};
    unsigned result = _dos_findfirst(pattern.c_str(), wanted, &entry);
    // Any other nonzero result, such as a search that matches nothing, skips the loop below and
    // leaves an empty list with error 0.
    if (result == 3 || result == 5) {
        // Gone or locked: the way back up stays.
        error = result;
        if (!IsRoot(path)) {
            InsertName(".", -1, true);
            InsertName("..", -1, true);
        }
        return true;
    }
    while (result == 0) {
        const bool directory = (entry.attrib & _A_SUBDIR) != 0;
        if (directory || options.FileShown(entry.name)) {
            InsertName(entry.name, IndexFor(entry.name), directory);
        }
        result = _dos_findnext(&entry);
    }
    return true;
}

std::int64_t DirectoryContents::IndexFor(const char* name) const {
    if (name == nullptr) {
        return count;
    }
    // The first name greater than the given one, found by halving: the
    // search hands the names over already sorted, so a scan from the front
    // would make a large directory quadratic.
    std::int64_t low = 0;
    std::int64_t high = count;
    // Names below low do not sort after the given one, and names from high on do. With ".", "..",
    // "A", "C" held, "B" is tried against index 2 (low becomes 3), then index 3 (high becomes 3),
    // giving 3. This holds only while the list is in Before's order, which InsertName does not
    // check.
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (Before(name, names[middle])) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

void DirectoryContents::MakeRoom(std::int64_t m) {
    if (m < capacity) {
        return;
    }
    // With 256 slots, a request for slot 256 gives 514.
    const std::int64_t size = 2 * (m + 1);
    char** bigger = new char*[static_cast<std::size_t>(size)]();
    std::memcpy(bigger, names, sizeof(char*) * static_cast<std::size_t>(count));
    // Only the old pointer array is freed; the strings now belong to the new one.
    delete[] names;
    names = bigger;
    capacity = size;
}

bool DirectoryContents::InsertName(const char* name, std::int64_t position, bool directory) {
    if (position < 0 || position > count) {
        position = count;
    }
    // An insertion before the end asks for one slot more than an append: with 255 names in 256
    // slots it asks for slot 256 and grows the array, while an append asks for slot 255 and does
    // not.
    MakeRoom(position < count ? count + 1 : position);
    std::memmove(names + position + 1, names + position,
                 sizeof(char*) * static_cast<std::size_t>(count - position));
    names[position] = CopyOf(name);
    directories.insert(directories.begin() + position, directory);
    ++count;
    return true;
}

void DirectoryContents::RemoveAt(std::int64_t index) {
    if (index < 0 || index >= count) {
        return;
    }
    delete[] names[index];
    std::memmove(names + index, names + index + 1,
                 sizeof(char*) * static_cast<std::size_t>(count - index - 1));
    directories.erase(directories.begin() + index);
    --count;
    // After the shift the last slot still holds a second pointer to the name now one place lower.
    names[count] = nullptr;
}

// The array keeps its capacity, so a later read can fill it again without growing.
void DirectoryContents::Clear() {
    for (std::int64_t i = 0; i < count; ++i) {
        delete[] names[i];
        names[i] = nullptr;
    }
    directories.clear();
    count = 0;
}

std::int64_t DirectoryContents::FindName(const char* name) const {
    if (name == nullptr) {
        return -1;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        if (std::strcmp(names[i], name) == 0) {
            return i;
        }
    }
    return -1;
}

// The pointer stays owned by the list. It survives insertions, which move only pointers, but not
// the removal of its name or another successful read.
const char* DirectoryContents::NameAt(std::int64_t index) const {
    return index >= 0 && index < count ? names[index] : nullptr;
}

bool DirectoryContents::IsDirectoryAt(std::int64_t index) const {
    return index >= 0 && index < count && directories[static_cast<std::size_t>(index)];
}
