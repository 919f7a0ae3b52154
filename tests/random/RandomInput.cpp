// The random-input tier: runs edlite and fpick (whichever was built) on the
// headless display with long random scripts, several runs at a time, and
// fails on the first run that does not end with exit code 0 within its time,
// or that leaves a sanitizer report on standard error. edlite's runs each
// work on copies of the fixture in a scratch folder of their own, save
// there as they please, now and then write the top window to a new name
// there and show it from its first line, and end by saving and showing the
// top window the same way: what each such screen shows must be what its
// file holds. A failing script is kept beside the run so that it can be
// replayed.
//
//   random_input [--seconds N | --runs N] [--seed S] [--jobs J] [--actions A]
//                [--keep] PROGRAM...
//
// PROGRAM is edlite or fpick; a program that was not built is skipped.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RandomScript.h"
#include "support/HeadlessRun.h"

namespace {

using randominput::RandomScript;
using randominput::ScriptProfile;
using randominput::TopWindow;

struct Program {
    std::string name;
    std::string path;  // empty when the program was not built
    std::vector<std::string> arguments;
    ScriptProfile profile;
    // edlite saves: each run works on copies of its files in a scratch
    // folder of its own, and its last screen is checked against its file.
    bool saves = false;
    // The exit codes of a clean end: fpick says 1 when nothing was chosen.
    std::vector<int> cleanCodes = {0};

    bool EndedCleanly(int code) const {
        return std::find(cleanCodes.begin(), cleanCodes.end(), code) != cleanCodes.end();
    }
};

// Signs of a sanitizer or a failed check on standard error.
const char* const reportMarks[] = {"AddressSanitizer", "LeakSanitizer",
                                   "UndefinedBehaviorSanitizer",
                                   "runtime error:", "ThreadSanitizer"};

const int timeoutSeconds = 120;  // a run that takes longer is taken as hung

// The folder the programs see as drive C: the runs' folders and the fixture
// files beside them, so that the file chooser walks a small tree.
std::string DriveRoot() {
    return std::string(CORVEX_BINARY_DIR) + "/test-runs";
}

std::string fixtureName;  // the fixture folder's name below DriveRoot()

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A few files of the kinds the programs meet: text with long and short
// lines, tabs and bytes above 127, an empty file, a binary one, nested
// folders, names holding a line break and a caret.
bool MakeFixture() {
    fixtureName = "random-fixture-" + std::to_string(getpid());
    const std::filesystem::path root = std::filesystem::path(DriveRoot()) / fixtureName;
    std::error_code error;
    std::filesystem::create_directories(root / "sub" / "deeper", error);
    std::filesystem::create_directories(root / "other.dir", error);
    if (error) {
        return false;
    }
    std::string text;
    for (int i = 0; i < 600; ++i) {
        text += "line " + std::to_string(i) + "\tthe quick brown fox";
        text += std::string(std::size_t(i % 7 == 0 ? 200 : i % 13), 'x');
        text += i % 11 == 0 ? "\xe9\xe8\xff\n" : "\n";
    }
    WriteFile(root / "long.txt", text);
    WriteFile(root / "short.txt", "one\ntwo\r\nthree");
    WriteFile(root / "empty.txt", "");
    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        binary += char((i * 37) & 0xFF);
    }
    WriteFile(root / "binary.bin", binary);
    WriteFile(root / "sub" / "inner.c", "int main(void) { return 0; }\n");
    WriteFile(root / "line\nbreak.txt", "two\nlines\n");
    WriteFile(root / "caret^J.txt", "^J\n");
    return true;
}

std::string FixturePath(const std::string& name) {
    return "C:\\" + fixtureName + (name.empty() ? "" : "\\" + name);
}

// The host path of a DOS path on drive C.
std::string HostPath(const std::string& dos) {
    std::string host = DriveRoot() + "/" + (dos.size() > 3 ? dos.substr(3) : "");
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
}

