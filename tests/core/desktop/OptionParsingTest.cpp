// Option parsing: what each style defines, what stays in argv and in which
// order, and the four fatal messages with exit code 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NameTable.h"
#include "core/OptionEntry.h"
#include "core/PropertyStore.h"

namespace {

// A command line whose words can be cut and moved as WinMain's can.
class CommandLine {
  public:
    // texts is filled before any pointer is taken and keeps its size afterwards; short strings
    // hold their characters inside the string object, so a reallocation would leave the pointers
    // dangling. The closing null is not counted in argc.
    explicit CommandLine(std::vector<std::string> words) : texts(std::move(words)) {
        for (std::string& text : texts) {
            pointers.push_back(text.data());
        }
        pointers.push_back(nullptr);
        argc = static_cast<std::int16_t>(texts.size());
    }
    char** argv() { return pointers.data(); }
    // Reads through pointers, not texts, because parsing takes entries out of the pointer array
    // and lowers argc while texts keeps all its strings.
    std::vector<std::string> Left() const {
        std::vector<std::string> left;
        for (std::int16_t i = 0; i < argc; ++i) {
            left.emplace_back(pointers[static_cast<std::size_t>(i)]);
        }
        return left;
    }
    std::int16_t argc;

  private:
    std::vector<std::string> texts;
    std::vector<char*> pointers;
};

const NameEntry* Name(const char* text) {
    return PropertyStore::Names().Intern(text);
}

// The value defined for name in one list of level, or null.
const char* ValueAt(const PropertyLevel* level, bool loose, const char* name) {
    // loose selects the list: true for values bound with '*', false for those bound with '.'; a
    // name defined only with the other binding is not found.
    const PropertyValue* value = level->FindValue(loose, Name(name));
    return value != nullptr ? value->value : nullptr;
}

// PropertyStore is one instance for the whole process, so definitions outlive the test that made
// them. A level named after the running test keeps values bound to the program apart; paths
// relative to the root, such as display, are still shared.
class OptionParsingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test defines under a program level of its own.
        const std::string name =
            std::string("opt") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        store.SetProgramLevel(store.ProgramLevel(name.c_str()));
        program = store.CurrentProgramLevel();
    }
    // The store outlives the fixture, so the finished test's level must not remain the current
    // one.
    void TearDown() override { store.SetProgramLevel(nullptr); }

    PropertyStore& store = PropertyStore::Instance();
    PropertyLevel* program = nullptr;
};

