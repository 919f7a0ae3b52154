// The resource name (from "-name", RESOURCE_NAME or the module's base name)
// and where the defaults file is looked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/Desktop.h"

namespace {

struct NameCase {
    std::vector<std::string> words;
    const char* name;   // null: none
    const char* argv0;  // what argv[0] reads afterwards
};

std::string FindIn(std::vector<std::string> words, std::string& argv0) {
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const char* name =
        Desktop::FindResourceName(static_cast<std::int16_t>(words.size()), argv.data());
    argv0 = words.empty() ? "" : words[0].c_str();
    return name != nullptr ? name : "(none)";
}

TEST(ResourceNameTest, FollowsTheRulesInOrder) {
    unsetenv("RESOURCE_NAME");
    const NameCase cases[] = {
        {{"C:\\BIN\\FPICK.EXE"}, "FPICK", "C:\\BIN\\FPICK"},
        {{"C:\\BIN\\my.prog.exe"}, "my", "C:\\BIN\\my"},
        // The cut looks for a dot from the base name's second character on.
        {{"C:\\BIN\\.hidden.exe"}, ".hidden", "C:\\BIN\\.hidden"},
        {{"C:\\A.B\\plain"}, "plain", "C:\\A.B\\plain"},
        // Without a backslash the whole of argv[0], uncut.
        {{"fpick.exe"}, "fpick.exe", "fpick.exe"},
        {{"C:\\X.EXE", "-name", "first", "file", "-name", "last"}, "last", "C:\\X.EXE"},
        // A "-name" with nothing after it is passed over.
        {{"C:\\X.EXE", "-name", "kept", "-name"}, "kept", "C:\\X.EXE"},
        {{"C:\\X.EXE", "-name"}, "X", "C:\\X"},
        {{}, "(none)", ""},
    };
    for (const NameCase& c : cases) {
        std::string argv0;
        EXPECT_EQ(FindIn(c.words, argv0), c.name) << (c.words.empty() ? "" : c.words[0]);
        EXPECT_EQ(argv0, c.argv0);
    }
}

TEST(ResourceNameTest, TheEnvironmentComesBetweenNameAndModule) {
    setenv("RESOURCE_NAME", "fromEnvironment", 1);
    std::string argv0;
    EXPECT_EQ(FindIn({"C:\\PROG.EXE"}, argv0), "fromEnvironment");
    EXPECT_EQ(argv0, "C:\\PROG.EXE") << "argv[0] is cut only when its name is used";
    EXPECT_EQ(FindIn({"C:\\PROG.EXE", "-name", "n"}, argv0), "n");
    unsetenv("RESOURCE_NAME");
}

TEST(DefaultsFileTest, QkEnvironmentThenHome) {
    setenv("QKENVIRONMENT", "C:\\ELSEWHERE\\MY.QK", 1);
    ASSERT_NE(Desktop::DefaultsFileName(), nullptr);
    EXPECT_STREQ(Desktop::DefaultsFileName(), "C:\\ELSEWHERE\\MY.QK");
    unsetenv("QKENVIRONMENT");
    setenv("HOME", "/tmp", 1);
    ASSERT_NE(Desktop::DefaultsFileName(), nullptr);
    EXPECT_STREQ(Desktop::DefaultsFileName(), "C:\\tmp\\defaults.qk");
    unsetenv("HOME");
    EXPECT_EQ(Desktop::DefaultsFileName(), nullptr);
}

}  // namespace
