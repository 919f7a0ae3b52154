// ColorCatalog: how a requested name becomes a key, which line it matches and
// how the components are decoded, on well-formed and malformed catalogs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CatalogFixture.h"
#include "graphics/ColorCatalog.h"

namespace {

struct ColorCase {
    const char* name;
    std::int16_t found, red, green, blue;
};

class ColorCatalogTest : public CatalogFixture {
  protected:
    void ExpectLookups(const ColorCase* cases, std::size_t count, const char* catalog) {
        for (std::size_t i = 0; i < count; ++i) {
            const ColorCase& c = cases[i];
            std::int16_t r = -1, g = -1, b = -1;
            EXPECT_EQ(ColorCatalog::LookUpColor(c.name, r, g, b), c.found)
                << catalog << ": " << c.name;
            EXPECT_EQ(r, c.red) << catalog << ": " << c.name;
            EXPECT_EQ(g, c.green) << catalog << ": " << c.name;
            EXPECT_EQ(b, c.blue) << catalog << ": " << c.name;
        }
    }
};

TEST_F(ColorCatalogTest, NamesMatchAtTheStartOfALineWithoutSpacesOrCase) {
    Write(first, "colors.ali",
          "lightblue2 1 2 3\n"
          "lightblue 173 216 230\n"
          " navy 0 0 128\n"
          "xnavy 5 5 5\n"
          "gray50 127 127 127\n"
          "Mixed 9 9 9\n"
          "lightblue 0 0 0\n");
    const ColorCase cases[] = {
        {"lightblue", 1, 173, 216, 230},
        {"Light Blue", 1, 173, 216, 230},
        {"  LIGHT  BLUE  ", 1, 173, 216, 230},
        {"lightblue2", 1, 1, 2, 3},
        {"gray 50", 1, 127, 127, 127},
        // The key is in lower case, so a capital in the file never matches.
        {"Mixed", 0, 0, 0, 0},
        // Only at the very first character of the line.
        {"navy", 0, 0, 0, 0},
        {"light", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
        {"   ", 0, 0, 0, 0},
        {nullptr, 0, 0, 0, 0},
    };
    ExpectLookups(cases, std::size(cases), "plain");
}

TEST_F(ColorCatalogTest, LengthFormUsesOnlyItsCharacters) {
    Write(first, "colors.ali", "red 255 0 0\nredder 1 1 1\n");
    std::int16_t r, g, b;
    EXPECT_EQ(ColorCatalog::LookUpColor("redder", 3, r, g, b), 1);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(ColorCatalog::LookUpColor("red", 0, r, g, b), 0);
    EXPECT_EQ(ColorCatalog::LookUpColor("red", -4, r, g, b), 0);
    EXPECT_EQ(ColorCatalog::LookUpColor("red\0der", 7, r, g, b), 1);
    EXPECT_EQ(r, 255);
}

TEST_F(ColorCatalogTest, NameLengthLimitCountsCharactersWithoutSpaces) {
    const std::string longest(ColorCatalog::maxNameLength, 'a');
    Write(first, "colors.ali", longest + " 1 2 3\n" + longest + "a 4 5 6\n");
    std::int16_t r, g, b;
    // The longest name and its space fill a whole piece, so its components
    // are in the next one.
    EXPECT_EQ(ColorCatalog::LookUpColor(longest.c_str(), r, g, b), 1);
    // Spaces do not count towards the limit.
    const std::string spaced = "a a a a a a a a a a" + std::string(longest.size() - 10, 'a');
    EXPECT_EQ(ColorCatalog::LookUpColor((spaced + std::string(200, ' ')).c_str(), r, g, b), 1);
    // One more is refused, whatever the file holds.
    EXPECT_EQ(ColorCatalog::LookUpColor((longest + "a").c_str(), r, g, b), 0);
    EXPECT_EQ(ColorCatalog::LookUpColor(std::string(5000, 'a').c_str(), r, g, b), 0);
}

TEST_F(ColorCatalogTest, MissingFieldsAreZeroAndComponentsClamp) {
    CopyInput(first, "colors.ali", "colors-fields.ali");
    const ColorCase cases[] = {
        {"onlyname", 1, 0, 0, 0},
        {"one", 1, 10, 0, 0},
        {"two", 1, 10, 20, 0},
        {"big", 1, 255, 0, 255},
        {"words", 1, 0, 0, 0},
        {"mixed", 1, 12, 0, 0},
        // Tabs do not separate: the name of that line is "tabbed\t1".
        {"tabbed", 0, 0, 0, 0},
        {"tabbed\t1", 1, 2, 3, 0},
        {"spaced", 1, 1, 2, 3},
    };
    ExpectLookups(cases, std::size(cases), "fields");
}

TEST_F(ColorCatalogTest, LongLinesAreReadAsSeveralPieces) {
    CopyInput(first, "colors.ali", "colors-long.ali");
    const std::string longest(ColorCatalog::maxNameLength, 'n');
    const ColorCase cases[] = {
        // Each piece counts as a line, so the rest of a long line can match.
        {"hidden", 1, 1, 2, 3},
        {"cutoff", 1, 0, 0, 0},
        {longest.c_str(), 1, 0, 0, 0},
        {"tail", 1, 4, 5, 6},
    };
    ExpectLookups(cases, std::size(cases), "long");
}

TEST_F(ColorCatalogTest, BinaryBytesNeitherMatchNorStopTheScan) {
    CopyInput(first, "colors.ali", "colors-binary.ali");
    const ColorCase cases[] = {
        // The NUL at the start of its line hides the rest of that line.
        {"red", 0, 0, 0, 0},
        {"\xff\xfe\xfd", 1, 9, 9, 9},
        // The last line has no newline and still counts.
        {"valid", 1, 10, 20, 30},
        {"missing", 0, 0, 0, 0},
    };
    ExpectLookups(cases, std::size(cases), "binary");
}

// With no catalog anywhere the table built in from the shipped one answers,
// read by the same rules; a catalog that is found, even an empty one, is the
// only one read.
TEST_F(ColorCatalogTest, WithoutACatalogTheBuiltInTableAnswers) {
    const ColorCase builtIn[] = {
        {"navy", 1, 0, 0, 128},       {"Light Blue", 1, 173, 216, 230},
        {"yellow", 1, 255, 255, 0},   {"gray50", 1, 127, 127, 127},
        {"light", 0, 0, 0, 0},  // the key includes the space
        {"nosuchcolour", 0, 0, 0, 0}, {"", 0, 0, 0, 0},
    };
    ExpectLookups(builtIn, std::size(builtIn), "(none)");
    Write(first, "colors.ali", "");
    const ColorCase empty[] = {{"navy", 0, 0, 0, 0}};
    ExpectLookups(empty, std::size(empty), "empty");
    Write(first, "colors.ali", "navy 1 2 3\n");
    const ColorCase own[] = {{"navy", 1, 1, 2, 3}, {"yellow", 0, 0, 0, 0}};
    ExpectLookups(own, std::size(own), "own");
}

TEST_F(ColorCatalogTest, TheFileIsReadAgainOnEveryLookup) {
    Write(first, "colors.ali", "red 1 0 0\n");
    std::int16_t r, g, b;
    ASSERT_EQ(ColorCatalog::LookUpColor("red", r, g, b), 1);
    EXPECT_EQ(r, 1);
    Write(cwd, "colors.ali", "red 2 0 0\n");
    ASSERT_EQ(ColorCatalog::LookUpColor("red", r, g, b), 1);
    EXPECT_EQ(r, 2);
}

}  // namespace
