// End to end on the headless display: the keys that type no character
// (arrows, Home, End, Page Up and Down, Delete, with Shift extending and
// Control), Alt as the escape prefix, and the same keys in the prompt line;
// each case is checked through the text the window saves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EdliteRun.h"

namespace edlitetest {
namespace {

// Drives edlite with scripted keys and mouse input and judges it from outside, either by the file
// it saves or by a dump of its screen. AfterKeys writes a text, runs the keys, saves, quits and
// reads the file back, and ExpectAfterKeys does that for a table of cases, so a typed letter in
// the saved file shows where the caret or selection was. The feedback and wheel tests save
// nothing: their scripts take "text -" dumps before quitting and read lines or the caret's
// position from those. Script pieces are joined as plain text, so each piece has to end its last
// line with a newline.
const char* const save = "key ctrl+x\nkey ctrl+s\n";

// The file after the keys were typed in its window and it was saved.
std::string AfterKeys(const std::string& content, const std::string& keys) {
    Folder folder;
    const std::string path = folder.Write("keys.txt", content);
    // The save comes before the quit because the file on disk is all this helper returns. Keys
    // without a final newline would run into the first line of the save script.
    const Outcome run = Edlite({path}, keys + save + quit);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. After a bad exit the file is still read, so the caller's comparison may fail as
    // well.
    EXPECT_EQ(run.run.exitCode, 0) << Describe(run);
    return testsupport::ReadHostFile(path);
}

// A text, keys typed in it and the file they leave.
struct KeysCase {
    const char* name;
    std::string content;
    std::string keys;
    // Compared byte for byte with the saved file, so line ends and a missing final newline count.
    std::string expected;
};

void ExpectAfterKeys(const std::vector<KeysCase>& cases) {
    for (const KeysCase& c : cases) {
        // A case that differs is reported by name and the remaining cases still run. Each has its
        // own run of the editor, so nothing carries over from one to the next.
        EXPECT_EQ(AfterKeys(c.content, c.keys), c.expected) << c.name;
    }
}

// Vertical moves aim for the column where the run of moves began, not the one a short line cut it
// down to. In the first case End gives column 6, "ab" holds the caret at 2, and the second Down
// returns to 6, so X lands after f. In the tab case column 9 falls after the x, as the tab fills
// columns 0 to 7; later column 3 falls inside the tab and the caret goes before it.
TEST(EdliteKeys, MotionAndEditingKeysEditWhereAUserExpects) {
    // In the plain motion case Left after shift+End puts Q at the start of the selection, not one
    // character back from its end. The prompt case edits "Xgoto 21" into "goto 2": Delete at Home
    // drops X, Delete before the last character drops 1, and the o after g is deleted and typed
    // again. The command counts lines from 0, so M goes before c on the third line.
    ExpectAfterKeys({
        {"Down keeps the goal column across a shorter line", "abcdef\nab\nabcdefgh\n",
         "key End\nkey Down\nkey Down\ntype X\n", "abcdef\nab\nabcdefXgh\n"},
        {"Up keeps it too, and the run ends with another command", "abcdefgh\nab\nabcdefgh\n",
         "key ctrl+x\nkey ctrl+x\nkey Escape\nkey >\nkey Up\nkey ctrl+e\nkey ctrl+b\nkey Up\nkey "
         "Up\ntype X\n",
         "abcdefgXh\nab\nabcdefgh\n"},
        {"a tab counts to its tab stop", "abcdefghij\n\tx\n\ty\n",
         "key ctrl+e\nkey ctrl+b\nkey Down\ntype A\nkey Down\ntype B\nkey ctrl+Home\nkey "
         "Right\nkey Right\nkey Right\nkey Down\ntype C\n",
         "abcdefghij\nC\txA\n\tyB\n"},
        {"Up on the first line and Down on the last stay on their line", "ab\ncd",
         "key Right\nkey Up\ntype 1\nkey Down\nkey Down\ntype 2\n", "a1b\ncd2"},
        {"C-n and C-p still go to the start of the line", "abc\ndef\n",
         "key End\nkey ctrl+n\ntype X\n", "abc\nXdef\n"},
        {"Home, End, C-Home and C-End", "one\ntwo\n",
         "key Down\nkey End\ntype A\nkey Home\ntype B\nkey ctrl+End\ntype C\nkey ctrl+Home\ntype "
         "D\n",
         "Done\nBtwoA\nC"},
        {"Delete deletes after the caret, and the selection", "abc\ndef\n",
         "key Delete\nkey Down\nkey shift+End\nkey Delete\n", "bc\n\n"},
        {"Shift extends from the anchor through every motion", "abcdef\nxyz\n",
         "key Right\nkey Right\nkey shift+Right\nkey shift+Down\nkey shift+Left\ntype Q\n",
         "abQz\n"},
        {"Shift extends backward past the anchor", "abcdef\n",
         "key End\nkey Left\nkey shift+Left\nkey shift+Home\ntype Q\n", "Qf\n"},
        {"a plain motion ends the selection", "abcdef\n", "key shift+End\nkey Left\ntype Q\n",
         "Qabcdef\n"},
        {"Alt-> is Escape >", "one\ntwo\n", "key alt+>\ntype E\n", "one\ntwo\nE"},
        {"Alt after control-X is still the escape prefix", "one\n",
         "key ctrl+x\nkey alt+>\ntype E\n", "one\nE"},
        {"the prompt line's Home, End, Left, Right and Delete", "a\nb\nc\nd\n",
         "key Escape\nkey x\ntype Xgoto 21\nkey Home\nkey Delete\nkey End\nkey Left\nkey "
         "Delete\nkey Home\nkey Right\nkey Delete\ntype o\nkey Return\ntype M\n",
         "a\nb\nMc\nd\n"},
    });
}

// The column Up and Down keep counts characters as the screen shows them:
// a UTF-8 character of any length is one column, a combining mark none, a
// tab up to its stop. Counted in bytes, each of these lands elsewhere.
TEST(EdliteKeys, UpAndDownKeepTheColumnInCharacters) {
    // The first case has 5 characters in 7 bytes, so X belongs after e in the line below; counting
    // bytes would put it after g. Literals are split before an e or b that follows a hex escape,
    // because the escape would otherwise take that letter as another hex digit. The last case
    // holds a lone E9 byte, which is not valid UTF-8 and counts as one column.
    ExpectAfterKeys({
        {"two-byte letters above",
         "Gr\xC3\xBC\xC3\x9F"
         "e\nabcdefgh\n",
         "key End\nkey Down\ntype X\n",
         "Gr\xC3\xBC\xC3\x9F"
         "e\nabcdeXfgh\n"},
        {"two-byte letters below",
         "abcdef\nGr\xC3\xBC\xC3\x9F"
         "e\n",
         "key Right\nkey Right\nkey Right\nkey Down\ntype X\n",
         "abcdef\nGr\xC3\xBCX\xC3\x9F"
         "e\n"},
        {"three-byte euro signs", "\xE2\x82\xAC\xE2\x82\xAC\nabcd\n", "key End\nkey Down\ntype X\n",
         "\xE2\x82\xAC\xE2\x82\xAC\nabXcd\n"},
        {"four-byte emoji, up", "abcd\n\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\n",
         "key Down\nkey End\nkey Up\ntype X\n",
         "abcXd\n\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\n"},
        {"combining marks take no column",
         "e\xCC\x81"
         "e\xCC\x81x\nabcdef\n",
         "key End\nkey Down\ntype X\n",
         "e\xCC\x81"
         "e\xCC\x81x\nabcXdef\n"},
        {"and the caret lands after a letter's marks",
         "abcdef\ne\xCC\x81"
         "e\xCC\x81x\n",
         "key Right\nkey Down\ntype X\n",
         "abcdef\ne\xCC\x81X"
         "e\xCC\x81x\n"},
        {"a tab before a letter", "\t\xC3\xBC\n1234567890ab\n", "key End\nkey Down\ntype X\n",
         "\t\xC3\xBC\n123456789X0ab\n"},
        {"a run over a shorter line keeps the column",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\nab\nabcdef\n", "key End\nkey Down\nkey Down\ntype X\n",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\nab\nabcdXef\n"},
        {"code page 1252: a byte each", "caf\xE9s\nabcdefg\n", "key End\nkey Down\ntype X\n",
         "caf\xE9s\nabcdeXfg\n"},
    });
}

TEST(EdliteKeys, EachKeyDoesWhatItsSeedBindingDoes) {
    std::string lines;
    // Enough lines that two pages down from the top do not reach the end of the text, where
    // different distances would end at the same place.
    for (int i = 0; i < 120; ++i) {
        lines += "line " + std::to_string(i) + "\n";
    }
    struct Pair {
        const char* key;
        const char* seed;
    };
    // The two scripts of a pair must leave the caret at the same place, not use the same number of
    // keys: Right, Right, Left on one side equals a single ctrl+f on the other.
    const Pair pairs[] = {
        {"key Page_Down\nkey Page_Down\n", "key ctrl+v\nkey ctrl+v\n"},
        {"key ctrl+End\nkey Page_Up\n", "key Escape\nkey >\nkey Escape\nkey v\n"},
        {"key Page_Down\nkey alt+v\n", "key ctrl+v\nkey Escape\nkey v\n"},
        {"key ctrl+n\nkey Right\nkey Right\nkey Left\n", "key ctrl+n\nkey ctrl+f\n"},
    };
    for (const Pair& p : pairs) {
        // The typed # records the caret's position in the saved file. Comparing two runs with each
        // other keeps the page size out of the test.
        const std::string mark = "type #\n";
        EXPECT_EQ(AfterKeys(lines, std::string(p.key) + mark),
                  AfterKeys(lines, std::string(p.seed) + mark))
            << p.key;
    }
}

}  // namespace
}  // namespace edlitetest

