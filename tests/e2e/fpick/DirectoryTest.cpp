// Reading directories into sorted names on the fixture tree at D:, the growth
// of the names array, and the directory list moving between directories.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DirectoryContents.h"
#include "DirectoryList.h"
#include "DisplayName.h"
#include "FixtureTree.h"
#include "text/StringEditor.h"

namespace {

// The paths in these tests count on D:\WORK being current on drive D:, and D: being the current
// drive. That is how a bare "SUB" finds WORK's SUB, "D:" lists WORK, and "\\" is the root that
// holds ROOT.TXT.
class DirectoryTest : public fpicktest::AtWork {};

// Copies the names in index order, so a single comparison checks content, order and count. The
// loop must stay below Count(), because NameAt gives null outside it and a std::string can't be
// built from null.
std::vector<std::string> Names(const DirectoryContents& contents) {
    std::vector<std::string> names;
    for (std::int16_t i = 0; i < contents.Count(); ++i) {
        names.emplace_back(contents.NameAt(i));
    }
    return names;
}

// Reads StringAt, the text a row displays, with a backslash after directories and high bytes in
// UTF-8. The name used to open a file can differ from it and comes from PathOf.
std::vector<std::string> Shown(const DirectoryList& list) {
    std::vector<std::string> shown;
    for (std::int16_t i = 0; i < list.Count(); ++i) {
        shown.emplace_back(list.StringAt(i));
    }
    return shown;
}

// The list shows the Latin-1 name's characters in UTF-8.
const std::string highBytesShown = "\xC3\x89T\xC3\x89.TXT";
// The tests below address rows by their place here: 0 and 1 are the dot entries, 2 is A.TXT, 5 is
// SUB\, 6 is the name with high bytes, and 7 is one past the end. A file added to WORK in the tree
// shifts these indexes and breaks those tests too.
const std::vector<std::string> workShown = {
    ".\\", "..\\", "A.TXT", "B.TXT", "NAME WITH BLANKS.TXT", "SUB\\", highBytesShown};

// WORK also holds .HIDDEN, which shows up only when the listing options ask for it, so its absence
// here is part of what is checked. A trailing backslash on the path makes no difference, except
// after a drive: "D:\\" is the root while "D:" is the drive's current directory.
TEST_F(DirectoryTest, ADirectoryListsInByteOrderWithoutHiddenDanglingOrUnspellableNames) {
    const struct {
        const char* path;
        std::vector<std::string> names;
    } cases[] = {
        {"D:\\WORK",
         {".", "..", "A.TXT", "B.TXT", "NAME WITH BLANKS.TXT", "SUB", fpicktest::highBytesName}},
        {"D:\\WORK\\",
         {".", "..", "A.TXT", "B.TXT", "NAME WITH BLANKS.TXT", "SUB", fpicktest::highBytesName}},
        {"D:\\", {"ROOT.TXT", "WORK"}},  // a drive's root has no "." or ".."
        {"D:",
         {".", "..", "A.TXT", "B.TXT", "NAME WITH BLANKS.TXT", "SUB",
          fpicktest::highBytesName}},  // the drive's current directory
        {"SUB", {".", "..", "F.TXT"}},
    };
    for (const auto& c : cases) {
        // Whatever the constructor left in the object, ReadDirectory has to replace it: names
        // appended to older ones would fail the exact comparison.
        DirectoryContents contents("");
        EXPECT_TRUE(contents.ReadDirectory(c.path)) << c.path;
        EXPECT_EQ(Names(contents), c.names) << c.path;
    }
}

// The failing paths are a file, a drive that isn't there, a missing folder and an empty string.
// ReadDirectory takes a path as it stands, whereas Load first drops trailing parts until a
// directory is left.
TEST_F(DirectoryTest, LoadingANameThatIsNoDirectoryChangesNothing) {
    DirectoryContents contents("D:\\WORK\\SUB");
    ASSERT_EQ(Names(contents), (std::vector<std::string>{".", "..", "F.TXT"}));
    for (const char* path : {"D:\\WORK\\A.TXT", "Q:\\", "NOSUCH\\X", ""}) {
        EXPECT_FALSE(contents.ReadDirectory(path)) << path;
        EXPECT_EQ(contents.Count(), 3) << path;
    }
    // Load cuts back to the nearest directory first.
    EXPECT_TRUE(contents.Load("D:\\WORK\\SUB\\NOSUCH\\DEEPER"));
    EXPECT_EQ(Names(contents), (std::vector<std::string>{".", "..", "F.TXT"}));
    // Cutting back stops at the path's first part: "NOSUCH\\X" becomes "NOSUCH", which is no
    // directory either, and the search does not go on to the current directory. The 300 X's have
    // no backslash to cut at.
    EXPECT_FALSE(contents.Load("NOSUCH\\X"));
    EXPECT_FALSE(contents.Load(std::string(300, 'X').c_str()));
}

// Growth happens only when the slot needed is not below the capacity, and the new capacity is 2 *
// slot + 2. With 256 names held, appending needs slot 256, giving 2 * 256 + 2 = 514; with 514 held
// it gives 2 * 514 + 2 = 1030. With 255 held, inserting at the front counts as slot 256 and
// already grows to 514.
TEST_F(DirectoryTest, TheArrayGrowsToTwiceTheSlotNeededPlusTwo) {
    const struct {
        int held;
        bool atEnd;
        int capacity;
    } cases[] = {
        {255, true, 256},   // slot 255 is still free
        {255, false, 514},  // inserting before the end counts one slot more
        {256, true, 514},  {513, true, 514}, {514, true, 1030},
    };
    for (const auto& c : cases) {
        // A start that names no directory leaves the array empty, so the number held is exactly
        // the number inserted below.
        DirectoryContents contents("NOSUCH\\X");
        for (int i = 0; i < c.held; ++i) {
            // Index -1 appends at the end; an index of 0 or more inserts before the name there.
            ASSERT_TRUE(contents.InsertName("M", -1));
        }
        EXPECT_TRUE(contents.InsertName("A", c.atEnd ? -1 : 0));
        EXPECT_EQ(contents.Capacity(), c.capacity) << c.held << (c.atEnd ? " at end" : " before");
        EXPECT_EQ(contents.Count(), c.held + 1);
        EXPECT_STREQ(contents.NameAt(c.atEnd ? static_cast<std::int16_t>(c.held) : 0), "A");
    }
}

// IndexFor only computes a place and InsertName does not sort, so the order holds only if each
// name is inserted at the index IndexFor gave for it. Bytes compare as unsigned values and case
// counts: "B" (0x42) comes before "a" (0x61), and "\xE9" comes last.
TEST_F(DirectoryTest, NamesKeepTheirOrderAndIndexesOutsideChangeNothing) {
    DirectoryContents contents("NOSUCH\\X");
    for (const char* name : {"b", "B", "a", "b", "\xE9", ""}) {
        contents.InsertName(name, contents.IndexFor(name));
    }
    EXPECT_EQ(Names(contents), (std::vector<std::string>{"", "B", "a", "b", "b", "\xE9"}));
    // Equal names go after the ones there: a name equal to "b" goes at 5.
    EXPECT_EQ(contents.IndexFor("b"), 5);
    // A null name gets the end index, 6, the same as Count(). FindName returns the first of equal
    // names, so "b" is found at 3 although another stands at 4.
    EXPECT_EQ(contents.IndexFor(nullptr), 6);
    EXPECT_EQ(contents.FindName("b"), 3);
    EXPECT_EQ(contents.FindName("c"), -1);
    EXPECT_EQ(contents.NameAt(-1), nullptr);
    EXPECT_EQ(contents.NameAt(6), nullptr);
    // Index 6 is one past the last name; removing there or at -1 must leave all six in place.
    contents.RemoveAt(6);
    contents.RemoveAt(-1);
    EXPECT_EQ(contents.Count(), 6);
    contents.RemoveAt(0);
    EXPECT_EQ(Names(contents), (std::vector<std::string>{"B", "a", "b", "b", "\xE9"}));
    contents.Clear();
    EXPECT_EQ(contents.Count(), 0);
}

// 10000 files and the two dot entries make 10002 rows, which still fits the 16-bit index used in
// the loop. File n stands at row n + 2, so the last one, F09999.TXT, is at row 10001.
TEST_F(DirectoryTest, AnEnormousDirectoryListsWhole) {
    tree.MakeMany("BIG", 10000);
    DirectoryList list(nullptr, "D:\\BIG", 10, 24, 1, 4, StringEditorDone);
    ASSERT_EQ(list.Count(), 10002);
    EXPECT_STREQ(list.StringAt(2), "F00000.TXT");
    EXPECT_STREQ(list.StringAt(10001), "F09999.TXT");
    // Starts at 3 because row 2 is the first file and the dot entries lead by their own rule.
    // Strictly less also rules out a name listed twice.
    for (std::int16_t i = 3; i < list.Count(); ++i) {
        ASSERT_LT(std::string(list.StringAt(i - 1)), std::string(list.StringAt(i)));
    }
}

TEST_F(DirectoryTest, TheListShowsDirectoriesWithABackslashAndMovesBetweenThem) {
    DirectoryList list(nullptr, "D:\\WORK\\NOSUCH.TXT", 10, 24, 1, 4, StringEditorDone);
    EXPECT_STREQ(list.CurrentDirectory(), "D:\\WORK\\");
    EXPECT_EQ(Shown(list), workShown);

    EXPECT_STREQ(list.PathOf(5), "D:\\WORK\\SUB\\");
    EXPECT_STREQ(list.PathOf(2), "D:\\WORK\\A.TXT");
    EXPECT_STREQ(list.PathOf(1), "D:\\");
    EXPECT_STREQ(list.PathOf(0), "D:\\WORK\\");
    EXPECT_EQ(list.PathOf(7), nullptr);
    EXPECT_EQ(list.PathOf(-1), nullptr);

    EXPECT_TRUE(list.SetDirectory("D:\\WORK\\SUB\\F.TXT"));
    EXPECT_STREQ(list.CurrentDirectory(), "D:\\WORK\\SUB\\");
    EXPECT_EQ(Shown(list), (std::vector<std::string>{".\\", "..\\", "F.TXT"}));
    EXPECT_TRUE(list.SetDirectory(list.PathOf(1)));
    EXPECT_STREQ(list.CurrentDirectory(), "D:\\WORK\\");
    // ".." at the root stays at the root. The path names no drive, so the current directory
    // becomes a plain "\\" and the paths joined to it carry no drive either. The root has no dot
    // entries, which makes row 1 WORK\.
    EXPECT_TRUE(list.SetDirectory("\\..\\.."));
    EXPECT_STREQ(list.CurrentDirectory(), "\\");
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"ROOT.TXT", "WORK\\"}));
    EXPECT_STREQ(list.PathOf(1), "\\WORK\\");

    EXPECT_TRUE(list.IsDirectory("D:\\WORK\\SUB\\..\\"));
    EXPECT_FALSE(list.IsDirectory("D:\\WORK\\A.TXT"));
}

