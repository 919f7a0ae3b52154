// Bad input for edlite: files it cannot read as text, files too big for
// their storage, odd names, many windows and hostile patterns. Each gives a
// message or a complaint, never a crash or a hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "EdliteRun.h"
#include "support/BadInputTable.h"

namespace edlitetest {
namespace {

using Lines = std::vector<std::string>;

// A linear congruential generator, so that a seed gives the same bytes in every run. The unsigned
// product wraps instead of overflowing, and each byte is bits 16 to 23 of the state, as the low
// bits repeat after short periods. With 32-bit unsigned, seed 7 becomes 3429651764, whose first
// byte is 108.
std::string Bytes(int count, unsigned seed) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>((seed >> 16) & 0xFF);
    }
    return bytes;
}

// The last line of a window's text: the prompt's when it shows something.
std::string LastLine(const Outcome& run, const std::string& title) {
    // A run that ended before its dump has no screen to index; the text returned here equals no
    // message a test expects.
    if (run.screens.empty()) {
        return "(no screen)";
    }
    // A missing window comes back as one line naming it, so it too fails a comparison. With an
    // empty prompt the last line is one of the editor's own.
    const Lines lines = LinesOf(run.screens[0], title);
    return lines.empty() ? "" : lines.back();
}

TEST(EdliteBadInput, FilesThatAreNotPlainTextOpenAndCanBeEdited) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The explicit lengths keep what follows a zero byte, where a plain literal would end at the
    // first one. The mixed text counts 8 bytes up to its first line end, 3 more to the next and 6
    // for "three", 17 in all.
    const Case cases[] = {
        {"binary bytes", Bytes(5000, 7)},
        {"zero bytes among lines", std::string("one\0two\n\0\0\nthree\n", 17)},
        {"only zero bytes", std::string(300, '\0')},
        {"a lone carriage return", "a\rb\r\rc"},
        {"no line end at all", std::string(3000, 'x')},
    };
    for (const Case& c : cases) {
        Folder folder;
        const std::string file = folder.Write("bad.bin", c.content);
        // Move about, search, type and delete over it.
        const Outcome run = Edlite({file},
                                   "key Escape\nkey >\nkey ctrl+s\ntype o\nkey Return\n"
                                   "type X\\nY\nkey BackSpace\nkey Escape\nkey <\n"
                                   "key ctrl+v\nkey ctrl+d\ntext -\n" +
                                       std::string(quit));
        EXPECT_EQ(run.run.exitCode, 0) << c.name << "\n" << Describe(run);
        // The single dump comes after all the editing keys, so having it shows that the editor got
        // through them. What it shows is left unchecked.
        EXPECT_EQ(run.screens.size(), 1u) << c.name;
    }
}

TEST(EdliteBadInput, CarriageReturnLineEndsReadAsLines) {
    Folder folder;
    const std::string other = folder.Write("other.txt", "other\n");
    const std::string file = folder.Write("dos.txt", "one\r\ntwo\r\n");
    const Outcome run = Edlite({other, file}, "key ctrl+n\ntype X\n" + ShowAll(file, true) + quit);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.screens.size(), 1u) << Describe(run);
    EXPECT_EQ(LinesOf(run.screens[0], file), (Lines{"one", "Xtwo"}));
}

