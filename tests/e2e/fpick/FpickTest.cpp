// fpick end to end on the headless display: scripts type, click and read the
// screen's text, on the fixture tree at D:.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FixtureTree.h"
#include "support/HeadlessRun.h"

namespace {

// Screen points of the default dialog (10 rows, 24 columns, 96 dots an inch,
// the stock fonts): list lines are 16 pixels high from y 122, and the
// buttons sit at y 316.
constexpr int listX = 60;
constexpr int listTop = 130;  // the middle of the first line
constexpr int lineStep = 16;
const std::string cancelClick = "click 150 316\n";
const std::string acceptClick = "click 236 316\n";

std::string ClickLine(int line) {
    return "click " + std::to_string(listX) + " " + std::to_string(listTop + line * lineStep) +
           "\n";
}

// A script line typing text, its backslashes escaped.
std::string Type(const std::string& text) {
    std::string line = "type ";
    for (char c : text) {
        line += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return line + "\n";
}

struct ProgramRun {
    int code = -1;
    std::vector<std::vector<std::string>> dumps;  // each "text -" in order
    std::vector<std::string> printed;             // the accepted names printed
    std::string out;                              // standard output as it came
    std::string all;                              // for messages
};

std::string Trimmed(std::string line) {
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

class FpickTest : public ::testing::Test {
  protected:
    ProgramRun Program(const std::vector<std::string>& arguments, const std::string& script,
                       const std::vector<std::pair<std::string, std::string>>& more = {},
                       int dpi = 96) {
        testsupport::HeadlessOptions options;
        options.dpi = dpi;
        options.arguments = arguments;
        options.script = script;
        options.environment = {{"CORVEX_DRIVES", tree.Drives()}};
        options.environment.insert(options.environment.end(), more.begin(), more.end());
        const testsupport::HeadlessRun result = testsupport::RunHeadless(FPICK_PROGRAM, options);
        ProgramRun run;
        run.code = result.exitCode;
        run.out = result.out;
        run.all = result.out + result.err;
        runDirectory = result.directory;
        std::vector<std::string> dump;
        bool inDump = false;
        for (const std::string& line : result.Lines()) {
            // A screen's text starts with the window's title and ends with
            // an empty line; any line between two of them is a printed name.
            if (!inDump && line != "== Corvex file chooser") {
                run.printed.push_back(line);
                continue;
            }
            inDump = !line.empty();
            if (line.empty()) {
                run.dumps.push_back(dump);
                dump.clear();
            } else {
                dump.push_back(Trimmed(line));
            }
        }
        return run;
    }

    fpicktest::FixtureTree tree;
    std::string runDirectory;
};

using Lines = std::vector<std::string>;

// The dialog's text: its title, the caption, the editor, the list, the buttons.
Lines Dialog(const std::string& editor, const Lines& list) {
    Lines lines = {"== Corvex file chooser", "Please select a file:", editor};
    lines.insert(lines.end(), list.begin(), list.end());
    lines.emplace_back("Cancel Open");
    return lines;
}

// The screen shows the name of bytes above 127 in UTF-8.
const Lines workList = {
    ".\\", "..\\", "A.TXT", "B.TXT", "NAME WITH BLANKS.TXT", "SUB\\", "\xC3\x89T\xC3\x89.TXT"};
const Lines subList = {".\\", "..\\", "F.TXT"};
const Lines rootList = {"ROOT.TXT", "WORK\\"};
// The run's own folder, which holds the script and the output files.
const Lines runList = {".\\", "..\\", "err.txt", "out.txt", "script.txt"};

// Whether the editor's line on the screen shows path: all of it, or, where
// a part of it was drawn again selected, at least its last name. (The
// screen's text keeps only the runs drawn last, and a selection redraws a
// part of the line on its own.)
::testing::AssertionResult ShowsPath(const std::string& line, const std::string& path) {
    const std::size_t name = path.find_last_of('\\') + 1;
    const bool suffix = line.size() <= path.size() &&
                        path.compare(path.size() - line.size(), line.size(), line) == 0;
    if (suffix && line.size() >= path.size() - std::min(name, path.size())) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the editor shows '" << line << "', not '" << path << "'";
}

// The dialog's text with the editor showing path and the list holding list.
void ExpectDialog(const std::vector<std::string>& dump, const std::string& path,
                  const std::vector<std::string>& list) {
    const std::vector<std::string> expected = Dialog(path, list);
    ASSERT_EQ(dump.size(), expected.size()) << ::testing::PrintToString(dump);
    for (std::size_t i = 0; i < dump.size(); ++i) {
        if (i == 2) {
            EXPECT_TRUE(ShowsPath(dump[i], path));
        } else {
            EXPECT_EQ(dump[i], expected[i]) << "line " << i;
        }
    }
}

// The list lines of a dump: those after the editor, up to the buttons.
Lines ListOf(const Lines& dump) {
    if (dump.size() < 4) {
        return {};
    }
    return Lines(dump.begin() + 3, dump.end() - 1);
}

TEST_F(FpickTest, StartsInTheDirectoryGivenOrElseInTheCurrentOne) {
    const struct {
        std::vector<std::string> arguments;
        bool current;
    } cases[] = {
        {{"D:\\WORK"}, false},
        {{}, true},
        {{"D:\\WORK", "D:\\WORK\\SUB"}, true},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program(c.arguments, "text -\nkey Escape\n");
        ASSERT_EQ(run.code, 1) << run.all;
        ASSERT_EQ(run.dumps.size(), 1u) << run.all;
        if (c.current) {
            // The run's own folder holds the script and the output files.
            ExpectDialog(run.dumps[0], fpicktest::OnDriveC(runDirectory) + "\\",
                         {".\\", "..\\", "err.txt", "out.txt", "script.txt"});
        } else {
            EXPECT_EQ(ListOf(run.dumps[0]), workList);
        }
    }
}

TEST_F(FpickTest, TypingADirectoryAndEnterMovesTheListThereAndGoesOn) {
    const ProgramRun run = Program({"D:\\WORK"}, "type SUB\nkey Return\ntext -\n" + cancelClick);
    ASSERT_EQ(run.code, 1) << run.all;
    ASSERT_EQ(run.dumps.size(), 1u) << run.all;
    ExpectDialog(run.dumps[0], "D:\\WORK\\SUB\\", subList);
}

TEST_F(FpickTest, ChoosingASubdirectoryAndAcceptingMovesIntoIt) {
    // The click selects SUB\ while the editor has the focus: the list takes
    // the focus and the click.
    for (const std::string& accept : {std::string("key Return\n"), acceptClick}) {
        SCOPED_TRACE(accept);
        const ProgramRun run =
            Program({"D:\\WORK"}, ClickLine(5) + accept + "text -\n" + ClickLine(1) + accept +
                                      "text -\n" + cancelClick);
        ASSERT_EQ(run.code, 1) << accept << run.all;
        ASSERT_EQ(run.dumps.size(), 2u) << accept << run.all;
        ExpectDialog(run.dumps[0], "D:\\WORK\\SUB\\", subList);
        // ".." goes back up.
        ExpectDialog(run.dumps[1], "D:\\WORK\\", workList);
    }
}

TEST_F(FpickTest, AcceptingAFileKeepsTheDialogAndCancelEndsTheProgram) {
    const ProgramRun run =
        Program({"D:\\WORK"}, ClickLine(4) + acceptClick + "text -\n" + ClickLine(2) +
                                  "key Return\ntext -\n" + cancelClick + "text -\n");
    ASSERT_EQ(run.code, 0) << run.all;
    // Nothing after the cancel runs: the program has ended.
    ASSERT_EQ(run.dumps.size(), 2u) << run.all;
    ExpectDialog(run.dumps[0], "D:\\WORK\\NAME WITH BLANKS.TXT", workList);
    ExpectDialog(run.dumps[1], "D:\\WORK\\A.TXT", workList);
    // Each accepted name as it is accepted.
    EXPECT_EQ(run.printed,
              (Lines{tree.root + "/WORK/NAME WITH BLANKS.TXT", tree.root + "/WORK/A.TXT"}));
}

// A close from the window manager (the script's close) cancels as well, in
// the editor and in the list.
TEST_F(FpickTest, EscapeInTheEditorOrTheListEndsTheProgram) {
    for (const std::string& keys :
         {std::string("key Escape\n"), std::string("key Tab\nkey Escape\n"),
          std::string("key Tab\nkey n\nkey Escape\n"), cancelClick, std::string("close\n"),
          std::string("key Tab\nkey n\nclose\n")}) {
        const ProgramRun run = Program({"D:\\WORK"}, keys + "text -\n");
        EXPECT_EQ(run.code, 1) << keys << run.all;
        EXPECT_TRUE(run.dumps.empty()) << keys << run.all;
    }
}

TEST_F(FpickTest, TabMovesTheFocusBetweenTheEditorAndTheList) {
    // Tab in the editor: the list has the focus, so Alt+n steps through it.
    // Tab in the list: the chosen entry goes into the editor, the list to its
    // directory, and typing goes to the editor again.
    const ProgramRun run = Program({"D:\\WORK"},
                                   "key Tab\nkey alt+n\nkey alt+n\nkey Tab\ntext -\n"
                                   "type WORK\nkey Return\ntext -\n" +
                                       cancelClick);
    ASSERT_EQ(run.code, 1) << run.all;
    ASSERT_EQ(run.dumps.size(), 2u) << run.all;
    ExpectDialog(run.dumps[0], "D:\\", rootList);
    ExpectDialog(run.dumps[1], "D:\\WORK\\", workList);
}

TEST_F(FpickTest, TabAfterAPartialPathMovesTheListAndKeepsTheText) {
    // The name after the directory stays selected, so typing replaces it.
    const ProgramRun run =
        Program({"D:\\WORK"}, Type("SUB\\F") +
                                  "key Tab\ntext -\nkey Tab\ntype F.TXT\nkey Return\n"
                                  "text -\n" +
                                  cancelClick);
    ASSERT_EQ(run.code, 0) << run.all;
    ASSERT_EQ(run.dumps.size(), 2u) << run.all;
    ExpectDialog(run.dumps[0], "D:\\WORK\\SUB\\F", subList);
    ExpectDialog(run.dumps[1], "D:\\WORK\\SUB\\F.TXT", subList);
}

TEST_F(FpickTest, CaptionsComeFromTheOptionsAndAnEmptyOneTakesNoLine) {
    const struct {
        std::vector<std::string> arguments;
        Lines top;
    } cases[] = {
        {{"-caption", "Pick one", "D:\\WORK\\SUB"}, {"== Corvex file chooser", "Pick one"}},
        {{"-subcaption", "Then Open", "D:\\WORK\\SUB"},
         {"== Corvex file chooser", "Please select a file:", "Then Open"}},
        {{"-caption", "", "-subcaption", "", "D:\\WORK\\SUB"}, {"== Corvex file chooser"}},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program(c.arguments, "text -\nkey Escape\n");
        ASSERT_EQ(run.dumps.size(), 1u) << run.all;
        Lines expected = c.top;
        expected.emplace_back("D:\\WORK\\SUB\\");
        expected.insert(expected.end(), subList.begin(), subList.end());
        expected.emplace_back("Cancel Open");
        EXPECT_EQ(run.dumps[0], expected) << c.arguments[0];
    }
}

// The chooser's window on the screen: width and height, from a "windows"
// dump.
std::pair<int, int> WindowSize(const ProgramRun& run, const std::string& out) {
    const std::string key = "\"title\": \"Corvex file chooser\", \"window\": [";
    const std::size_t at = out.find(key);
    if (at == std::string::npos) {
        return {0, 0};
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    std::sscanf(out.c_str() + at + key.size(), "%d, %d, %d, %d", &left, &top, &right, &bottom);
    static_cast<void>(run);
    return {right - left, bottom - top};
}

// One window of a "windows" dump: its handle, its parent and its rectangle.
struct WindowLine {
    int handle = 0;
    int parent = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};

std::vector<WindowLine> Windows(const std::string& out) {
    std::vector<WindowLine> windows;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) {
            end = out.size();
        }
        const std::string line = out.substr(start, end - start);
        start = end + 1;
        WindowLine w;
        const std::size_t rectangle = line.find("\"window\": [");
        if (std::sscanf(line.c_str(), "{\"handle\": %d, \"parent\": %d", &w.handle, &w.parent) ==
                2 &&
            rectangle != std::string::npos &&
            std::sscanf(line.c_str() + rectangle + 11, "%d, %d, %d, %d", &w.left, &w.top, &w.right,
                        &w.bottom) == 4) {
            windows.push_back(w);
        }
    }
    return windows;
}

TEST_F(FpickTest, TheMarginIsHalfACentimetreOfTheScreen) {
    // 96 dots an inch are 38 pixels a centimetre, 192 are 76.
    const struct {
        int dpi;
        int margin;
    } cases[] = {{96, 19}, {192, 38}};
    for (const auto& c : cases) {
        const ProgramRun run = Program({"D:\\WORK\\SUB"}, "windows -\nkey Escape\n", {}, c.dpi);
        const std::vector<WindowLine> windows = Windows(run.all);
        // The chooser's frame window, the dialog filling its client area,
        // and the dialog's first child: the interior inside the margin.
        const auto child = [&windows](int parent) {
            for (const WindowLine& w : windows) {
                if (w.parent == parent) {
                    return w;
                }
            }
            return WindowLine{};
        };
        const WindowLine frame = child(1);
        const WindowLine dialog = child(frame.handle);
        const WindowLine interior = child(dialog.handle);
        ASSERT_NE(interior.handle, 0) << run.all;
        EXPECT_EQ(interior.left - dialog.left, c.margin) << c.dpi;
        EXPECT_EQ(interior.top - dialog.top, c.margin) << c.dpi;
        EXPECT_EQ(dialog.right - interior.right, c.margin) << c.dpi;
        EXPECT_EQ(dialog.bottom - interior.bottom, c.margin) << c.dpi;
    }
}

TEST_F(FpickTest, RowsAndColumnsSizeTheListAndBadCountsAreHeldInRange) {
    auto size = [this](const std::vector<std::string>& options) {
        std::vector<std::string> arguments = options;
        arguments.emplace_back("D:\\WORK");
        const ProgramRun run = Program(arguments, "windows -\nkey Escape\n");
        EXPECT_EQ(run.code, 1) << run.all;
        return WindowSize(run, run.all);
    };
    const auto base = size({"-rows", "10", "-cols", "24"});
    const auto plusOne = size({"-rows", "11", "-cols", "25"});
    const auto wanted = size({"-rows", "20", "-cols", "40"});
    const int columnWidth = plusOne.first - base.first;
    const int rowHeight = plusOne.second - base.second;
    ASSERT_GT(columnWidth, 0);
    ASSERT_GT(rowHeight, 0);
    EXPECT_EQ(wanted.first - base.first, 16 * columnWidth);
    EXPECT_EQ(wanted.second - base.second, 10 * rowHeight);
    EXPECT_EQ(size({}), base);  // the defaults are 10 and 24

    const auto least = size({"-rows", "1", "-cols", "1"});
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"-rows", "0", "-cols", "-5"},
          std::vector<std::string>{"-rows", "none", "-cols", ""}}) {
        EXPECT_EQ(size(bad), least) << bad[1] << " " << bad[3];
    }
    // Far too many still make a window, and one that fits 16 bits.
    const auto huge = size({"-rows", "100000", "-cols", "99999999999"});
    EXPECT_GT(huge.second, wanted.second);
    EXPECT_LE(huge.second, 32767);
}