// A scratch copy of the fixture for the run of a seed (a program that saves writes
// only there, so runs side by side never meet), and that program's view of
// it: its files to open, and file and visit commands within it.
Program InScratch(const Program& program, std::uint32_t seed) {
    const std::string name = fixtureName + "-seed" + std::to_string(seed);
    const std::filesystem::path root = std::filesystem::path(DriveRoot()) / name;
    std::error_code error;
    std::filesystem::remove_all(root, error);
    std::filesystem::copy(std::filesystem::path(DriveRoot()) / fixtureName, root,
                          std::filesystem::copy_options::recursive, error);
    const std::string dos = "C:\\" + name + "\\";
    Program run = program;
    run.arguments = {dos + "long.txt", dos + "short.txt", dos + "no-such-file.txt"};
    // Every name of the fixture now names the copy, and the window's text
    // may be written to new names and old ones there.
    const std::string shared = FixturePath("") + "\\";
    for (std::string& word : run.profile.words) {
        for (std::size_t at; (at = word.find(shared)) != std::string::npos;) {
            word.replace(at, shared.size(), dos);
        }
    }
    run.profile.checkFolder = dos;
    for (const char* word : {"write written.txt", "write short.txt", "visit written.txt"}) {
        const std::string text = word;
        const std::size_t blank = text.find(' ');
        run.profile.words.push_back(text.substr(0, blank + 1) + dos + text.substr(blank + 1));
    }
    // Saved and shown from the top just before the quit, wherever the
    // pointer is that takes it.
    run.profile.quit =
        "key Escape\nkey ctrl+g\nkey ctrl+x\nkey ctrl+s\nkey Escape\nkey <\ntext -\n" +
        program.profile.quit;
    return run;
}

// A line without its blanks (the no-break space among them, which draws as
// one): the screen text shows a gap between runs as one blank, a gap at a
// run's edge not always, so only the rest is compared. A line of blanks is
// no line at all.
std::string Unblanked(const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line.compare(i, 2, "\xC2\xA0") == 0) {
            ++i;
        } else if (line[i] != ' ' && line[i] != '\t') {
            out += line[i];
        }
    }
    return out;
}

// Whether what the top window of the screen text dump starting at line
// start shows is its file: each line it shows starts its file's line (long
// lines are cut at the window's edge), the caret's line perhaps hidden; or,
// where the view did not come to the start, each is a part of the file's
// lines in turn.
// Windows that are modified, show no regular file, show one that another
// window shows too, or hold bytes the screen shows otherwise are not judged.
// An empty result when the screen matches or was not judged.
std::string ShownIsSaved(const std::vector<std::string>& lines, std::size_t start) {
    const std::string title = lines[start].substr(3);
    std::vector<std::string> shown;
    std::size_t end = start + 1;
    for (; end < lines.size() && !lines[end].empty() && lines[end].rfind("== ", 0) != 0; ++end) {
        const std::string line = Unblanked(lines[end]);
        if (!line.empty()) {
            shown.push_back(line);
        }
    }
    for (std::size_t i = end; i < lines.size() && !lines[i].empty(); ++i) {
        if (lines[i] == lines[start]) {
            return "";  // the same file in two windows
        }
    }
    if (!shown.empty()) {
        shown.pop_back();  // the prompt's line, or a text line that may be cut
    }
    std::error_code error;
    const std::string host = HostPath(title);
    // Only names given in full (the fixture's) are judged: a relative name
    // typed at random stands where the program stood.
    if (title.rfind("C:\\", 0) != 0 || !std::filesystem::is_regular_file(host, error)) {
        return "";
    }
    std::ifstream file(host, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    // The file's lines without their blanks; a line that starts with one
    // may show nothing in a narrow window, and the dump leaves out a line
    // that shows nothing.
    std::vector<std::string> saved;
    std::vector<bool> mayShowNothing;
    std::string line;
    for (char c : content.str() + "\n") {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            const bool blankFirst = !line.empty() && (line[0] == ' ' || line[0] == '\t');
            line = Unblanked(line);
            if (!line.empty()) {
                saved.push_back(line);
                mayShowNothing.push_back(blankFirst);
            }
            line.clear();
        } else if (u >= 0xA0) {
            line += static_cast<char>(0xC0 | (u >> 6));  // Latin-1 as UTF-8
            line += static_cast<char>(0x80 | (u & 0x3F));
        } else if ((u < 0x20 && c != '\t' && c != '\r') || (u >= 0x7F && u < 0xA0)) {
            return "";  // drawn as something else
        } else {
            line += c;
        }
    }
    // The shown lines are the starts of the file's lines in turn from its
    // first, past lines that may show nothing and past the one line the
    // caret hides, wherever it stands (the keys before the dump may have gone
    // to a prompt under the pointer). reach[j][h]: the shown lines so far are
    // the starts of file lines before line j, with h lines hidden.
    const std::size_t n = saved.size();
    std::vector<std::array<bool, 2>> reach(n + 1, {false, false});
    reach[0][0] = true;
    for (const std::string& screenLine : shown) {
        for (std::size_t j = 0; j < n; ++j) {  // skips, in file order
            for (int h = 0; h < 2; ++h) {
                if (reach[j][h] && mayShowNothing[j]) {
                    reach[j + 1][h] = true;
                }
            }
            if (reach[j][0]) {
                reach[j + 1][1] = true;
            }
        }
        std::vector<std::array<bool, 2>> next(n + 1, {false, false});
        for (std::size_t j = 0; j < n; ++j) {
            for (int h = 0; h < 2; ++h) {
                if (reach[j][h] && saved[j].rfind(screenLine, 0) == 0) {
                    next[j + 1][h] = true;
                }
            }
        }
        reach.swap(next);
    }
    for (const std::array<bool, 2>& r : reach) {
        if (r[0] || r[1]) {
            return "";
        }
    }
    // The keys that bring the view to the text's start may have gone to the
    // widget under the pointer (a prompt line) instead, leaving the view
    // scrolled down or sideways: then each shown line must still be a part
    // of a file line, in the file's order, but for the caret's line, in
    // which the character under the caret may be missing.
    std::size_t at = 0;
    bool caretLine = false;
    bool inOrder = true;
    for (const std::string& screenLine : shown) {
        std::size_t j = at;
        while (j < n && saved[j].find(screenLine) == std::string::npos) {
            ++j;
        }
        if (j < n) {
            at = j + 1;
        } else if (!caretLine) {
            caretLine = true;
        } else {
            inOrder = false;
            break;
        }
    }
    if (inOrder) {
        return "";
    }
    std::string said = title + " shows:\n";
    for (const std::string& l : shown) {
        said += "  " + l + "\n";
    }
    said += "but its file holds:\n";
    for (std::size_t i = 0; i < saved.size() && i < shown.size() + 1; ++i) {
        said += "  " + saved[i] + "\n";
    }
    return said;
}