TEST(EdliteBadInput, AFileOfAnySizeIsReadWholeAndTakesMore) {
    struct Case {
        const char* name;
        long size;
    };
    // Past the old 16-bit storage; large sizes are measured in the benchmarks.
    const Case cases[] = {
        {"the old storage but one byte", 32766},
        {"one byte more", 32767},
        {"three megabytes", 3L * 1024 * 1024},
    };
    for (const Case& c : cases) {
        Folder folder;
        const std::string file = folder.Path("big.txt");
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string line = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVW\n";
        long written = 0;
        // Lines up to the storage, then a sparse tail of zero bytes.
        while (written + static_cast<long>(line.size()) <= std::min(c.size, 40000L)) {
            std::fwrite(line.data(), 1, line.size(), f);
            written += static_cast<long>(line.size());
        }
        std::fclose(f);
        ASSERT_EQ(truncate(file.c_str(), c.size), 0);
        // The end is reached and typed at, then found again from the start.
        const Outcome run =
            Edlite({file},
                   "key Escape\nkey >\ntype QZJ\nkey Escape\nkey <\nkey ctrl+s\ntype QZJ\n"
                   "key Return\ntext -\n" +
                       std::string(quit));
        EXPECT_EQ(run.run.exitCode, 0) << c.name << "\n" << Describe(run);
        EXPECT_NE(LastLine(run, file), "file truncated") << c.name;
        ASSERT_FALSE(run.screens.empty()) << c.name;
        bool shown = false;
        for (const std::string& row : LinesOf(run.screens[0], file)) {
            shown = shown || row.find("QZJ") != std::string::npos;
        }
        EXPECT_TRUE(shown) << c.name << "\n" << Describe(run);
    }
}

// "new file" is said only where nothing has the name; any other name that
// is not read says why, and what is no regular file is never read, so a
// terminal or an endless device cannot hold the program up.
TEST(EdliteBadInput, NamesThatAreNoReadableFileSayWhy) {
    Folder folder;
    const std::string directory = folder.Path("adir");
    ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
    const std::string fifo = folder.Path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string deep;  // more than the longest path, in short steps
    while (deep.size() < 4100) {
        deep += "d/";
    }
    struct Case {
        const char* name;
        std::string path;
        std::string prompt;
    };
    const Case cases[] = {
        {"a directory", directory, "cannot open adir: a folder"},
        {"a directory with a separator", directory + "/", "cannot open adir: a folder"},
        {"the root folder, named whole", "/", "cannot open /: a folder"},
        {"inside a missing directory", folder.Path("nowhere/file.txt"), "new file"},
        {"a missing file", folder.Path("absent.txt"), "new file"},
        {"an empty name", "", "new file"},
        {"a pipe without a writer", fifo, "cannot read pipe: not a regular file"},
        {"an endless device", "/dev/zero", "cannot read zero: not a regular file"},
        {"a terminal", "/dev/tty", "cannot read tty: not a regular file"},
        {"an empty device", "/dev/null", "cannot read null: not a regular file"},
        {"no drive holds it", "Q:\\notes.txt", "cannot open notes.txt: no drive holds that path"},
        {"a name too long", folder.Path(deep + "x.txt"), "cannot open x.txt: the name is too long"},
        {"a colon in a host name", folder.Write("a:b.txt", "colon\n"),
         "cannot open a:b.txt: a DOS name has no ':' there"},
        {"a backslash in a host name", folder.Write("back\\slash.txt", "backslash\n"),
         "cannot open slash.txt: DOS reads the '\\' in its host name as a folder"},
    };
    for (const Case& c : cases) {
        const Outcome run = Edlite({c.path}, "text -\ntype typed\n" + std::string(quit), 20);
        EXPECT_EQ(run.run.exitCode, 0) << c.name << "\n" << Describe(run);
        EXPECT_EQ(LastLine(run, c.path), c.prompt) << c.name << "\n" << Describe(run);
    }
}

TEST(EdliteBadInput, AnUnreadableFileSaysWhy) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser reads every file";
    }
    Folder folder;
    const std::string file = folder.Write("secret.txt", "secret\n");
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    const Outcome run = Edlite({file}, "text -\n" + std::string(quit));
    EXPECT_EQ(run.run.exitCode, 0) << Describe(run);
    EXPECT_EQ(LastLine(run, file), "cannot open secret.txt: Permission denied");
}