// NEW.TXT is created after the list was read, so a count still at 3 shows that setting the same
// directory did not read it again. The start path lacks the closing backslash and still counts as
// the same directory.
TEST_F(DirectoryTest, SettingTheDirectoryShownReadsNothingAndAFailedMoveKeepsTheList) {
    DirectoryList list(nullptr, "D:\\WORK\\SUB", 10, 24, 1, 4, StringEditorDone);
    tree.Make("WORK/SUB/NEW.TXT");
    EXPECT_TRUE(list.SetDirectory("D:\\WORK\\SUB\\"));
    EXPECT_EQ(list.Count(), 3);
    // The cast gives the null the same type as the literals; a bare nullptr would keep the list's
    // element type from being deduced.
    for (const char* path : {"NOSUCH\\X", "Q:\\X", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(list.SetDirectory(path)) << (path != nullptr ? path : "null");
        EXPECT_STREQ(list.CurrentDirectory(), "D:\\WORK\\SUB\\");
        EXPECT_EQ(list.Count(), 3);
    }
    // A long run of backslashes is no refusal: it restarts at the root.
    EXPECT_TRUE(list.SetDirectory(std::string(300, '\\').c_str()));
    EXPECT_STREQ(list.CurrentDirectory(), "\\");
}

TEST_F(DirectoryTest, ADirectoryRemovedWhileShownLeavesAListThatStillWorks) {
    tree.Make("WORK/GONE/INSIDE.TXT");
    DirectoryList list(nullptr, "D:\\WORK\\GONE", 10, 24, 1, 4, StringEditorDone);
    ASSERT_EQ(Shown(list), (std::vector<std::string>{".\\", "..\\", "INSIDE.TXT"}));
    std::filesystem::remove_all(tree.root + "/WORK/GONE");
    // The names stay until another directory is set.
    EXPECT_STREQ(list.PathOf(2), "D:\\WORK\\GONE\\INSIDE.TXT");
    // PathOf works from the names held, while IsDirectory looks at the disk, so the two disagree
    // once the folder is gone. Setting the vanished file's path then drops INSIDE.TXT and GONE and
    // ends at D:\WORK\.
    EXPECT_FALSE(list.IsDirectory(list.PathOf(0)));
    EXPECT_TRUE(list.SetDirectory("D:\\WORK\\GONE\\INSIDE.TXT"));
    EXPECT_STREQ(list.CurrentDirectory(), "D:\\WORK\\");
    EXPECT_EQ(Shown(list), workShown);
}

TEST_F(DirectoryTest, AStartThatNamesNoDirectoryGivesAnEmptyListThatCanMove) {
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"NOSUCH\\X", "NOSUCH"},
        {"Q:\\X", "Q:"},
        {"", ".\\"},
    };
    for (const auto& c : cases) {
        DirectoryList list(nullptr, c.path, 10, 24, 1, 4, StringEditorDone);
        EXPECT_STREQ(list.CurrentDirectory(), c.shown) << c.path;
        // What an empty start path lists is left open here; only its ".\\" and the move away from
        // it are checked.
        if (c.path[0] != '\0') {
            EXPECT_EQ(list.Count(), 0) << c.path;
        }
        EXPECT_TRUE(list.SetDirectory("D:\\WORK\\SUB"));
        EXPECT_EQ(list.Count(), 3);
    }
}

}  // namespace

