// The toolkit and the programs see only the standard library and the
// platform's own headers: a Linux, X11, FreeType or POSIX header in src/ or
// examples/ would tie them to this host. Inside the toolkit, a folder
// includes only the folders below it in the layer order; inside the
// platform, only the folders before it in the platform's order.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The set is built once, on the first call. Names are matched exactly as written between the angle
// brackets, so a header absent from it is reported even when the standard defines it, as <thread>
// would be; add it here before the sources use it.
const std::set<std::string>& StandardHeaders() {
    static const std::set<std::string> headers = {
        // C++ library
        "algorithm", "any", "array", "atomic", "bitset", "cassert", "cctype", "cerrno", "cfloat",
        "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "compare", "complex",
        "condition_variable", "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio",
        "cstdlib", "cstring", "ctime", "cwchar", "cwctype", "deque", "exception", "forward_list",
        "functional", "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream",
        "iterator", "limits", "list", "locale", "map", "memory", "mutex", "new", "numeric",
        "optional", "ostream", "queue", "random", "ratio", "set", "sstream", "stack", "stdexcept",
        "streambuf", "string", "string_view", "system_error", "tuple", "type_traits", "typeinfo",
        "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector", "numbers",
        "span", "bit",
        // C library under its C names
        "assert.h", "ctype.h", "errno.h", "float.h", "limits.h", "math.h", "stdarg.h", "stddef.h",
        "stdint.h", "stdio.h", "stdlib.h", "string.h", "time.h"};
    return headers;
}

// The layer order of the toolkit's folders, as the folders each may include.
// The widget core, its shell and its graphics are one base layer, which the
// toolkit's Widget ties together; layout and controls stand on the base;
// text on those; the programs (examples/) on all of it, and the toolkit on
// no program.
const std::map<std::string, std::set<std::string>>& AllowedFolderEdges() {
    static const std::map<std::string, std::set<std::string>> edges = {
        {"shell", {"core", "graphics"}},
        {"graphics", {"core", "shell"}},
        {"core", {"shell", "graphics"}},
        {"layout", {"core", "shell", "graphics"}},
        {"controls", {"core", "shell", "graphics"}},
        {"text", {"core", "shell", "graphics", "layout", "controls"}},
    };
    return edges;
}

// Whether a file of src/<from>/ may include name: an include of another
// toolkit folder ("text/TextLayout.h") must follow the table.
bool FolderEdgeAllowed(const std::string& from, const std::string& name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos) {
        return true;
    }
    const std::string to = name.substr(0, slash);
    const auto& edges = AllowedFolderEdges();
    if (to == from || edges.count(to) == 0) {
        return true;  // its own folder, or no toolkit folder at all
    }
    const auto allowed = edges.find(from);
    return allowed != edges.end() && allowed->second.count(to) != 0;
}

// The line counts from 1, and the header is the name without its quotes or angle brackets.
struct Violation {
    std::string file;
    int line;
    std::string header;
};

// Calls visit(file, line number, quoted, name) for each include of the C++
// files below folder: quoted for "name", not for <name>.
template <typename Visit>
void ForEachInclude(const fs::path& folder, const Visit& visit) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    if (!fs::exists(folder)) {
        return;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        std::ifstream in(entry.path());
        std::string text;
        int lineNumber = 0;
        while (std::getline(in, text)) {
            ++lineNumber;
            std::smatch match;
            if (std::regex_search(text, match, includeLine)) {
                visit(entry.path(), lineNumber, match[1] == "\"", match[2].str());
            }
        }
    }
}

// The platform's folders, lowest first: each may include the folders before
// it and none after. KERNEL (clock, notes, the task) stands on nothing; DOS
// on it; GDI on both (font files are DOS paths); USER on GDI's framebuffers
// and regions, and calls the display only through the interface it owns
// (user/Display.h); the display backends implement that interface and speak
// to USER through user/User.h; the entry, the host main, picks the backend.
// The public headers (include/, included by their bare names) are below them
// all.
const std::vector<std::string>& PlatformFolderOrder() {
    static const std::vector<std::string> order = {"include", "kernel",  "dos",  "gdi",
                                                   "user",    "display", "entry"};
    return order;
}

