// Parsing of the drive map and the longest-root search. Roots are resolved
// through the host's symbolic links when they exist, so that the current
// directory (which the host reports resolved) falls under the right drive.
#include "dos/DriveMap.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "dos/DosPath.h"
#include "kernel/Notes.h"
#include "utf8.h"

namespace {

constexpr const char* defaultMap = "C=/";

// NormalHostPath has already dropped any trailing '/', so "/home/u/" is stored as "/home/u" even
// when realpath fails because the folder does not exist. Holding's prefix test depends on that
// form.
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
    // An end at setting.size() puts start one past it, which stops the loop; start equal to the
    // size is still a valid substr position and gives an empty entry.
    while (start <= setting.size()) {
        std::size_t end = setting.find(';', start);
        if (end == std::string::npos) {
            end = setting.size();
        }
        std::string entry = setting.substr(start, end - start);
        start = end + 1;
        if (entry.empty()) {
            continue;  // "C=/;" ends with an empty entry
        }
        // The size test comes first so that the indexing stays in range. "d=/x" gives 'D', while
        // "D=x" gives 0, which the letter range below rejects.
        char letter =
            entry.size() >= 3 && entry[1] == '=' && entry[2] == '/' ? UpperLetter(entry[0]) : 0;
        if (letter < 'A' || letter > 'Z') {
            problems.push_back("'" + entry + "' is not LETTER=/FOLDER; left out");
            continue;
        }
        if (Find(letter) != nullptr) {
            problems.push_back("'" + entry + "' names drive " + letter + " again; left out");
            continue;
        }
        drives.push_back(Drive{letter, CanonicalRoot(entry.substr(2))});
        struct stat status {};
        if (stat(drives.back().root.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
            problems.push_back("'" + entry + "': no such folder");
        }
    }
    // The list is never left empty: CurrentDrive and DosCurrentDirectory call front() on it
    // without checking.
    if (drives.empty()) {
        drives.push_back(Drive{'C', "/"});
        if (!problems.empty()) {
            problems.back() += " (no drive left: using C=/)";
        }
    }
}

const DriveMap& DriveMap::Current() {
    static std::string setting;
    static DriveMap map(defaultMap);
    const char* value = std::getenv("CORVEX_DRIVES");
    std::string now = value != nullptr ? value : defaultMap;
    // Parsing only on a change reports each problem once per setting rather than at every path
    // lookup. The assignment replaces the drive list, so Drive pointers obtained earlier must not
    // be kept across a change.
    if (now != setting) {
        setting = now;
        map = DriveMap(now);
        for (const std::string& problem : map.Problems()) {
            PlatformNote("CORVEX_DRIVES: " + utf8::Printable(problem));
        }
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
        if (holds && (best == nullptr || root.size() > best->root.size())) {
            best = &drive;
        }
    }
    if (best != nullptr && rest != nullptr) {
        // For "/home/u/x", root "/home/u" skips 7 characters and leaves "/x", whose slash is
        // erased below; root "/" skips 1 and leaves "home/u/x".
        std::size_t skip = best->root == "/" ? 1 : best->root.size();
        *rest = skip < hostPath.size() ? hostPath.substr(skip) : std::string();
        if (!rest->empty() && (*rest)[0] == '/') {
            rest->erase(0, 1);
        }
    }
    return best;
}
