// Color: components from names through a scratch "colors.ali", from 16-bit
// values and from RGB values, and how colours share slots of the toolkit
// palette.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CatalogFixture.h"
#include "graphics/Color.h"
#include "graphics/ColorPalette.h"
#include "windows.h"

namespace {

// The fixture's scratch directories stand in for the real catalogs, but the toolkit palette is
// shared by the tests of one process. Slots taken by one test may still be taken in the next.
class ColorTest : public CatalogFixture {};

// The device colour the palette holds in slot.
PALETTEENTRY EntryAt(std::int16_t slot) {
    // GetPaletteEntries returns the number of entries it copied. For a slot outside the palette
    // the count check fails, and the zeroed entry reads as black.
    PALETTEENTRY e{};
    EXPECT_EQ(GetPaletteEntries(ColorPalette::Toolkit().Handle(), static_cast<UINT>(slot), 1, &e),
              1u);
    return e;
}

void ExpectColor(const Color& color, std::int16_t r, std::int16_t g, std::int16_t b,
                 const std::string& what) {
    // The outputs start at values no correct answer has: -1 is no component, and 1 is not a
    // multiple of 257. A getter that leaves one of them unset is therefore caught.
    std::int16_t er = -1, eg = -1, eb = -1;
    color.GetEntryComponents(er, eg, eb);
    EXPECT_EQ(er, r) << what;
    EXPECT_EQ(eg, g) << what;
    EXPECT_EQ(eb, b) << what;
    std::uint16_t cr = 1, cg = 1, cb = 1;
    color.GetComponents(cr, cg, cb);
    // An 8-bit value v widens to v * 257, which repeats the byte: 173 (0xAD) becomes 44461
    // (0xADAD), and 255 becomes 65535. This helper therefore suits colours made from names or RGB
    // values, but not arbitrary 16-bit ones such as 65280.
    EXPECT_EQ(cr, r * 257) << what;
    EXPECT_EQ(cg, g * 257) << what;
    EXPECT_EQ(cb, b * 257) << what;
    EXPECT_TRUE(color.IsValid()) << what;
    const PALETTEENTRY e = EntryAt(color.Slot());
    EXPECT_EQ(e.peRed, r) << what;
    EXPECT_EQ(e.peGreen, g) << what;
    EXPECT_EQ(e.peBlue, b) << what;
    // The device colour refers to the palette by slot number and is not an RGB value, so it stays
    // right only as long as the slot keeps its colour.
    EXPECT_EQ(color.DeviceColor(), PALETTEINDEX(static_cast<WORD>(color.Slot()))) << what;
}

TEST_F(ColorTest, NamesResolveThroughTheCatalogOrGiveBlack) {
    // The longer name comes first on purpose. A lookup that took a mere prefix as a match would
    // answer "lightblue" with 1 2 3.
    Write(first, "colors.ali",
          "lightblue2 1 2 3\n"
          "lightblue 173 216 230\n"
          "red 255 0 0\n"
          "white 255 255 255\n");
    // With the three letters of "red", 96 blanks make 99 characters and 97 make 100, the two sides
    // of the length limit.
    const std::string blanks96(96, ' ');
    const std::string blanks97(97, ' ');
    const struct {
        std::string name;
        std::int16_t red, green, blue;
    } cases[] = {
        {"lightblue", 173, 216, 230},
        {"Light Blue", 173, 216, 230},
        {"lightblue2", 1, 2, 3},
        {"white", 255, 255, 255},
        {"nosuchcolour", 0, 0, 0},
        {"", 0, 0, 0},
        // 99 characters are looked up, 100 are not, whatever their blanks.
        {"red" + blanks96, 255, 0, 0},
        {"red" + blanks97, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const Color color(c.name.c_str());
        ExpectColor(color, c.red, c.green, c.blue, "'" + c.name + "'");
        // Black from a failed lookup must share slot 0 and not use up a slot of its own.
        if (c.red + c.green + c.blue == 0) {
            EXPECT_EQ(color.Slot(), 0) << c.name;
        }
    }
}

TEST_F(ColorTest, CountedNamesUseOnlyTheirCharacters) {
    Write(first, "colors.ali", "red 255 0 0\nredder 200 0 0\n");
    // The text is 203 characters long, so the last two cases differ only in the count passed: 99
    // characters are looked up and found as red, 100 give black.
    const std::string longName = "red" + std::string(200, ' ');
    // "redder" holds "red" as its first three characters, so the count alone decides between 255
    // and 200. A count of zero or below gives black, as does a null name with a positive count.
    // Green and blue are 0 in every case.
    const struct {
        const char* name;
        std::int16_t length;
        std::int16_t red;
    } cases[] = {
        {"redder", 3, 255},
        {"redder", 6, 200},
        {"red\0der", 7, 255},  // a zero ends the name early
        {"red", 0, 0},
        {"red", -1, 0},
        {nullptr, 3, 0},
        {longName.c_str(), 99, 255},
        {longName.c_str(), 100, 0},
    };
    for (const auto& c : cases) {
        const Color color(c.name, c.length);
        ExpectColor(color, c.red, 0, 0, std::to_string(c.length));
    }
    const Color none(static_cast<const char*>(nullptr));
    ExpectColor(none, 0, 0, 0, "null name");
}

// Without any colors.ali the built-in table names the colours; a name it
// does not hold is black as ever.
TEST_F(ColorTest, MissingCatalogGivesTheBuiltInColoursAndBlackForUnknownNames) {
    // Nothing is written to the scratch directories in this test, so the answer has to come from
    // the built-in table.
    const Color red("red");
    ExpectColor(red, 255, 0, 0, "red without colors.ali");
    const Color unknown("nosuchcolour");
    ExpectColor(unknown, 0, 0, 0, "an unknown name without colors.ali");
    EXPECT_EQ(unknown.Slot(), 0);
}

TEST_F(ColorTest, ComponentsKeepSixteenBitsAndShowTheirHighBytes) {
    // The braces with explicit types pick the constructor for 16-bit components. 65535 (0xFFFF)
    // and 65280 (0xFF00) differ in the low byte but share the high byte 255.
    const Color a(std::uint16_t{65535}, std::uint16_t{0}, std::uint16_t{0});
    const Color b(std::uint16_t{65280}, std::uint16_t{0}, std::uint16_t{0});
    std::uint16_t r = 0, g = 1, bl = 1;
    b.GetComponents(r, g, bl);
    // The full value is kept as given, not rebuilt from the device byte, which would give 255 *
    // 257 = 65535.
    EXPECT_EQ(r, 65280);
    std::int16_t er = 0, eg = 1, eb = 1;
    b.GetEntryComponents(er, eg, eb);
    EXPECT_EQ(er, 255);
    EXPECT_EQ(a.Slot(), b.Slot()) << "both are red 255 on the device";
    const PALETTEENTRY e = EntryAt(a.Slot());
    EXPECT_EQ(e.peRed, 255);
    EXPECT_EQ(e.peGreen, 0);

    // The low byte is cut off, not rounded: 0x12FF shows as 0x12, although 0x13 would be nearer.
    const Color c(std::uint16_t{0x12FF}, std::uint16_t{0x3400}, std::uint16_t{0x56AB});
    c.GetEntryComponents(er, eg, eb);
    EXPECT_EQ(er, 0x12);
    EXPECT_EQ(eg, 0x34);
    EXPECT_EQ(eb, 0x56);
}

TEST_F(ColorTest, RgbValuesTakeTheLowThreeBytes) {
    // Red is the lowest byte, as in a COLORREF: 0x00E6D8AD is red 0xAD (173), green 0xD8 (216) and
    // blue 0xE6 (230).
    const struct {
        std::uint32_t rgb;
        std::int16_t red, green, blue;
    } cases[] = {
        {0x00E6D8ADu, 0xAD, 0xD8, 0xE6},
        {0xFF000001u, 1, 0, 0},  // the top byte is not a component
        {0x00FFFFFFu, 255, 255, 255},
    };
    for (const auto& c : cases) {
        const Color color(c.rgb);
        ExpectColor(color, c.red, c.green, c.blue, std::to_string(c.rgb));
    }
}

TEST_F(ColorTest, ExactColoursShareASlotAndNewOnesTakeTheNext) {
    ColorPalette& palette = ColorPalette::Toolkit();
    const Color black0(std::uint16_t{0}, std::uint16_t{0}, std::uint16_t{0});
    EXPECT_EQ(black0.Slot(), 0) << "slot 0 is black from the start";

    // The next slot is read at run time because earlier tests may have taken some. The test needs
    // the colours 11 22 33 and 11 22 34 to be new to the palette, so other tests in this program
    // should not use them.
    const std::int16_t next = palette.NextSlot();
    const Color taken(std::uint16_t{0x1100}, std::uint16_t{0x2200}, std::uint16_t{0x3300});
    EXPECT_EQ(taken.Slot(), next);
    EXPECT_EQ(palette.NextSlot(), next + 1);

    // The low bytes differ from those of the first colour, but the high bytes are again 11 22 33,
    // and these decide the slot.
    const Color again(std::uint16_t{0x11FF}, std::uint16_t{0x2280}, std::uint16_t{0x3301});
    const Color byRgb(std::uint32_t{RGB(0x11, 0x22, 0x33)});
    EXPECT_EQ(again.Slot(), taken.Slot());
    EXPECT_EQ(byRgb.Slot(), taken.Slot());
    EXPECT_EQ(palette.NextSlot(), next + 1) << "no second slot for the same colour";

    // One step away is a different colour, not a near match.
    const Color close(std::uint32_t{RGB(0x11, 0x22, 0x34)});
    EXPECT_EQ(close.Slot(), next + 1);
    EXPECT_EQ(palette.NextSlot(), next + 2);
}

TEST_F(ColorTest, PredefinedColoursAreMadeOnceAndKept) {
    CreatePredefinedColors();
    ASSERT_NE(black, nullptr);
    ASSERT_NE(white, nullptr);
    // The pointer is kept to show that a second call leaves the existing object in place.
    // Comparing colours would not tell, since a new black would look the same.
    Color* const firstBlack = black;
    CreatePredefinedColors();
    EXPECT_EQ(black, firstBlack);
    // A lower bound, because other holders may add references of their own.
    EXPECT_GE(black->Count(), 1) << "held by a permanent reference";
    ExpectColor(*black, 0, 0, 0, "black");
    ExpectColor(*white, 255, 255, 255, "white");
}

}  // namespace