// The platform folder a quoted include of a file in platform/<from>/ names,
// or empty for a public header, a host header or a file of its own folder.
std::string PlatformFolderOf(const fs::path& root, const fs::path& file, const std::string& name) {
    const auto& order = PlatformFolderOrder();
    fs::path target = name;
    if (name.rfind("..", 0) == 0) {
        target = fs::relative(fs::weakly_canonical(file.parent_path() / name),
                              fs::weakly_canonical(root / "platform"));
    }
    const std::string first = target.begin() != target.end() ? target.begin()->string() : "";
    return std::find(order.begin(), order.end(), first) != order.end() ? first : "";
}

std::vector<Violation> ScanPlatform(const fs::path& root) {
    const auto& order = PlatformFolderOrder();
    std::vector<Violation> violations;
    ForEachInclude(root / "platform", [&](const fs::path& file, int line, bool quoted,
                                          const std::string& name) {
        const std::string from = fs::relative(file, root / "platform").begin()->string();
        const auto fromAt = std::find(order.begin(), order.end(), from);
        if (!quoted || fromAt == order.end()) {
            return;  // a host header, or no part of the platform's code
        }
        const std::string to = PlatformFolderOf(root, file, name);
        if (!to.empty() && std::find(order.begin(), order.end(), to) > fromAt) {
            violations.push_back({file.string(), line, name});
        }
    });
    return violations;
}

// A quoted include must name a file of the toolkit, of the program's own
// folder, or of platform/include.
bool QuotedIncludeAllowed(const fs::path& root, const fs::path& file, const std::string& name) {
    const fs::path candidates[] = {file.parent_path() / name, root / "src" / name,
                                   root / "platform" / "include" / name};
    for (const auto& candidate : candidates) {
        std::error_code error;
        fs::path resolved = fs::weakly_canonical(candidate, error);
        if (error || !fs::exists(resolved)) {
            continue;
        }
        std::string text = resolved.string();
        const std::string top = fs::weakly_canonical(root).string();
        const bool inToolkit = file.string().rfind(top + "/src/", 0) == 0 ||
                               fs::weakly_canonical(file).string().rfind(top + "/src/", 0) == 0;
        for (const char* allowed : {"/src/", "/examples/", "/platform/include/"}) {
            if (inToolkit && std::string(allowed) == "/examples/") {
                continue;  // the toolkit knows no program
            }
            if (text.rfind(top + allowed, 0) == 0) {
                return true;
            }
        }
    }
    return false;
}

std::vector<Violation> ScanTree(const fs::path& root) {
    std::vector<Violation> violations;
    for (const std::string top : {"src", "examples"}) {
        ForEachInclude(root / top, [&](const fs::path& file, int line, bool quoted,
                                       const std::string& name) {
            bool ok = quoted ? QuotedIncludeAllowed(root, file, name)
                             : StandardHeaders().count(name) != 0;
            if (ok && quoted && top == "src") {
                ok = FolderEdgeAllowed(fs::relative(file, root / "src").begin()->string(), name);
            }
            if (!ok) {
                violations.push_back({file.string(), line, name});
            }
        });
    }
    return violations;
}

TEST(IncludeRule, SourcesIncludeOnlyStandardAndPlatformHeaders) {
    // Each violation is a non-fatal failure, so one run lists them all.
    const auto violations = ScanTree(CORVEX_SOURCE_DIR);
    for (const auto& v : violations) {
        ADD_FAILURE() << v.file << ":" << v.line << " includes " << v.header;
    }
}

TEST(IncludeRule, PlatformFoldersFollowTheirOrder) {
    for (const auto& v : ScanPlatform(CORVEX_SOURCE_DIR)) {
        ADD_FAILURE() << v.file << ":" << v.line << " includes " << v.header;
    }
}

