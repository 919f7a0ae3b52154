// End to end on the headless display: edlite writes its texts back byte for
// byte, fails loudly without losing anything, notices a file changed on
// disk, marks modified texts, asks before unsaved changes go, and undoes and
// redoes edits as a model of the text does.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "EdliteRun.h"
#include "support/HeadlessRun.h"

namespace edlitetest {
namespace {

using testsupport::ReplacementLeftovers;

using Lines = std::vector<std::string>;

// The command text typed at the prompt and executed.
std::string Command(const std::string& text) {
    return "key Escape\nkey x\ntype " + text + "\nkey Return\n";
}
const char* const save = "key ctrl+x\nkey ctrl+s\n";
const char* const closeWindow = "key ctrl+x\nkey k\nkey Return\n";
const char* const quitOnce = "key ctrl+x\nkey ctrl+c\nkey Return\n";

std::string Bytes(const std::string& path) {
    return testsupport::ReadHostFile(path);
}

// The window's title in screen as shown, marked or not; empty when missing.
std::string TitleOf(const Screen& screen, const std::string& path) {
    for (const Window& w : screen) {
        if (w.title == path || w.title == "*" + path) {
            return w.title;
        }
    }
    return "";
}

// The prompt's line: the last line of the window.
std::string PromptOf(const Screen& screen, const std::string& path) {
    const Lines lines = LinesOf(screen, path);
    return lines.empty() ? "" : lines.back();
}

TEST(EdliteSave, WritesBackTheBytesItReadAndEditsInEachLinesOwnEnd) {
    struct Case {
        const char* name;
        std::string content;
        const char* keys;      // edits before the write; none checks the bytes unchanged
        std::string expected;  // what the written file holds
    };
    const std::string binary("nul\0byte\x80\xff\r\n\x1a", 14);
    const Case cases[] = {
        {"CR-LF ends", "one\r\ntwo\r\n", "", "one\r\ntwo\r\n"},
        {"mixed ends", "a\r\nb\nc\r\nd\n", "", "a\r\nb\nc\r\nd\n"},
        {"a lone CR and a CR before a CR-LF", "a\rb\r\r\nc\r", "", "a\rb\r\r\nc\r"},
        {"NUL, high bytes and control-Z", binary, "", binary},
        {"no final newline", "last line", "", "last line"},
        {"CR-LF without a final newline", "x\r\ny", "", "x\r\ny"},
        {"empty", "", "", ""},
        {"a newline typed into a CR-LF line is CR-LF", "one\r\ntwo\n",
         "key ctrl+e\nkey Return\ntype new\n", "one\r\nnew\r\ntwo\n"},
        {"a newline typed into an LF line is LF", "one\r\ntwo\nthree\r\n",
         "key ctrl+n\nkey ctrl+e\nkey Return\n", "one\r\ntwo\n\nthree\r\n"},
        {"a CR-LF end deleted and undone comes back", "ab\r\ncd\n",
         "key ctrl+e\nkey ctrl+d\nkey ctrl+_\n", "ab\r\ncd\n"},
        {"joined lines keep the second line's end", "ab\r\ncd\n", "key ctrl+e\nkey ctrl+d\n",
         "abcd\n"},
    };
    for (const Case& c : cases) {
        Folder folder;
        const std::string path = folder.Write("file.txt", c.content);
        const std::string copy = folder.Path("copy.txt");
        const Outcome run = Edlite({path}, std::string(c.keys) + Command("write " + copy) +
                                               "text -\n" + quitOnce + quitOnce);
        ASSERT_EQ(run.run.exitCode, 0) << c.name << "\n" << Describe(run);
        EXPECT_EQ(Bytes(copy), c.expected) << c.name;
        ASSERT_EQ(run.screens.size(), 1u) << c.name;
        EXPECT_EQ(PromptOf(run.screens[0], copy), "wrote copy.txt") << c.name;
        EXPECT_EQ(TitleOf(run.screens[0], copy), copy) << c.name << ": the window is the copy's";
        EXPECT_EQ(Bytes(path), c.content) << c.name;
    }
}

TEST(EdliteSave, SavingWithoutAnEditWritesNothingAndANewFileIsCreated) {
    Folder folder;
    const std::string path = folder.Write("same.txt", "a\r\nb");
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    const std::string fresh = folder.Path("fresh.txt");
    const mode_t mask = umask(027);
    const Outcome run = Edlite({path, fresh}, "type hi\n" + std::string(save) +
                                                  "text -\nkey ctrl+x\nkey ctrl+v\ntype " + path +
                                                  "\nkey Return\n" + save + "text -\n" + quit);
    umask(mask);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.screens.size(), 2u) << Describe(run);
    EXPECT_EQ(Bytes(fresh), "hi");
    struct stat made {};
    ASSERT_EQ(stat(fresh.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0640u) << "the host's default mode, from the umask";
    EXPECT_EQ(PromptOf(run.screens[0], fresh), "wrote fresh.txt");
    EXPECT_EQ(PromptOf(run.screens[1], path), "no changes to save in same.txt");
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "nothing was written";
    EXPECT_EQ(Bytes(path), "a\r\nb");
}

TEST(EdliteSave, AFailedWriteSaysWhyAndLosesNothing) {
    Folder folder;
    const std::string path = folder.Write("text.txt", "text\n");
    const std::string readOnly = folder.Write("readonly.txt", "keep\n");
    chmod(readOnly.c_str(), 0444);
    std::filesystem::create_directory(folder.Path("dir"));
    const std::string big(30000, 'b');  // more than the file-size limit below
    const std::string large = folder.Write("large.txt", big);
    struct Case {
        const char* name;
        std::string file;    // the file opened and edited
        std::string keys;    // the failing write
        std::string prompt;  // what the prompt says
        bool asNonRoot;      // root writes read-only files
        bool diskFull;       // under a file-size limit
    };
    const std::string missing = folder.Path("no/such/folder.txt");
    const Case cases[] = {
        {"no name", path, Command("write"), "write needs a file name", false, false},
        {"a folder", path, Command("write " + folder.Path("dir")),
         "cannot write dir: it is a folder", false, false},
        {"a missing folder", path, Command("write " + missing),
         "cannot write folder.txt: its folder does not exist", false, false},
        {"a name the host refuses", path, Command("write " + folder.Path("co:lon")),
         "cannot write co:lon: the name is refused", false, false},
        {"a read-only file", readOnly, save,
         "cannot write readonly.txt: no permission (a read-only file or folder)", true, false},
        {"a full disk", large, save, "cannot write large.txt: the disk is full", false, true},
    };
    for (const Case& c : cases) {
        if (c.asNonRoot && geteuid() == 0) {
            std::printf("skipped as root (root may write a read-only file): %s\n", c.name);
            continue;
        }
        const std::string before = Bytes(c.file);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        if (c.diskFull) {
            rlimit small = old;
            small.rlim_cur = 16 * 1024;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        const Outcome run = Edlite({c.file}, "type X\n" + c.keys + "text -\n" + quit);
        setrlimit(RLIMIT_FSIZE, &old);
        ASSERT_EQ(run.run.exitCode, 0) << c.name << "\n" << Describe(run);
        ASSERT_EQ(run.screens.size(), 1u) << c.name << "\n" << Describe(run);
        EXPECT_EQ(PromptOf(run.screens[0], c.file), c.prompt) << c.name;
        EXPECT_EQ(TitleOf(run.screens[0], c.file), "*" + c.file) << c.name << ": still modified";
        EXPECT_EQ(LinesOf(run.screens[0], c.file).front().substr(0, 2), "X" + before.substr(0, 1))
            << c.name << ": the text stays";
        EXPECT_EQ(Bytes(c.file), before) << c.name;
        EXPECT_TRUE(ReplacementLeftovers(folder.Path("")).empty()) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
    chmod(readOnly.c_str(), 0644);
}

TEST(EdliteSave, ATextThatIsNotItsWholeFileIsNeverWrittenOverIt) {
    Folder folder;
    // Larger than the window's storage takes.
    std::string big;
    for (int i = 0; big.size() < 40000; ++i) {
        big += "line " + std::to_string(i) + "\n";
    }
    const std::string large = folder.Write("large.txt", big);
    const std::string copy = folder.Path("part.txt");
    // The storage is full: the edit is a deletion.
    const Outcome run = Edlite({large}, "text -\nkey ctrl+d\n" + std::string(save) + "text -\n" +
                                            Command("write " + copy) + "text -\n" + quit);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.screens.size(), 3u) << Describe(run);
    if (PromptOf(run.screens[0], large) == "file truncated") {
        EXPECT_EQ(PromptOf(run.screens[1], large),
                  "large.txt was truncated on reading; writing it would lose the rest");
        EXPECT_EQ(Bytes(large), big);
        EXPECT_EQ(PromptOf(run.screens[2], copy), "wrote part.txt") << "another name takes it";
        EXPECT_EQ(Bytes(copy).substr(0, 6), "ine 0\n");
    } else {
        EXPECT_EQ(Bytes(large), big.substr(1)) << "read whole, so saved whole";
    }

    if (geteuid() == 0) {
        std::printf("skipped as root (root reads any file): an unreadable file\n");
        return;
    }
    const std::string locked = folder.Write("locked.txt", "secret\n");
    chmod(locked.c_str(), 0200);
    const Outcome unreadable = Edlite({locked}, "type X\n" + std::string(save) + "text -\n" + quit);
    chmod(locked.c_str(), 0600);
    ASSERT_EQ(unreadable.screens.size(), 1u) << Describe(unreadable);
    EXPECT_EQ(PromptOf(unreadable.screens[0], locked),
              "locked.txt could not be read; writing it would replace what it holds");
    EXPECT_EQ(Bytes(locked), "secret\n");
}

// Another program's change stands for itself here: a second window writes
// the file under the first one.
TEST(EdliteSave, AFileChangedOnDiskIsNotOverwrittenByTheFirstSave) {
    Folder folder;
    const std::string a = folder.Write("a.txt", "mine\n");
    const std::string other = folder.Write("other.txt", "theirs\n");
    // In a: type. Visit other, write it over a (which asks, as a exists) and
    // close it, which leaves a with the focus: the first save refuses, the
    // second overwrites.
    const std::string script = "type X\nkey ctrl+x\nkey ctrl+v\ntype " + other + "\nkey Return\n" +
                               Command("write " + a) + Command("write " + a) + closeWindow;
    const Outcome refused = Edlite({a}, script + save + "text -\n" + quit);
    ASSERT_EQ(refused.run.exitCode, 0) << Describe(refused);
    ASSERT_EQ(refused.screens.size(), 1u) << Describe(refused);
    EXPECT_EQ(PromptOf(refused.screens[0], a),
              "a.txt changed on disk since it was read; save again to write it");
    EXPECT_EQ(LinesOf(refused.screens[0], a).front(), "Xmine");
    EXPECT_EQ(Bytes(a), "theirs\n");

    folder.Write("a.txt", "mine\n");
    const Outcome forced = Edlite({a}, script + save + save + "text -\n" + quit);
    ASSERT_EQ(forced.run.exitCode, 0) << Describe(forced);
    EXPECT_EQ(Bytes(a), "Xmine\n");
}

TEST(EdliteSave, TheModifiedMarkFollowsEditsSavesAndUndo) {
    Folder folder;
    const std::string a = folder.Write("a.txt", "alpha\n");
    const Outcome run =
        Edlite({a}, "windows -\ntype X\ntext -\nwindows -\n" + std::string(save) +
                        "text -\nkey ctrl+_\ntext -\nkey Escape\nkey _\ntext -\n" + quit);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.screens.size(), 4u) << Describe(run);
    EXPECT_EQ(TitleOf(run.screens[0], a), "*" + a) << "typed";
    EXPECT_EQ(TitleOf(run.screens[1], a), a) << "saved";
    EXPECT_EQ(TitleOf(run.screens[2], a), "*" + a) << "undone after the save";
    EXPECT_EQ(TitleOf(run.screens[3], a), a) << "redone: the saved text again";
    ASSERT_EQ(run.frames.size(), 2u);
    EXPECT_EQ(FrameOf(run.frames[1], a).title, "*" + a) << "the window text itself";
    EXPECT_EQ(Bytes(a), "Xalpha\n");
}

// Minimized, the window shows its icon name, which carries the mark too; a
// close from the window manager still asks first.
TEST(EdliteSave, AMinimizedWindowShowsTheMarkInItsIconName) {
    Folder folder;
    const std::string a = folder.Write("a.txt", "alpha\n");
    const Outcome layout = Edlite({a}, "windows -\n" + std::string(quit));
    ASSERT_EQ(layout.frames.size(), 1u) << Describe(layout);
    const Frame f = FrameOf(layout.frames[0], a);
    // The minimize box: the second of the caption's 18-pixel boxes from the right.
    const int border = f.right - f.clientRight;
    const std::string minimize = std::to_string(f.clientRight - 18 - 9) + " " +
                                 std::to_string((f.top + border + f.clientTop) / 2);
    const Outcome run = Edlite(
        {a}, "type X\nclick " + minimize + "\nwait 100\nwindows -\nclose\nwindows -\nclose\n");
    EXPECT_EQ(run.run.exitCode, 0) << "the second close ends it\n" << Describe(run);
    ASSERT_EQ(run.frames.size(), 2u) << Describe(run);
    ASSERT_EQ(run.frames[0].size(), 1u) << Describe(run);
    EXPECT_EQ(run.frames[0][0].title, "*a.txt");
    EXPECT_LT(run.frames[0][0].right - run.frames[0][0].left, f.right - f.left) << "minimized";
    ASSERT_EQ(run.frames[1].size(), 1u) << "the first close asked\n" << Describe(run);
    EXPECT_EQ(Bytes(a), "alpha\n");
}

TEST(EdliteSave, UnsavedChangesAreNotLostByTheFirstCloseQuitOrRevert) {
    struct Case {
        const char* name;
        std::string script;  // after the files are open, a with the focus
        Lines prompts;       // the prompt of a at each dump
        int exitCode;        // 3: the program still runs when the script ends
    };
    Folder folder;
    const std::string a = folder.Write("a.txt", "alpha\n");
    const std::string b = folder.Write("b.txt", "beta\n");
    const std::string asked = "unsaved changes in a.txt; ";
    const Case cases[] = {
        {"close asks, and goes the second time",
         "type X\n" + std::string(closeWindow) + "text -\n" + closeWindow + "text -\n",
         {asked + "close again to discard them", "(no window '" + a + "')"},
         3},
        // After a command with an argument, which a close request has none of.
        {"a close from the window manager asks the same",
         "type X\nkey ctrl+f\nclose\ntext -\nclose\ntext -\n",
         {asked + "close again to discard them", "(no window '" + a + "')"},
         3},
        {"a close from the window manager closes an unchanged window at once",
         "close\ntext -\n",
         {"(no window '" + a + "')"},
         3},
        {"another command between makes close ask again",
         "type X\n" + std::string(closeWindow) + "key ctrl+f\n" + closeWindow + "text -\n",
         {asked + "close again to discard them"},
         3},
        {"quit names the one window",
         "type X\n" + std::string(quitOnce) + "text -\n" + quitOnce,
         {asked + "quit again to discard them"},
         0},
        {"quit counts the windows",
         "type X\nkey ctrl+x\nkey ctrl+v\ntype " + b + "\nkey Return\ntype Y\n" + quitOnce +
             "text -\n" + quitOnce,
         {},
         0},
        {"revert asks, then reads the file again",
         "type X\n" + Command("revert") + "text -\n" + Command("revert") + "text -\n",
         // The prompt is empty again: the text's line is the window's last.
         {asked + "revert again to discard them", "alpha"},
         3},
        {"a text undone back to its file closes at once",
         "type X\nkey ctrl+_\n" + std::string(closeWindow) + "text -\n",
         {"(no window '" + a + "')"},
         3},
    };
    for (const Case& c : cases) {
        const Outcome run = Edlite({b, a}, c.script);
        EXPECT_EQ(run.run.exitCode, c.exitCode) << c.name << "\n" << Describe(run);
        if (c.prompts.empty()) {  // the count case: the prompt of b, which asked
            ASSERT_EQ(run.screens.size(), 1u) << c.name;
            EXPECT_EQ(PromptOf(run.screens[0], b),
                      "unsaved changes in 2 windows; quit again to discard them");
            continue;
        }
        ASSERT_EQ(run.screens.size(), c.prompts.size()) << c.name << "\n" << Describe(run);
        for (std::size_t i = 0; i < c.prompts.size(); ++i) {
            EXPECT_EQ(PromptOf(run.screens[i], a), c.prompts[i]) << c.name << ", dump " << i;
        }
        EXPECT_EQ(Bytes(a), "alpha\n") << c.name;
    }
}

// The text as the model holds it: characters with single newlines, and
// per newline whether the file has it as CR-LF.
struct ModelText {
    std::string chars;
    std::vector<bool> crlf;

