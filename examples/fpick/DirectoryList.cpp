// The directory list: moving between directories and filling the browser
// from the names read.
#include "DirectoryList.h"

#include <cstring>
#include <string>

#include "DirectoryContents.h"
#include "PathHelpers.h"

namespace {

char* CopyOf(const char* text) {
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    char* copy = new char[length + 1];
    if (length != 0) {
        std::memcpy(copy, text, length);
    }
    copy[length] = '\0';
    return copy;
}

// directory and name with one backslash between them, or none after a
// drive alone: "C:" is listed as the drive's current directory, so its names
// are "C:NAME", where "C:\\NAME" would look in the root.
std::string Joined(const char* directory, const char* name) {
    std::string path = directory;
    if (!path.empty() && path.back() != '\\' && path.back() != ':') {
        path += '\\';
    }
    path += name;
    return path;
}

}  // namespace

DirectoryList::DirectoryList(ChoiceState* choice, const char* path, std::int16_t rowCount,
                             std::int16_t columnCount, std::int16_t unique,
                             std::int16_t highlightStyle, const char* done)
    : StringBrowser(choice, rowCount, columnCount, unique, highlightStyle, done) {
    Construct(path);
}

DirectoryList::DirectoryList(const char* instanceName, ChoiceState* choice, const char* path,
                             std::int16_t rowCount, std::int16_t columnCount, std::int16_t unique,
                             std::int16_t highlightStyle, const char* done)
    : StringBrowser(instanceName, choice, rowCount, columnCount, unique, highlightStyle, done) {
    Construct(path);
}

void DirectoryList::Construct(const char* path) {
    contents = new DirectoryContents(path);
    // Normalized once more after the cut, so that the directory is held in
    // the form SetDirectory gives it, with its trailing backslash.
    const char* nearest = ::NearestDirectory(::NormalizePath(path));
    const char* shown = ::NormalizePath(nearest);
    currentDirectory = CopyOf(shown != nullptr ? shown : nearest);
    Refresh();
}

DirectoryList::~DirectoryList() {
    delete contents;
    delete[] currentDirectory;
}

void DirectoryList::Refresh() {
    Clear();
    for (std::int16_t i = 0; i < contents->Count(); ++i) {
        const char* name = contents->NameAt(i);
        const std::string path = Joined(currentDirectory, name);
        if (IsDirectoryPath(path.c_str())) {
            Append((std::string(name) + '\\').c_str());
        } else {
            Append(name);
        }
    }
}

bool DirectoryList::SetDirectory(const char* path) {
    const char* p = ::NormalizePath(::NearestDirectory(path));
    if (p == nullptr) {
        return false;
    }
    if (std::strcmp(p, currentDirectory) == 0) {
        return true;
    }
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

const char* DirectoryList::PathOf(std::int16_t index) const {
    const char* name = StringAt(index);
    if (name == nullptr) {
        return nullptr;
    }
    const std::string path = Joined(currentDirectory, name);
    return ::NormalizePath(path.c_str());
}

bool DirectoryList::IsDirectory(const char* path) const {
    return IsDirectoryPath(::NormalizePath(path));
}

const char* DirectoryList::NormalizePath(const char* path) const {
    return ::NormalizePath(path);
}

const char* DirectoryList::NearestDirectory(const char* path) const {
    return ::NearestDirectory(path);
}
