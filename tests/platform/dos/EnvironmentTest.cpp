// The environment as the toolkit reads it: PATH and HOME in DOS form, the
// data directory appended to PATH and found in its order of places.
#include <filesystem>
#include <string>

#include "TempTree.h"
#include "dos.h"

namespace {

// Sets host variables, then compares what _dos_getenv and _dos_datadir return with the expected
// DOS text. The tests change PATH and HOME of the running process, so both are saved before each
// test and put back after it. CORVEX_DRIVES and CORVEX_DATA need no saving here, because TempTree
// clears them in its own TearDown. Tests that need another drive map overwrite the one TempTree
// has set.
class Environment : public TempTree {
  protected:
    void SetUp() override {
        // A fatal failure in there returns only from that call, so the variables are still saved
        // and TearDown has real values to restore.
        TempTree::SetUp();
        SaveVariable("PATH", &path);
        SaveVariable("HOME", &home);
    }
    void TearDown() override {
        RestoreVariable("PATH", path);
        RestoreVariable("HOME", home);
        TempTree::TearDown();
    }

  private:
    struct Saved {
        // Tells an unset variable from an empty one; for PATH the two give different results.
        bool set = false;
        std::string value;
    };
    static void SaveVariable(const char* name, Saved* saved) {
        const char* value = std::getenv(name);
        saved->set = value != nullptr;
        // Copied at once, because a later setenv may invalidate the pointer from getenv.
        saved->value = value != nullptr ? value : "";
    }
    static void RestoreVariable(const char* name, const Saved& saved) {
        if (saved.set) {
            setenv(name, saved.value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    Saved path;
    Saved home;
};

TEST_F(Environment, PathIsTranslatedWithTheDataDirectoryLast) {
    // Without a C drive, /usr/bin has no DOS form.
    setenv("CORVEX_DRIVES", ("T=" + root + ";S=" + root + "/Sub").c_str(), 1);
    setenv("CORVEX_DATA", (root + "/data").c_str(), 1);
    struct Case {
        const char* hostPath;  // null: unset
        std::string dosPath;
    };
    const Case cases[] = {
        {"<T>/Sub:<T>:<T>/sub2.d/", "S:\\;T:\\;T:\\sub2.d;T:\\data"},
        {"/usr/bin:<T>/Sub", "S:\\;T:\\data"},     // outside every drive: left out
        {"<T>::<T>/Sub", "T:\\;.;S:\\;T:\\data"},  // empty means the current directory
        {"", ".;T:\\data"},
        {nullptr, "T:\\data"},  // still there, so the data files are found
    };
    for (const Case& c : cases) {
        if (c.hostPath == nullptr) {
            unsetenv("PATH");
        } else {
            std::string host = c.hostPath;
            // Ends when no marker is left, which relies on root not containing "<T>" itself.
            for (std::size_t at; (at = host.find("<T>")) != std::string::npos;) {
                host.replace(at, 3, root);
            }
            setenv("PATH", host.c_str(), 1);
        }
        const char* dos = _dos_getenv("PATH");
        ASSERT_NE(dos, nullptr);
        EXPECT_EQ(std::string(dos), c.dosPath) << (c.hostPath ? c.hostPath : "(unset)");
    }
}

TEST_F(Environment, HomeIsTranslatedAndOthersPassThrough) {
    setenv("HOME", (root + "/Sub").c_str(), 1);
    ASSERT_NE(_dos_getenv("HOME"), nullptr);
    EXPECT_STREQ(_dos_getenv("HOME"), "T:\\Sub");

    setenv("CORVEX_DRIVES", ("T=" + root).c_str(), 1);
    setenv("HOME", "/usr", 1);
    EXPECT_EQ(_dos_getenv("HOME"), nullptr);  // no drive holds it
    unsetenv("HOME");
    EXPECT_EQ(_dos_getenv("HOME"), nullptr);

    // The value looks like a path list, yet its slashes and colon must come through as they are.
    setenv("QKENVIRONMENT", "/a/b:c", 1);
    EXPECT_STREQ(_dos_getenv("QKENVIRONMENT"), "/a/b:c");
    unsetenv("QKENVIRONMENT");
    EXPECT_EQ(_dos_getenv("QKENVIRONMENT"), nullptr);
    EXPECT_EQ(_dos_getenv(nullptr), nullptr);
}

TEST_F(Environment, TranslatedTextsStayValid) {
    setenv("HOME", (root + "/Sub").c_str(), 1);
    const char* first = _dos_getenv("HOME");
    setenv("HOME", (root + "/sub2.d").c_str(), 1);
    const char* second = _dos_getenv("HOME");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Checked after the second call, so a single shared buffer would show up here.
    EXPECT_STREQ(first, "T:\\Sub");
    EXPECT_STREQ(second, "T:\\sub2.d");
    setenv("HOME", (root + "/Sub").c_str(), 1);
    // Compares addresses, not text: asking again for an earlier value must give the same pointer.
    EXPECT_EQ(_dos_getenv("HOME"), first);
}

TEST_F(Environment, DataDirectoryIsFoundInOrder) {
    // The variable first, whether or not the directory exists.
    setenv("CORVEX_DATA", (root + "/data").c_str(), 1);
    EXPECT_STREQ(_dos_datadir(), "T:\\data");
    setenv("CORVEX_DATA", (root + "/elsewhere").c_str(), 1);
    EXPECT_STREQ(_dos_datadir(), "T:\\elsewhere");

    // Then the installed layout beside the executable.
    unsetenv("CORVEX_DATA");
    std::error_code failed;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    // An executable /b/bin/test leads to /b/share/corvex.
    std::filesystem::path share = executable.parent_path().parent_path() / "share";
    std::filesystem::path installed = share / "corvex";
    // Goes on only if this test created the folder itself, so an existing installation is neither
    // used nor removed.
    if (!failed && !std::filesystem::exists(installed, failed) &&
        std::filesystem::create_directories(installed, failed)) {
        std::string expected = "C:" + std::filesystem::canonical(installed, failed).string();
        for (char& c : expected) {
            c = c == '/' ? '\\' : c;
        }
        std::string found = _dos_datadir();
        // Must be gone before the last check, or the lookup would stop here instead of reaching
        // the build tree.
        std::filesystem::remove(installed, failed);
        std::filesystem::remove(share, failed);  // only when nothing else is in it
        EXPECT_EQ(found, expected);
    }

    // Then the build tree's data folder.
    std::string source = "C:" + std::string(CORVEX_BINARY_DIR) + "/data";
    for (char& c : source) {
        c = c == '/' ? '\\' : c;
    }
    EXPECT_EQ(std::string(_dos_datadir()), source);
}

}  // namespace
