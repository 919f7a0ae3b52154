// The environment as a DOS program sees it, and the data directory. Every
// translated text is kept for the rest of the run, so a pointer handed out
// stays valid however the host variables change afterwards.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "dos.h"
#include "dos/Dos.h"
#include "dos/DosPath.h"
#include "dos/DriveMap.h"
#include "kernel/Kernel.h"
#include "kernel/Notes.h"
#include "utf8.h"

namespace {

const char* Kept(const std::string& text) {
    static std::set<std::string> kept;
    return kept.insert(text).first->c_str();
}

bool IsHostDirectory(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Where the shipped catalogs, bitmaps and welcome text are looked for, in
// host form, and what chose that place.
struct DataFolder {
    std::string host;
    const char* from;  // how the place was found, for the note when it is missing
};

// The data folder of the build tree a program was built in: the first
// ancestor of the executable's folder whose data folder holds the build's
// mark (cmake/CorvexData.cmake writes it). Found this way, the library holds
// no path of the build tree, so an installed copy names none; "" when the
// program is in no build tree.
std::string BuildDataFolder(const std::string& executable) {
    std::string folder = executable.substr(0, executable.rfind('/'));
    while (!folder.empty()) {
        const std::string data = folder + "/data";
        struct stat status {};
        if (stat((data + "/corvex-build").c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            return data;
        }
        const std::size_t up = folder.rfind('/');
        if (up == std::string::npos) {
            break;
        }
        folder.erase(up);
    }
    return std::string();
}

DataFolder FindDataFolder() {
    const char* given = std::getenv("CORVEX_DATA");
    std::string dos;
    if (given != nullptr && given[0] != '\0' && HostPathToDos(given, &dos)) {
        return {given, "CORVEX_DATA"};
    }
    std::string executable = HostExecutablePath();
    std::size_t slash = executable.rfind('/');
    std::string installed;
    if (slash != std::string::npos) {
        installed = executable.substr(0, slash) + "/../share/corvex";
        if (IsHostDirectory(installed)) {
            return {installed, "beside the program"};
        }
    }
    const std::string build = slash != std::string::npos ? BuildDataFolder(executable) : "";
    if (build.empty()) {
        // An installed program moved without its share folder: the place it
        // should have had is the one worth naming.
        return {installed, "beside the program"};
    }
    return {build, "the build's"};
}

std::string DataDirectory() {
    std::string dos;
    if (HostPathToDos(FindDataFolder().host.c_str(), &dos)) {
        return dos;
    }
    return std::string();
}

// The host's ':'-separated list in DOS form; entries that no drive holds are
// left out, an empty entry (the host's current directory) becomes ".".
std::string DosSearchPath(const char* hostList) {
    std::string result;
    std::string list = hostList != nullptr ? hostList : "";
    std::size_t start = 0;
    while (hostList != nullptr && start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        std::string entry = list.substr(start, end - start);
        start = end + 1;
        std::string dos;
        if (entry.empty()) {
            dos = ".";
        } else if (!HostPathToDos(entry.c_str(), &dos)) {
            continue;
        }
        if (!result.empty()) {
            result += ';';
        }
        result += dos;
    }
    std::string data = DataDirectory();
    if (!data.empty()) {
        if (!result.empty()) {
            result += ';';
        }
        result += data;
    }
    return result;
}

}  // namespace

void StartDos() {
    DriveMap::Current();
    // Without its data the program still runs, on the toolkit's built-in
    // colours and the stock fonts; the user learns why it looks plain.
    DataFolder data = FindDataFolder();
    if (!IsHostDirectory(data.host)) {
        PlatformNote("the data folder " + utf8::Printable(data.host) + " (" + data.from +
                     ") is missing; colours come from the built-in table and text from the "
                     "stock fonts");
    }
}

const char* _dos_getenv(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    const char* value = std::getenv(name);
    if (std::strcmp(name, "PATH") == 0) {
        // Always present: the toolkit finds its catalog files along it.
        return Kept(DosSearchPath(value));
    }
    if (std::strcmp(name, "HOME") == 0) {
        std::string dos;
        if (value == nullptr || !HostPathToDos(value, &dos)) {
            return nullptr;
        }
        return Kept(dos);
    }
    return value;
}

const char* _dos_datadir() {
    return Kept(DataDirectory());
}
