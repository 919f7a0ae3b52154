// End to end on the headless display: copy, cut and paste through the
// clipboard and the primary selection, checked through the host's side of
// the clipboard (the script's clipboard dump), the saved file and the
// prompt line.
#include <gtest/gtest.h>

#include <string>

#include "EdliteRun.h"

namespace edlitetest {
namespace {

// Added after the dumps and the text command in each script of the first test, so the clipboard,
// the primary selection and the prompt line are recorded before saving can say anything.
const char* const save = "key ctrl+x\nkey ctrl+s\n";

// One row: a starting file, a script, and the state expected after it. The last two fields have
// defaults, so a row may stop after the clipboard.
struct Case {
    const char* name;
    std::string content;       // the file's bytes
    // Must end with a newline, because the test puts its own script lines straight after it. A
    // "\\n" within a set-clipboard line reaches the script as a backslash and an n, which stand
    // for a line end in the clipboard.
    std::string keys;          // the script, after which the file is saved
    std::string saved;         // the file's bytes then
    // Compared in every row, so "" here means that an empty clipboard is expected, not that the
    // check is left out.
    std::string clipboard;     // the host's clipboard at the end (UTF-8, LF)
    // Empty means not checked, so a row cannot ask for an empty prompt line this way. The same
    // holds for the primary selection below; a row that gives only that one passes "" here.
    std::string said = "";     // the prompt line at the end, when given
    std::string primary = "";  // the host's primary selection, when given
};

TEST(EdliteClipboard, CopyCutAndPasteGoThroughTheHostsClipboard) {
    // Split before the last letter because a hex escape takes every hex digit after it: "\x9Fe"
    // would be read as one value too large for a char.
    const std::string grusse =
        "Gr\xC3\xBC\xC3\x9F"
        "e";                                                // Grüße in UTF-8
    // Three characters of two bytes each. Pasted into the cp1252 text they give three '?', and the
    // message counts 3, so characters are counted and not bytes.
    const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8";  // При
    // The undo row, traced: the cut empties the line and one undo restores "abc def"; two pastes
    // and a z follow; the next undo takes the z, the last one the second paste, which leaves "abc
    // defabc def". In the primary selection row, P is set before text is selected with the keys
    // and must still be what Shift-Insert pastes.
    const Case cases[] = {
        {"Esc w copies the selection, leaving the text", "hello world\n",
         "key shift+End\nkey Escape\nkey w\n", "hello world\n", "hello world", "copied"},
        {"C-w cuts it", "hello world\n", "key shift+End\nkey ctrl+w\n", "\n", "hello world"},
        {"C-y pastes at the caret, the caret after it", "ab\n",
         "set-clipboard XY\nkey Right\nkey ctrl+y\ntype !\n", "aXY!b\n", "XY"},
        {"a paste replaces the selection", "abcdef\n",
         "set-clipboard -\nkey Right\nkey shift+Right\nkey shift+Right\nkey ctrl+y\n", "a-def\n",
         "-"},
        {"what was cut pastes back elsewhere", "one two\n",
         "key ctrl+e\nkey shift+Left\nkey shift+Left\nkey shift+Left\nkey shift+Left\nkey "
         "ctrl+w\nkey ctrl+a\nkey ctrl+y\n",
         " twoone\n", " two"},
        {"the named commands", "abc\n",
         "key shift+Right\nkey Escape\nkey x\ntype copy\nkey Return\nkey ctrl+e\nkey ctrl+e\nkey "
         "Escape\nkey "
         "x\ntype paste\nkey Return\nkey ctrl+a\nkey shift+Right\nkey Escape\nkey x\ntype "
         "cut\nkey Return\n",
         "bca\n", "a"},
        {"C-Insert copies, Shift-Delete cuts, Shift-Insert pastes the primary selection", "abc\n",
         "set-primary P\nkey shift+Right\nkey ctrl+Insert\nkey End\nkey End\nkey shift+Insert\nkey "
         "Home\nkey shift+Right\nkey shift+Delete\n",
         "bcP\n", "a"},
        {"undo takes a cut back in one step, and a paste", "abc def\n",
         "key shift+End\nkey ctrl+w\nkey ctrl+_\nkey End\nkey ctrl+y\nkey "
         "ctrl+y\ntype z\nkey ctrl+_\nkey ctrl+_\n",
         "abc defabc def\n", "abc def"},
        {"nothing selected: the clipboard keeps its text", "abc\n",
         "set-clipboard kept\nkey Escape\nkey w\nkey ctrl+w\n", "abc\n", "kept", "no selection"},
        {"an empty clipboard pastes nothing", "abc\n", "key ctrl+y\n", "abc\n", "",
         "nothing to paste"},
        {"line ends: LF on the host, each pasted line ending as the file's do", "a\r\nb\r\n",
         "key shift+Down\nkey shift+Right\nkey Escape\nkey w\nset-clipboard x\\ny\\n\nkey "
         "ctrl+End\nkey ctrl+y\n",
         "a\r\nb\r\nx\r\ny\r\n", "x\ny\n"},
        {"a cp1252 text is UTF-8 on the host",
         "Gr\xFC\xDF"
         "e\n",
         "key shift+End\nkey ctrl+w\n", "\n", grusse},
        {"UTF-8 pastes into a cp1252 text as its characters, '?' where it lacks them", "x\xE9\n",
         "set-clipboard " + grusse + " " + privet + "\nkey ctrl+y\n",
         "Gr\xFC\xDF"
         "e ???x\xE9\n",
         grusse + " " + privet, "3 characters not in code page 1252 pasted as ?"},
        {"a '?' of the clipboard's own is not counted as lacking", "\n",
         "set-clipboard why? \xD0\x96\nkey ctrl+y\n", "why? ?\n", "why? \xD0\x96",
         "1 character not in code page 1252 pasted as ?"},
        {"a UTF-8 text copies and pastes its bytes", privet + "\n",
         "key shift+Right\nkey shift+Right\nkey Escape\nkey w\nkey ctrl+e\nkey ctrl+e\nkey "
         "ctrl+y\nset-"
         "clipboard \xE2\x82\xAC\nkey ctrl+y\n",
         privet + "\xD0\x9F\xD1\x80\xE2\x82\xAC\n", "\xE2\x82\xAC"},
        {"the prompt line pastes the clipboard's first line, and Shift-Insert the primary",
         "a\nb\nc\n",
         "set-clipboard goto 2\\nrest\nkey Escape\nkey x\nkey ctrl+y\nkey Return\ntype "
         "X\nset-primary goto 1\nkey Escape\nkey x\nkey shift+Insert\nkey Return\ntype Y\n",
         "a\nYb\nXc\n", "goto 2\nrest"},
        {"a double click offers the word as the primary selection, a click keeps it",
         "hello world\n", "click 70 35\nclick 70 35\nwait 600\nclick 20 51\nkey shift+Insert\n",
         "hello world\nworld", "", "", "world"},
    };
    for (const Case& c : cases) {
        Folder folder;
        const std::string path = folder.Write("clip.txt", c.content);
        // The dumps go to files in the row's folder, which are read once the program has ended.
        const Outcome run =
            Edlite({path}, c.keys + "clipboard " + folder.Path("clipboard") + "\nprimary " +
                               folder.Path("primary") + "\ntext -\n" + save + quit);
        // A failed run ends the whole test here, as its files would tell nothing; a mismatch in
        // the checks below lets the other rows run.
        ASSERT_EQ(run.run.exitCode, 0) << c.name << "\n" << Describe(run);
        EXPECT_EQ(testsupport::ReadHostFile(path), c.saved) << c.name;
        // A dump ends with a newline of its own.
        EXPECT_EQ(testsupport::ReadHostFile(folder.Path("clipboard")), c.clipboard + "\n")
            << c.name;
        if (!c.primary.empty()) {
            EXPECT_EQ(testsupport::ReadHostFile(folder.Path("primary")), c.primary + "\n")
                << c.name;
        }
        if (!c.said.empty()) {
            // The script holds one text command, hence one screen.
            ASSERT_EQ(run.screens.size(), 1u) << c.name;
            const std::vector<std::string> lines = LinesOf(run.screens[0], path);
            ASSERT_FALSE(lines.empty()) << c.name;
            EXPECT_EQ(lines.back(), c.said) << c.name;
        }
    }
}

TEST(EdliteClipboard, CutAndPasteMarkTheTextModified) {
    Folder folder;
    const std::string path = folder.Write("mark.txt", "abc\n");
    // Takes a screen after each of three steps: the cut leaves "bc", the undo brings back "abc",
    // and the paste adds the "a" again. The last step relies on the undo leaving the clipboard as
    // the cut filled it.
    const std::string keys =
        "key shift+Right\nkey ctrl+w\ntext -\nkey ctrl+_\ntext -\nkey ctrl+y\ntext -\n";
    const Outcome run = Edlite({path}, keys + quit);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.screens.size(), 3u);
    // The star before the path marks a modified text.
    EXPECT_EQ(run.screens[0][0].title, "*" + path);
    EXPECT_EQ(run.screens[1][0].title, path) << "undone: as the file is";
    EXPECT_EQ(run.screens[2][0].title, "*" + path);
}

}  // namespace
}  // namespace edlitetest