TEST_F(FpickTest, StaticModeSetToAnythingButTrueEndsAfterOneRun) {
    const struct {
        const char* line;    // in the defaults file
        const char* option;  // on the command line, or null
        bool goesOn;
    } cases[] = {
        {"fpick*static: false\n", nullptr, false},
        {"fpick*static: True\n", nullptr, false},
        {"fpick*static: true\n", nullptr, true},
        {"fpick*static: false\n", "-static", true},
        {"", nullptr, true},
    };
    for (const auto& c : cases) {
        tree.Make("DEFAULTS.QK");
        {
            std::FILE* file = std::fopen((tree.root + "/DEFAULTS.QK").c_str(), "w");
            ASSERT_NE(file, nullptr);
            std::fputs(c.line, file);
            std::fclose(file);
        }
        std::vector<std::string> arguments;
        if (c.option != nullptr) {
            arguments.emplace_back(c.option);
        }
        arguments.emplace_back("D:\\WORK");
        const ProgramRun run =
            Program(arguments, ClickLine(2) + "key Return\ntext -\n" + cancelClick,
                    {{"QKENVIRONMENT", "D:\\DEFAULTS.QK"}});
        EXPECT_EQ(run.code, 0) << c.line << run.all;
        EXPECT_EQ(run.dumps.size(), c.goesOn ? 1u : 0u) << c.line << run.all;
    }
}

