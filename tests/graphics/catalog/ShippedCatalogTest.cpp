// The catalogs in data/: every name a newcomer is told to use resolves, and
// every line fits the piece it is read in, so none is silently split.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "CatalogFixture.h"
#include "graphics/ColorCatalog.h"
#include "graphics/FontCatalog.h"

namespace {

namespace fs = std::filesystem;

// The root comes from a compile-time macro, so the tests read the catalogs in place in the source
// tree and not a scratch copy.
const fs::path shipped = fs::path(CORVEX_SOURCE_DIR) / "data";

class ShippedCatalogTest : public CatalogFixture {
  protected:
    // The base set-up runs first so that the value set here is the one that stands. The last
    // argument of setenv, 1, replaces a value that is already there. setenv copies its text, so
    // the temporary string may end with the statement.
    void SetUp() override {
        CatalogFixture::SetUp();
        setenv("CORVEX_DATA", shipped.string().c_str(), 1);
    }
};

TEST_F(ShippedCatalogTest, EveryLineFitsItsPiece) {
    const struct {
        const char* file;
        // The limit includes the newline: with a limit of 80, a line may hold 79 characters of
        // text.
        std::size_t longest;  // characters, with the newline
    } files[] = {
        {ColorCatalog::fileName, ColorCatalog::pieceLength},
        {FontCatalog::aliasFileName, FontCatalog::aliasLineLength},
        {FontCatalog::descriptionFileName, FontCatalog::descriptionLineLength},
        {FontCatalog::typefaceFileName, FontCatalog::typefaceLineLength},
        {FontCatalog::fontFileFileName, FontCatalog::fontFileLineLength},
    };
    for (const auto& f : files) {
        // Binary mode keeps carriage returns in the text, so the check for them below sees what is
        // really in the file.
        std::ifstream in(shipped / f.file, std::ios::binary);
        ASSERT_TRUE(in.good()) << f.file;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            // getline drops the newline, hence the + 1. A last line without a newline is counted
            // as if it had one.
            EXPECT_LE(line.size() + 1, f.longest) << f.file << ":" << number;
            EXPECT_EQ(line.find('\r'), std::string::npos) << f.file << ":" << number;
        }
        // An empty file would run through the loop without a single check, so at least one line is
        // required.
        EXPECT_GT(number, 0) << f.file;
    }
}

TEST_F(ShippedCatalogTest, UsualColourNamesResolve) {
    // "Light Blue" checks that capitals and the blank do not matter. gray50 is 127 in each
    // component, not 128.
    const struct {
        const char* name;
        std::int16_t red, green, blue;
    } cases[] = {
        {"black", 0, 0, 0},
        {"white", 255, 255, 255},
        {"red", 255, 0, 0},
        {"Light Blue", 173, 216, 230},
        {"navy", 0, 0, 128},
        {"gray50", 127, 127, 127},
        {"DarkSlateGray", 47, 79, 79},
        {"yellow", 255, 255, 0},
    };
    for (const auto& c : cases) {
        std::int16_t r, g, b;
        // An ASSERT, since r, g and b start without values and must not be compared when the
        // lookup fails.
        ASSERT_EQ(ColorCatalog::LookUpColor(c.name, r, g, b), 1) << c.name;
        EXPECT_EQ(r, c.red) << c.name;
        EXPECT_EQ(g, c.green) << c.name;
        EXPECT_EQ(b, c.blue) << c.name;
    }
}

TEST_F(ShippedCatalogTest, FamiliesAndTheFixedAliasReachAFontFile) {
    // Height, weight and slant follow the name where it gives them: "-*-courier-bold-r-*-*-14-*"
    // must yield 14, 700 and 0, and an "o" or "i" in place of "r" yields italic 1. Pitch 1 is
    // FIXED_PITCH and 2 is VARIABLE_PITCH.
    const struct {
        const char* name;
        const char* face;
        const char* file;
        std::int16_t height, weight;
        std::uint8_t italic, pitch;
    } cases[] = {
        {"fixed", "DejaVu Sans Mono", "DJVMONO.TTF", 12, 400, 0, 1},
        {"courier", "DejaVu Sans Mono", "DJVMONO.TTF", 12, 400, 0, 1},
        {"helvetica", "DejaVu Sans", "DJVSANS.TTF", 12, 400, 0, 2},
        {"times", "DejaVu Serif", "DJVSERIF.TTF", 12, 400, 0, 2},
        {"-*-courier-bold-r-*-*-14-*", "DejaVu Sans Mono", "DJVMONO.TTF", 14, 700, 0, 1},
        {"-*-helvetica-medium-o-*-*-18-*", "DejaVu Sans", "DJVSANS.TTF", 18, 400, 1, 2},
        {"-*-times-bold-i-*-*-24-*", "DejaVu Serif", "DJVSERIF.TTF", 24, 700, 1, 2},
        // A full description that the alias file holds as a target is used
        // as it stands.
        {"-*-times-medium-r-normal--12-*", "DejaVu Serif", "DJVSERIF.TTF", 12, 400, 0, 2},
        {"-*-helvetica-medium-r-normal--12-*", "DejaVu Sans", "DJVSANS.TTF", 12, 400, 0, 2},
    };
    for (const auto& c : cases) {
        // ApplyFontAlias works on the name in place, so it needs a writable buffer of the full
        // nameSize and not the literal. strcpy checks no bounds: a name added to the table must
        // fit with its ending zero.
        char name[FontCatalog::nameSize];
        std::strcpy(name, c.name);
        FontCatalog::ApplyFontAlias(name);
        // Zeroed, so a field that DescribeFont leaves alone compares as 0 and not as leftover
        // memory.
        LOGFONT font{};
        ASSERT_EQ(FontCatalog::DescribeFont(name, font), 1) << c.name << " as " << name;
        EXPECT_STREQ(font.lfFaceName, c.face) << c.name;
        EXPECT_EQ(font.lfHeight, c.height) << c.name;
        EXPECT_EQ(font.lfWeight, c.weight) << c.name;
        EXPECT_EQ(font.lfItalic, c.italic) << c.name;
        EXPECT_EQ(font.lfPitchAndFamily, c.pitch) << c.name;
        char file[FontCatalog::fileNameSize];
        // The face name just found is the key to the font file, so this step closes the chain from
        // alias to description to face to file.
        ASSERT_EQ(FontCatalog::FindFontFile(font.lfFaceName, file), 1) << c.name;
        EXPECT_STREQ(file, c.file) << c.name;
    }
}

}  // namespace
