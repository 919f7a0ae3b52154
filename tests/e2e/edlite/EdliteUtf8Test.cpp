// End to end on the headless display: texts in UTF-8 and in code page 1252
// opened, stepped through by characters, typed into, saved and read back
// from the screen text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EdliteRun.h"

namespace edlitetest {
namespace {

using Lines = std::vector<std::string>;

const char* const save = "key ctrl+x\nkey ctrl+s\n";

std::string Command(const std::string& text) {
    return "key Escape\nkey x\ntype " + text + "\nkey Return\n";
}

// Each text is opened (with an encoding forced or found), then two C-f,
// an X typed, one C-d and a save; the file then holds saved and the
// window's first line shows shown.
struct Text {
    const char* name;
    std::vector<std::string> options;
    std::string bytes;
    std::string first;  // script lines before the edit
    bool utf8;          // the window reads it as UTF-8 (its title says so)
    std::string saved;  // after the edit
    std::string shown;  // the first line on the screen after the edit
};

// Opens the text after another file, runs keys and a save, and checks the
// file and the window's first line.
void Edit(const Text& t, const std::string& keys) {
    SCOPED_TRACE(t.name);
    Folder folder;
    const std::string other = folder.Write("other.txt", "other\n");
    const std::string a = folder.Write("a.txt", t.bytes);
    std::vector<std::string> arguments = t.options;
    arguments.push_back(other);
    arguments.push_back(a);
    const Outcome run = Edlite(arguments, t.first + keys + save + ShowAll(a) + quit);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    EXPECT_EQ(testsupport::ReadHostFile(a), t.saved);
    ASSERT_EQ(run.screens.size(), 1u) << Describe(run);
    const Lines lines = LinesOf(run.screens[0], a + (t.utf8 ? " (UTF-8)" : ""));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], t.shown) << Describe(run);
}

