// The directory list: moving between directories and filling the browser
// from the names read.
#include "DirectoryList.h"

#include <cstring>
#include <string>
#include <vector>

#include "DisplayName.h"
#include "PathHelpers.h"
#include "core/TextCopy.h"

DirectoryList::DirectoryList(ChoiceState* choice, const char* path, std::int16_t rowCount,
                             std::int16_t columnCount, std::int16_t unique,
                             std::int16_t highlightStyle, const char* done,
                             const ListingOptions& options)
    : StringBrowser(choice, rowCount, columnCount, unique, highlightStyle, done),
      contents(new DirectoryContents(path, options)) {
    Construct(path);
}

DirectoryList::DirectoryList(const char* instanceName, ChoiceState* choice, const char* path,
                             std::int16_t rowCount, std::int16_t columnCount, std::int16_t unique,
                             std::int16_t highlightStyle, const char* done,
                             const ListingOptions& options)
    : StringBrowser(instanceName, choice, rowCount, columnCount, unique, highlightStyle, done),
      contents(new DirectoryContents(path, options)) {
    Construct(path);
}

// Shared by both constructors, after contents has been loaded in their initializer lists; Refresh
// needs those names.
void DirectoryList::Construct(const char* path) {
    SetUtf8(true);  // the names are shown in UTF-8 (DisplayName)
    // Normalized once more after the cut, so that the directory is held in
    // the form SetDirectory gives it, with its trailing backslash.
    const std::string nearest = ::NearestDirectory(::NormalizePath(path));
    currentDirectory = CopyOf(::NormalizePath(nearest.c_str()));
    Refresh();
}

DirectoryList::~DirectoryList() {
    delete contents;
    delete[] currentDirectory;
}

void DirectoryList::Refresh() {
    Clear();
    // The contents know which names are directories from the search itself:
    // one status call per entry, made there.
    std::vector<std::string> shown;
    shown.reserve(static_cast<std::size_t>(contents->Count()));
    // Row i must stay name i of contents: PathOf, IsDirectoryEntry and LeftPress use a browser
    // index directly as an index into contents, so no name may be skipped or reordered here.
    for (std::int64_t i = 0; i < contents->Count(); ++i) {
        std::string name = DisplayName(contents->NameAt(i));
        if (contents->IsDirectoryAt(i)) {
            name += '\\';
        }
        shown.push_back(std::move(name));
    }
    AppendAll(shown);
}

std::int16_t DirectoryList::LeftPress(Event& event) {
    const std::int16_t done = StringBrowser::LeftPress(event);
    const std::int64_t chosen = Selection(0);
    // An empty picked is tested first, since calling an empty std::function throws. A directory
    // left chosen is not reported.
    if (done == 0 && picked && SelectionCount() == 1 && chosen >= 0 && !IsDirectoryEntry(chosen)) {
        const char* path = PathOf(chosen);
        if (path != nullptr) {
            // PathOf answers in NormalizePath's buffer, which the hook may overwrite, for example
            // by calling SetDirectory, so it is given a copy.
            const std::string held = path;
            picked(held.c_str());
        }
    }
    return done;
}

bool DirectoryList::SetDirectory(const char* path) {
    // Cutting back first and normalizing last gives the same form Construct stores, so the plain
    // comparison below recognizes the directory already shown.
    const char* p = ::NormalizePath(::NearestDirectory(path));
    if (p == nullptr) {
        return false;
    }
    if (std::strcmp(p, currentDirectory) == 0) {
        return true;
    }
    // Copied before Load, whose own path calls may reuse the buffer p points into. The old
    // directory is replaced only once Load has succeeded, which keeps list and directory in step
    // on failure.
    char* copy = CopyOf(p);
    if (!contents->Load(copy)) {
        delete[] copy;
        return false;
    }
    delete[] currentDirectory;
    currentDirectory = copy;
    Refresh();
    return true;
}

bool DirectoryList::IsDirectoryEntry(std::int64_t index) const {
    return contents->IsDirectoryAt(index);
}

const char* DirectoryList::PathOf(std::int64_t index) const {
    const char* name = contents->NameAt(index);
    // The index must exist both in contents and in the browser's rows.
    if (name == nullptr || StringAt(index) == nullptr) {
        return nullptr;
    }
    std::string path = JoinPath(currentDirectory, name);
    if (contents->IsDirectoryAt(index)) {
        path += '\\';
    }
    // The local string ends with this call; what is returned is NormalizePath's buffer, good until
    // the next call that uses it.
    return ::NormalizePath(path.c_str());
}

bool DirectoryList::IsDirectory(const char* path) const {
    return IsDirectoryPath(::NormalizePath(path));
}

const char* DirectoryList::NormalizePath(const char* path) const {
    // The leading colons pick the free function; without them the member would call itself without
    // end.
    return ::NormalizePath(path);
}

const char* DirectoryList::NearestDirectory(const char* path) const {
    return ::NearestDirectory(path);
}

std::string DirectoryList::Resolve(const char* typed) const {
    if (typed == nullptr) {
        return currentDirectory;
    }
    return IsRelativePath(typed) ? JoinPath(currentDirectory, typed) : std::string(typed);
}