// A window whose file exists but was not read is never saved over it.
TEST(EdliteBadInput, AWindowOfAFileNotReadIsNotSavedOverIt) {
    Folder folder;
    const std::string fifo = folder.Path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string save = "key Escape\nkey x\ntype save\nkey Return\n";
    const Outcome run =
        Edlite({fifo}, "type typed\n" + save + save + "text -\n" + std::string(quit), 20);
    EXPECT_NE(run.run.exitCode, 124) << Describe(run);
    struct stat status {};
    ASSERT_EQ(stat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "still the pipe";
    EXPECT_NE(LastLine(run, "*" + fifo).find("could not be read"), std::string::npos)
        << Describe(run);
}

// The name is written with single bytes, E9 and FF, which are not valid UTF-8; the window dump
// shows them as C3 A9 and C3 BF. In the literals a hex escape runs on over every hex digit after
// it, so the blank or the dot behind it is what ends it.
TEST(EdliteBadInput, NamesWithBlanksAndLatinOneBytesOpenThatFile) {
    Folder folder;
    // Line 0 holds the caret, whose picture hides the text run under it.
    const std::string file = folder.Write("caf\xe9 au lait \xff.txt", "\ninside\n");
    const Outcome run = Edlite({file}, "windows -\ntext -\n" + std::string(quit));
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.frames.size(), 1u) << Describe(run);
    // The window dump gives titles in UTF-8.
    EXPECT_NE(FrameOf(run.frames[0], folder.Path("caf\xc3\xa9 au lait \xc3\xbf.txt")).title, "")
        << Describe(run);
    ASSERT_EQ(run.screens.size(), 1u) << Describe(run);
    // With only one window its lines can be read by position, without relying on how the text dump
    // writes the title.
    ASSERT_EQ(run.screens[0].size(), 1u) << Describe(run);
    EXPECT_EQ(run.screens[0][0].lines, (Lines{"inside"})) << "the file itself, not a new one";
}

TEST(EdliteBadInput, ThirtyWindowsOpenAndQuit) {
    Folder folder;
    std::vector<std::string> files;
    for (int i = 0; i < 30; ++i) {
        files.push_back(
            folder.Write("f" + std::to_string(i) + ".txt", "file " + std::to_string(i)));
    }
    const Outcome run = Edlite(files, "windows -\n" + std::string(quit));
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.frames.size(), 1u);
    EXPECT_EQ(run.frames[0].size(), 30u);
    const Frame first = FrameOf(run.frames[0], files[0]);
    const Frame last = FrameOf(run.frames[0], files[29]);
    // On the cascade from the first window's corner, wrapped back to it
    // rather than leaving the screen.
    EXPECT_EQ((last.left - first.left) / 15, (last.top - first.top) / 20);
    EXPECT_EQ((last.left - first.left) % 15, 0);
    EXPECT_GT(last.left, first.left);
    EXPECT_LE(last.right, 1024);
    EXPECT_LE(last.bottom, 768);
}

