// The toolkit and the programs see only the standard library and the
// platform's own headers: a Linux, X11, FreeType or POSIX header in src/ or
// examples/ would tie them to this host.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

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

struct Violation {
    std::string file;
    int line;
    std::string header;
};

// A quoted include must name a file of the toolkit, of the program's own
// folder, or of platform/include.
bool QuotedIncludeAllowed(const fs::path& root, const fs::path& file, const std::string& name) {
    const fs::path candidates[] = {file.parent_path() / name, root / "src" / name,
                                   root / "platform" / "include" / name};
    for (const auto& candidate : candidates) {
        std::error_code error;
        fs::path resolved = fs::weakly_canonical(candidate, error);
        if (error || !fs::exists(resolved))
            continue;
        std::string text = resolved.string();
        for (const char* allowed : {"/src/", "/examples/", "/platform/include/"}) {
            if (text.rfind((fs::weakly_canonical(root).string() + allowed), 0) == 0)
                return true;
        }
    }
    return false;
}

std::vector<Violation> ScanTree(const fs::path& root) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Violation> violations;
    for (const char* top : {"src", "examples"}) {
        if (!fs::exists(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file())
                continue;
            const auto extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            std::ifstream in(entry.path());
            std::string text;
            int lineNumber = 0;
            while (std::getline(in, text)) {
                ++lineNumber;
                std::smatch match;
                if (!std::regex_search(text, match, includeLine))
                    continue;
                const std::string name = match[2];
                const bool ok = match[1] == "<" ? StandardHeaders().count(name) != 0
                                                : QuotedIncludeAllowed(root, entry.path(), name);
                if (!ok)
                    violations.push_back({entry.path().string(), lineNumber, name});
            }
        }
    }
    return violations;
}

TEST(IncludeRule, SourcesIncludeOnlyStandardAndPlatformHeaders) {
    const auto violations = ScanTree(CORVEX_SOURCE_DIR);
    for (const auto& v : violations) {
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

}  // namespace