// Whether the run's output shows each save check's file as the check wrote
// it, and the top window at the end as its last save left it: the first
// dump whose top window is a check's file (written just before it, and
// never again), and the last dump. An empty result when all match.
std::string SavesShown(const std::string& out, const ScriptProfile& profile) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // A dump starts with its first (the top) window's title.
    std::vector<std::size_t> dumps;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("== ", 0) == 0 && (i == 0 || lines[i - 1].empty())) {
            dumps.push_back(i);
        }
    }
    if (dumps.empty()) {
        return "";
    }
    std::vector<std::string> checked;
    for (std::size_t start : dumps) {
        const std::string title = lines[start].substr(3);
        const std::string prefix = profile.checkFolder + "check-";
        const bool isCheck =
            title.rfind(prefix, 0) == 0 && title.size() > prefix.size() + 4 &&
            title.compare(title.size() - 4, 4, ".txt") == 0 &&
            title.find_first_not_of("0123456789", prefix.size()) == title.size() - 4;
        if (!isCheck || std::find(checked.begin(), checked.end(), title) != checked.end()) {
            continue;
        }
        checked.push_back(title);
        const std::string said = ShownIsSaved(lines, start);
        if (!said.empty()) {
            return "after a save: " + said;
        }
    }
    return ShownIsSaved(lines, dumps.back());
}

testsupport::HeadlessOptions Options(const Program& program, const std::string& script) {
    testsupport::HeadlessOptions options;
    options.arguments = program.arguments;
    options.script = script;
    options.screen = std::to_string(program.profile.screenWidth) + "x" +
                     std::to_string(program.profile.screenHeight);
    options.timeoutSeconds = timeoutSeconds;
    options.environment = {{"CORVEX_DRIVES", "C=" + DriveRoot()}};
    return options;
}

// The number after "key": [ in a window dump line, index-th of the list.
int Field(const std::string& line, const std::string& key, int index) {
    std::size_t at = line.find("\"" + key + "\": [");
    if (at == std::string::npos) {
        return 0;
    }
    at = line.find('[', at) + 1;
    for (int i = 0; i < index; ++i) {
        at = line.find(',', at) + 1;
    }
    return std::atoi(line.c_str() + at);
}