TEST_F(OptionParsingTest, EveryStandardOptionDefinesItsPath) {
    struct Case {
        std::vector<std::string> words;
        bool loose;
        const char* name;
        const char* value;
    };
    // All rows but the later -display check define into the same level, so -bg must turn the red
    // left by -background into navy.
    const Case cases[] = {
        {{"-background", "red"}, true, "background", "red"},
        {{"-bg", "navy"}, true, "background", "navy"},
        {{"-fg", "white"}, true, "foreground", "white"},
        {{"-foreground", "gray"}, true, "foreground", "gray"},
        {{"-fn", "Courier-12"}, true, "font", "Courier-12"},
        {{"-font", "Times-10"}, true, "font", "Times-10"},
        {{"-geometry", "=10x20+1+2"}, false, "geometry", "=10x20+1+2"},
        {{"-iconic"}, false, "iconic", "on"},
        {{"-name", "someone"}, false, "name", "someone"},
        {{"-reverse"}, true, "reverseVideo", "on"},
        {{"-rv"}, true, "reverseVideo", "on"},
        {{"-title", "A title"}, false, "title", "A title"},
        // The =geometry form keeps its '=', so the geometry reader takes it.
        {{"=300x200-5+5"}, false, "geometry", "=300x200-5+5"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words{"C:\\PROG.EXE"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        CommandLine line(words);
        // The last argument marks the standard table's pass, which also takes words of the
        // =geometry form; with false, =300x200-5+5 would stay in argv.
        ParseOptions(standardOptions, line.argc, line.argv(), true);
        EXPECT_EQ(line.Left(), std::vector<std::string>{"C:\\PROG.EXE"}) << c.words[0];
        ASSERT_NE(ValueAt(program, c.loose, c.name), nullptr) << c.words[0];
        EXPECT_STREQ(ValueAt(program, c.loose, c.name), c.value) << c.words[0];
    }
    // "-display" names a path without a binding: relative to the root.
    CommandLine line({"p", "-display", "host:0"});
    ParseOptions(standardOptions, line.argc, line.argv(), true);
    EXPECT_STREQ(ValueAt(store.Root(), false, "display"), "host:0");
}

TEST_F(OptionParsingTest, XrmDefinesTheTextBeforeTheFirstColon) {
    // The value keeps its own colon and becomes 'Press: here'. The leading '*' hangs Button below
    // the program level, while mine.depth has no leading binding and starts at the root.
    CommandLine line({"p", "-xrm", "*Button.label:Press: here", "-xrm", "mine.depth: 3"});
    ParseOptions(standardOptions, line.argc, line.argv(), true);
    EXPECT_EQ(line.argc, 1);
    const PropertyLevel* button = program->FindChild(true, Name("Button"));
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(ValueAt(button, false, "label"), "Press: here");
    const PropertyLevel* mine = store.Root()->FindChild(false, Name("mine"));
    ASSERT_NE(mine, nullptr);
    EXPECT_STREQ(ValueAt(mine, false, "depth"), "3") << "leading blanks of a value are dropped";
}

TEST_F(OptionParsingTest, UnknownArgumentsStayInOrderAndTheLastOptionWins) {
    // Ten words go in; both -fg pairs and -rv take five out. -x matches no row, so it stays and
    // the word after it is not treated as its value.
    CommandLine line({"p", "one", "-fg", "red", "-x", "two", "-rv", "-fg", "blue", "three"});
    ParseOptions(standardOptions, line.argc, line.argv(), true);
    EXPECT_EQ(line.Left(), (std::vector<std::string>{"p", "one", "-x", "two", "three"}));
    // The terminator has to move down with the words, to argv[5] here.
    EXPECT_EQ(line.argv()[line.argc], nullptr);
    EXPECT_STREQ(ValueAt(program, true, "foreground"), "blue");
    // An option's value is consumed even when it looks like an option.
    CommandLine value({"p", "-title", "-rv", "left"});
    ParseOptions(standardOptions, value.argc, value.argv(), true);
    EXPECT_EQ(value.Left(), (std::vector<std::string>{"p", "left"}));
    EXPECT_STREQ(ValueAt(program, false, "title"), "-rv");
}

TEST_F(OptionParsingTest, NoOptionsLeaveArgvAsItWas) {
    CommandLine line({"p", "a", "b"});
    char** before = line.argv();
    char* second = before[2];
    ParseOptions(standardOptions, line.argc, line.argv(), true);
    EXPECT_EQ(line.argc, 3);
    // Compares addresses, not text: the entry must still be the same pointer.
    EXPECT_EQ(line.argv()[2], second);
    CommandLine alone({"p"});
    ParseOptions(standardOptions, alone.argc, alone.argv(), true);
    EXPECT_EQ(alone.argc, 1);
}

TEST_F(OptionParsingTest, ProgramTablesHaveEveryStyle) {
    // The last column supplies the value for FixedValue; ValueNext, ArgumentIsValue and
    // ValueAttached take theirs from the command line. A row with a null option ends the table.
    const OptionEntry table[] = {
        {"-rows", ".rows", ValueNext, nullptr},
        {"-static", ".static", FixedValue, "true"},
        {"-verbose", ".said", ArgumentIsValue, nullptr},
        {"-D", ".defined", ValueAttached, nullptr},
        {"-odd", ".odd", 9, nullptr},
        // A second row for the same option: both apply.
        {"-static", ".alsoStatic", FixedValue, "yes"},
        {nullptr, nullptr, 0, nullptr},
    };
    CommandLine line(
        {"p", "-rows", "12", "-static", "-verbose", "-Dname=x", "-odd", "=1x1", "keep"});
    ParseOptions(table, line.argc, line.argv(), false);
    // "=1x1" is only taken by the standard table's pass.
    EXPECT_EQ(line.Left(), (std::vector<std::string>{"p", "=1x1", "keep"}));
    EXPECT_STREQ(ValueAt(program, false, "rows"), "12");
    EXPECT_STREQ(ValueAt(program, false, "static"), "true");
    EXPECT_STREQ(ValueAt(program, false, "alsoStatic"), "yes");
    EXPECT_STREQ(ValueAt(program, false, "said"), "-verbose");
    // -D matches as a prefix and the rest of the word is the value, so -Dname=x gives name=x.
    EXPECT_STREQ(ValueAt(program, false, "defined"), "name=x");
    // The -odd word is still removed from argv, although nothing is defined for it.
    EXPECT_EQ(ValueAt(program, false, "odd"), nullptr) << "an unknown style defines nothing";
}

TEST_F(OptionParsingTest, ThousandsOfArgumentsKeepTheirOrder) {
    std::vector<std::string> words{"p"};
    for (int i = 0; i < 5000; ++i) {
        // Even i gives 2500 copies of -rv and odd i gives w1 to w4999, so p and 2500 words remain.
        words.push_back(i % 2 == 0 ? "-rv" : "w" + std::to_string(i));
    }
    CommandLine line(words);
    ParseOptions(standardOptions, line.argc, line.argv(), true);
    ASSERT_EQ(line.argc, 2501);
    EXPECT_STREQ(line.argv()[1], "w1");
    EXPECT_STREQ(line.argv()[2500], "w4999");
}

using OptionParsingDeathTest = OptionParsingTest;

TEST_F(OptionParsingDeathTest, MissingValuesEndTheProcessWithCodeOne) {
    // This style starts the test program anew for each death check, so the child does not depend
    // on threads or state copied by a fork in mid-test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        std::vector<std::string> words;
        const char* message;
    };
    const OptionEntry attached[] = {{"-D", ".defined", ValueAttached, nullptr},
                                    {nullptr, nullptr, 0, nullptr}};
    const Case cases[] = {
        {{"p", "-fg"}, "^missing value after '-fg'\n$"},
        {{"p", "a", "-geometry"}, "^missing value after '-geometry'\n$"},
        {{"p", "-xrm"}, "^missing property after '-xrm'\n$"},
        {{"p", "-xrm", "no colon here"}, "^missing ':' in 'no colon here'\n$"},
    };
    // Each statement runs in a child process, so the exit does not end this loop. The pattern is
    // matched against what the child writes to stderr.
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                CommandLine line(c.words);
                ParseOptions(standardOptions, line.argc, line.argv(), true);
            },
            ::testing::ExitedWithCode(1), c.message)
            << c.words.back();
    }
    // ValueAttached needs text in the same word after the option; a bare -D has none, which is
    // fatal.
    EXPECT_EXIT(
        {
            CommandLine line({"p", "-D"});
            ParseOptions(attached, line.argc, line.argv(), false);
        },
        ::testing::ExitedWithCode(1), "^missing value in '-D'\n$");
}

}  // namespace