// Every window opens whole or not at all: beyond the window system's
// limit (CORVEX_USER_WINDOWS, all that 16-bit handles hold when unset) the
// window being made goes, the rest are not tried, and the run says so. An
// edlite window takes 25 native windows; the desktop and the tick window 2.
TEST(EdliteBadInput, WindowsOpenWholeOrNotAtAll) {
    constexpr int perWindow = 25;
    struct Case {
        int files;
        const char* limit;  // "" unset
        int opened;         // the first ones; the next is named in the message
    };
    const Case cases[] = {
        {50, "", 50},  // more native windows than a table of 1023 slots held
        {10, "110", 4},
        {5, "102", 4},  // exactly the windows of 4
        {1, "20", 0},
    };
    for (const Case& c : cases) {
        Folder folder;
        std::vector<std::string> files;
        for (int i = 0; i < c.files; ++i) {
            files.push_back(
                folder.Write("f" + std::to_string(i) + ".txt", "file " + std::to_string(i)));
        }
        testsupport::HeadlessOptions options;
        options.arguments = files;
        options.script = "windows -\ntext -\n" + std::string(quit);
        if (c.limit[0] != '\0') {
            options.environment = {{"CORVEX_USER_WINDOWS", c.limit}};
        }
        const testsupport::HeadlessRun run = testsupport::RunHeadless(EDLITE_PROGRAM, options);
        const std::string describe = std::to_string(c.files) + " files, limit '" + c.limit +
                                     "'\nexit " + std::to_string(run.exitCode) + "\n" + run.err;
        // With no window the program ends at once, before its script.
        EXPECT_EQ(run.exitCode, 0) << describe;
        std::string message;
        if (c.opened < c.files) {
            const int rest = c.files - c.opened - 1;
            message = "too many windows: " + files[c.opened] +
                      (rest > 0 ? " and the " + std::to_string(rest) + " after it are not opened\n"
                                : " is not opened\n");
        }
        EXPECT_EQ(run.err, message) << describe;
        // Each window shown is whole: all its native windows, its text.
        if (c.opened > 0) {
            const std::vector<std::string> lines = run.Lines();
            const auto blank = std::find(lines.begin(), lines.end(), "");
            EXPECT_EQ(blank - lines.begin(), 2 + perWindow * c.opened) << describe;
        }
        for (int i = 0; i < c.files; ++i) {
            const bool shown =
                run.out.find("== " + files[i] + "\nfile " + std::to_string(i)) != std::string::npos;
            EXPECT_EQ(shown, i < c.opened) << files[i] << "\n" << describe;
        }
    }
}

// A window visited when the window system has none left is not made; the
// window that asked says so and goes on.
TEST(EdliteBadInput, AVisitBeyondTheLastWindowSaysSo) {
    Folder folder;
    const std::string first = folder.Write("first.txt", "first\n");
    const std::string second = folder.Write("second.txt", "second\n");
    testsupport::HeadlessOptions options;
    options.arguments = {first};
    options.script = "move 1020 760\nkey ctrl+x\nkey ctrl+v\ntype " + second +
                     "\nkey Return\ntext -\ntype typed\nwindows -\n" + std::string(quit);
    options.environment = {{"CORVEX_USER_WINDOWS", "40"}};
    const testsupport::HeadlessRun run = testsupport::RunHeadless(EDLITE_PROGRAM, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("== " + first + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("too many windows"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("== " + second), std::string::npos) << run.out;
    // Still 27 native windows (the first's and 2): nothing of the second is left behind.
    const std::vector<std::string> lines = run.Lines();
    const auto dump = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("{", 0) == 0; });
    EXPECT_EQ(
        std::count_if(dump, lines.end(), [](const std::string& l) { return l.rfind("{", 0) == 0; }),
        27)
        << run.out;
}

// insert-character inserts the last character typed; given as a command
// before any was typed there is none, and nothing goes in (not a zero byte).
TEST(EdliteBadInput, InsertCharacterBeforeAnyKeyInsertsNothing) {
    const std::string command = "key Escape\nkey x\ntype insert-character\nkey Return\n";
    const std::string save = "key Escape\nkey x\ntype save\nkey Return\n";
    const struct {
        const char* name;
        std::string keys;
        std::string saved;
    } cases[] = {
        {"before any key", command, "one\n"},
        {"after a key", "type b\n" + command, "bbone\n"},
    };
    for (const auto& c : cases) {
        Folder folder;
        const std::string file = folder.Write("one.txt", "one\n");
        // The change makes saving write; the removal undoes it.
        const Outcome run =
            Edlite({file}, c.keys + "type Z\nkey BackSpace\n" + save + std::string(quit));
        EXPECT_EQ(run.run.exitCode, 0) << c.name << "\n" << Describe(run);
        EXPECT_EQ(testsupport::ReadHostFile(file), c.saved) << c.name;
    }
}

