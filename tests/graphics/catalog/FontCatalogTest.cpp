// FontCatalog: aliases, descriptions with their '*' pieces and fields, the
// typeface of a family and the font file of a typeface, on well-formed and
// malformed catalogs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "CatalogFixture.h"
#include "graphics/FontCatalog.h"

namespace {

namespace fs = std::filesystem;

class FontCatalogTest : public CatalogFixture {};

// The name after ApplyFontAlias, and its result.
std::string Aliased(const char* name, std::int16_t& result) {
    char buffer[FontCatalog::nameSize + 8];
    std::memset(buffer, '#', sizeof buffer);
    std::strcpy(buffer, name);
    result = FontCatalog::ApplyFontAlias(buffer);
    for (std::size_t i = FontCatalog::nameSize; i < sizeof buffer; ++i) {
        EXPECT_EQ(buffer[i], '#') << name << ": wrote past the name";
    }
    return buffer;
}

TEST_F(FontCatalogTest, AliasReplacesTheNameByTheRestOfTheFirstLineBeginningWithIt) {
    Write(first, "fonts.ali",
          "fixed courier-12\n"
          "helv     -*-helvetica-medium-r-*\n"
          "fixedbold times\n"
          "fixed never\n"
          "tabbed\t \tserif\n"
          "-*-times-medium-r-normal--12-* mono\n");
    const struct {
        const char* name;
        std::int16_t result;
        const char* expected;
    } cases[] = {
        {"fixed", 1, "courier-12"},
        {"helv", 1, "-*-helvetica-medium-r-*"},
        {"fixedbold", 1, "times"},
        {"tabbed", 1, "serif"},
        // Only the first word of a line is an alias: a name found inside a
        // line, or at its start but running on, is left alone.
        {"bold", 0, "bold"},
        {"courier", 0, "courier"},
        {"fix", 0, "fix"},
        {"-*-times-medium-r-normal--12-*", 1, "mono"},
        {"-*-times", 0, "-*-times"},
        {"Fixed", 0, "Fixed"},
        {"nothing", 0, "nothing"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        std::int16_t result = -1;
        EXPECT_EQ(Aliased(c.name, result), c.expected) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST_F(FontCatalogTest, MalformedAliasLinesDoNotOverrunOrMatchEmptyTargets) {
    CopyInput(first, "fonts.ali", "fonts-malformed.ali");
    std::int16_t result = -1;
    // The lines without a target are passed over for the last one, which
    // has one but no final newline.
    EXPECT_EQ(Aliased("notarget", result), "helvetica");
    EXPECT_EQ(result, 1);
    // Only the first piece of the long line is its target.
    const std::string target = Aliased("longalias", result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(target, std::string(FontCatalog::aliasLineLength - 10, 't'));
    // The rest of the long line is read as a line of its own.
    EXPECT_EQ(Aliased("spill", result), "rest");
    EXPECT_EQ(Aliased("hidden", result), "hidden");
    EXPECT_EQ(result, 0);
}

TEST_F(FontCatalogTest, AliasRefusesNamesThatAreNotTerminatedInTheirBuffer) {
    Write(first, "fonts.ali", std::string(FontCatalog::nameSize, 'a') + " b\n");
    char name[FontCatalog::nameSize];
    std::memset(name, 'a', sizeof name);
    EXPECT_EQ(FontCatalog::ApplyFontAlias(name), 0);
    EXPECT_EQ(name[0], 'a');
    EXPECT_EQ(FontCatalog::ApplyFontAlias(nullptr), 0);
}

struct DescriptionCase {
    const char* name;
    std::int16_t found;
    std::int16_t height, weight;
    std::uint8_t italic, pitch, charSet;
    const char* faceName;
};

void ExpectDescriptions(const DescriptionCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const DescriptionCase& c = cases[i];
        LOGFONT font;
        std::memset(&font, 0x5a, sizeof font);
        EXPECT_EQ(FontCatalog::DescribeFont(c.name, font), c.found) << c.name;
        if (c.found == 0) {
            EXPECT_EQ(font.lfHeight, 0x5a5a) << c.name << ": changed without a match";
            continue;
        }
        EXPECT_EQ(font.lfHeight, c.height) << c.name;
        EXPECT_EQ(font.lfWeight, c.weight) << c.name;
        EXPECT_EQ(font.lfItalic, c.italic) << c.name;
        EXPECT_EQ(font.lfPitchAndFamily, c.pitch) << c.name;
        EXPECT_EQ(font.lfCharSet, c.charSet) << c.name;
        EXPECT_STREQ(font.lfFaceName, c.faceName) << c.name;
        // Everything the catalogs do not decide is 0.
        EXPECT_EQ(font.lfWidth, 0) << c.name;
        EXPECT_EQ(font.lfEscapement, 0) << c.name;
        EXPECT_EQ(font.lfOrientation, 0) << c.name;
        EXPECT_EQ(font.lfUnderline, 0) << c.name;
        EXPECT_EQ(font.lfStrikeOut, 0) << c.name;
        EXPECT_EQ(font.lfOutPrecision, 0) << c.name;
        EXPECT_EQ(font.lfClipPrecision, 0) << c.name;
        EXPECT_EQ(font.lfQuality, 0) << c.name;
    }
}

const char* const descriptions =
    "-adobe-courier-bold-r-normal--12-120-75-75-m-70-iso8859-1\n"
    "-adobe-courier-medium-o-normal--10-100-75-75-m-60-iso8859-1\n"
    "-adobe-helvetica-Bold-I-normal--14-140-75-75-P-80-iso8859-1\n"
    "-misc-terminal-medium-r-normal--0-0-75-75-c-80-oem\n"
    "-x-aaa-medium-r-normal--7\n"
    "-b&h-lucida\n"
    "-monotype-Courier New-bolder-ii-normal--abc-0-0-0-mono\n";

TEST_F(FontCatalogTest, DescriptionFieldsFillTheLogicalFont) {
    Write(first, "fonts.dir", descriptions);
    const DescriptionCase cases[] = {
        // "normal--12": the empty width field is skipped, so 12 is still the
        // sixth field.
        {"-*-courier-bold-*", 1, 12, 700, 0, 1, 0, "courier"},
        {"*courier*medium*", 1, 10, 400, 1, 1, 0, "courier"},
        {"helvetica", 1, 14, 700, 1, 2, 0, "helvetica"},
        {"terminal", 1, 0, 400, 0, 0, 255, "terminal"},
        // Keywords are whole fields: "bolder", "ii" and "mono" say nothing.
        {"Courier New", 1, 0, 400, 0, 0, 0, "Courier New"},
        {"lucida", 1, 0, 400, 0, 0, 0, "lucida"},
        // No pieces match the first line.
        {"", 1, 12, 700, 0, 1, 0, "courier"},
        {"***", 1, 12, 700, 0, 1, 0, "courier"},
        // Matching is case-sensitive and the pieces must come in order.
        {"Helvetica", 0, 0, 0, 0, 0, 0, ""},
        {"bold*courier", 0, 0, 0, 0, 0, 0, ""},
        // Each piece is looked for from one character after the previous
        // one was found, so pieces may overlap.
        {"aa*aa", 1, 7, 400, 0, 0, 0, "aaa"},
        {"aaa*aaa", 0, 0, 0, 0, 0, 0, ""},
        {nullptr, 0, 0, 0, 0, 0, 0, ""},
    };
    ExpectDescriptions(cases, std::size(cases));
}

TEST_F(FontCatalogTest, TypefaceComesFromTheFirstFamilyLineWithAnAt) {
    Write(first, "fonts.dir", descriptions);
    Write(second, "fonts.tfc",
          "courier@Courier New\n"
          "helvetica Arial\n"
          "helvetica@\n"
          "helvetica@Arial\n"
          "terminal@Terminal\n"
          "lucida@" +
              std::string(40, 'L') + "\n");
    const std::string cutFace(FontCatalog::faceNameSize - 1, 'L');
    const DescriptionCase cases[] = {
        {"-*-courier-bold-*", 1, 12, 700, 0, 1, 0, "Courier New"},
        {"helvetica", 1, 14, 700, 1, 2, 0, "Arial"},
        // OEM by the typeface name, ignoring case.
        {"terminal", 1, 0, 400, 0, 0, 255, "Terminal"},
        // The face name is cut to 31 characters.
        {"lucida", 1, 0, 400, 0, 0, 0, cutFace.c_str()},
        // The tfc line "courier@Courier New" holds "Courier New" too.
        {"Courier New", 1, 0, 400, 0, 0, 0, "Courier New"},
        {"aa*aa", 1, 7, 400, 0, 0, 0, "aaa"},
    };
    ExpectDescriptions(cases, std::size(cases));
}

TEST_F(FontCatalogTest, OemCharacterSetFollowsTheFaceName) {
    Write(first, "fonts.dir",
          "-a-modern-\n-a-Roman-\n-a-SCRIPT-\n-a-terminals-\n-a-roma-\n-a-mapped-\n");
    Write(first, "fonts.tfc", "mapped@Script\n");
    const DescriptionCase cases[] = {
        {"modern", 1, 0, 400, 0, 0, 255, "modern"}, {"Roman", 1, 0, 400, 0, 0, 255, "Roman"},
        {"SCRIPT", 1, 0, 400, 0, 0, 255, "SCRIPT"}, {"terminals", 1, 0, 400, 0, 0, 0, "terminals"},
        {"roma-", 1, 0, 400, 0, 0, 0, "roma"},      {"mapped", 1, 0, 400, 0, 0, 255, "Script"},
    };
    ExpectDescriptions(cases, std::size(cases));
}

TEST_F(FontCatalogTest, MalformedDescriptionsNeverOverrunAndNeedAFamily) {
    CopyInput(first, "fonts.dir", "fonts-malformed.dir");
    const DescriptionCase cases[] = {
        // The first 84 characters hold only the maker; the rest of the line
        // is read as a line of its own.
        {"spill", 1, 12, 700, 0, 1, 0, "spill"},
        // "-lonely-" has no family; the last line, without a final newline,
        // does.
        {"lonely", 1, 9, 400, 0, 0, 0, "sans"},
        {"------", 0, 0, 0, 0, 0, 0, ""},
        {"hidden", 0, 0, 0, 0, 0, 0, ""},
        // A NUL ends the line's text after the slant.
        {"nul", 1, 0, 700, 0, 0, 0, "nul"},
        {"binary", 1, 32767, 400, 1, 2, 0, "binary"},
    };
    ExpectDescriptions(cases, std::size(cases));
}

TEST_F(FontCatalogTest, DescriptionWithoutFilesFails) {
    LOGFONT d{};
    EXPECT_EQ(FontCatalog::DescribeFont("courier", d), 0);
    // A description file alone is enough; the family is its own typeface.
    Write(data, "fonts.dir", "-a-courier-\n");
    EXPECT_EQ(FontCatalog::DescribeFont("courier", d), 1);
    EXPECT_STREQ(d.lfFaceName, "courier");
    // Names longer than a line can never match, even through pieces.
    const std::string longName = "courier" + std::string(FontCatalog::nameSize, '*');
    EXPECT_EQ(FontCatalog::DescribeFont(longName.c_str(), d), 0);
}

TEST_F(FontCatalogTest, FontFileIsAnEightDotThreeNameAfterTheAt) {
    Write(first, "fonts.rsc",
          "Courier New@COUR.TTF\n"
          "Arial ARIAL.TTF\n"
          "Arial@ARIAL.TTF\n"
          "Times@\n"
          "Long@ABCDEFGHIJ.TTF\n"
          "Long@LONG.TTF\n"
          "Short@ABCDEFGH.TTF\n"
          "@NOFACE.TTF\n"
          "Bin\x01\xff@\x01\xff.FON\n");
    const struct {
        const char* face;
        std::int16_t found;
        const char* file;
    } cases[] = {
        {"Courier New", 1, "COUR.TTF"},
        // Lines without an '@' are not entries.
        {"Arial", 1, "ARIAL.TTF"},
        {"Times", 0, ""},
        // A name longer than 12 characters would open some other file.
        {"Long", 1, "LONG.TTF"},
        {"Short", 1, "ABCDEFGH.TTF"},
        {"Bin\x01\xff", 1, "\x01\xff.FON"},
        {"Missing", 0, ""},
        {"", 0, ""},
        {nullptr, 0, ""},
    };
    for (const auto& c : cases) {
        char file[FontCatalog::fileNameSize + 4];
        std::memset(file, '#', sizeof file);
        file[0] = '\0';
        EXPECT_EQ(FontCatalog::FindFontFile(c.face, file), c.found) << (c.face ? c.face : "null");
        EXPECT_STREQ(file, c.file) << (c.face ? c.face : "null");
        for (std::size_t i = FontCatalog::fileNameSize; i < sizeof file; ++i) {
            EXPECT_EQ(file[i], '#') << "wrote past the file name";
        }
    }
    char file[FontCatalog::fileNameSize];
    fs::remove(first / "fonts.rsc");
    EXPECT_EQ(FontCatalog::FindFontFile("Courier New", file), 0);
}

}  // namespace
