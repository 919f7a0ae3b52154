// The scratch tree of the catalog tests.
#include "CatalogFixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

// Builds a private directory tree and points the process at it, through the current directory,
// PATH and CORVEX_DATA, then undoes this after the test. That state is shared by the whole
// process, so SetUp saves the old values before it changes them, and tests using it cannot run as
// threads of one process.
void CatalogFixture::SetUp() {
    char pattern[] = "/tmp/corvex-catalog-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    cwd = root / "cwd";
    first = root / "first";
    second = root / "second";
    data = root / "data";
    for (const auto& dir : {cwd, first, second, data}) {
        fs::create_directories(dir);
    }
    savedCwd = fs::current_path();
    const char* path = std::getenv("PATH");
    savedPath = path != nullptr ? path : "";
    const char* given = std::getenv("CORVEX_DATA");
    // Kept apart from the value, since an empty variable and an unset one both save as "".
    hadData = given != nullptr;
    savedData = hadData ? given : "";
    fs::current_path(cwd);
    // setenv copies its strings, so the temporaries may end here.
    setenv("PATH", (first.string() + ":" + second.string()).c_str(), 1);
    setenv("CORVEX_DATA", data.string().c_str(), 1);
}

void CatalogFixture::TearDown() {
    // Leaves the tree before it is removed below.
    fs::current_path(savedCwd);
    setenv("PATH", savedPath.c_str(), 1);
    if (hadData) {
        setenv("CORVEX_DATA", savedData.c_str(), 1);
    } else {
        unsetenv("CORVEX_DATA");
    }
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void CatalogFixture::Write(const fs::path& dir, const std::string& name, const std::string& bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << (dir / name);
}

void CatalogFixture::CopyInput(const fs::path& dir, const std::string& name,
                               const std::string& input) {
    const fs::path source = fs::path(CORVEX_SOURCE_DIR) / "tests/graphics/inputs" / input;
    ASSERT_TRUE(fs::exists(source)) << source;
    fs::copy_file(source, dir / name, fs::copy_options::overwrite_existing);
}