TEST(EdliteBadInput, BadAndPathologicalPatternsComplainOrFinish) {
    const char* const patterns[] = {
        "\\(",
        "\\)",
        "[a",
        "a\\{",
        "*",
        "\\(a*\\)*b",
        "\\(a*\\)*\\(a*\\)*\\(a*\\)*c",
        "\\(\\(a*\\)*\\)*$x",
        "\\1",
        "[[:alpha:]",
    };
    Folder folder;
    const std::string other = folder.Write("other.txt", "other\n");
    // The text has no b, c or x, so the nested stars can never complete a match. A matcher that
    // tries every way of splitting 60 letters among them would not finish in any useful time.
    const std::string text = std::string(40, 'a') + "\n" + std::string(60, 'a') + "\nend\n";
    for (const char* pattern : patterns) {
        const std::string file = folder.Write("a.txt", text);
        // The caret stays where it was: X goes at the start of the text,
        // unless the pattern matched somewhere.
        std::string typed;  // the script's type line writes a backslash twice
        for (const char* c = pattern; *c != '\0'; ++c) {
            // The pattern a\{ is written a\\{ in the script, and the editor receives the single
            // backslash again.
            typed += *c == '\\' ? std::string("\\\\") : std::string(1, *c);
        }
        const Outcome run = Edlite(
            {other, file}, "key ctrl+s\ntype " + typed + "\nkey Return\n" + ShowAll(file) + quit);
        EXPECT_EQ(run.run.exitCode, 0) << pattern << "\n" << Describe(run);
        // Whether a pattern matched or was refused is left open; the dump shows that the editor
        // still took keys after the search.
        EXPECT_EQ(run.screens.size(), 1u) << pattern;
    }
}

// A script beyond 16 MB is refused once that much has come, however short
// its lines: it comes through a pipe here, so that nothing that big is
// written to the disk.
TEST(EdliteBadInput, AScriptBeyondItsBoundEndsTheRun) {
    Folder folder;
    const std::string fifo = folder.Path("script.pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The writer meets the closed pipe as an error, not as a signal.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&fifo] {
        std::FILE* out = std::fopen(fifo.c_str(), "w");
        if (out == nullptr) {
            return;
        }
        const std::string lines = std::string(1000, '#') + "\n";
        // The reader stops early and closes: the broken pipe ends the loop.
        for (int i = 0; i < 17 * 1024 && std::fputs(lines.c_str(), out) >= 0; ++i) {
        }
        std::fclose(out);
    });
    testsupport::HeadlessOptions options;
    options.environment = {{"CORVEX_SCRIPT", fifo}};
    const testsupport::HeadlessRun run = testsupport::RunHeadless(EDLITE_PROGRAM, options);
    // A writer still waiting for a reader (the program never opened the
    // pipe) is let go, and its writes fail.
    close(open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
    writer.join();
    std::signal(SIGPIPE, previous);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("larger than 16777216 bytes"), std::string::npos) << run.err;
}