namespace {

// An unreadable folder is still a directory, so SetDirectory accepts it and the list holds just
// the two dot entries, enough to leave again. Root skips the test because permissions don't stop
// it from reading.
TEST_F(DirectoryTest, AnUnreadableDirectoryListsItsWayOutAndTheListMovesOn) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "every directory can be read by root";
    }
    tree.Make("WORK/LOCKED/INSIDE.TXT");
    std::filesystem::permissions(tree.root + "/WORK/LOCKED", std::filesystem::perms::none);
    DirectoryList list(nullptr, "D:\\WORK", 10, 24, 1, 4, StringEditorDone);
    EXPECT_TRUE(list.SetDirectory("D:\\WORK\\LOCKED"));
    EXPECT_EQ(Shown(list), (std::vector<std::string>{".\\", "..\\"}));
    EXPECT_TRUE(list.SetDirectory("D:\\WORK\\SUB"));
    EXPECT_EQ(list.Count(), 3);
    // Without permissions the folder can't be emptied by its owner, so they are given back. Only
    // EXPECTs stand in between, so a failed check still gets here.
    std::filesystem::permissions(tree.root + "/WORK/LOCKED", std::filesystem::perms::owner_all);
}

}  // namespace

namespace {

TEST_F(DirectoryTest, ADriveAloneListsAndJoinsAtThatDrivesCurrentDirectory) {
    // "D:" is D:\WORK here, so its names are WORK's and they join without a
    // backslash: "D:\SUB" would be the root's.
    DirectoryList list(nullptr, "D:", 10, 24, 1, 4, StringEditorDone);
    EXPECT_EQ(Shown(list), workShown);
    EXPECT_STREQ(list.PathOf(2), "D:A.TXT");
    EXPECT_STREQ(list.PathOf(5), "D:SUB\\");
    EXPECT_TRUE(list.IsDirectory(list.PathOf(5)));
    EXPECT_TRUE(list.SetDirectory(list.PathOf(5)));
    EXPECT_EQ(Shown(list), (std::vector<std::string>{".\\", "..\\", "F.TXT"}));
}

}  // namespace