namespace edlitetest {
namespace {

TEST(EdliteFeedback, APromptLineSaysWhatWentWrong) {
    struct Case {
        const char* name;
        const char* keys;
        // Edlite's dump leaves out empty lines, so with nothing in the prompt the last line found
        // is the text's own "hello world".
        std::string said;  // the window's last line: the prompt's, or the text's when it is empty
    };
    // The four backslashes of the bad pattern are two in the script and one in the typed text, so
    // the search gets an opening group that is not closed. The unknown command is reported by its
    // first word, without the argument 3.
    const Case cases[] = {
        {"a search that finds nothing", "key ctrl+s\ntype nowhere\nkey Return\n", "not found"},
        {"a search that finds says nothing", "key ctrl+s\ntype wor\nkey Return\n", "hello world"},
        {"an unknown command is named", "key Escape\nkey x\ntype frobnicate 3\nkey Return\n",
         "unknown command frobnicate"},
        {"a bad pattern gets the compiler's message", "key ctrl+s\ntype a\\\\(b\nkey Return\n",
         "Badly placed parenthesis"},
        {"C-g is refused without a word", "key ctrl+g\n", "hello world"},
    };
    for (const Case& c : cases) {
        Folder folder;
        const std::string path = folder.Write("said.txt", "hello world\n");
        // The dump has to come before the quit, while the window and its prompt line still exist.
        const Outcome run = Edlite({path}, std::string(c.keys) + "text -\n" + quit);
        ASSERT_EQ(run.run.exitCode, 0) << c.name << "\n" << Describe(run);
        ASSERT_EQ(run.screens.size(), 1u) << c.name;
        const std::vector<std::string> lines = LinesOf(run.screens[0], path);
        // Guards the back() below, which is undefined on an empty vector. Being fatal, it also
        // ends the loop, so later cases do not run after it.
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_EQ(lines.back(), c.said) << c.name;
    }
}

// The caret's line and column at the right end of the prompt line: 1-based,
// the column in characters as the screen shows them (as Up and Down keep
// it), following every way the caret moves, beside what the prompt says.
TEST(EdliteFeedback, TheCaretsLineAndColumnFollowIt) {
    std::string many;
    for (int i = 0; i < 5000; ++i) {
        many += "line " + std::to_string(i) + "\n";
    }
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string content;
        const char* keys;
        const char* position;
        // Left empty, the prompt's message is not checked for that case.
        std::string said = "";  // what the prompt says beside it
    };
    const Case cases[] = {
        {"at the start", {}, "abc\n", "", "L1 C1"},
        {"typing moves it", {}, "abc\ndef\nghi\n", "key Down\nkey Down\ntype XY\n", "L3 C3"},
        {"a tab counts to its stop", {}, "ab\tc\n", "key End\n", "L1 C10"},
        {"UTF-8 counts characters",
         {},
         "Gr\xC3\xBC\xC3\x9F"
         "e\n",
         "key End\n",
         "L1 C6"},
        {"a combining mark counts none", {}, "e\xCC\x81t\n", "key End\n", "L1 C3"},
        {"an invalid byte counts one",
         {"-encoding", "utf-8"},
         "a\xFF"
         "b\n",
         "key End\n",
         "L1 C4"},
        {"code page 1252 counts bytes", {}, "caf\xE9\n", "key End\n", "L1 C5"},
        {"UTF-8 read as code page 1252",
         {"-encoding", "cp1252"},
         "\xC3\xA9\n",
         "key End\n",
         "L1 C3"},
        {"the encoding command counts again",
         {"-encoding", "cp1252"},
         "\xC3\xA9\n",
         "key End\nkey Escape\nkey x\ntype encoding utf-8\nkey Return\n",
         "L1 C2"},
        {"a found match puts it at the match's end",
         {},
         "abc\ndefgh\n",
         "key ctrl+s\ntype fg\nkey Return\n",
         "L2 C5"},
        {"a failed search leaves it, and both read",
         {},
         "abc\ndef\n",
         "key Down\nkey Right\nkey ctrl+s\ntype nowhere\nkey Return\n",
         "L2 C2",
         "not found"},
        {"a deleted newline joins the lines",
         {},
         "abc\ndef\n",
         "key Down\nkey BackSpace\n",
         "L1 C4"},
        {"undo puts it back", {}, "abc\n", "key End\ntype XYZ\nkey ctrl+_\n", "L1 C4"},
        // Counted on from where it was last shown while the text before that
        // is unchanged.
        {"Left counts back along the line",
         {},
         "abcdef\n",
         "key End\nkey Left\nkey Left\n",
         "L1 C5"},
        {"Left back over a tab counts from the line's start",
         {},
         "a\tbcd\n",
         "key End\nkey Left\nkey Left\nkey Left\nkey Left\n",
         "L1 C2"},
        {"Left in UTF-8",
         {},
         "Gr\xC3\xBC\xC3\x9F"
         "e\n",
         "key End\nkey Left\nkey Left\n",
         "L1 C4"},
        {"Backspace over a tab", {}, "a\tb\n", "key End\nkey BackSpace\nkey BackSpace\n", "L1 C2"},
        {"a typed tab reaches its stop", {}, "ab\n", "key End\nkey Tab\ntype x\n", "L1 C10"},
        {"typing before a tab moves what follows",
         {},
         "ab\tc\n",
         "key End\nkey Home\nkey Right\ntype XXXXXX\nkey End\n",
         "L1 C18"},
        {"a typed line end", {}, "abc\n", "key End\nkey Return\ntype x\n", "L2 C2"},
        {"a typed character beyond code page 1252",
         {},
         "\xC3\xA9\n",
         "key End\ntype \xD0\xB6\xD0\xB6\n",
         "L1 C4"},
        {"a paste of two lines",
         {},
         "abc\n",
         "set-clipboard x\\nyz\nkey End\nkey ctrl+y\n",
         "L2 C3"},
        {"the end of a long text", {}, many, "key ctrl+End\n", "L5001 C1"},
        {"goto in a long text",
         {},
         many,
         "key ctrl+End\nkey Escape\nkey =\ntype 2345\nkey Return\nkey End\n",
         "L2346 C10"},
        // Lines of 16 pixels from y 27, characters of about 8 pixels from x 9.
        {"a click", {}, "abc\ndef\n", "click 28 51\n", "L2 C3"},
    };
    for (const Case& c : cases) {
        Folder folder;
        const std::string path = folder.Write("where.txt", c.content);
        // Copied because the case is const; the options go ahead of the file's path.
        std::vector<std::string> arguments = c.options;
        arguments.push_back(path);
        const Outcome run = Edlite(arguments, std::string(c.keys) + "text -\n" + quit);
        ASSERT_EQ(run.run.exitCode, 0) << c.name << "\n" << Describe(run);
        ASSERT_EQ(run.screens.size(), 1u) << c.name;
        // The cases mix encodings, and a window may carry the UTF-8 mark in its title, so the name
        // to look up is built from what the dump shows. at(0) throws if the dump has no window.
        const std::string title =
            path +
            (run.screens[0].at(0).title.find("(UTF-8)") != std::string::npos ? " (UTF-8)" : "");
        EXPECT_EQ(PositionOf(run.screens[0], title), c.position) << c.name;
        // The message and the position are read separately, so a message must match whole, without
        // the position beside it.
        if (!c.said.empty()) {
            EXPECT_EQ(LinesOf(run.screens[0], title).back(), c.said) << c.name;
        }
    }
}

}  // namespace
}  // namespace edlitetest