// Bad files, options, environment values and scripts: each run ends in
// time with its exit code and a short message, within its memory.
TEST(EdliteBadInput, TableOfBadInputs) {
    Folder folder;
    // Four megabytes of typing that is never typed: the script's last line
    // is bad, so the run ends once the whole script has been read.
    std::string typing;
    while (typing.size() < 4 * 1024 * 1024) {
        typing += "type " + std::string(995, 'a') + "\n";
    }
    std::string faultyDefaults;
    for (int i = 0; i < 1000; ++i) {
        faultyDefaults += "bad \x1b]0;title\x07\n";
    }
    const std::string defaults = folder.Write("faulty.qk", faultyDefaults);
    const std::string plain = "move 1020 760\ntext -\n" + std::string(quit);
    // A file the drives do not reach: the only drive is a folder beside it.
    const std::string outside = folder.Write("outside.txt", "outside\n");
    const std::string drive = folder.Path("drive");
    mkdir(drive.c_str(), 0755);
    using testsupport::BadInput;
    const std::vector<BadInput> rows = {
        // Scripts.
        testsupport::EndlessScript(),
        {"a long script read whole",
         {},
         {},
         typing + "bogus\n",
         2,
         "unknown command 'bogus'",
         "",
         16},
        {"controls in a script line",
         {},
         {},
         "key a\n\x1b[2J\x9b"
         "1m\n",
         2,
         "line 2: unknown command '\\x1B[2J\\x9B1m'",
         "",
         0},
        // Defaults files.
        {"an endless defaults file",
         {},
         {{"QKENVIRONMENT", "/dev/urandom"}},
         "",
         0,
         "/dev/urandom: not a regular file, not read",
         "== ",
         0},
        {"a thousand faulty defaults lines",
         {},
         {{"QKENVIRONMENT", defaults}},
         "",
         0,
         "5: missing value for bad \\x1B]0;title\\x07\n" + defaults +
             ": 995 more faulty lines not shown\n",
         "== ",
         0},
        // Files.
        {"an endless device as the file",
         {"/dev/zero"},
         {},
         "",
         0,
         "",
         "cannot read zero: not a regular file",
         8},
        {"a host file outside every drive",
         {outside},
         {{"CORVEX_DRIVES", "C=" + drive}},
         "",
         0,
         "",
         "cannot open outside.txt: no drive holds that path",
         0},
        // Options.
        {"a window far larger than the screen",
         {"-geometry", "=20000x20000"},
         {},
         "",
         0,
         "Window size 20000x20000 is larger than the screen of 1024x768: 1024x768 used",
         "== ",
         16},
        {"a height whose frame would wrap",
         {"-geometry", "=100x32743"},
         {},
         "",
         0,
         "Window size 100x32743 is larger than the screen of 1024x768: 100x768 used",
         "== ",
         16},
        // Environment values.
        {"a screen of nothing",
         {},
         {{"CORVEX_SCREEN", "0x0"}},
         "",
         0,
         "corvex: CORVEX_SCREEN '0x0' is not WIDTHxHEIGHT, each from 1 to 16384; using 1024x768",
         "== ",
         0},
        {"a screen of words",
         {},
         {{"CORVEX_SCREEN", "abc"}},
         "",
         0,
         "corvex: CORVEX_SCREEN 'abc' is not WIDTHxHEIGHT",
         "== ",
         0},
        {"a screen too wide",
         {},
         {{"CORVEX_SCREEN", "20000x100"}},
         "",
         0,
         "corvex: CORVEX_SCREEN '20000x100' is not WIDTHxHEIGHT",
         "== ",
         0},
        {"no dots per inch",
         {},
         {{"CORVEX_DPI", "0"}},
         "",
         0,
         "corvex: CORVEX_DPI '0' is not a whole number from 1 to 10000; using 96",
         "== ",
         0},
        {"negative dots per inch",
         {},
         {{"CORVEX_DPI", "-5"}},
         "",
         0,
         "corvex: CORVEX_DPI '-5' is not a whole number",
         "== ",
         0},
        {"drives of garbage",
         {},
         {{"CORVEX_DRIVES", "garbage"}},
         "",
         0,
         "corvex: CORVEX_DRIVES: 'garbage' is not LETTER=/FOLDER; left out (no drive left: "
         "using C=/)",
         "== ",
         0},
        {"a drive without a folder",
         {},
         {{"CORVEX_DRIVES", "C="}},
         "",
         0,
         "corvex: CORVEX_DRIVES: 'C=' is not LETTER=/FOLDER",
         "== ",
         0},
        {"a drive on a missing folder",
         {},
         {{"CORVEX_DRIVES", "C=/;D=/no/such/folder"}},
         "",
         0,
         "corvex: CORVEX_DRIVES: 'D=/no/such/folder': no such folder",
         "== ",
         0},
    };
    testsupport::CheckBadInputs(EDLITE_PROGRAM, plain, rows);
}

}  // namespace
}  // namespace edlitetest