int Number(const std::string& line, const std::string& key) {
    const std::size_t at = line.find("\"" + key + "\": ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 4);
}

// Runs the program once to see where its top-level windows first stand.
bool Probe(Program& program) {
    const testsupport::HeadlessRun run = testsupport::RunHeadless(
        program.path, Options(program, "windows -\n" + program.profile.quit));
    if (!program.EndedCleanly(run.exitCode)) {
        std::fprintf(stderr, "random_input: %s does not answer its quit (exit code %d):\n%s\n",
                     program.name.c_str(), run.exitCode, run.err.c_str());
        return false;
    }
    int desktop = -1;
    for (const std::string& line : run.Lines()) {
        if (line.find("\"handle\"") == std::string::npos) {
            continue;
        }
        if (Number(line, "parent") == 0) {
            desktop = Number(line, "handle");
        } else if (Number(line, "parent") == desktop &&
                   line.find("\"visible\": true") != std::string::npos) {
            TopWindow w;
            w.window = {Field(line, "window", 0), Field(line, "window", 1),
                        Field(line, "window", 2), Field(line, "window", 3)};
            w.client = {Field(line, "client", 0), Field(line, "client", 1),
                        Field(line, "client", 2), Field(line, "client", 3)};
            program.profile.windows.push_back(w);
        }
    }
    std::filesystem::remove_all(run.directory);
    return true;
}

std::vector<Program> Programs() {
    std::vector<Program> programs;
    Program edlite;
    edlite.name = "edlite";
#ifdef EDLITE_PROGRAM
    edlite.path = EDLITE_PROGRAM;
#endif
    edlite.arguments = {FixturePath("long.txt"), FixturePath("short.txt"),
                        FixturePath("no-such-file.txt")};
    ScriptProfile& e = edlite.profile;
    // Quitting is left to the end; closing stays in, as other windows are
    // open and visiting brings a closed one back.
    e.prefixes = {
        {"ctrl+x", {"ctrl+f", "ctrl+v", "k", "ctrl+x", "Escape", "ctrl+g", "ctrl+s", "u"}},
        {"Escape", {"Return", "<", "=", ">", "v", "x", "Escape", "ctrl+x", "_", "%", "w"}}};
    e.altFollowers = {"v", "<", ">", "x", "=", "%", "_", "Return", "w"};
    e.clipboardKeys = {"Escape w",    "alt+w",        "ctrl+w",       "ctrl+y",
                       "ctrl+Insert", "shift+Delete", "shift+Insert", "ctrl+y ctrl+y"};
    e.promptKeys = {"ctrl+s",   "ctrl+r",        "Escape =",      "Escape x",
                    "Escape %", "ctrl+x ctrl+f", "ctrl+x ctrl+v", "ctrl+x ctrl+w"};
    e.words = {"beginning-of-line",
               "end-of-line",
               "forward-character",
               "backward-character",
               "forward-line",
               "backward-line",
               "forward-page",
               "backward-page",
               "beginning-of-text",
               "end-of-text",
               "delete-character",
               "insert-character",
               "search",
               "goto",
               "file",
               "visit",
               "complain",
               "undo",
               "redo",
               "save",
               "revert",
               "copy",
               "cut",
               "paste",
               "paste-primary",
               "previous-line 3",
               "next-line -2",
               "search-backward",
               "search-backward [0-9]x",
               "replace",
               "replace x y",
               "replace \\(o\\)\\(x*\\) \\2\\1",
               "replace ^ #",
               "case",
               "write",
               "no-such-command",
               "search [a-z]*x",
               "search \\(ab\\)*\\1",
               "search ^$",
               "search .*",
               "goto 99999",
               "goto -3",
               "visit " + FixturePath("empty.txt"),
               "visit " + FixturePath("binary.bin"),
               "file " + FixturePath("sub\\inner.c"),
               "visit " + FixturePath("sub"),
               "file C:\\",
               "visit " + FixturePath("long.txt"),
               "x*\\{",
               "[^",
               "\\(",
               "a\\|b",
               "99999",
               "0",
               "-1"};
    // Control-X first ends a pending prefix or a prompt's edit; control-G
    // then clears an escape that was left pending.
    // Unsaved changes make the first quit ask; the second one ends it.
    e.quit =
        "key Escape\nkey ctrl+g\nkey ctrl+x\nkey ctrl+c\nkey Return\nkey ctrl+x\nkey ctrl+c\nkey "
        "Return\n";
    edlite.saves = true;
    programs.push_back(edlite);

    Program fpick;
    fpick.name = "fpick";
#ifdef FPICK_PROGRAM
    fpick.path = FPICK_PROGRAM;
#endif
    ScriptProfile& f = fpick.profile;
    // Escape and control-G report a cancel, which ends the program.
    f.endingKeys = {"Escape", "ctrl+g"};
    f.clipboardKeys = {"ctrl+Insert", "shift+Delete", "shift+Insert", "ctrl+y", "ctrl+w"};
    f.words = {"..",
               ".",
               "~",
               "\\\\",
               FixturePath(""),
               FixturePath("sub\\deeper"),
               FixturePath("sub\\..\\other.dir\\"),
               FixturePath("long.txt"),
               "C:\\",
               "C:",
               "C:NOSUCH",
               "Z:\\",
               "*.*",
               "sub",
               "..\\..\\..\\..",
               "line^Jbreak.txt",
               "caret^^J.txt",
               "sub^^\\",
               "^^",
               std::string(130, 'a'),
               "\\\\" + fixtureName};
    f.quit = "key Escape\nkey Escape\n";
    fpick.cleanCodes = {0, 1};
    programs.push_back(fpick);
    return programs;
}

bool Reported(const std::string& err) {
    for (const char* mark : reportMarks) {
        if (err.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct Settings {
    int seconds = 60;
    int runs = 0;  // when non-zero, this many runs whatever the time
    std::uint32_t seed = 1;
    int jobs = 0;
    int actions = 600;
    bool keep = false;  // keep the folders of clean runs too
    std::vector<std::string> names;
};

bool Read(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        if (a == "--seconds" && value) {
            s.seconds = std::atoi(argv[++i]);
        } else if (a == "--runs" && value) {
            s.runs = std::atoi(argv[++i]);
        } else if (a == "--seed" && value) {
            s.seed = std::uint32_t(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--jobs" && value) {
            s.jobs = std::atoi(argv[++i]);
        } else if (a == "--actions" && value) {
            s.actions = std::atoi(argv[++i]);
        } else if (a == "--keep") {
            s.keep = true;
        } else if (!a.empty() && a[0] != '-') {
            s.names.push_back(a);
        } else {
            return false;
        }
    }
    return !s.names.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!Read(argc, argv, settings)) {
        std::fprintf(stderr,
                     "usage: random_input [--seconds N | --runs N] [--seed S] [--jobs J] "
                     "[--actions A] [--keep] PROGRAM...\n");
        return 2;
    }
    if (!MakeFixture()) {
        std::fprintf(stderr, "random_input: cannot write the fixture files\n");
        return 1;
    }
    std::vector<Program> programs;
    for (Program& p : Programs()) {
        bool wanted = false;
        for (const std::string& name : settings.names) {
            wanted = wanted || name == p.name;
        }
        if (!wanted) {
            continue;
        }
        if (p.path.empty()) {
            std::printf("random_input: %s is not built; skipped\n", p.name.c_str());
            continue;
        }
        if (!Probe(p)) {
            return 1;
        }
        programs.push_back(p);
    }
    if (programs.empty()) {
        return 0;
    }

    const int jobs = settings.jobs > 0 ? settings.jobs
                                       : std::max(1, int(std::thread::hardware_concurrency()) / 2);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(settings.seconds);
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::mutex print;
    std::vector<int> done(programs.size(), 0);

    auto worker = [&]() {
        for (;;) {
            const int n = next++;
            if (failed || (settings.runs > 0 ? n >= settings.runs
                                             : std::chrono::steady_clock::now() >= end)) {
                return;
            }
            const Program& chosen = programs[std::size_t(n) % programs.size()];
            const std::uint32_t seed = settings.seed + std::uint32_t(n);
            const Program program = chosen.saves ? InScratch(chosen, seed) : chosen;
            RandomScript writer(program.profile, seed);
            const std::string script = writer.Write(settings.actions);
            const testsupport::HeadlessRun run =
                testsupport::RunHeadless(program.path, Options(program, script));
            const std::string unsaved = program.saves ? SavesShown(run.out, program.profile) : "";
            const std::lock_guard<std::mutex> lock(print);
            if (program.EndedCleanly(run.exitCode) && !Reported(run.err) && unsaved.empty()) {
                ++done[std::size_t(n) % programs.size()];
                if (!settings.keep) {
                    std::filesystem::remove_all(run.directory);
                    if (program.saves) {
                        std::filesystem::remove_all(
                            std::filesystem::path(HostPath(program.arguments[0])).parent_path());
                    }
                }
                continue;
            }
            failed = true;
            std::fprintf(stderr,
                         "random_input: %s, seed %u: %s (exit code %d)\n"
                         "  script: %s/script.txt\n  replay: random_input --runs 1 --seed %u "
                         "--actions %d %s\n%s%s\n",
                         program.name.c_str(), seed,
                         run.exitCode == 124 ? "no end within the time"
                         : unsaved.empty()   ? "failed"
                                             : "the screen is not the saved file",
                         run.exitCode, run.directory.c_str(), seed, settings.actions,
                         program.name.c_str(), unsaved.c_str(), run.err.substr(0, 6000).c_str());
            return;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < jobs; ++i) {
        threads.emplace_back(worker);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        std::printf("random_input: %s: %d clean runs of %d actions\n", programs[i].name.c_str(),
                    done[i], settings.actions);
    }
    std::filesystem::remove_all(std::filesystem::path(DriveRoot()) / fixtureName);
    return failed ? 1 : 0;
}