namespace edlitetest {
namespace {

// Opens a prompt with the given keys, types the text into it and confirms. The text passes through
// the script's type command, so a backslash meant for the editor has to be doubled there.
std::string Prompted(const char* keys, const std::string& text) {
    return std::string(keys) + "type " + text + "\nkey Return\n";
}

// Matches are made visible by typing X over the selection. When a search fails nothing is
// selected, so X goes in at the caret, as in "Xsay Hello" once case matching is back on.
TEST(EdliteSearchReplace, BackwardSearchCaseAndReplaceEditWhereExpected) {
    // Used after an earlier search and confirmed with an empty prompt, which repeats the last
    // pattern: from the third "ab" it reaches the second.
    const std::string backward = "key ctrl+r\n";
    const std::string command = "key Escape\nkey x\n";
    const std::string replace = "key Escape\nkey %\n";
    // A replace command takes the pattern up to the first blank and the rest as replacement, so "x
    // a b" turns x into "a b". In the group case "a1" becomes "<1a1>": the group's digit, then the
    // whole match. The pattern "z*" matches nothing at three places in "ab\n", before a, before b
    // and before the newline, and not again after it. The undo cases expect one undo to take back
    // all replacements while the k typed earlier stays.
    ExpectAfterKeys({
        {"C-r selects the match before the caret", "one two one two\n",
         "key ctrl+e\n" + Prompted("key ctrl+r\n", "one") + "type X\n", "one two X two\n"},
        {"C-r again goes further back", "ab ab ab\n",
         "key ctrl+e\n" + Prompted("key ctrl+r\n", "ab") + backward + "key Return\ntype X\n",
         "ab X ab\n"},
        {"C-r wraps round from the end", "ab\ncd ab\nef\n",
         Prompted("key ctrl+r\n", "ab") + "type X\n", "ab\ncd X\nef\n"},
        {"search-backward is the named command, ^ on an earlier line", "xa\nab\nzz\n",
         "key Escape\nkey >\n" + Prompted(command.c_str(), "search-backward ^a") + "type X\n",
         "xa\nXb\nzz\n"},
        {"case makes searches ignore case", "say Hello\n",
         Prompted(command.c_str(), "case") + Prompted("key ctrl+s\n", "hELLO") + "type X\n",
         "say X\n"},
        {"case again makes them match case", "say Hello\n",
         Prompted(command.c_str(), "case") + Prompted(command.c_str(), "case") +
             Prompted("key ctrl+s\n", "hELLO") + "type X\n",
         "Xsay Hello\n"},
        {"! replaces every match, with groups and the whole match", "a1 b2 a3\n",
         Prompted(replace.c_str(), "a\\\\([0-9]\\\\) <\\\\1\\\\&>") + "key !\n",
         "<1a1> b2 <3a3>\n"},
        {"y replaces, n skips, the rest stay after the last", "x x x x\n",
         Prompted(replace.c_str(), "x y") + "key y\nkey n\nkey y\nkey q\n", "y x y x\n"},
        {"replace starts at the caret and the replacement may hold blanks", "x\nx\n",
         "key ctrl+n\n" + Prompted(command.c_str(), "replace x a b") + "key space\n", "x\na b\n"},
        {"a key that is no answer stops and is read", "x x\n",
         Prompted(replace.c_str(), "x y") + "key y\nkey ctrl+e\ntype !\n", "y x!\n"},
        {"every replacement of a command is one undo step", "x x x\nkeep\n",
         "type k\n" + Prompted(replace.c_str(), "x y") + "key !\nkey ctrl+_\n", "kx x x\nkeep\n"},
        {"a replace that ends in the middle undoes whole too", "x x x\n",
         Prompted(replace.c_str(), "x y") + "key y\nkey y\nkey ctrl+g\nkey ctrl+_\n", "x x x\n"},
        {"an empty match is replaced once at each place", "ab\n",
         Prompted(replace.c_str(), "z* -") + "key !\n", "-a-b-\n"},
    });
}

}  // namespace
}  // namespace edlitetest