namespace {

TEST_F(DirectoryTest, DotAndDotDotLeadWhateverTheOtherNamesBeginWith) {
    // Blanks, '!', '#', '$' and '-' all sort below '.' in byte order.
    for (const char* name : {" LEAD.TXT", "!BANG.TXT", "#HASH.TXT", "$D.TXT", "-DASH\\"}) {
        std::string relative = std::string("ODD/") + name;
        if (relative.back() == '\\') {
            relative.back() = '/';
        }
        tree.Make(relative);
    }
    DirectoryList list(nullptr, "D:\\ODD", 10, 24, 1, 4, StringEditorDone);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{".\\", "..\\", " LEAD.TXT", "!BANG.TXT",
                                                     "#HASH.TXT", "$D.TXT", "-DASH\\"}));
    // Inserted names keep to the same order.
    DirectoryContents contents("NOSUCH\\X");
    // Only the exact names "." and ".." go first. ".a" sorts as an ordinary name, after "-z",
    // because '-' is 0x2D and '.' is 0x2E.
    for (const char* name : {"-z", "..", " a", ".", "!b", ".a"}) {
        contents.InsertName(name, contents.IndexFor(name));
    }
    EXPECT_EQ(Names(contents), (std::vector<std::string>{".", "..", " a", "!b", "-z", ".a"}));
}

