// The defaults file: its line syntax, its messages, its limits, and where it
// stands between the command line and the program defaults.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Diagnostics.h"
#include "core/NameTable.h"
#include "core/PropertyStore.h"

namespace {

namespace fs = std::filesystem;

std::string messages;

void Capture(const char* message) {
    messages += message;
}

// A host path as the DOS services see it through the default drive map C=/.
std::string DosPath(const fs::path& host) {
    std::string dos = "C:" + host.string();
    for (char& c : dos) {
        if (c == '/') {
            c = '\\';
        }
    }
    return dos;
}

std::string Input(const char* name) {
    return DosPath(fs::path(CORVEX_SOURCE_DIR) / "tests" / "core" / "inputs" / name);
}

// The message with each %s replaced by the file's path.
std::string WithPath(std::string message, const std::string& path) {
    for (std::size_t at; (at = message.find("%s")) != std::string::npos;) {
        message.replace(at, 2, path);
    }
    return message;
}

class DefaultsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        messages.clear();
        previousHook = SetDiagnosticHook(Capture);
        // A folder no other run has: the same test may run at once in
        // another build tree (the sanitizer's, another worktree's).
        std::string pattern = (fs::temp_directory_path() / "corvex-defaults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
        directory = pattern;
    }
    void TearDown() override {
        SetDiagnosticHook(previousHook);
        if (!directory.empty()) {
            fs::remove_all(directory);
        }
    }

    // Writes text (binary, as given) to a fresh file and returns its DOS path.
    std::string Write(const std::string& text) {
        const fs::path file = directory / ("defaults" + std::to_string(++files) + ".qk");
        std::ofstream(file, std::ios::binary) << text;
        return DosPath(file);
    }

    // The value of a root-relative path of tight components, or "(none)".
    std::string Value(const PropertyStore& store, const std::string& path) {
        const PropertyLevel* level = const_cast<PropertyStore&>(store).Root();
        std::size_t start = 0;
        for (std::size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1) {
            level = level->FindChild(
                false, PropertyStore::Names().Intern(path.substr(start, dot - start).c_str()));
            if (level == nullptr) {
                return "(none)";
            }
        }
        const PropertyValue* value =
            level->FindValue(false, PropertyStore::Names().Intern(path.substr(start).c_str()));
        return value != nullptr ? value->value : "(none)";
    }

    DiagnosticHook previousHook = nullptr;
    fs::path directory;
    int files = 0;
};

TEST_F(DefaultsFile, LineSyntax) {
    const struct {
        const char* text;
        const char* path;
        const char* value;
        const char* message;
    } cases[] = {
        {"a: 1\n", "a", "1", ""},
        {"\t  a.b:x\n", "a.b", "x", ""},
        {"a:   lead dropped, trail kept  \n", "a", "lead dropped, trail kept  ", ""},
        {"a: one: two\n", "a", "one: two", ""},  // only the first colon ends the path
        {"a\\:b: v\n", "a:b", "v", ""},          // an escaped colon belongs to the path
        {"a: x\\ny\n", "a", "x\ny", ""},         // backslash n is a line end
        {"a: \\t\\\\\n", "a", "t\\", ""},        // other escapes stand for themselves
        {"a: x\\\ny\n", "a", "xy", ""},          // an escaped line end joins the lines
        {"a: x\\\\\nb: y\n", "a", "x\\", ""},    // two backslashes end the line
        {"a: x\\\\\nb: y\n", "b", "y", ""},
        {"a: x\\\\\\\ny\n", "a", "x\\y", ""},  // three continue it
        {"last: v", "last", "v", ""},          // no line end after the last line
        {"last: v\\", "last", "v", ""},        // a final lone backslash escapes nothing
        {"a: first\na: second\n", "a", "first", ""},
        {"# a: 1\n", "a", "(none)", ""},
        {"   # a: 1\n", "a", "(none)", ""},
        {"\n\n   \n\t\n", "a", "(none)", ""},
        {":v\n", "v", "(none)", "1: empty path\n"},
        {"  :v\n", "v", "(none)", "1: empty path\n"},
        {"\\\n:v\n", "v", "(none)", "1: empty path\n"},
        {"novalue\n", "novalue", "(none)", "1: missing value for novalue\n"},
        {"100%s %d\n", "a", "(none)", "1: missing value for 100%s %d\n"},
        {"x\n\n:v\nlong \\\n  line\n", "x", "(none)",
         "1: missing value for x\n3: empty path\n4: missing value for long   line\n"},
        {"a: \\\n\\\n\\\nb\nbad\n", "a", "b", "5: missing value for bad\n"},
    };
    for (const auto& c : cases) {
        PropertyStore store;
        messages.clear();
        EXPECT_EQ(store.LoadFile(Write(c.text).c_str()), 1) << c.text;
        EXPECT_EQ(Value(store, c.path), c.value) << c.text;
        EXPECT_EQ(messages, c.message) << c.text;
    }
}

