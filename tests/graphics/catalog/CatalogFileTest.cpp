// CatalogFile: where a catalog is found, how it is cut into pieces, and the
// field decoders the catalogs share.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "graphics/CatalogFile.h"

namespace {

namespace fs = std::filesystem;

// Checks how a catalog is located, how its bytes are cut into pieces and how the shared decoders
// read numbers and keywords. The search and piece tests write real files into the scratch tree
// that CatalogFixture builds anew for each test, then open them by bare name, so the directory
// search is always part of what is tested. FirstPiece reduces an open to one string for tests that
// only ask which file was found. The decoder tests at the end need no files and so do without the
// fixture.
class CatalogFileTest : public CatalogFixture {
  protected:
    // The first piece of the catalog called name, or "(closed)".
    std::string FirstPiece(const char* name) {
        // Each call opens the catalog afresh, so files written or removed between calls change the
        // result.
        CatalogFile file(name);
        if (!file.IsOpen()) {
            return "(closed)";
        }
        char piece[50];
        return file.ReadPiece(piece, sizeof piece) ? piece : "(empty)";
    }
};

TEST_F(CatalogFileTest, CurrentDirectoryComesFirstThenPathInOrderThenData) {
    enum Dir { Cwd, First, Second, Data };
    // In the order of Dir, whose values index this array when the files are placed.
    const fs::path dirs[] = {cwd, first, second, data};
    struct Placement {
        Dir dir;
        const char* text;
    };
    const struct {
        const char* name;
        std::vector<Placement> files;
        const char* expected;
    } cases[] = {
        {"nowhere", {}, "(closed)"},
        {"second only", {{Second, "second"}}, "second"},
        {"first before second", {{Second, "second"}, {First, "first"}}, "first"},
        {"current directory before path", {{First, "first"}, {Cwd, "cwd"}}, "cwd"},
        {"data directory last", {{Data, "data"}, {Second, "second"}}, "second"},
        {"data directory alone", {{Data, "data"}}, "data"},
    };
    for (const auto& c : cases) {
        // Files of the previous case must go from all four directories: the "cwd" file of case
        // four would otherwise win in case five, which expects "second". Removing a file that is
        // not there is no error.
        for (const auto& dir : dirs) {
            fs::remove(dir / "colors.ali");
        }
        for (const auto& placement : c.files) {
            Write(dirs[placement.dir], "colors.ali", std::string(placement.text) + "\n");
        }
        EXPECT_EQ(FirstPiece("colors.ali"), c.expected) << c.name;
    }
}

TEST_F(CatalogFileTest, DirectoriesOfTheNameArePassedOver) {
    // A directory of that name stands in both places searched before second, so stopping at the
    // first existing path would not give "found".
    fs::create_directory(cwd / "fonts.dir");
    fs::create_directory(first / "fonts.dir");
    Write(second, "fonts.dir", "found\n");
    EXPECT_EQ(FirstPiece("fonts.dir"), "found");
}

TEST_F(CatalogFileTest, NamesThatCannotBeFilesLeaveItClosed) {
    // A catalog exists in the current directory, so the refusals below come from the names and not
    // from an empty tree. The last name, at 300 characters, exceeds the 255-byte limit usual for a
    // file name.
    Write(cwd, "colors.ali", "x\n");
    EXPECT_EQ(FirstPiece(nullptr), "(closed)");
    EXPECT_EQ(FirstPiece(""), "(closed)");
    EXPECT_EQ(FirstPiece(std::string(300, 'n').c_str()), "(closed)");
}

TEST_F(CatalogFileTest, PiecesAreBoundedLinesWithoutTheirNewline) {
    const struct {
        const char* name;
        std::string bytes;
        int size;
        std::vector<std::string> pieces;
    } cases[] = {
        {"lines", "ab\ncd\n", 10, {"ab", "cd"}},
        {"no final newline", "ab\ncd", 10, {"ab", "cd"}},
        {"empty lines", "\n\n", 10, {"", ""}},
        {"empty file", "", 10, {}},
        // size - 1 characters fit; the newline of a line that fills the
        // piece comes as an empty piece of its own.
        {"exactly full", "abc\n", 4, {"abc", ""}},
        {"long line", "abcdefg\nh", 4, {"abc", "def", "g", "h"}},
        // A NUL ends the text of its piece; the next piece starts after the
        // line, not after the NUL.
        {"nul byte", std::string("a\0b\nc\n", 6), 10, {"a", "c"}},
        {"carriage return kept", "a\rb\n", 10, {"a\rb"}},
    };
    for (const auto& c : cases) {
        Write(cwd, "fonts.tfc", c.bytes);
        CatalogFile file("fonts.tfc");
        ASSERT_TRUE(file.IsOpen()) << c.name;
        std::vector<std::string> pieces;
        char buffer[16];
        // Filled once, before the first read. The largest size is 10 and the buffer holds 16, so
        // buffer[c.size] is always a valid element, and it stays '#' as long as no read in the
        // loop writes beyond its size. With size 4, "abcdefg" comes as "abc", "def" and "g", each
        // with its NUL within the first four bytes.
        std::memset(buffer, '#', sizeof buffer);
        while (file.ReadPiece(buffer, c.size)) {
            pieces.push_back(buffer);
            EXPECT_EQ(buffer[c.size], '#') << c.name << ": wrote past the piece";
        }
        EXPECT_EQ(pieces, c.pieces) << c.name;
    }
}

TEST_F(CatalogFileTest, ReadPieceRefusesBuffersWithNoRoomForText) {
    Write(cwd, "fonts.rsc", "abc\n");
    CatalogFile file("fonts.rsc");
    // Size 1 has room for the NUL alone and is refused like 0; the '#' checked below shows that
    // not even that NUL was written.
    char buffer[2] = {'#', '#'};
    EXPECT_FALSE(file.ReadPiece(buffer, 1));
    EXPECT_FALSE(file.ReadPiece(buffer, 0));
    EXPECT_FALSE(file.ReadPiece(nullptr, 10));
    EXPECT_EQ(buffer[0], '#');
    // Size 2 leaves room for one character, so this refusal is due to the closed file and not to
    // the size.
    CatalogFile closed("missing.ali");
    EXPECT_FALSE(closed.ReadPiece(buffer, 2));
}

TEST(CatalogDecimal, ReadsLikeAtoiButSaturates) {
    // The length bounds the number, not the NUL: "123" with length 2 gives 12. Text without
    // leading digits gives 0, and twenty nines stop at the limit of 32 bits instead of wrapping.
    const struct {
        const char* text;
        std::size_t length;
        std::int32_t value;
    } cases[] = {
        {"12", 2, 12},
        {"  -7", 4, -7},
        {"\t9", 2, 9},
        {"+5", 2, 5},
        {"12abc", 5, 12},
        {"abc", 3, 0},
        {"", 0, 0},
        {"-", 1, 0},
        {"123", 2, 12},
        {"2147483647", 10, INT32_MAX},
        {"99999999999999999999", 20, INT32_MAX},
        {"-99999999999999999999", 21, INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogFile::DecimalValue(c.text, c.length), c.value) << c.text;
    }
}

// The bytes 0xC9 and 0xE9 differ only in bit 0x20, just as 'I' and 'i' do, so folding case by that
// bit without checking for a letter would make the last pair match. The lengths must agree too:
// neither "bol" nor "bolder" is "bold".
TEST(CatalogKeyword, IgnoresTheCaseOfAsciiLettersOnly) {
    const struct {
        const char* text;
        const char* word;
        bool same;
    } cases[] = {
        {"bold", "bold", true},    {"Bold", "bold", true},  {"BOLD", "bold", true},
        {"bolder", "bold", false}, {"bol", "bold", false},  {"", "i", false},
        {"I", "i", true},          {"\xc9", "\xe9", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogFile::IsKeyword(c.text, std::strlen(c.text), c.word), c.same) << c.text;
    }
}

}  // namespace