namespace edlitetest {
namespace {

// The number of the first line shown, for a text of lines "line N".
int FirstLineShown(const Screen& screen, const std::string& path) {
    const std::vector<std::string> lines = LinesOf(screen, path);
    // Searching backward from position 0 can match there alone, so this is a starts-with test. The
    // result -1 stands for no usable line, and cannot be mistaken for a real number, which starts
    // at 0.
    if (lines.empty() || lines[0].rfind("line ", 0) != 0) {
        return -1;
    }
    return std::stoi(lines[0].substr(5));
}

TEST(EdliteMouse, TheWheelScrollsTheTextUnderThePointerThreeLinesANotch) {
    Folder folder;
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += "line " + std::to_string(i) + "\n";
    }
    const std::string path = folder.Write("wheel.txt", text);
    struct Step {
        const char* name;
        const char* script;
        int moved;  // lines further down than the step before; 1000 for "at the top"
    };
    const Step steps[] = {
        {"two notches towards the user", "wheel -2 300 200\n", 6},
        {"one notch away", "wheel 1 300 200\n", -3},
        {"with shift a page", "keydown Shift\nwheel -1 300 200\nkeyup Shift\n", 24},
        {"far away stops at the top", "wheel 200 300 200\n", 1000},
        {"over the scroll bar", "wheel -2 746 200\n", 6},
        {"over the prompt line", "wheel -1 300 425\n", 3},
        {"outside the window nothing", "wheel -1 900 600\n", 0},
    };
    std::string script = "key Escape\nkey =\ntype 100\nkey Return\ntext -\n";
    for (const Step& s : steps) {
        script += std::string(s.script) + "text -\n";
    }
    const Outcome run = Edlite({path}, script + "move 1020 760\n" + quit);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    // One dump for the start and one after each step; the loop below indexes by this count.
    ASSERT_EQ(run.screens.size(), std::size(steps) + 1) << Describe(run);
    int before = FirstLineShown(run.screens[0], path);
    // Also stops the test when the first line could not be read, since -1 fails it too.
    ASSERT_GT(before, 50) << "the text shows its middle first";
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const int now = FirstLineShown(run.screens[i + 1], path);
        // 1000 is a marker, not a distance: the text has just 300 lines. The jump's length depends
        // on where the view was, so the final place is checked instead.
        if (steps[i].moved == 1000) {
            EXPECT_EQ(now, 0) << steps[i].name;
        } else {
            EXPECT_EQ(now - before, steps[i].moved) << steps[i].name;
        }
        // Moves the reference on, as each expected number is relative to the step before.
        before = now;
    }
}

}  // namespace
}  // namespace edlitetest