TEST_F(DefaultsFile, BindingsInTheFile) {
    PropertyStore store;
    store.LoadFile(Write("fpick*caption: Pick\nfpick.rows: 12\n*font: fixed\n").c_str());
    PropertyLevel* fpick = store.ProgramLevel("fpick");
    EXPECT_STREQ(fpick->FindValue(true, PropertyStore::Names().Intern("caption"))->value, "Pick");
    EXPECT_STREQ(fpick->FindValue(false, PropertyStore::Names().Intern("rows"))->value, "12");
    EXPECT_STREQ(store.Root()->FindValue(true, PropertyStore::Names().Intern("font"))->value,
                 "fixed");
}

TEST_F(DefaultsFile, MalformedFixtures) {
    const struct {
        const char* file;
        const char* path;
        const char* value;
        const char* message;  // %s is the file's path
    } cases[] = {
        {"faults.qk", "good", "1",
         "3: empty path\n4: missing value for no value here\n"
         "5: missing value for joined   over two lines\n7: empty path\n"},
        {"faults.qk", "late", "2", nullptr},
        {"crlf.qk", "a", "b", ""},  // text mode reads CR-LF as one line end
        {"crlf.qk", "c", "d e", ""},
        {"no_final_newline.qk", "last", "v", ""},
        {"nul_bytes.qk", "a", "b", "4: missing value for nul\n"},  // a zero ends the text
        {"nul_bytes.qk", "hidden", "(none)", nullptr},
        {"nul_bytes.qk", "d", "e", nullptr},
        {"long_line.qk", "first", "1", "%s: 2: line too long\n"},
        {"long_line.qk", "after", "2", nullptr},  // reading goes on after the long line
    };
    for (const auto& c : cases) {
        PropertyStore store;
        messages.clear();
        const std::string path = Input(c.file);
        EXPECT_EQ(store.LoadFile(path.c_str()), 1) << c.file;
        EXPECT_EQ(Value(store, c.path), c.value) << c.file << " " << c.path;
        if (c.message != nullptr) {
            std::string expected = c.message;
            const std::size_t at = expected.find("%s");
            if (at != std::string::npos) {
                expected.replace(at, 2, path);
            }
            EXPECT_EQ(messages, expected) << c.file;
        }
    }
}