    std::string FileBytes() const {
        std::string bytes;
        std::size_t end = 0;
        for (const char c : chars) {
            if (c == '\n' && crlf[end++]) {
                bytes += '\r';
            }
            bytes += c;
        }
        return bytes;
    }
    std::size_t EndsBefore(std::size_t position) const {
        return static_cast<std::size_t>(
            std::count(chars.begin(), chars.begin() + static_cast<long>(position), '\n'));
    }
};

// One change as the model records it, with the CR-LF flags of its newlines.
struct ModelChange {
    bool inserted;
    std::size_t position;
    std::string text;
    std::vector<bool> ends;
};

// Typing, deleting, caret motions, undo and redo on a plain string, with the
// grouping a user expects: characters typed one after another are one step
// up to and including a newline, deletions at the caret one after another
// are one step, and any other command ends a step.
class UndoModel {
  public:
    explicit UndoModel(ModelText initial) : text(std::move(initial)) {}

    void Type(char c) {
        const std::size_t end = text.EndsBefore(caret);
        std::vector<bool> flags;
        if (c == '\n') {
            // The end of the line split, or the one before at the last line.
            const bool style =
                end < text.crlf.size() ? text.crlf[end] : (end > 0 ? text.crlf[end - 1] : false);
            text.crlf.insert(text.crlf.begin() + static_cast<long>(end), style);
            flags.push_back(style);
        }
        text.chars.insert(caret, 1, c);
        Record({true, caret, std::string(1, c), flags}, [&](const ModelChange& last) {
            return last.inserted && last.text.back() != '\n' &&
                   caret == last.position + last.text.size();
        });
        ++caret;
    }
    void Delete(bool forward) {
        if (forward ? caret == text.chars.size() : caret == 0) {
            return;  // nothing deleted, nothing recorded, the step stays open
        }
        const std::size_t at = forward ? caret : caret - 1;
        std::vector<bool> flags;
        if (text.chars[at] == '\n') {
            const std::size_t end = text.EndsBefore(at);
            flags.push_back(text.crlf[end]);
            text.crlf.erase(text.crlf.begin() + static_cast<long>(end));
        }
        ModelChange change{false, at, std::string(1, text.chars[at]), flags};
        text.chars.erase(at, 1);
        caret = at;
        Record(change, [](const ModelChange& last) { return !last.inserted; });
    }
    void Move(std::size_t to) {
        caret = std::min(to, text.chars.size());
        open = false;
    }
    void Undo() {
        open = false;
        if (applied == 0) {
            return;
        }
        const ModelChange& c = steps[--applied];
        if (c.inserted) {
            Remove(c);
        } else {
            Put(c);
        }
    }
    void Redo() {
        open = false;
        if (applied == steps.size()) {
            return;
        }
        const ModelChange& c = steps[applied++];
        if (c.inserted) {
            Put(c);
        } else {
            Remove(c);
        }
    }

