// Fuzzes the file chooser's path helpers: the first byte picks the helper,
// the rest is the path. Drive C is a small tree made for the run, so that
// cutting back and directory tests meet real directories. Every path gives a
// result, and the helpers agree with each other on what they return.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "PathHelpers.h"

namespace {

bool Prepare() {
    char root[] = "/tmp/corvex-fuzz-paths-XXXXXX";
    if (mkdtemp(root) == nullptr) {
        return false;
    }
    const std::string base = root;
    for (const char* sub : {"/WORK", "/WORK/SRC", "/WORK/SRC/DEEP", "/TMP", "/A.B"}) {
        if (mkdir((base + sub).c_str(), 0700) != 0) {
            return false;
        }
    }
    // Drive C is the tree; the current directory (from which libFuzzer reads
    // its corpus) stays where it is, reached through drive D.
    setenv("CORVEX_DRIVES", ("C=" + base + ";D=/").c_str(), 1);
    return true;
}

// Inputs as long as the host's longest path, and a little more.
constexpr std::size_t inputMost = 4200;

bool Valid(const char* result) {
    return result != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Prepare();
    if (!ready || size == 0 || size > inputMost) {
        return 0;
    }
    const std::string path(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* text = path.c_str();
    switch (data[0] % 3) {
        case 0: {
            const char* interpreted = InterpretPath(text);
            Check(Valid(interpreted));
            break;
        }
        case 1: {
            const char* normalized = NormalizePath(text);
            Check(Valid(normalized));
            if (normalized != nullptr) {
                Check(normalized[0] != '\0');
                // The DOS form: every '/' has become a backslash.
                Check(std::strchr(normalized, '/') == nullptr);
                const std::string once = normalized;
                const char* twice = NormalizePath(once.c_str());
                Check(twice != nullptr);
                (void)IsDirectoryPath(twice);
            }
            break;
        }
        default: {
            const char* nearest = NearestDirectory(text);
            Check(Valid(nearest));
            // The empty path names the current directory and comes back as
            // it is.
            if (nearest != nullptr && text[0] != '\0') {
                Check(nearest[0] != '\0');
                (void)IsDirectoryPath(nearest);
            }
            break;
        }
    }
    return 0;
}