namespace edlitetest {
namespace {

TEST(EdliteMouse, DoubleClickSelectsAWordTripleALineShiftClickExtends) {
    // Lines of 16 pixels from y 27, characters of about 8 pixels from x 9.
    const struct {
        const char* name;
        const char* clicks;
        // The point 40 35 is on the first line about four characters in, at "two". The triple
        // click takes the line's newline along, so "four five" moves up behind X. In the last case
        // the caret starts before "one" and the shift-click lands two characters into the second
        // line, so everything up to "fo" is replaced.
        std::string expected;  // after typing X over what they selected
    } cases[] = {
        {"a double click selects the word", "click 40 35\nclick 40 35\n",
         "one X three\nfour five\n"},
        {"a triple click selects the line", "click 40 35\nclick 40 35\nclick 40 35\n",
         "Xfour five\n"},
        {"shift-click extends from the caret",
         "click 12 35\nkeydown Shift\nclick 28 51\nkeyup Shift\n", "Xur five\n"},
    };
    for (const auto& c : cases) {
        // X replaces whatever the clicks selected, so the saved text shows both ends of the
        // selection.
        EXPECT_EQ(AfterKeys("one two three\nfour five\n", std::string(c.clicks) + "type X\n"),
                  c.expected)
            << c.name;
    }
}

}  // namespace
}  // namespace edlitetest