TEST_F(FpickTest, BadStartsAndTypedPathsLeaveADialogThatWorks) {
    const std::string longPath(300, 'Y');
    const struct {
        std::vector<std::string> arguments;
        std::string typed;
        Lines firstList;
    } cases[] = {
        // A directory that does not exist starts at its nearest one.
        {{"D:\\NOSUCH\\DEEPER"}, "", rootList},
        // A relative start is taken from the current directory, so one that
        // names nothing starts there (the run's folder).
        {{"NOSUCH\\X"}, "", runList},
        {{std::string(400, 'Z')}, "", runList},
        // Nothing of it can be shown: an empty list, and the field says why.
        {{"Q:\\X"}, "", {}},
        // Hundreds of typed characters name no file: the field says so.
        {{"D:\\WORK"}, "type " + longPath + "\nkey Return\n", workList},
        // A long path whose ".." climbs back leads where it climbs to.
        {{"D:\\WORK"},
         "key ctrl+u\n" + Type("D:\\" + longPath + "\\..\\") + "key Tab\nkey Tab\n",
         rootList},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program(c.arguments, c.typed +
                                                        "text -\n"
                                                        "key ctrl+u\n" +
                                                        Type("D:\\WORK\\SUB\\") +
                                                        "key Return\ntext -\n" + cancelClick);
        ASSERT_EQ(run.code, 1) << c.typed << run.all;
        ASSERT_EQ(run.dumps.size(), 2u) << c.typed << run.all;
        EXPECT_EQ(ListOf(run.dumps[0]), c.firstList) << c.typed;
        if (c.firstList.empty()) {
            EXPECT_TRUE(ShowsPath(run.dumps[0][2], "Q:\\X: no such folder"));
        }
        EXPECT_EQ(ListOf(run.dumps[1]), subList) << c.typed;
    }
}