// The filter is a list of patterns separated by ';', matched without regard to case, and it
// applies to files only: "b*" keeps B.TXT and still shows SUB\. An empty filter lets every file
// through, but ";;" holds no pattern and so lets none through.
TEST_F(DirectoryTest, ListingOptionsLetThroughHiddenNamesAndMatchingFiles) {
    tree.Make("WORK/.CONFIG/");
    const struct {
        bool hidden;
        const char* filter;
        std::vector<std::string> shown;
    } cases[] = {
        {false, "", workShown},
        {true,
         "",
         {".\\", "..\\", ".CONFIG\\", ".HIDDEN", "A.TXT", "B.TXT", "NAME WITH BLANKS.TXT", "SUB\\",
          highBytesShown}},
        {false, "b*", {".\\", "..\\", "B.TXT", "SUB\\"}},
        {true, ".h*;A.*", {".\\", "..\\", ".CONFIG\\", ".HIDDEN", "A.TXT", "SUB\\"}},
        {false, ";;", {".\\", "..\\", "SUB\\"}},  // no pattern in it: no file
    };
    for (const auto& c : cases) {
        ListingOptions options;
        options.showHidden = c.hidden;
        options.filter = c.filter;
        DirectoryList list(nullptr, "D:\\WORK", 10, 24, 1, 4, StringEditorDone, options);
        EXPECT_EQ(Shown(list), c.shown) << c.filter << (c.hidden ? " with hidden" : "");
        // The options hold for every folder the list moves to.
        EXPECT_TRUE(list.SetDirectory("D:\\WORK\\SUB"));
        // SUB holds only F.TXT beside the dot entries, and none of the filters used here matches
        // it, so 3 rows remain without a filter and 2 with one.
        EXPECT_EQ(list.Count(), c.filter[0] == '\0' ? 3 : 2) << c.filter;
    }
}

TEST_F(DirectoryTest, EntriesKnowTheirKindFromTheSearchAlone) {
    DirectoryList list(nullptr, "D:\\WORK", 10, 24, 1, 4, StringEditorDone);
    const struct {
        std::int64_t index;
        bool directory;
        const char* path;
    } cases[] = {
        {0, true, "D:\\WORK\\"},      {1, true, "D:\\"},   {2, false, "D:\\WORK\\A.TXT"},
        {5, true, "D:\\WORK\\SUB\\"}, {6, false, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.IsDirectoryEntry(c.index), c.directory) << c.index;
        // Row 6 has no path in the table because its path holds the name's raw bytes and not the
        // UTF-8 shown; it is compared separately below.
        if (c.path != nullptr) {
            EXPECT_STREQ(list.PathOf(c.index), c.path) << c.index;
        }
    }
    // The path of a name is the host's, whatever the list shows for it.
    EXPECT_STREQ(list.PathOf(6), (std::string("D:\\WORK\\") + fpicktest::highBytesName).c_str());
    EXPECT_FALSE(list.IsDirectoryEntry(7));
    EXPECT_FALSE(list.IsDirectoryEntry(-1));
}

TEST_F(DirectoryTest, AFolderThatCannotBeReadKeepsItsWayOut) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "every directory can be read by root";
    }
    tree.Make("WORK/LOCKED/INSIDE.TXT");
    std::filesystem::permissions(tree.root + "/WORK/LOCKED", std::filesystem::perms::none);
    DirectoryList list(nullptr, "D:\\WORK\\LOCKED", 10, 24, 1, 4, StringEditorDone);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{".\\", "..\\"}));
    EXPECT_EQ(list.ReadError(), 5u);
    // Row 1 has to lead out even though nothing could be read here, and a move that reads its
    // directory sets the error back to 0.
    EXPECT_TRUE(list.SetDirectory(list.PathOf(1)));
    EXPECT_EQ(list.ReadError(), 0u);
    EXPECT_STREQ(list.CurrentDirectory(), "D:\\WORK\\");
    EXPECT_EQ(list.Count(), static_cast<std::int64_t>(workShown.size()) + 1);  // LOCKED\ too
    std::filesystem::permissions(tree.root + "/WORK/LOCKED", std::filesystem::perms::owner_all);
}

