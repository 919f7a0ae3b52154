// Parsing of the drive map and the longest-root search. Roots are resolved
// through the host's symbolic links when they exist, so that the current
// directory (which the host reports resolved) falls under the right drive.
#include "dos/DriveMap.h"

#include <climits>
#include <cstdlib>

#include "dos/DosPath.h"

namespace {

constexpr const char* defaultMap = "C=/";

// A root that does not exist makes realpath fail, and the lexical form from NormalHostPath is
// kept, so the drive is still mapped.
std::string CanonicalRoot(const std::string& directory) {
    std::string root = NormalHostPath(directory);
    char resolved[PATH_MAX];
    if (realpath(root.c_str(), resolved) != nullptr) {
        root = resolved;
    }
    return root;
}

char UpperLetter(char c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<char>(c - 'a' + 'A');
    }
    return c;
}

}  // namespace

DriveMap::DriveMap(const std::string& setting) {
    std::size_t start = 0;
    // The test is <= because start becomes size + 1 after the last entry; a trailing ';' gives one
    // more empty entry, which the length check drops.
    while (start <= setting.size()) {
        std::size_t end = setting.find(';', start);
        if (end == std::string::npos) {
            end = setting.size();
        }
        std::string entry = setting.substr(start, end - start);
        start = end + 1;
        if (entry.size() < 3 || entry[1] != '=' || entry[2] != '/') {
            continue;
        }
        char letter = UpperLetter(entry[0]);
        // Find looks only at the entries taken so far, which is how the first directory of a
        // repeated letter wins, in either case.
        if (letter < 'A' || letter > 'Z' || Find(letter) != nullptr) {
            continue;
        }
        drives.push_back(Drive{letter, CanonicalRoot(entry.substr(2))});
    }
    if (drives.empty()) {
        drives.push_back(Drive{'C', "/"});
    }
}

const DriveMap& DriveMap::Current() {
    static std::string setting;
    static DriveMap map(defaultMap);
    const char* value = std::getenv("CORVEX_DRIVES");
    std::string now = value != nullptr ? value : defaultMap;
    // Assigning the map replaces its vector, so a Drive pointer from Find or Holding must not be
    // kept across a later call that sees a changed variable.
    if (now != setting) {
        setting = now;
        map = DriveMap(now);
    }
    return map;
}

const DriveMap::Drive* DriveMap::Find(char letter) const {
    char upper = UpperLetter(letter);
    for (const Drive& drive : drives) {
        if (drive.letter == upper) {
            return &drive;
        }
    }
    return nullptr;
}

const DriveMap::Drive* DriveMap::Holding(const std::string& hostPath, std::string* rest) const {
    const Drive* best = nullptr;
    for (const Drive& drive : drives) {
        const std::string& root = drive.root;
        bool holds = false;
        if (root == "/") {
            holds = !hostPath.empty() && hostPath[0] == '/';
        } else if (hostPath.compare(0, root.size(), root) == 0) {
            // The match must end at a component boundary: root "/home/u" holds "/home/u" and
            // "/home/u/x" but not "/home/user".
            holds = hostPath.size() == root.size() || hostPath[root.size()] == '/';
        }
        // The strict comparison lets the drive given first win when two letters stand for the same
        // directory.
        if (holds && (best == nullptr || root.size() > best->root.size())) {
            best = &drive;
        }
    }
    if (best != nullptr && rest != nullptr) {
        // With root "/home/u" the path "/home/u/x" leaves "/x" after seven characters, and the
        // slash is then erased to give "x".
        std::size_t skip = best->root == "/" ? 1 : best->root.size();
        *rest = skip < hostPath.size() ? hostPath.substr(skip) : std::string();
        if (!rest->empty() && (*rest)[0] == '/') {
            rest->erase(0, 1);
        }
    }
    return best;
}