    const ModelText& Text() const { return text; }
    std::size_t Caret() const { return caret; }
    bool Modified() const { return applied != 0; }

  private:
    template <typename Joins>
    void Record(ModelChange change, Joins joins) {
        if (applied < steps.size()) {
            steps.resize(applied);
            open = false;
        }
        if (open && !steps.empty() && joins(steps.back())) {
            ModelChange& last = steps.back();
            if (change.inserted || change.position == last.position) {
                last.text += change.text;
                last.ends.insert(last.ends.end(), change.ends.begin(), change.ends.end());
            } else {
                last.text.insert(0, change.text);
                last.ends.insert(last.ends.begin(), change.ends.begin(), change.ends.end());
                last.position = change.position;
            }
        } else {
            steps.push_back(change);
            ++applied;
        }
        open = true;
    }
    void Put(const ModelChange& c) {
        const std::size_t end = text.EndsBefore(c.position);
        text.chars.insert(c.position, c.text);
        text.crlf.insert(text.crlf.begin() + static_cast<long>(end), c.ends.begin(), c.ends.end());
        caret = c.position + c.text.size();
    }
    void Remove(const ModelChange& c) {
        const std::size_t end = text.EndsBefore(c.position);
        text.crlf.erase(text.crlf.begin() + static_cast<long>(end),
                        text.crlf.begin() + static_cast<long>(end + c.ends.size()));
        text.chars.erase(c.position, c.text.size());
        caret = c.position;
    }