// The choice is made for the whole name: if all of it is valid UTF-8 it stays, otherwise each byte
// is read in code page 1252. The surrogate's bytes ED A0 80 thus become three characters, í, a
// no-break space and €. Literals are split where a hex digit follows an escape, since "\x805"
// would be read as one escape.
TEST(DisplayName, UTF8ShowsAsItselfAndAnythingElseAsItsBytesInCodePage1252) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"PLAIN.TXT", "PLAIN.TXT"},
        {"\xC3\xA7"
         "a",
         "\xC3\xA7"
         "a"},                                                     // ç
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},                          // €
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},  // no font needed to keep it
        {"\xF0\x9F\x98\x80"
         "x",
         "\xF0\x9F\x98\x80"
         "x"},
        {"\xC9T\xC9", "\xC3\x89T\xC3\x89"},  // Latin-1: not UTF-8, read in 1252
        {"\x80"
         "5",
         "\xE2\x82\xAC"
         "5"},                                             // 1252's own €
        {"\xC3", "\xC3\x83"},                              // cut short
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                  // an overlong '/'
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate
        {"", ""},
        // Control characters escaped, whichever way the rest is read.
        {"a\nb^", "a^Jb^^"},
        {"\xC3\xA7\t", "\xC3\xA7^I"},
        {"\xC9\r", "\xC3\x89^M"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayName(c.name), c.shown) << c.name;
    }
    EXPECT_EQ(DisplayName(nullptr), "");
}

// A control byte shows as a caret and the character 64 above it, so a line break, 10, becomes "^J"
// (74); 0x7F becomes "^?". A real caret is doubled so that it can't be taken for the start of an
// escape. 0x1E would come out as "^^" by that rule, hence its "^~".
TEST(DisplayName, ControlCharactersAndCaretsShowEscapedAndReadBack) {
    const struct {
        std::string real;
        std::string shown;
    } cases[] = {
        {"a\nb.txt", "a^Jb.txt"},
        {"x^Jy", "x^^Jy"},              // a caret and a J of the name itself
        {"C:\\d^\\in", "C:\\d^^\\in"},  // a folder ending in a caret, then a separator
        {"\x1C", "^\\"},
        {"\x1B[1m", "^[[1m"},
        {"\x1E", "^~"},  // the caret's own letter is taken
        {"\x1F\x7F", "^_^?"},
        {"\x01\x1A", "^A^Z"},
        {"^", "^^"},
        {"\xE9\x80", "\xE9\x80"},  // bytes above 127 stay
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownForm(c.real), c.shown) << c.real;
        EXPECT_EQ(RealForm(c.shown), c.real) << c.shown;
    }
    // Every byte but 0 reads back, alone and beside a caret.
    for (int b = 1; b < 256; ++b) {
        // The caret beside the byte tests the ambiguous pairs: a real "^J" must show as "^^J" and
        // read back as two characters, not as a line break.
        for (const std::string& real : {std::string(1, char(b)), "^" + std::string(1, char(b)),
                                        std::string(1, char(b)) + "^"}) {
            EXPECT_EQ(RealForm(ShownForm(real)), real) << b;
        }
    }
    // Typed by hand: a caret that starts no escape is a caret.
    const struct {
        const char* typed;
        const char* real;
    } typed[] = {{"a^b", "a^b"}, {"end^", "end^"}, {"^@", "^@"}, {"^j", "^j"}, {"^^^J", "^\n"}};
    // Escapes are read from left to right, so "^^^J" is a doubled caret and then a line break.
    // Lower-case letters and '@' form no escape, and the caret before them is kept.
    for (const auto& t : typed) {
        EXPECT_EQ(RealForm(t.typed), t.real) << t.typed;
    }
    // Offsets in the shown form of real offsets.
    EXPECT_EQ(ShownOffset("C:\\a^Jb^^c", 4), 4u);
    EXPECT_EQ(ShownOffset("C:\\a^Jb^^c", 5), 6u);  // past the line break
    EXPECT_EQ(ShownOffset("C:\\a^Jb^^c", 7), 9u);  // past the caret
    EXPECT_EQ(ShownOffset("a^b", 2), 2u);          // a caret typed alone is one byte
    EXPECT_EQ(ShownOffset("a^J", 99), 3u);
}

}  // namespace