TEST(EdliteUtf8, TextsStepTypeAndSaveByCharacters) {
    const std::string eAcute = "\xC3\xA9";
    const std::string bad = "\xEF\xBF\xBD";  // the replacement mark
    const std::string grin = "\xF0\x9F\x98\x80";
    const Text texts[] = {
        {"ascii", {}, "plain\n", "", false, "plXin\n", "plXin"},
        {"latin-1 in cp1252", {}, "caf\xE9s\n", "", false, "caX\xE9s\n", "caX" + eAcute + "s"},
        {"german",
         {},
         "Gr\xC3\xBC\xC3\x9F"
         "e\n",
         "",
         true,
         "GrX\xC3\x9F"
         "e\n",
         "GrX\xC3\x9F"
         "e"},
        {"french", {}, eAcute + "t" + eAcute + "\n", "", true, eAcute + "tX\n", eAcute + "tX"},
        {"greek",
         {},
         "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\n",
         "",
         true,
         "\xCE\x9A\xCE\xB1X\xCE\xB7\n",
         "\xCE\x9A\xCE\xB1X\xCE\xB7"},
        {"cyrillic",
         {},
         "\xD0\x96\xD1\x83\xD0\xBA\n",
         "",
         true,
         "\xD0\x96\xD1\x83X\n",
         "\xD0\x96\xD1\x83X"},
        {"emoji outside the font",
         {},
         grin + grin + grin + "a\n",
         "",
         true,
         grin + grin + "Xa\n",
         grin + grin + "Xa"},
        {"combining marks go with their letter",
         {},
         "e\xCC\x81"
         "e\xCC\x81"
         "x\n",
         "",
         true,
         "e\xCC\x81"
         "e\xCC\x81"
         "X\n",
         "e\xCC\x81"
         "e\xCC\x81"
         "X"},
        {"invalid bytes read as UTF-8",
         {"-encoding", "utf-8"},
         "a\xFF" + eAcute + "b\n",
         "",
         true,
         "a\xFFXb\n",
         "a" + bad + "Xb"},
        {"invalid bytes found: cp1252",
         {},
         "a\xFF" + eAcute + "b\n",
         "",
         false,
         "a\xFFX\xA9"
         "b\n",
         "a\xC3\xBFX\xC2\xA9"
         "b"},
        {"a sequence cut at the end",
         {"-encoding", "utf-8"},
         eAcute + "t\xC3",
         "",
         true,
         eAcute + "tX",
         eAcute + "tX"},
        {"utf-8 forced to cp1252",
         {"-encoding", "cp1252"},
         eAcute + "t\n",
         "",
         false,
         "\xC3\xA9X\n",
         "\xC3\x83\xC2\xA9X"},
        {"the encoding command",
         {"-encoding", "cp1252"},
         eAcute + "tu\n",
         Command("encoding UTF-8"),
         true,
         eAcute + "tX\n",
         eAcute + "tX"},
    };
    // A typed Latin-1 letter goes into a UTF-8 text in UTF-8, into a cp1252
    // text as its byte.
    for (const Text& t : {Text{"typed into utf-8",
                               {},
                               "\xC3\xBC"
                               "ab\n",
                               "",
                               true,
                               "\xC3\xBC"
                               "a\xC3\xA9\n",
                               "\xC3\xBC"
                               "a\xC3\xA9"},
                          Text{"typed into cp1252",
                               {},
                               "\xFC"
                               "ab\n",
                               "",
                               false,
                               "\xFC"
                               "a\xE9\n",
                               "\xC3\xBC"
                               "a\xC3\xA9"}}) {
        Edit(t, "key ctrl+f\nkey ctrl+f\ntype \xC3\xA9\nkey ctrl+d\n");
    }
    for (const Text& t : texts) {
        Edit(t, "key ctrl+f\nkey ctrl+f\ntype X\nkey ctrl+d\n");
    }
    // The matcher's "." takes one byte; the selection takes the whole
    // character it is part of, forward and backward, and typing replaces it.
    const Text found{"a match inside a character", {}, "a" + eAcute + "t", "", true, "aXt", "aXt"};
    Edit(found, "key ctrl+s\ntype [^a]\nkey Return\ntype X\n");
    Edit(found, "key Escape\nkey >\nkey ctrl+r\ntype [^t]\nkey Return\ntype X\n");
    // A line motion keeps the column in characters: three characters in,
    // not three bytes (which would fall inside the second one).
    const Text below{"the column below",
                     {},
                     "abc\n" + eAcute + eAcute + eAcute + eAcute + "\n",
                     "",
                     true,
                     "abc\n" + eAcute + eAcute + eAcute + "X" + eAcute + "\n",
                     "abc"};
    Edit(below, "key ctrl+e\nkey Down\ntype X\n");
}

// A search in a UTF-8 text matches whole characters with `.` and sets, and letters beyond ASCII
// in either case after `case`; in a cp1252 text it reads bytes. Each match is replaced by X.
TEST(EdliteUtf8, SearchesMatchWholeCharacters) {
    struct Search {
        const char* name;
        std::string bytes;
        std::string first;  // script lines before the search
        std::string pattern;
        bool utf8;
        std::string saved;
    };
    const std::string zhe = "\xD0\xB6";  // ж
    const Search searches[] = {
        {"dots take whole characters", "a" + zhe + "b\n", "", "a..", true, "X\n"},
        {"a set takes a whole character",
         "a\xC3\xB6"
         "b\n",
         "", "[\xC3\xA4\xC3\xB6]", true, "aXb\n"},
        {"a negated set", "a" + zhe + "b\n", "", "[^a]", true, "aXb\n"},
        {"a letter in either case", "x\xC3\x84y\n", Command("case"), "\xC3\xA4", true, "xXy\n"},
        {"cp1252 reads bytes",
         "a\xE9"
         "b\n",
         "", "a..", false, "X\n"},
        {"cp1252 in either case", "x\xC4y\n", Command("case"), "\xC3\xA4", false, "xXy\n"},
    };
    for (const Search& s : searches) {
        const Text t{s.name, {}, s.bytes, s.first, s.utf8, s.saved, ""};
        SCOPED_TRACE(s.name);
        Folder folder;
        const std::string a = folder.Write("a.txt", t.bytes);
        const Outcome run = Edlite({a}, t.first + "key ctrl+s\ntype " + s.pattern +
                                            "\nkey Return\ntype X\n" + save + quit);
        ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
        EXPECT_EQ(testsupport::ReadHostFile(a), t.saved) << Describe(run);
    }
}