TEST_F(FpickTest, AnEnormousDirectoryShowsItsTopAndCanBeWalkedThrough) {
    tree.MakeMany("BIG", 10000);
    const ProgramRun run = Program({"D:\\"}, ClickLine(0) +
                                                 "key Return\ntext -\n"
                                                 "key Tab\nkey alt+G\nkey Tab\ntext -\n" +
                                                 cancelClick);
    ASSERT_EQ(run.code, 1) << run.all;
    ASSERT_EQ(run.dumps.size(), 2u) << run.all;
    const Lines top = ListOf(run.dumps[0]);
    ASSERT_GE(top.size(), 3u) << run.all;
    EXPECT_EQ(Lines(top.begin(), top.begin() + 3), (Lines{".\\", "..\\", "F00000.TXT"}));
    EXPECT_EQ(run.dumps[0][2], "D:\\BIG\\");
    const Lines bottom = ListOf(run.dumps[1]);
    EXPECT_NE(std::find(bottom.begin(), bottom.end(), "F09999.TXT"), bottom.end()) << run.all;
}

// What a script reads: the names printed, one a line, and the exit code.
TEST_F(FpickTest, AcceptedFilesArePrintedAndTheExitCodeTellsWhetherAnyWas) {
    const std::string work = tree.root + "/WORK/";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string script;
        int code;
        Lines printed;
        std::string message;  // on standard error
    } cases[] = {
        {"cancelled at once", {"D:\\WORK"}, "key Escape\n", 1, {}, ""},
        {"one file",
         {"D:\\WORK"},
         ClickLine(2) + "key Return\n" + cancelClick,
         0,
         {work + "A.TXT"},
         ""},
        {"two files, each as it is accepted",
         {"D:\\WORK"},
         ClickLine(2) + "key Return\n" + ClickLine(3) + "key Return\nkey Escape\n",
         0,
         {work + "A.TXT", work + "B.TXT"},
         ""},
        {"the DOS form",
         {"-dos", "D:\\WORK"},
         ClickLine(4) + acceptClick + cancelClick,
         0,
         {"D:\\WORK\\NAME WITH BLANKS.TXT"},
         ""},
        {"a typed name, relative to the folder shown",
         {"D:\\WORK"},
         "key ctrl+u\n" + Type("SUB\\F.TXT") + "key Return\nkey Escape\n",
         0,
         {work + "SUB/F.TXT"},
         ""},
        {"a directory accepted is entered, not printed",
         {"D:\\WORK"},
         ClickLine(5) + "key Return\nkey Escape\n",
         1,
         {},
         ""},
        {"not static: the first accepted ends it",
         {"-xrm", "fpick*static: false", "D:\\WORK"},
         ClickLine(3) + "key Return\n",
         0,
         {work + "B.TXT"},
         ""},
        {"an option fpick does not know",
         {"-frobnicate", "D:\\WORK"},
         "",
         2,
         {},
         "unknown option '-frobnicate'"},
        {"a value missing", {"D:\\WORK", "-filter"}, "", 2, {}, "missing value after '-filter'"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program(c.arguments, c.script);
        EXPECT_EQ(run.code, c.code) << c.what << "\n" << run.all;
        EXPECT_EQ(run.printed, c.printed) << c.what;
        if (!c.message.empty()) {
            EXPECT_NE(run.all.find(c.message), std::string::npos) << c.what << "\n" << run.all;
        }
    }
}