// The read buffer holds 4095 characters of one logical line, its line end
// included; one more is too long, and the message names the line where the
// logical line began. The long line is skipped whole, its continuation lines
// too, and the lines after it are read.
TEST_F(DefaultsFile, LineLengthLimit) {
    const std::string fits = "a: " + std::string(4091, 'v') + "\n";  // 4095 characters
    ASSERT_EQ(fits.size(), 4095u);
    const std::string over = "b: " + std::string(4092, 'v') + "\n";
    std::string joined = "c: ";
    for (int i = 0; i < 200; ++i) {
        joined += std::string(20, 'w') + "\\\n";
    }
    const struct {
        std::string text;
        const char* path;
        std::size_t valueLength;  // 0: not defined
        const char* message;      // %s is the file's path
    } cases[] = {
        {"x: 1\n" + fits + "y: 2\n", "a", 4091, ""},
        {"x: 1\n" + fits + "y: 2\n", "y", 1, ""},
        {"x: 1\n" + fits.substr(0, 4094), "a", 4091, ""},  // 4094 without a line end
        {"x: 1\n" + over + "y: 2\n", "x", 1, "%s: 2: line too long\n"},
        {"x: 1\n" + over + "y: 2\n", "b", 0, nullptr},
        {"x: 1\n" + over + "y: 2\n", "y", 1, nullptr},
        {"x: 1\n" + over + over + "y: 2\n", "y", 1, "%s: 2: line too long\n%s: 3: line too long\n"},
        {"x: 1\n\n" + joined + "tail\nend: 1\nbad\n", "c", 0,
         "%s: 3: line too long\n205: missing value for bad\n"},
        {"x: 1\n\n" + joined + "tail\nend: 1\nbad\n", "end", 1, nullptr},
        {"x: 1\n\n" + joined + "tail\nend: 1\nbad\n", "tail", 0, nullptr},
        {over + "bad\n", "b", 0, "%s: 1: line too long\n2: missing value for bad\n"},
        // Backslashes at the cut: an even run ends the line, an odd one goes on.
        {"b: " + std::string(4092, '\\') + "\ny: 2\n", "y", 1, nullptr},
        {"b: " + std::string(4093, '\\') + "\ny: 2\nz: 3\n", "z", 1, nullptr},
        {"b: " + std::string(4093, '\\') + "\ny: 2\nz: 3\n", "y", 0, nullptr},
        {std::string(10000, ' ') + "\n", "a", 0, "%s: 1: line too long\n"},
        {std::string(10000, ' ') + "\na: 1", "a", 1, "%s: 1: line too long\n"},
    };
    for (const auto& c : cases) {
        PropertyStore store;
        messages.clear();
        const std::string path = Write(c.text);
        EXPECT_EQ(store.LoadFile(path.c_str()), 1);
        const std::string value = Value(store, c.path);
        if (c.valueLength == 0) {
            EXPECT_EQ(value, "(none)") << c.path;
        } else {
            EXPECT_EQ(value.size(), c.valueLength) << c.path;
        }
        if (c.message != nullptr) {
            EXPECT_EQ(messages, WithPath(c.message, path)) << c.path;
        }
    }
}

TEST_F(DefaultsFile, ThousandsOfLines) {
    std::string text;
    // Few distinct names, so that the value lists stay short.
    for (int i = 1; i <= 40000; ++i) {
        if (i == 33000) {
            text += "broken line\n";
        } else if (i % 1000 == 1) {
            text += "k" + std::to_string(i) + ": v" + std::to_string(i) + "\n";
        } else {
            text += i % 2 == 0 ? "same: " + std::to_string(i) + "\n" : "# comment\n";
        }
    }
    PropertyStore store;
    EXPECT_EQ(store.LoadFile(Write(text).c_str()), 1);
    EXPECT_EQ(Value(store, "k1"), "v1");
    EXPECT_EQ(Value(store, "k32001"), "v32001");
    EXPECT_EQ(Value(store, "k39001"), "v39001");
    EXPECT_EQ(Value(store, "same"), "2");
    // Line numbers do not wrap at 16 bits.
    EXPECT_EQ(messages, "33000: missing value for broken line\n");
}