    ModelText text;
    std::size_t caret = 0;
    std::vector<ModelChange> steps;
    std::size_t applied = 0;
    bool open = false;  // the last step may take more of the same run
};

// Random typing, deleting, caret motions, undo and redo, then a save: the
// file holds exactly what the model's text is, line ends and all, and the
// caption's mark says whether the model's text differs from the file.
TEST(EdliteUndo, RandomEditsUndoneAndRedoneLeaveTheTextTheModelHolds) {
    const std::string initial = "first\r\nsecond\nthird\r\n\r\nfifth";
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 random(seed);
        auto pick = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
        ModelText start;
        start.chars = "first\nsecond\nthird\n\nfifth";
        start.crlf = {true, false, true, true};
        ASSERT_EQ(start.FileBytes(), initial);
        UndoModel model(start);
        std::string script;
        for (int i = 0; i < 400; ++i) {
            const unsigned roll = pick(100);
            if (roll < 30) {
                const char c = "abcxyz"[pick(6)];
                script += std::string("type ") + c + "\n";
                model.Type(c);
            } else if (roll < 36) {
                script += "key Return\n";
                model.Type('\n');
            } else if (roll < 46) {
                script += "key BackSpace\n";
                model.Delete(false);
            } else if (roll < 52) {
                script += "key ctrl+d\n";
                model.Delete(true);
            } else if (roll < 60) {
                script += "key ctrl+b\n";
                model.Move(model.Caret() == 0 ? 0 : model.Caret() - 1);
            } else if (roll < 68) {
                script += "key ctrl+f\n";
                model.Move(model.Caret() + 1);
            } else if (roll < 72) {
                script += "key Escape\nkey <\n";
                model.Move(0);
            } else if (roll < 88) {
                script += "key ctrl+_\n";
                model.Undo();
            } else {
                script += "key Escape\nkey _\n";
                model.Redo();
            }
        }
        Folder folder;
        const std::string path = folder.Write("random.txt", initial);
        const Outcome run = Edlite({path}, script + "text -\n" + save + quit, 120);
        ASSERT_EQ(run.run.exitCode, 0) << "seed " << seed << "\n" << Describe(run);
        ASSERT_EQ(run.screens.size(), 1u) << "seed " << seed;
        EXPECT_EQ(TitleOf(run.screens[0], path), (model.Modified() ? "*" : "") + path)
            << "seed " << seed;
        EXPECT_EQ(Bytes(path), model.Text().FileBytes()) << "seed " << seed << "\n" << script;
    }
}

}  // namespace
}  // namespace edlitetest