TEST_F(FpickTest, ANameThatDoesNotExistIsAcceptedOnlyAsANewOne) {
    const struct {
        const char* typed;
        bool allowNew;
        const char* field;  // the field afterwards, from its end
        Lines printed;
    } cases[] = {
        {"NEW.TXT", false, "D:\\WORK\\NEW.TXT: no such file", {}},
        {"NEW.TXT", true, "D:\\WORK\\NEW.TXT", {"/WORK/NEW.TXT"}},
        // A new name still needs its folder.
        {"NOSUCH\\NEW.TXT", true, "D:\\WORK\\NOSUCH\\NEW.TXT: no such folder", {}},
        {"D:\\WORK\\A.TXT", false, "D:\\WORK\\A.TXT", {"/WORK/A.TXT"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"D:\\WORK"};
        if (c.allowNew) {
            arguments.insert(arguments.begin(), "-new");
        }
        const ProgramRun run =
            Program(arguments, "key ctrl+u\n" + Type(c.typed) + "key Return\ntext -\nkey Escape\n");
        ASSERT_EQ(run.dumps.size(), 1u) << c.typed << run.all;
        EXPECT_TRUE(ShowsPath(run.dumps[0][2], c.field)) << c.typed;
        Lines printed;
        for (const std::string& name : c.printed) {
            printed.push_back(tree.root + name);
        }
        EXPECT_EQ(run.printed, printed) << c.typed;
        EXPECT_EQ(run.code, printed.empty() ? 1 : 0) << c.typed;
        // Nothing is made: the chooser only names the file.
        EXPECT_FALSE(std::filesystem::exists(tree.root + "/WORK/NEW.TXT"));
    }
    // Typing over the message takes a new name at once.
    const ProgramRun run =
        Program({"D:\\WORK"}, Type("NEW.TXT") + "key Return\n" + Type("D:\\WORK\\B.TXT") +
                                  "key Return\nkey Escape\n");
    EXPECT_EQ(run.printed, (Lines{tree.root + "/WORK/B.TXT"})) << run.all;
}

// The field holds code page 1252: a typed character beyond it (Cyrillic, an
// emoji) is refused with the bell and leaves no trace in the path, and the
// keys after it type on.
TEST_F(FpickTest, TheFieldRefusesCharactersBeyondCp1252WithTheBell) {
    const ProgramRun run = Program({"D:\\WORK"}, "key ctrl+u\n" +
                                                     Type("D:\\WORK\\\xD0\x96"
                                                          "A.T\xF0\x9F\x98\x80"
                                                          "XT") +
                                                     "bells 2\nkey Return\n");
    EXPECT_EQ(run.printed, (Lines{tree.root + "/WORK/A.TXT"})) << run.all;
}

// On a host whose locale is UTF-8 the field is UTF-8: a Cyrillic name
// typed or pasted there (and a Latin-1 key, as its UTF-8) is the host's
// name of the file, and a UTF-8 name taken from the list shows its
// characters. The first of LC_ALL, LC_CTYPE and LANG that is set decides.
TEST_F(FpickTest, OnAUtf8HostTheFieldTakesAnyCharacter) {
    const std::string zhuk = "\xD0\x96\xD1\x83\xD0\xBA.txt";  // Жук.txt
    const std::string cafe = "caf\xC3\xA9.txt";               // café.txt in UTF-8
    tree.Make("NAMES/" + zhuk);
    tree.Make("NAMES/" + cafe);
    const std::string names = tree.root + "/NAMES/";
    const std::vector<std::pair<std::string, std::string>> utf8Host = {{"LANG", "C.UTF-8"}};
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> locale;
        std::string script;
        int bells;
        std::string printed;
    } cases[] = {
        {"typed", utf8Host, Type("D:\\NAMES\\" + zhuk), 0, zhuk},
        {"a Latin-1 key", {{"LC_CTYPE", "de_DE.utf8"}}, Type("D:\\NAMES\\" + cafe), 0, cafe},
        {"pasted", utf8Host, "set-clipboard D:\\\\NAMES\\\\" + zhuk + "\nkey ctrl+y\n", 0, zhuk},
        {"stepped over and deleted by characters", utf8Host,
         Type("D:\\NAMES\\" + zhuk + "\xD0\x96") + "key BackSpace\n" +
             "key Left\nkey Left\nkey Left\nkey Left\nkey Left\nkey BackSpace\n" + Type("\xD1\x83"),
         0, zhuk},
        {"LC_ALL before LANG",
         {{"LC_ALL", "C"}, {"LANG", "C.UTF-8"}},
         Type("D:\\NAMES\\" + zhuk),
         3,
         ".txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = Program(
            {"-new", "D:\\NAMES"},
            "key ctrl+u\n" + c.script + "bells " + std::to_string(c.bells) + "\nkey Return\n",
            c.locale);
        EXPECT_EQ(run.printed, (Lines{names + c.printed})) << run.all;
    }
    // The list's UTF-8 name shows in the field as its characters.
    const ProgramRun shown =
        Program({"D:\\NAMES"}, ClickLine(3) + "text -\nkey Escape\n", utf8Host);
    ASSERT_EQ(shown.dumps.size(), 1u) << shown.all;
    EXPECT_TRUE(ShowsPath(shown.dumps[0][2], "D:\\NAMES\\" + zhuk));
}

TEST_F(FpickTest, AFilterListsOnlyMatchingFilesButEveryFolder) {
    const struct {
        const char* filter;
        Lines list;
    } cases[] = {
        {"a*", {".\\", "..\\", "A.TXT", "SUB\\"}},  // letters in either case
        {"B.TXT;n*", {".\\", "..\\", "B.TXT", "NAME WITH BLANKS.TXT", "SUB\\"}},
        {"*.md ; ?.TXT", {".\\", "..\\", "A.TXT", "B.TXT", "SUB\\"}},
        {"*.MD", {".\\", "..\\", "SUB\\"}},
        {"*", workList},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program({"-filter", c.filter, "D:\\WORK"}, "text -\nkey Escape\n");
        ASSERT_EQ(run.dumps.size(), 1u) << c.filter << run.all;
        const Lines& dump = run.dumps[0];
        ASSERT_GE(dump.size(), 5u) << c.filter;
        // The filter stands in the subcaption, below the caption.
        EXPECT_EQ(dump[2], std::string("Files: ") + c.filter) << c.filter;
        EXPECT_EQ(Lines(dump.begin() + 4, dump.end() - 1), c.list) << c.filter;
    }
}

TEST_F(FpickTest, HiddenEntriesShowOnlyWithAll) {
    tree.Make("WORK/.CONFIG/");
    const struct {
        std::vector<std::string> arguments;
        Lines list;
    } cases[] = {
        {{"D:\\WORK"}, workList},
        {{"-all", "D:\\WORK"},
         {".\\", "..\\", ".CONFIG\\", ".HIDDEN", "A.TXT", "B.TXT", "NAME WITH BLANKS.TXT", "SUB\\",
          "\xC3\x89T\xC3\x89.TXT"}},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program(c.arguments, "text -\nkey Escape\n");
        ASSERT_EQ(run.dumps.size(), 1u) << run.all;
        EXPECT_EQ(ListOf(run.dumps[0]), c.list) << c.arguments[0];
    }
}