TEST(IncludeRule, CatchesForeignHeaders) {
    // A folder of this run's own: other build trees run the test at once.
    std::string pattern = (fs::temp_directory_path() / "corvex-include-rule-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
    const fs::path root = pattern;
    fs::create_directories(root / "src" / "core");
    fs::create_directories(root / "platform" / "include");
    std::ofstream(root / "platform" / "include" / "windows.h") << "\n";
    std::ofstream(root / "src" / "core" / "Own.h") << "\n";
    std::ofstream(root / "src" / "core" / "Bad.cpp")
        << "#include <X11/Xlib.h>\n#include <unistd.h>\n#include \"../../platform/gdi/x.h\"\n"
           "#include <vector>\n#include \"windows.h\"\n#include \"Own.h\"\n";
    const auto violations = ScanTree(root);
    ASSERT_EQ(violations.size(), 3u);
    EXPECT_EQ(violations[0].header, "X11/Xlib.h");
    EXPECT_EQ(violations[1].header, "unistd.h");
    EXPECT_EQ(violations[2].header, "../../platform/gdi/x.h");
    fs::remove_all(root);
}

// A new include against the layer order fails: each toolkit folder's
// includes of the others, checked against the table.
TEST(IncludeRule, CatchesIncludesAgainstTheLayerOrder) {
    std::string pattern = (fs::temp_directory_path() / "corvex-layer-rule-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
    const fs::path root = pattern;
    for (const char* folder : {"core", "shell", "graphics", "layout", "controls", "text"}) {
        fs::create_directories(root / "src" / folder);
        std::ofstream(root / "src" / folder / "Part.h") << "\n";
    }
    fs::create_directories(root / "examples" / "tool");
    std::ofstream(root / "examples" / "tool" / "Tool.h") << "\n";
    const struct {
        const char* file;
        const char* include;
        bool allowed;
    } cases[] = {
        {"core/A.cpp", "shell/Part.h", true},  // within the base layer, both ways
        {"shell/A.cpp", "core/Part.h", true},
        {"graphics/A.cpp", "core/Part.h", true},
        {"layout/A.cpp", "graphics/Part.h", true},  // a layer on the base
        {"text/A.cpp", "controls/Part.h", true},
        {"text/A.cpp", "layout/Part.h", true},
        {"controls/A.cpp", "controls/Part.h", true},  // its own folder
        {"core/A.cpp", "layout/Part.h", false},       // the base on a layer above it
        {"core/A.cpp", "text/Part.h", false},
        {"controls/A.cpp", "text/Part.h", false},
        {"graphics/A.cpp", "text/Part.h", false},
        {"layout/A.cpp", "controls/Part.h", false},  // siblings stay apart
        {"controls/A.cpp", "layout/Part.h", false},
        {"core/A.cpp", "../../examples/tool/Tool.h", false},  // the toolkit on a program
    };
    for (const auto& c : cases) {
        const fs::path file = root / "src" / c.file;
        std::ofstream(file) << "#include \"" << c.include << "\"\n";
        const auto violations = ScanTree(root);
        EXPECT_EQ(violations.empty(), c.allowed) << c.file << " including " << c.include;
        fs::remove(file);
    }
    fs::remove_all(root);
}

// A new include against the platform's order fails, whether it names the
// folder from the platform's root or climbs there with "..".
TEST(IncludeRule, CatchesPlatformIncludesAgainstTheOrder) {
    std::string pattern = (fs::temp_directory_path() / "corvex-platform-rule-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
    const fs::path root = pattern;
    for (const auto& folder : PlatformFolderOrder()) {
        fs::create_directories(root / "platform" / folder);
        std::ofstream(root / "platform" / folder / "Part.h") << "\n";
    }
    fs::create_directories(root / "platform" / "display" / "x11");
    std::ofstream(root / "platform" / "include" / "windows.h") << "\n";
    const struct {
        const char* file;
        const char* include;
        bool allowed;
    } cases[] = {
        {"dos/A.cpp", "kernel/Part.h", true},  // on a folder below
        {"gdi/A.cpp", "dos/Part.h", true},
        {"display/A.cpp", "user/Part.h", true},
        {"display/x11/A.cpp", "gdi/Part.h", true},
        {"entry/A.cpp", "display/Part.h", true},
        {"user/A.cpp", "user/Part.h", true},    // its own folder
        {"kernel/A.cpp", "windows.h", true},    // the public headers
        {"kernel/A.cpp", "dos/Part.h", false},  // below on above: the loops
        {"user/A.cpp", "display/Part.h", false},
        {"display/A.cpp", "entry/Part.h", false},
        {"display/x11/A.cpp", "entry/Part.h", false},
        {"gdi/A.cpp", "user/Part.h", false},
        {"user/A.cpp", "../display/Part.h", false},
        {"display/x11/A.cpp", "../../entry/Part.h", false},
        {"include/wingdi.h", "user/Part.h", false},  // the public headers stand on nothing
    };
    for (const auto& c : cases) {
        const fs::path file = root / "platform" / c.file;
        std::ofstream(file) << "#include \"" << c.include << "\"\n";
        EXPECT_EQ(ScanPlatform(root).empty(), c.allowed) << c.file << " including " << c.include;
        fs::remove(file);
    }
    fs::remove_all(root);
}

}  // namespace
