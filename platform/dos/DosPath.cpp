// DOS paths to host paths and back. Both directions work on components so
// that every length is checked before anything is copied into a caller's
// fixed buffer.
#include "dos/DosPath.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dos.h"
#include "dos/DriveMap.h"

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Splits on '/', keeping only real names (no empty parts).
std::vector<std::string> HostComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

// Where a relative DOS path on the given drive starts: the components of the
// host's current directory below the root for the current drive, the root for
// any other.
std::vector<std::string> StartingComponents(const DriveMap& map, const DriveMap::Drive* drive) {
    std::string rest;
    const DriveMap::Drive* current = map.Holding(HostCurrentDirectory(), &rest);
    if (current != drive) {
        return {};
    }
    return HostComponents(rest);
}

// The drive a path without a letter is on: the one holding the host's current
// directory, else the first mapped one.
const DriveMap::Drive* CurrentDrive(const DriveMap& map) {
    const DriveMap::Drive* drive = map.Holding(HostCurrentDirectory(), nullptr);
    return drive != nullptr ? drive : &map.Drives().front();
}

}  // namespace

std::string HostCurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    if (getcwd(buffer.data(), buffer.size()) == nullptr) {
        return std::string();
    }
    return std::string(buffer.data());
}

std::string NormalHostPath(const std::string& hostPath) {
    std::vector<std::string> parts;
    std::string whole = hostPath;
    if (whole.empty() || whole[0] != '/') {
        whole = HostCurrentDirectory() + "/" + whole;
    }
    for (std::string& part : HostComponents(whole)) {
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
            continue;
        }
        parts.push_back(std::move(part));
    }
    std::string result;
    for (const std::string& part : parts) {
        result += "/";
        result += part;
    }
    return result.empty() ? std::string("/") : result;
}

bool DosPathToHost(const char* dosPath, std::string* hostPath, bool* atDriveRoot, bool* tooLong) {
    if (tooLong != nullptr) {
        *tooLong = false;
    }
    if (dosPath == nullptr || dosPath[0] == '\0' || hostPath == nullptr) {
        return false;
    }
    std::size_t length = strnlen(dosPath, _MAX_PATH);
    if (length >= static_cast<std::size_t>(_MAX_PATH)) {
        if (tooLong != nullptr) {
            *tooLong = true;
        }
        return false;
    }
    const DriveMap& map = DriveMap::Current();
    const char* p = dosPath;
    const DriveMap::Drive* drive = nullptr;
    if (IsLetter(p[0]) && p[1] == ':') {
        drive = map.Find(p[0]);
        p += 2;
    } else {
        drive = CurrentDrive(map);
    }
    if (drive == nullptr) {
        return false;
    }
    std::vector<std::string> parts;
    if (!IsSeparator(*p)) {
        parts = StartingComponents(map, drive);
    }
    const char* end = dosPath + length;
    while (p < end) {
        const char* stop = p;
        while (stop < end && !IsSeparator(*stop)) {
            ++stop;
        }
        std::string part(p, stop);
        p = stop < end ? stop + 1 : stop;
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
            continue;
        }
        if (part.find(':') != std::string::npos) {
            return false;
        }
        parts.push_back(std::move(part));
    }
    std::string result = drive->root;
    for (const std::string& part : parts) {
        if (result.back() != '/') {
            result += '/';
        }
        result += part;
    }
    if (!parts.empty() && IsSeparator(end[-1])) {
        result += '/';
    }
    if (result.size() >= PATH_MAX) {
        if (tooLong != nullptr) {
            *tooLong = true;
        }
        return false;
    }
    *hostPath = std::move(result);
    if (atDriveRoot != nullptr) {
        *atDriveRoot = parts.empty();
    }
    return true;
}

std::string DosCurrentDirectory() {
    std::string dos;
    if (HostPathToDos(HostCurrentDirectory().c_str(), &dos)) {
        return dos;
    }
    return std::string(1, DriveMap::Current().Drives().front().letter) + ":\\";
}

bool HostPathToDos(const char* hostPath, std::string* dosPath) {
    if (hostPath == nullptr || hostPath[0] == '\0' || dosPath == nullptr) {
        return false;
    }
    if (strnlen(hostPath, PATH_MAX) >= PATH_MAX) {
        return false;
    }
    const DriveMap& map = DriveMap::Current();
    std::string normal = NormalHostPath(hostPath);
    std::string rest;
    const DriveMap::Drive* drive = map.Holding(normal, &rest);
    if (drive == nullptr) {
        // A drive root given through a symbolic link is kept resolved, so the
        // resolved form of the path may still fall under it.
        char resolved[PATH_MAX];
        if (realpath(normal.c_str(), resolved) != nullptr) {
            drive = map.Holding(resolved, &rest);
        }
    }
    if (drive == nullptr || rest.find_first_of("\\:") != std::string::npos) {
        return false;
    }
    std::string result;
    result += drive->letter;
    result += ":\\";
    for (char c : rest) {
        result += c == '/' ? '\\' : c;
    }
    if (result.size() >= static_cast<std::size_t>(_MAX_PATH)) {
        return false;
    }
    *dosPath = std::move(result);
    return true;
}