TEST_F(FpickTest, ASingleClickOnAFilePutsItInTheField) {
    const struct {
        int line;
        const char* field;
    } cases[] = {
        {2, "D:\\WORK\\A.TXT"},
        {4, "D:\\WORK\\NAME WITH BLANKS.TXT"},
        {5, "D:\\WORK\\"},  // a folder is only chosen: a double click enters it
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program({"D:\\WORK"}, ClickLine(c.line) + "text -\nkey Escape\n");
        ASSERT_EQ(run.dumps.size(), 1u) << run.all;
        EXPECT_TRUE(ShowsPath(run.dumps[0][2], c.field)) << c.line;
    }
    // The field then accepts the name clicked, whatever has the focus.
    const ProgramRun run =
        Program({"D:\\WORK"}, ClickLine(3) + "click 100 96\nkey Return\nkey Escape\n");
    EXPECT_EQ(run.printed, (Lines{tree.root + "/WORK/B.TXT"})) << run.all;
}

TEST_F(FpickTest, HostPathsWithSlashesWalkTheTree) {
    // A start from '/' is a host path, taken through the drive map.
    const struct {
        std::string start;
        std::string field;
        Lines list;
    } starts[] = {
        {tree.root + "/WORK", "D:\\WORK\\", workList},
        {tree.root + "/WORK/", "D:\\WORK\\", workList},
        {tree.root + "/WORK/SUB/../A.TXT", "D:\\WORK\\A.TXT", workList},
        {tree.root + "/WORK/NOSUCH/DEEPER", "D:\\WORK\\", workList},
        {tree.root + "/WORK/SUB/F.TXT", "D:\\WORK\\SUB\\F.TXT", subList},
    };
    for (const auto& c : starts) {
        const ProgramRun run = Program({c.start}, "text -\nkey Escape\n");
        ASSERT_EQ(run.dumps.size(), 1u) << c.start << run.all;
        ExpectDialog(run.dumps[0], c.field, c.list);
    }
    // Typing a name and Return goes into it; "..\" climbs back; a path typed
    // with '/' is shown with backslashes.
    const ProgramRun run =
        Program({tree.root + "/WORK"}, "type SUB\nkey Return\ntext -\n" + ClickLine(1) +
                                           "key Return\ntext -\nkey ctrl+u\ntype D:/WORK/SUB/F\n"
                                           "key Tab\ntext -\nkey Escape\n");
    ASSERT_EQ(run.dumps.size(), 3u) << run.all;
    ExpectDialog(run.dumps[0], "D:\\WORK\\SUB\\", subList);
    ExpectDialog(run.dumps[1], "D:\\WORK\\", workList);
    ExpectDialog(run.dumps[2], "D:\\WORK\\SUB\\F", subList);
}

