// The path helpers: each rule works on a copy of its input, so that a helper
// may be handed the result of another (or its own) and still see it whole.
#include "PathHelpers.h"

#include <cstring>
#include <string>

#include "dos.h"

namespace {

// The input as a string, or false when it is null.
bool Take(const char* path, std::string& out) {
    if (path == nullptr) {
        return false;
    }
    out.assign(path);
    return true;
}

// The result in a helper's own buffer.
const char* Give(std::string& result, std::string& buffer) {
    buffer.swap(result);
    return buffer.c_str();
}

// '/' separates components as '\\' does: the platform takes both.
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Everything before the second separator of the last pair of them goes.
void ApplyRestart(std::string& path) {
    for (std::size_t i = path.size(); i-- > 1;) {
        if (IsSeparator(path[i]) && IsSeparator(path[i - 1])) {
            path.erase(0, i);
            return;
        }
    }
}

// Every '/' becomes the '\\' of the DOS form.
void ToBackslashes(std::string& path) {
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
}

// The last "~" that begins a component stands for the current directory.
// Whatever stood before it is dropped too: the current directory is a whole
// path of its own, and kept in front of it would name nothing. False when the
// current directory cannot be had (the path stays as it was).
bool ApplyHome(std::string& path) {
    std::size_t tilde = std::string::npos;
    for (std::size_t i = path.size(); i-- > 0;) {
        if (path[i] == '~' && (i == 0 || IsSeparator(path[i - 1]))) {
            tilde = i;
            break;
        }
    }
    if (tilde == std::string::npos) {
        return true;
    }
    std::string cwd(static_cast<std::size_t>(_MAX_PATH), '\0');
    if (_dos_getcwd(&cwd[0], _MAX_PATH) == nullptr) {
        return true;
    }
    cwd.resize(std::strlen(cwd.c_str()));
    std::size_t rest = tilde;
    while (rest < path.size() && !IsSeparator(path[rest])) {
        ++rest;
    }
    std::string expanded = cwd;
    // At a root the current directory already ends in the separator.
    if (!expanded.empty() && IsSeparator(expanded.back()) && rest < path.size()) {
        ++rest;
    }
    expanded.append(path, rest, std::string::npos);
    path.swap(expanded);
    return true;
}

// A "." component after a copied backslash goes with the backslash after it.
void DropDots(std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const bool single = path[i] == '.' && (i + 1 == path.size() || IsSeparator(path[i + 1]));
        if (single && !out.empty() && IsSeparator(out.back())) {
            ++i;  // the backslash after it, if any
            continue;
        }
        out += path[i];
    }
    path.swap(out);
}

// Whether a ".." component begins at i: ".." followed by a backslash or the end.
bool IsParentAt(const std::string& path, std::size_t i) {
    return path.compare(i, 2, "..") == 0 && (i + 2 == path.size() || IsSeparator(path[i + 2]));
}

// The text copied so far takes a ".." off its last component where it can;
// true when the ".." is used up, false when it is to be copied.
bool Collapse(std::string& out) {
    if (out.empty() || !IsSeparator(out.back())) {
        return false;  // "C:.." or "A.." : nothing to go up from
    }
    if (out.size() == 1) {
        return true;  // the parent of the root is the root
    }
    if (out.size() == 2) {
        const bool dot = out[0] == '.';
        out.clear();
        return !dot;  // ".\\.." is ".."
    }
    const std::string body = out.substr(0, out.size() - 1);
    const std::size_t separator = body.find_last_of("\\/:");
    const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
    const std::string last = body.substr(start);
    if (last == "..") {
        return false;
    }
    if (last.empty()) {
        return true;  // "C:\\..": a drive's root is its own parent
    }
    out.erase(start);
    return true;
}

void CollapseParents(std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        if (IsParentAt(path, i)) {
            if (Collapse(out)) {
                i += 2;
                if (i < path.size()) {
                    ++i;  // and the backslash after it
                }
            } else {
                out += "..";
                i += 2;
            }
            continue;
        }
        out += path[i];
        ++i;
    }
    path.swap(out);
}

// Paths that can carry the trailing backslash of a directory: from a root,
// from a drive's root, or from "." or "..".
bool IsAnchored(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    if (IsSeparator(path[0])) {
        return true;
    }
    if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) {
        return true;
    }
    if (path[0] != '.') {
        return false;
    }
    // "." or ".." as a whole first component, not a name such as ".profile".
    const std::size_t dots = path.size() > 1 && path[1] == '.' ? 2 : 1;
    return path.size() == dots || IsSeparator(path[dots]);
}

// The length to cut the path to at position j, or 0 when j is no separator: a
// colon stays, a root's backslash stays, any other backslash goes.
std::size_t CutAt(const std::string& path, std::size_t j) {
    if (path[j] == ':') {
        return j + 1;
    }
    if (!IsSeparator(path[j])) {
        return 0;
    }
    if (j == 0 || path[j - 1] == ':') {
        return j + 1;
    }
    return j;
}

}  // namespace

const char* InterpretPath(const char* path) {
    static std::string buffer;
    std::string work;
    if (!Take(path, work)) {
        return nullptr;
    }
    if (work.empty()) {
        work = ".\\";
        return Give(work, buffer);
    }
    ApplyRestart(work);
    ApplyHome(work);
    return Give(work, buffer);
}

const char* NormalizePath(const char* path) {
    static std::string buffer;
    std::string work;
    if (!Take(path, work)) {
        return nullptr;
    }
    ApplyRestart(work);
    // "~" goes first, so that the ".." of "~\\.." climbs out of the current
    // directory instead of cancelling the "~" itself.
    ApplyHome(work);
    DropDots(work);
    CollapseParents(work);
    ToBackslashes(work);
    if (work.empty()) {
        work = ".\\";
        return Give(work, buffer);
    }
    if (IsAnchored(work) && !IsSeparator(work.back()) && _dos_isdir(work.c_str())) {
        work += '\\';
    }
    return Give(work, buffer);
}

const char* NearestDirectory(const char* path) {
    static std::string buffer;
    std::string work;
    if (!Take(path, work)) {
        return nullptr;
    }
    while (!IsDirectoryPath(InterpretPath(work.c_str()))) {
        std::size_t cut = 0;
        for (std::size_t j = work.size(); j-- > 0;) {
            const std::size_t length = CutAt(work, j);
            // Only a cut that shortens the path: "Z:" of an unknown drive
            // would otherwise be cut to itself for ever.
            if (length != 0 && length < work.size()) {
                cut = length;
                break;
            }
        }
        if (cut == 0) {
            break;
        }
        work.resize(cut);
    }
    return Give(work, buffer);
}

bool IsDirectoryPath(const char* path) {
    return path != nullptr && _dos_isdir(path);
}

bool IsRelativePath(const char* path) {
    if (path == nullptr) {
        return false;
    }
    std::string work = path;
    ApplyRestart(work);
    if (work.empty()) {
        return true;
    }
    const bool drive = work.size() >= 2 && work[1] == ':' &&
                       ((work[0] >= 'A' && work[0] <= 'Z') || (work[0] >= 'a' && work[0] <= 'z'));
    return !IsSeparator(work[0]) && !drive;
}

std::string JoinPath(const char* directory, const char* name) {
    std::string path = directory != nullptr ? directory : "";
    if (!path.empty() && !IsSeparator(path.back()) && path.back() != ':') {
        path += '\\';
    }
    if (name != nullptr) {
        path += name;
    }
    return path;
}