// A UTF-8 file name reaches the window's title as its bytes, and the
// window dump gives it unchanged (a cp1252 title is converted there).
TEST(EdliteUtf8, AUtf8NameIsTheTitleAsItIs) {
    Folder folder;
    const std::string utf8Name = folder.Write(
        "Gr\xC3\xBC\xC3\x9F"
        "e.txt",
        "\xC3\xA9\n");
    const std::string latin1Name = folder.Write("caf\xE9.txt", "plain\n");
    const Outcome run = Edlite({utf8Name, latin1Name}, "windows -\n" + std::string(quit));
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.frames.size(), 1u) << Describe(run);
    EXPECT_EQ(FrameOf(run.frames[0], utf8Name + " (UTF-8)").title, utf8Name + " (UTF-8)")
        << Describe(run);
    const std::string latin1Shown = folder.Path("caf\xC3\xA9.txt");
    EXPECT_EQ(FrameOf(run.frames[0], latin1Shown).title, latin1Shown) << Describe(run);
}

// What the screen shows of a text, in screenshots: Latin-1 letters in a
// UTF-8 text draw exactly as the same letters in a cp1252 text, and Greek,
// Cyrillic and a character no installed font has each leave ink (the last a
// box).
TEST(EdliteUtf8, TextsDrawTheirCharacters) {
    Folder folder;
    const std::string utf8 = folder.Write("utf8.txt",
                                          "Gr\xC3\xBC\xC3\x9F"
                                          "e caf\xC3\xA9 \xC3\xBF\n\xC3\x80\xC3\x86\xC3\x98\n");
    const std::string cp1252 = folder.Write("cp1252.txt",
                                            "Gr\xFC\xDF"
                                            "e caf\xE9 \xFF\n\xC0\xC6\xD8\n");
    const std::string others =
        folder.Write("others.txt", "\xD0\x96\xD0\xBA\n\xCE\xA3\xCE\xBB\n\xF4\x8F\xBF\xBD\n\n");
    std::vector<Picture> shots;
    for (const std::string& file : {utf8, cp1252, others}) {
        const std::string shot = file + ".png";
        const Outcome run = Edlite({file}, "screenshot " + shot + "\n" + quit);
        ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
        shots.push_back(ReadPicture(shot));
        ASSERT_GT(shots.back().width, 0) << shot;
    }
    int differing = 0;
    for (int y = textTop; y < textTop + 2 * lineHeight; ++y) {
        for (int x = 0; x < 400; ++x) {
            differing += shots[0].At(x, y) != shots[1].At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "the two encodings draw the same letters alike";
    EXPECT_GT(DarkPixels(shots[0], 1), 20) << "the letters are drawn";
    for (int line = 0; line < 3; ++line) {
        EXPECT_GT(DarkPixels(shots[2], line), 10) << "line " << line;
    }
    EXPECT_EQ(DarkPixels(shots[2], 3), 0) << "an empty line has no ink";
}

// Keys of characters beyond code page 1252 (the script's type gives them as
// the live display does): into a UTF-8 text as their UTF-8, a character a
// step of typing as any other; in a cp1252 text refused with the bell and a
// word in the prompt, the text's bytes kept and the keys after it typed;
// a cp1252 window's prompt line refuses them too. The Euro sign is code
// page 1252's 128.
TEST(EdliteUtf8, KeysBeyondCp1252TypeIntoUtf8AndRingInCp1252) {
    const std::string utf8Text =
        "\xC3\xBC"
        "ab\n";  // üab
    const std::string cp1252Text = "ab\n";
    const std::string alpha = "\xCE\xB1", zhe = "\xD0\x96", euro = "\xE2\x82\xAC";
    const std::string grin = "\xF0\x9F\x98\x80";
    struct Case {
        const char* name;
        std::string bytes;
        std::string keys;  // script lines, typed at the start of the text
        std::string saved;
        int bells;
        std::string said;  // the prompt line after the keys
    };
    const Case cases[] = {
        {"greek into utf-8", utf8Text, "type " + alpha + "\xCE\xB2\n",
         alpha + "\xCE\xB2" + utf8Text, 0, ""},
        {"cyrillic into utf-8", utf8Text, "type " + zhe + "\xD1\x83\xD0\xBA\n",
         zhe + "\xD1\x83\xD0\xBA" + utf8Text, 0, ""},
        {"the euro sign into utf-8", utf8Text, "type " + euro + "\n", euro + utf8Text, 0, ""},
        {"an emoji into utf-8", utf8Text, "type " + grin + "\n", grin + utf8Text, 0, ""},
        {"among ascii and latin-1", utf8Text, "type x" + zhe + "\xC3\xA9" + grin + "y\n",
         "x" + zhe + "\xC3\xA9" + grin + "y" + utf8Text, 0, ""},
        {"a typed run undone as one step", utf8Text,
         "type " + zhe + alpha + zhe + "\n" + Command("undo"), utf8Text, 0, ""},
        {"a newline ends the run", utf8Text, "type " + zhe + "\\n" + zhe + "\n" + Command("undo"),
         zhe + "\n" + utf8Text, 0, ""},
        {"it replaces the selection", utf8Text, "key shift+Right\ntype " + zhe + "\n", zhe + "ab\n",
         0, ""},
        {"greek refused in cp1252", cp1252Text, "type " + alpha + "\n", cp1252Text, 1,
         "cannot type U+03B1 in a cp1252 text"},
        {"an emoji refused in cp1252", cp1252Text, "type " + grin + "\n", cp1252Text, 1,
         "cannot type U+1F600 in a cp1252 text"},
        {"the selection stays", cp1252Text, "key shift+Right\ntype " + zhe + "\n", cp1252Text, 1,
         "cannot type U+0416 in a cp1252 text"},
        {"the keys after it type", cp1252Text, "type x" + zhe + "y\n", "xyab\n", 1, ""},
        {"the euro sign is cp1252's", cp1252Text, "type " + euro + "\n", "\x80" + cp1252Text, 0,
         ""},
        {"after a prefix key it is unbound", utf8Text, "key Escape\ntype " + zhe + "z\n",
         "z" + utf8Text, 1, ""},
        {"a cp1252 prompt line refuses it", cp1252Text,
         "key ctrl+s\ntype " + zhe + "b\nkey Return\ntype X\n",  // X for the b found
         "aX\n", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string other = folder.Write("other.txt", "other\n");
        const std::string a = folder.Write("a.txt", c.bytes);
        const Outcome run = Edlite({other, a}, c.keys + "bells " + std::to_string(c.bells) +
                                                   "\ntext -\n" + save + ShowAll(a) + quit);
        ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
        EXPECT_EQ(testsupport::ReadHostFile(a), c.saved);
        ASSERT_EQ(run.screens.size(), 2u) << Describe(run);
        const std::string title = a + (c.bytes == utf8Text ? " (UTF-8)" : "");
        const Lines prompt = LinesOf(run.screens[0], title);
        ASSERT_FALSE(prompt.empty());
        const Lines lines = LinesOf(run.screens[1], title);
        ASSERT_FALSE(lines.empty());
        // The prompt's line is the window's last; empty, the text's last shows.
        if (!c.said.empty()) {
            EXPECT_EQ(prompt.back(), c.said) << Describe(run);
        } else {
            EXPECT_EQ(prompt.back().find("cannot type"), std::string::npos) << Describe(run);
        }
        // The screen shows the characters of the saved first line (the one
        // byte beyond ASCII in these cp1252 texts is the Euro sign's).
        std::string shown = c.saved.substr(0, c.saved.find('\n'));
        if (c.bytes == cp1252Text && shown[0] == '\x80') {
            shown = euro + shown.substr(1);
        }
        EXPECT_EQ(lines[0], shown) << Describe(run);
    }
}

// The first occurrence of found in text replaced by with.
std::string Replaced(std::string text, const std::string& found, const std::string& with) {
    const std::size_t at = text.find(found);
    return at == std::string::npos ? text : text.replace(at, found.size(), with);
}

// A UTF-8 window's prompt line is UTF-8: characters typed there (beyond
// code page 1252 or in it), stepped over, deleted and pasted by whole
// characters, reach a search or a replace as the text's own bytes. Each
// search is ended by an X typed over what it found; no key rings.
TEST(EdliteUtf8, AUtf8WindowsPromptTakesWholeCharacters) {
    const std::string zhuk = "\xD0\x96\xD1\x83\xD0\xBA";  // Жук
    const std::string alpha = "\xCE\xB1", beta = "\xCE\xB2", omega = "\xCF\x89";
    const std::string euro = "\xE2\x82\xAC", grin = "\xF0\x9F\x98\x80";
    const std::string uUmlaut = "\xC3\xBC", acute = "\xCC\x81";  // a combining acute accent
    const std::string text =
        uUmlaut + " " + zhuk + " " + alpha + beta + " " + euro + "5 " + grin + " e" + acute + "\n";
    const std::string search = "key ctrl+s\ntype ";
    const std::string found = "key Return\ntype X\n";
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string keys;
        std::string saved;
    };
    const Case cases[] = {
        {"cyrillic", {}, search + zhuk + "\n" + found, Replaced(text, zhuk, "X")},
        {"greek", {}, search + alpha + beta + "\n" + found, Replaced(text, alpha + beta, "X")},
        {"the euro sign, a key of code page 1252",
         {},
         search + euro + "\n" + found,
         Replaced(text, euro, "X")},
        {"an emoji", {}, search + grin + "\n" + found, Replaced(text, grin, "X")},
        {"a latin-1 letter", {}, search + uUmlaut + "\n" + found, Replaced(text, uUmlaut, "X")},
        {"a letter and its combining mark",
         {},
         search + "e" + acute + "\n" + found,
         Replaced(text, "e" + acute, "X")},
        {"backspace takes a whole character",
         {},
         search + zhuk + alpha + "\nkey BackSpace\n" + found,
         Replaced(text, zhuk, "X")},
        {"backspace takes a letter with its mark",
         {},
         search + "\xD0\x96" + "e" + acute + "\nkey BackSpace\ntype \xD1\x83\xD0\xBA\n" + found,
         Replaced(text, zhuk, "X")},
        {"C-b steps back a whole character",
         {},
         search + "\xD0\x96\xD0\xBA\nkey ctrl+b\ntype \xD1\x83\n" + found,
         Replaced(text, zhuk, "X")},
        {"C-b and C-f step over whole characters",
         {},
         search + "\xD0\x96\xD0\xBA\nkey ctrl+b\nkey ctrl+b\nkey ctrl+f\ntype \xD1\x83\n" + found,
         Replaced(text, zhuk, "X")},
        {"C-d deletes a whole character",
         {},
         search + "\xD0\x96" + omega +
             "\xD1\x83\xD0\xBA\nkey ctrl+b\nkey ctrl+b\nkey ctrl+b\nkey ctrl+d\n" + found,
         Replaced(text, zhuk, "X")},
        {"the clipboard pastes",
         {},
         "set-clipboard " + zhuk + "\nkey ctrl+s\nkey ctrl+y\n" + found,
         Replaced(text, zhuk, "X")},
        {"the primary selection pastes",
         {},
         "set-primary " + grin + "\nkey ctrl+s\nkey shift+Insert\n" + found,
         Replaced(text, grin, "X")},
        {"a replace with a UTF-8 text",
         {},
         Command("replace " + alpha + beta + " " + omega + zhuk) + "type !\n",
         Replaced(text, alpha + beta, omega + zhuk)},
        {"the prompt follows the encoding command",
         {"-encoding", "cp1252"},
         Command("encoding utf-8") + search + zhuk + "\n" + found,
         Replaced(text, zhuk, "X")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string other = folder.Write("other.txt", "other\n");
        const std::string a = folder.Write("a.txt", text);
        std::vector<std::string> arguments = c.options;
        arguments.push_back(other);
        arguments.push_back(a);
        const Outcome run = Edlite(arguments, c.keys + "bells 0\n" + save + quit);
        ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
        EXPECT_EQ(testsupport::ReadHostFile(a), c.saved) << Describe(run);
    }
}

// What edlite writes in the prompt names a file in the prompt's encoding (a
// name is UTF-8 when its bytes are, else code page 1252, as the title reads
// it); a name typed in a UTF-8 window's prompt is the host's UTF-8 name.
TEST(EdliteUtf8, ThePromptNamesFilesInItsEncoding) {
    const std::string grusse =
        "Gr\xC3\xBC\xC3\x9F"
        "e.txt";
    const std::string zhuk = "\xD0\x96\xD1\x83\xD0\xBA.txt";
    const struct {
        const char* name;
        std::string file;
        std::string bytes;
        bool utf8;
        std::string said;  // as the screen text shows it, in UTF-8
    } cases[] = {
        {"a latin-1 name in a UTF-8 window", "caf\xE9.txt", "\xD0\x96\n", true,
         "wrote caf\xC3\xA9.txt"},
        {"a UTF-8 name in a UTF-8 window", zhuk, "\xD0\x96\n", true, "wrote " + zhuk},
        {"a UTF-8 name in a cp1252 window", grusse, "plain\n", false, "wrote " + grusse},
        {"a character code page 1252 lacks", zhuk, "plain\n", false, "wrote ???.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string a = folder.Write(c.file, c.bytes);
        const Outcome run = Edlite({a}, "type x\n" + std::string(save) + "text -\n" + quit);
        ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
        ASSERT_EQ(run.screens.size(), 1u) << Describe(run);
        const std::string title = folder.Path(c.file) + (c.utf8 ? " (UTF-8)" : "");
        const Lines lines = LinesOf(run.screens[0], title);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.said) << Describe(run);
    }
    Folder folder;
    const std::string a = folder.Write("a.txt", "\xD0\x96\n");
    const Outcome run =
        Edlite({a}, Command("visit " + folder.Path(zhuk)) + "type x\n" + save + quit);
    ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
    EXPECT_EQ(testsupport::ReadHostFile(folder.Path(zhuk)), "x") << Describe(run);
}

// The command words are shared by the windows: a search given again in a
// window of the other encoding (C-s and Return, keeping the pattern) looks
// for the same characters there, in its own bytes.
TEST(EdliteUtf8, ARepeatedSearchKeepsItsCharactersAcrossEncodings) {
    const std::string closeWindow = "key ctrl+x\nkey k\nkey Return\n";
    const struct {
        const char* name;
        std::string first, second;  // the window searched first, the one below it
        const char* firstEncoding;
        const char* secondEncoding;
        std::string pattern;
        std::string saved;  // the second after the repeated search's X
    } cases[] = {
        {"from UTF-8 to cp1252", "\xC3\xA9t\xC3\xA9\n", "caf\xE9!\n", "utf-8", "cp1252", "\xC3\xA9",
         "cafX!\n"},
        {"from cp1252 to UTF-8", "caf\xE9!\n", "\xC3\xA9t\xC3\xA9\n", "cp1252", "utf-8", "\xC3\xA9",
         "Xt\xC3\xA9\n"},
        {"a character cp1252 lacks stays as its bytes", "\xD0\x96\n", "a\xD0\x96\n", "utf-8",
         "cp1252", "\xD0\x96", "aX\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string second = folder.Write("second.txt", c.second);
        const std::string first = folder.Write("first.txt", c.first);
        const std::vector<std::string> arguments = {"-encoding", c.secondEncoding, second,
                                                    "-encoding", c.firstEncoding,  first};
        const Outcome run =
            Edlite(arguments, "key ctrl+s\ntype " + c.pattern + "\nkey Return\n" + closeWindow +
                                  "key ctrl+s\nkey Return\ntype X\n" + save + quit);
        ASSERT_EQ(run.run.exitCode, 0) << Describe(run);
        EXPECT_EQ(testsupport::ReadHostFile(second), c.saved) << Describe(run);
    }
}

}  // namespace
}  // namespace edlitetest