TEST_F(FpickTest, ControlAAndControlBMoveTheCaretBeforeAnyClick) {
    const struct {
        const char* keys;
        const char* field;
    } cases[] = {
        {"key ctrl+a\ntype X\n", "XD:\\WORK\\"},
        {"key ctrl+b\nkey ctrl+b\ntype Y\n", "D:\\WORYK\\"},
        {"key ctrl+a\nkey ctrl+f\ntype Z\n", "DZ:\\WORK\\"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program({"D:\\WORK"}, std::string(c.keys) + "text -\nkey Escape\n");
        ASSERT_EQ(run.dumps.size(), 1u) << run.all;
        EXPECT_EQ(run.dumps[0][2], c.field) << c.keys;
    }
}

TEST_F(FpickTest, TheFieldPastesTheFirstLineOfTheClipboardOrThePrimarySelection) {
    const struct {
        const char* keys;
        const char* field;
    } cases[] = {
        {"set-clipboard NAME.TXT\\nmore\nkey ctrl+y\n", "D:\\WORK\\NAME.TXT"},
        {"set-primary P\nkey shift+Insert\n", "D:\\WORK\\P"},
        {"key ctrl+y\nkey shift+Insert\n", "D:\\WORK\\"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program({"D:\\WORK"}, std::string(c.keys) + "text -\nkey Escape\n");
        ASSERT_EQ(run.dumps.size(), 1u) << run.all;
        EXPECT_EQ(run.dumps[0][2], c.field) << c.keys;
    }
}

TEST_F(FpickTest, TheWindowNeverOpensLargerThanTheScreen) {
    const std::string deep(180, 'D');
    tree.Make("WORK/" + deep + "/" + deep + "/");
    const struct {
        std::vector<std::string> arguments;
        const char* screen;
    } cases[] = {
        {{"-rows", "40", "D:\\WORK"}, "640x480"},
        {{"-rows", "500", "-cols", "500", "D:\\WORK"}, "1024x768"},
        {{"D:\\WORK\\" + deep + "\\" + deep}, "640x480"},
        {{"-cols", "60", "D:\\WORK"}, "320x240"},
    };
    for (const auto& c : cases) {
        const ProgramRun run =
            Program(c.arguments, "windows -\ntext -\nkey Escape\n", {{"CORVEX_SCREEN", c.screen}});
        int width = 0;
        int height = 0;
        std::sscanf(c.screen, "%dx%d", &width, &height);
        const auto size = WindowSize(run, run.all);
        EXPECT_GT(size.first, 0) << c.screen;
        EXPECT_LE(size.first, width) << c.screen;
        EXPECT_LE(size.second, height) << c.screen;
        // The buttons are on the screen.
        ASSERT_EQ(run.dumps.size(), 1u) << run.all;
        EXPECT_EQ(run.dumps[0].back(), "Cancel Open") << c.screen;
    }
}

TEST_F(FpickTest, UTF8NamesShowTheirCharactersAndPrintTheirBytes) {
    const std::string cedilla = "\xC3\xA7";   // ç in UTF-8, in code page 1252
    const std::string euro = "\xE2\x82\xAC";  // €, which code page 1252 holds at 0x80
    const std::string japan = "\xE6\x97\xA5\xE6\x9C\xAC";  // from another font, or boxes
    const std::string latin1 = "\xE7";  // ç in Latin-1, no UTF-8: shown as its byte
    // In the host's byte order.
    const Lines names = {cedilla + "a.txt", euro + "5.txt", japan + ".txt", latin1 + "b.txt"};
    for (const std::string& name : names) {
        tree.Make("UTF/" + name);
    }
    const ProgramRun run =
        Program({"D:\\UTF"}, "text -\n" + ClickLine(2) + "key Return\n" + ClickLine(4) +
                                 "key Return\n" + ClickLine(5) + "key Return\nkey Escape\n");
    ASSERT_EQ(run.dumps.size(), 1u) << run.all;
    // The screen's text is the characters drawn.
    EXPECT_EQ(ListOf(run.dumps[0]), (Lines{".\\", "..\\", cedilla + "a.txt", euro + "5.txt",
                                           japan + ".txt", cedilla + "b.txt"}));
    // Printed as the host has them, byte for byte.
    const std::string utf = tree.root + "/UTF/";
    EXPECT_EQ(run.printed, (Lines{utf + names[0], utf + names[2], utf + names[3]}));
    EXPECT_EQ(run.code, 0);
}

TEST_F(FpickTest, ControlCharactersInNamesShowEscapedAndPrintAsTheyAre) {
    // In the host's byte order; a caret-J spelled out, and a folder whose
    // name ends in a caret, must not be taken for the escapes.
    for (const char* name :
         {"CTRL/a\nb.txt", "CTRL/c^", "CTRL/d^/in.txt", "CTRL/t\tab", "CTRL/x^Jy.txt"}) {
        tree.Make(name);
    }
    const std::string ctrl = tree.root + "/CTRL/";
    const ProgramRun shown =
        Program({"D:\\CTRL"}, "text -\n" + ClickLine(2) + "text -\nkey Escape\n");
    ASSERT_EQ(shown.dumps.size(), 2u) << shown.all;
    // One line each, as the field writes them too.
    EXPECT_EQ(ListOf(shown.dumps[0]),
              (Lines{".\\", "..\\", "a^Jb.txt", "c^^", "d^^\\", "t^Iab", "x^^Jy.txt"}));
    EXPECT_TRUE(ShowsPath(shown.dumps[1][2], "D:\\CTRL\\a^Jb.txt"));

    const std::string quit = "key Escape\n";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string script;
        int code;
        std::string out;  // standard output, byte for byte
    } cases[] = {
        {"chosen in the list",
         {"-null", "D:\\CTRL"},
         ClickLine(2) + "key Return\n" + quit,
         0,
         ctrl + "a\nb.txt" + '\0'},
        {"typed with its escape",
         {"-null", "D:\\CTRL"},
         "key ctrl+u\n" + Type("a^Jb.txt") + "key Return\n" + quit,
         0,
         ctrl + "a\nb.txt" + '\0'},
        {"a caret and J in the name itself",
         {"-null", "D:\\CTRL"},
         "key ctrl+u\n" + Type("x^^Jy.txt") + "key Return\n" + ClickLine(6) + "key Return\n" + quit,
         0,
         ctrl + "x^Jy.txt" + '\0' + ctrl + "x^Jy.txt" + '\0'},
        {"a folder ending in a caret, then a separator",
         {"-null", "D:\\CTRL"},
         "key ctrl+u\n" + Type("d^^\\in.txt") + "key Return\n" + quit,
         0,
         ctrl + "d^/in.txt" + '\0'},
        {"the DOS form",
         {"-null", "-dos", "D:\\CTRL"},
         ClickLine(2) + "key Return\n" + quit,
         0,
         std::string("D:\\CTRL\\a\nb.txt") + '\0'},
        // One name a line: a name with a line break would read as two, so
        // it is refused and the field says why; a tab is no line break.
        {"a line break without -null", {"D:\\CTRL"}, ClickLine(2) + "key Return\n" + quit, 1, ""},
        {"a tab without -null",
         {"D:\\CTRL"},
         ClickLine(5) + "key Return\n" + quit,
         0,
         ctrl + "t\tab\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program(c.arguments, c.script);
        EXPECT_EQ(run.code, c.code) << c.what << "\n" << run.all;
        EXPECT_EQ(run.out, c.out) << c.what;
    }
    // A field wide enough for the whole notice.
    const ProgramRun refused =
        Program({"-cols", "80", "D:\\CTRL"}, ClickLine(2) + "key Return\ntext -\n" + quit);
    ASSERT_EQ(refused.dumps.size(), 1u) << refused.all;
    EXPECT_EQ(refused.dumps[0][2],
              "D:\\CTRL\\a^Jb.txt: a line break in the name, printed only with -null");
}

}  // namespace

TEST_F(FpickTest, ListKeysMoveTheChosenEntryAsTheLettersDo) {
    // Each pair leaves the same entry chosen, which Tab puts in the editor.
    // The letter commands are on Alt (and the free ones on Control): plain
    // letters type ahead.
    const struct {
        const char* keys;
        const char* letters;
    } pairs[] = {
        {"key Down\nkey Down\n", "key alt+n\nkey alt+n\n"},
        {"key Down\nkey Down\nkey Down\nkey Up\n", "key alt+n\nkey ctrl+n\n"},
        {"key End\nkey Home\nkey Down\n", "key ctrl+n\nkey alt+n\nkey alt+n\nkey alt+p\n"},
        {"key End\n",
         "key alt+n\nkey alt+n\nkey alt+n\nkey alt+n\nkey alt+n\nkey alt+n\nkey "
         "alt+n\nkey alt+n\nkey alt+n\nkey alt+n\n"},
        {"key Down\nkey Page_Down\nkey Page_Up\n", "key alt+n\n"},
        {"key End\nkey Up\n", "key End\nkey ctrl+p\n"},
    };
    for (const auto& p : pairs) {
        const ProgramRun keys = Program(
            {"D:\\WORK"}, std::string("key Tab\n") + p.keys + "key Tab\ntext -\n" + cancelClick);
        const ProgramRun letters = Program(
            {"D:\\WORK"}, std::string("key Tab\n") + p.letters + "key Tab\ntext -\n" + cancelClick);
        ASSERT_EQ(keys.dumps.size(), 1u) << p.keys << keys.all;
        ASSERT_EQ(letters.dumps.size(), 1u) << p.letters << letters.all;
        EXPECT_EQ(keys.dumps[0], letters.dumps[0]) << p.keys;
    }
}

// Typing in the list chooses the next entry that starts with what was typed,
// by characters and in either case, wrapping round; the typed prefix starts
// anew after a pause of more than a second (on the headless display's
// virtual clock) or after a key that types nothing. Return then accepts the
// chosen entry, which is printed (a folder is entered).
TEST_F(FpickTest, TypingInTheListChoosesTheEntryStartingSo) {
    tree.Make("WORK/ALSO.TXT");
    const std::string cyrillic =
        "\xD0\x96\xD0\xA3\xD0\x9A.TXT";  // "ЖУК.TXT", beyond code page 1252
    tree.Make("WORK/" + cyrillic);
    const std::string work = tree.root + "/WORK/";
    const struct {
        const char* name;
        const char* keys;
        std::string printed;
    } cases[] = {
        {"a first letter, in either case", "type b\n", "B.TXT"},
        {"letters that go on choose the longer name", "type al\n", "ALSO.TXT"},
        {"a blank inside the name", "type name w\n", "NAME WITH BLANKS.TXT"},
        {"a letter again steps to the next that starts so", "type aa\n", "ALSO.TXT"},
        {"the search wraps round to the top", "type s\nwait 1500\ntype a\n", "A.TXT"},
        {"within a second the prefix goes on", "type n\nwait 900\ntype a\n",
         "NAME WITH BLANKS.TXT"},
        {"after a pause it starts anew", "type n\nwait 1500\ntype a\n", "A.TXT"},
        {"a key that types nothing starts it anew", "type n\nkey Down\ntype a\n", "A.TXT"},
        {"no name starting so keeps the choice", "type bz\n", "B.TXT"},
        {"a Latin-1 letter, the name in either case", "type \xC3\xA9\n", fpicktest::highBytesName},
        {"a Cyrillic letter", "type \xD0\xB6\n", cyrillic},
    };
    for (const auto& c : cases) {
        const ProgramRun run =
            Program({"D:\\WORK"}, std::string("key Tab\n") + c.keys + "key Return\n" + cancelClick);
        EXPECT_EQ(run.printed, Lines{work + c.printed}) << c.name << "\n" << run.all;
    }
    const ProgramRun folder =
        Program({"D:\\WORK"}, "key Tab\ntype su\nkey Return\ntext -\n" + cancelClick);
    ASSERT_EQ(folder.dumps.size(), 1u) << folder.all;
    EXPECT_EQ(ListOf(folder.dumps[0]), subList) << "a folder typed ahead is entered";
}

TEST_F(FpickTest, TheListsScrollCommandsComeWithAltAndControl) {
    // Each pair shows the same lines of a long list.
    tree.MakeMany("BIG", 100);
    const struct {
        const char* keys;
        const char* same;
    } pairs[] = {
        {"key alt+d\nkey alt+d\n", "key ctrl+d\nkey ctrl+d\n"},
        {"key space\n", "key alt+d\nkey alt+d\n"},
        {"key alt+j\nkey alt+j\nkey alt+j\n", "key ctrl+j\nkey ctrl+j\nkey ctrl+j\n"},
        {"key space\nkey space\nkey alt+b\n", "key space\n"},
        {"key space\nkey ctrl+u\nkey alt+k\n", "key alt+d\nkey ctrl+k\n"},
    };
    for (const auto& p : pairs) {
        const ProgramRun keys =
            Program({"D:\\BIG"}, std::string("key Tab\n") + p.keys + "text -\n" + cancelClick);
        const ProgramRun same =
            Program({"D:\\BIG"}, std::string("key Tab\n") + p.same + "text -\n" + cancelClick);
        ASSERT_EQ(keys.dumps.size(), 1u) << p.keys << keys.all;
        ASSERT_EQ(same.dumps.size(), 1u) << p.same << same.all;
        EXPECT_NE(ListOf(keys.dumps[0]).at(0), ".\\") << p.keys << ": the list scrolled";
        EXPECT_EQ(ListOf(keys.dumps[0]), ListOf(same.dumps[0])) << p.keys;
    }
}

TEST_F(FpickTest, TheFieldsEditKeysMoveTheCaret) {
    // Left, Home, Delete, End and Right in the name field.
    const ProgramRun run =
        Program({"D:\\WORK"}, "key ctrl+u\n" + Type("XD:\\WORK\\SUB\\") +
                                  "key Home\nkey Delete\nkey End\nkey Left\nkey Delete\n"
                                  "key Home\nkey Right\nkey Right\nkey Right\nkey End\n"
                                  "type \\\\\nkey Return\ntext -\n" +
                                  cancelClick);
    ASSERT_EQ(run.dumps.size(), 1u) << run.all;
    ExpectDialog(run.dumps[0], "D:\\WORK\\SUB\\", subList);
}