// What is no small text file is refused or cut short, and says so in a
// line or two: never read to its end, never a message for every line.
TEST_F(DefaultsFile, BadFilesAreBoundedAndToldOnce) {
    const fs::path fifo = directory / "pipe.qk";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(directory / "folder.qk");
    // Settings before and after the first megabyte.
    std::string huge = "early: 1\n";
    while (huge.size() < 2 * 1024 * 1024) {
        huge += "# " + std::string(60, 'c') + "\n";
    }
    huge += "late: 1\n";
    std::string faulty = "first: 1\n";
    for (int i = 0; i < 1000; ++i) {
        faulty += "bad\n";
    }
    faulty += "last: 1\n";
    const struct {
        const char* name;
        std::string path;
        int result;
        const char* defined;  // a path the file defines, or null
        const char* undefined;
        std::string message;  // %s is the path
    } cases[] = {
        {"an endless device", "C:\\dev\\urandom", 0, nullptr, nullptr,
         "%s: not a regular file, not read\n"},
        {"an empty device", "C:\\dev\\null", 0, nullptr, nullptr,
         "%s: not a regular file, not read\n"},
        {"a pipe without a writer", DosPath(fifo), 0, nullptr, nullptr,
         "%s: not a regular file, not read\n"},
        {"a folder", DosPath(directory / "folder.qk"), 0, nullptr, nullptr,
         "%s: not a regular file, not read\n"},
        {"two megabytes", Write(huge), 1, "early", "late",
         "%s: longer than 1048576 bytes, the rest not read\n"},
        {"a thousand faulty lines", Write(faulty), 1, "last", nullptr,
         "2: missing value for bad\n3: missing value for bad\n4: missing value for bad\n"
         "5: missing value for bad\n6: missing value for bad\n"
         "%s: 995 more faulty lines not shown\n"},
        {"controls and stray bytes", Write("\x1b[2J\x07\xff\xc3\n\tcaf\xc3\xa9\x7f\n"), 1, nullptr,
         nullptr,
         "1: missing value for \\x1B[2J\\x07\\xFF\\xC3\n2: missing value for caf\xc3\xa9\\x7F\n"},
        {"a value's line end", Write("one\\ntwo\n"), 1, nullptr, nullptr,
         "1: missing value for one\\ntwo\n"},
    };
    for (const auto& c : cases) {
        PropertyStore store;
        messages.clear();
        EXPECT_EQ(store.LoadFile(c.path.c_str()), c.result) << c.name;
        if (c.defined != nullptr) {
            EXPECT_EQ(Value(store, c.defined), "1") << c.name;
        }
        if (c.undefined != nullptr) {
            EXPECT_EQ(Value(store, c.undefined), "(none)") << c.name;
        }
        EXPECT_EQ(messages, WithPath(c.message, c.path)) << c.name;
    }
}

TEST_F(DefaultsFile, PathAndValueLongerThanPoolBlock) {
    const std::string name(1000, 'p');
    const std::string value(2500, 'q');
    PropertyStore store;
    store.LoadFile(Write("app." + name + ": " + value + "\nnext: n\n").c_str());
    EXPECT_EQ(Value(store, "app." + name).size(), value.size());
    EXPECT_EQ(Value(store, "app." + name), value);
    EXPECT_EQ(Value(store, "next"), "n");
    EXPECT_EQ(messages, "");
}

TEST_F(DefaultsFile, MissingFileIsSkipped) {
    PropertyStore store;
    EXPECT_EQ(store.LoadFile(DosPath(directory / "absent.qk").c_str()), 0);
    EXPECT_EQ(store.LoadFile("Q:\\not\\mapped.qk"), 0);
    EXPECT_EQ(messages, "");
}

// Command-line options replace, the defaults file does not, program defaults
// come last: the first source that has a path decides it.
TEST_F(DefaultsFile, CommandLineOverFileOverProgramDefaults) {
    const struct {
        const char* option;        // null: not on the command line
        const char* fileLine;      // null: not in the file
        const char* programValue;  // null: no program default
        const char* expected;
    } cases[] = {
        {"cmd", "fpick.caption: file", "program", "cmd"},
        {nullptr, "fpick.caption: file", "program", "file"},
        {nullptr, nullptr, "program", "program"},
        {"cmd", nullptr, "program", "cmd"},
        {nullptr, "fpick.caption: file\nfpick.caption: later", "program", "file"},
        {nullptr, nullptr, nullptr, "(none)"},
    };
    for (const auto& c : cases) {
        PropertyStore store;
        store.SetProgramLevel(store.ProgramLevel("fpick"));
        store.PushLevel(store.CurrentProgramLevel(), 0);
        // The Desktop's order: options, then the file, then program defaults.
        if (c.option != nullptr) {
            store.DefineOption(".caption", "earlier option");
            store.DefineOption(".caption", c.option);
        }
        if (c.fileLine != nullptr) {
            store.LoadFile(Write(std::string(c.fileLine) + "\n").c_str());
        }
        if (c.programValue != nullptr) {
            store.DefineDefault(".caption", c.programValue);
        }
        const char* found = store.FindProperty("caption");
        EXPECT_EQ(found != nullptr ? found : "(none)", std::string(c.expected));
    }
}

}  // namespace
