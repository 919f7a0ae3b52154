// Font: stock names, the font cache, resolution through scratch catalogs and
// the measurements the layout relies on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "core/Diagnostics.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "windows.h"

namespace {

namespace fs = std::filesystem;

class FontTest : public CatalogFixture {
  protected:
    // Copies a DejaVu face of the host under an 8.3 name into the first PATH
    // directory; false when the host has no such file.
    bool InstallFace(const char* hostName, const char* shortName) {
        // The tests use a real face of the host because a catalog font needs a font file that the
        // platform can load. Callers skip the catalog part when this returns false.
        const fs::path source = fs::path("/usr/share/fonts/truetype/dejavu") / hostName;
        if (!fs::exists(source)) {
            return false;
        }
        fs::copy_file(source, first / shortName, fs::copy_options::overwrite_existing);
        return true;
    }

    // The four files form a chain. "bigmono" stands for a pattern, the pattern matches the bold
    // line of fonts.dir with pixel height 20, its family "courier" leads to the face DejaVu Sans
    // Mono, and fonts.rsc names that face's file. Swiss Face has no line in fonts.rsc, so
    // helvetica stops one step short. The file name must match the one given to InstallFace.
    void WriteMonoCatalogs() {
        Write(first, "fonts.ali", "bigmono -*-courier-bold-r-*\n");
        Write(first, "fonts.dir",
              "-dejavu-courier-medium-r-normal--14-140-75-75-m-84-iso8859-1\n"
              "-dejavu-courier-bold-r-normal--20-200-75-75-m-120-iso8859-1\n"
              "-dejavu-helvetica-medium-r-normal--14-140-75-75-p-80-iso8859-1\n");
        Write(first, "fonts.tfc", "courier@DejaVu Sans Mono\nhelvetica@Swiss Face\n");
        Write(first, "fonts.rsc", "DejaVu Sans Mono@DVMONOB.TTF\n");
    }
};

HFONT Stock(INT index) {
    // GetStockObject gives the same handle for the same index, so comparing handles is enough to
    // tell which stock font was chosen.
    return HFONT(GetStockObject(index));
}

TEST_F(FontTest, StockNamesIgnoreCaseAndOtherNamesGiveTheSystemFont) {
    // The trailing blank and the shortened "ANSI_FIXED" show that the whole name must match apart
    // from case. A null name falls back like an unknown one.
    const struct {
        const char* name;
        INT stock;
    } cases[] = {
        {"SYSTEM_FONT", SYSTEM_FONT},
        {"system_font", SYSTEM_FONT},
        {"Ansi_Fixed_Font", ANSI_FIXED_FONT},
        {"ANSI_VAR_FONT", ANSI_VAR_FONT},
        {"device_default_font", DEVICE_DEFAULT_FONT},
        {"OEM_FIXED_FONT", OEM_FIXED_FONT},
        {"SYSTEM_FONT ", SYSTEM_FONT},  // not a stock name; no catalogs
        {"ANSI_FIXED", SYSTEM_FONT},
        {"nosuchfont", SYSTEM_FONT},
        {nullptr, SYSTEM_FONT},
    };
    for (const auto& c : cases) {
        const Font font(c.name);
        const char* shown = c.name != nullptr ? c.name : "(null)";
        EXPECT_TRUE(font.IsValid()) << shown;
        EXPECT_EQ(font.Handle(), Stock(c.stock)) << shown;
    }
    // The entry keeps the caller's spelling even though the match ignores case.
    EXPECT_STREQ(Font("Ansi_Fixed_Font").Entry().name, "Ansi_Fixed_Font");
}

TEST_F(FontTest, OneEntryPerNameAndCountedNamesShareIt) {
    const Font a("ANSI_VAR_FONT");
    const Font b("ANSI_VAR_FONT");
    // "ANSI_VAR_FONT" has 13 characters, so the count cuts the text just before the "S".
    const Font c("ANSI_VAR_FONTS and more", 13);
    const Font d("ansi_var_font");
    // Addresses are compared, not contents: equal names must lead to the very same cache entry.
    // The differently spelled name gets an entry of its own but the same stock handle.
    EXPECT_EQ(&a.Entry(), &b.Entry());
    EXPECT_EQ(&a.Entry(), &c.Entry());
    EXPECT_NE(&a.Entry(), &d.Entry()) << "names are cached as spelled";
    EXPECT_EQ(a.Handle(), d.Handle());
    // A count of 0 makes the name empty, whatever the text holds, and so gives the system font.
    const Font empty("ANSI_VAR_FONT", 0);
    EXPECT_EQ(empty.Handle(), Stock(SYSTEM_FONT));
}

TEST_F(FontTest, EntriesOutliveTheirFontsAndTheCatalogsAreReadOnce) {
    if (!InstallFace("DejaVuSansMono-Bold.ttf", "DVMONOB.TTF")) {
        GTEST_SKIP() << "no DejaVu Sans Mono Bold on this host";
    }
    WriteMonoCatalogs();
    const FontEntry* entry = nullptr;
    HFONT handle;
    {
        // The font is given up inside this block, while its entry and handle are used after it.
        // That works because the entry belongs to the cache and not to the font.
        Font* font = new Font("*courier-bold*");
        font->Reference();
        entry = &font->Entry();
        handle = font->Handle();
        font->Unreference();
    }
    // Without this check a fallback to the system font would make the comparisons below pass
    // without proving anything.
    ASSERT_NE(handle, Stock(SYSTEM_FONT));
    // With the files gone, only the cache can answer for the old name. "*courier-medium*" is asked
    // for here for the first time, so it has to go to the catalogs and ends at the system font,
    // although the deleted fonts.dir described it.
    for (const char* file : {"fonts.ali", "fonts.dir", "fonts.tfc", "fonts.rsc"}) {
        fs::remove(first / file);
    }
    const Font again("*courier-bold*");
    EXPECT_EQ(&again.Entry(), entry);
    EXPECT_EQ(again.Handle(), handle);
    EXPECT_STREQ(again.Entry().faceName, "DejaVu Sans Mono");
    const Font other("*courier-medium*");
    EXPECT_EQ(other.Handle(), Stock(SYSTEM_FONT)) << "the catalogs are gone";
}

TEST_F(FontTest, CatalogFontsNeedEveryCatalogAndAFontFile) {
    const bool installed = InstallFace("DejaVuSansMono-Bold.ttf", "DVMONOB.TTF");
    if (!installed) {
        GTEST_SKIP() << "no DejaVu Sans Mono Bold on this host";
    }
    WriteMonoCatalogs();
    // With the four letters of "bold" these make 84 and 85 characters, the two sides of the length
    // limit.
    const std::string stars80(80, '*');
    const std::string stars81(81, '*');
    // The face name records how far the resolution came, even when the handle is the system font:
    // helvetica reaches "Swiss Face", while times finds no description and leaves it empty. For
    // the alias "bigmono" the entry carries the name it stands for. A null entryName leaves the
    // entry's name unchecked.
    const struct {
        std::string name;
        bool catalogFont;
        const char* entryName;
        const char* faceName;
    } cases[] = {
        {"*courier-bold*", true, "*courier-bold*", "DejaVu Sans Mono"},
        {"bigmono", true, "-*-courier-bold-r-*", "DejaVu Sans Mono"},
        // Described and given a typeface, but no font file for it.
        {"*helvetica*", false, "*helvetica*", "Swiss Face"},
        {"*times*", false, "*times*", ""},
        // 84 characters are resolved, 85 are not.
        {stars80 + "bold", true, nullptr, "DejaVu Sans Mono"},
        {stars81 + "bold", false, nullptr, ""},
    };
    for (const auto& c : cases) {
        const Font font(c.name.c_str());
        // A failed resolution still gives a valid font, so validity cannot tell a fallback from a
        // catalog font; the handle can.
        EXPECT_TRUE(font.IsValid()) << c.name;
        if (c.catalogFont) {
            EXPECT_NE(font.Handle(), Stock(SYSTEM_FONT)) << c.name;
        } else {
            EXPECT_EQ(font.Handle(), Stock(SYSTEM_FONT)) << c.name;
        }
        if (c.entryName != nullptr) {
            EXPECT_STREQ(font.Entry().name, c.entryName) << c.name;
        }
        EXPECT_STREQ(font.Entry().faceName, c.faceName) << c.name;
    }
    const Font bold("*courier-bold*");
    EXPECT_TRUE(bold.IsFixedPitch());
    EXPECT_EQ(bold.Height(), 20) << "the catalog's pixel height is the cell height";
    // In a fixed-pitch font the widest and the narrowest letters are equally wide, so four "M"
    // measure four times one "i".
    EXPECT_EQ(bold.Width("MMMM"), 4 * bold.Width("i"));
}

TEST_F(FontTest, MeasurementsOfTheStockFontsAreSane) {
    const struct {
        const char* name;
        bool fixed;
    } cases[] = {
        {"SYSTEM_FONT", false},
        {"ANSI_VAR_FONT", false},
        {"ANSI_FIXED_FONT", true},
        {"OEM_FIXED_FONT", true},
    };
    for (const auto& c : cases) {
        const Font font(c.name);
        // The bounds are wide because the stock fonts differ between hosts. They catch only a
        // zero, a negative or an absurd height.
        const std::int16_t height = font.Height();
        EXPECT_GE(height, 8) << c.name;
        EXPECT_LE(height, 40) << c.name;
        EXPECT_GE(font.Descent(), 1) << c.name;
        EXPECT_LT(font.Descent(), height) << c.name;
        EXPECT_EQ(font.IsFixedPitch(), c.fixed) << c.name;

        EXPECT_GT(font.Width("a"), 0) << c.name;
        EXPECT_EQ(font.Width(""), 0) << c.name;
        EXPECT_EQ(font.Width(nullptr), 0) << c.name;
        // A count of zero or below measures nothing, while a count beyond the end stops at the
        // ending zero and reads no further.
        EXPECT_EQ(font.Width("abc", 0), 0) << c.name;
        EXPECT_EQ(font.Width("abc", -4), 0) << c.name;
        EXPECT_EQ(font.Width("abcdef", 3), font.Width("abc")) << c.name;
        EXPECT_EQ(font.Width("abc", 200), font.Width("abc")) << "n beyond the text";
        EXPECT_GT(font.Width("abcd"), font.Width("abc")) << c.name;
        if (c.fixed) {
            EXPECT_EQ(font.Width("iiii"), font.Width("WWWW")) << c.name;
        } else {
            EXPECT_LT(font.Width("iiii"), font.Width("WWWW")) << c.name;
        }
    }
}

// Widths come from a table of single characters, which holds only while the
// platform's extent of a text is the sum of its characters' (no kerning, no
// pair adjustments): every byte pair and a text past the 16-bit limit are
// checked against the extent the platform measures.
TEST_F(FontTest, WidthsAreThePlatformsExtentsOfEveryBytePair) {
    // The stock fonts are measured on every host. The catalog font joins them where its file
    // exists, so this test has no need to skip.
    std::vector<std::string> names = {"SYSTEM_FONT", "ANSI_VAR_FONT", "ANSI_FIXED_FONT",
                                      "OEM_FIXED_FONT", "DEVICE_DEFAULT_FONT"};
    if (InstallFace("DejaVuSansMono-Bold.ttf", "DVMONOB.TTF")) {
        WriteMonoCatalogs();
        names.push_back("*courier-bold*");
    }
    const HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_TRUE(dc);
    for (const std::string& name : names) {
        const Font font(name.c_str());
        // The same font must be selected here, as the platform measures with whatever the context
        // holds.
        const HGDIOBJ previous = SelectObject(dc, font.Handle());
        TEXTMETRIC metrics{};
        ASSERT_TRUE(GetTextMetrics(dc, &metrics)) << name;
        EXPECT_EQ(font.Height(), metrics.tmHeight) << name;
        EXPECT_EQ(font.Descent(), metrics.tmDescent) << name;
        int wrong = 0;
        // Byte 0 is left out because it ends a text. The 255 x 255 remaining pairs make 65025
        // comparisons for each font.
        for (int a = 1; a < 256; ++a) {
            for (int b = 1; b < 256; ++b) {
                const char pair[] = {static_cast<char>(a), static_cast<char>(b), '\0'};
                const std::int16_t measured =
                    static_cast<std::int16_t>(LOWORD(GetTextExtent(dc, pair, 2)));
                // The count goes up only on a mismatch, as && skips its right side otherwise. The
                // first bad pair is reported in full and the others are just counted, so a broken
                // font does not flood the output.
                if (font.Width(pair, 2) != measured && wrong++ == 0) {
                    ADD_FAILURE() << name << ": bytes " << a << ", " << b << " measure " << measured
                                  << ", Width gives " << font.Width(pair, 2);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << name;
        // 32767 is the longest count a signed 16-bit value can hold. At even two pixels a letter
        // the true width would be 65534, so Width has to stop at the limit just as the platform
        // does, without wrapping to a negative value.
        const std::string wide(32767, 'W');
        EXPECT_EQ(font.Width(wide.c_str()),
                  static_cast<std::int16_t>(LOWORD(GetTextExtent(dc, wide.c_str(), 32767))))
            << name << ": the extent stops at 32767";
        // The font is taken out again before the next one is selected and before the context is
        // deleted.
        SelectObject(dc, previous);
    }
    DeleteDC(dc);
}

TEST_F(FontTest, MeasuringLeavesTheScreenContextAsItWas) {
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_TRUE(screen);
    // From here on the fonts measure on this context instead of their own.
    Font::SetScreenContext(screen);
    // A font other than the measured one is selected, so that a measurement which failed to
    // restore it would show.
    const HGDIOBJ before = SelectObject(screen, GetStockObject(OEM_FIXED_FONT));
    const Font font("ANSI_VAR_FONT");
    EXPECT_GT(font.Width("abc"), 0);
    EXPECT_GT(font.Height(), 0);
    // SelectObject returns the object it replaces. The one call thus checks what measuring left
    // behind and puts back the original font.
    EXPECT_EQ(SelectObject(screen, before), GetStockObject(OEM_FIXED_FONT));
    // The fonts must let go of the context before it is deleted, or the next measurement would use
    // a dead handle.
    Font::SetScreenContext(HDC());
    DeleteDC(screen);
    EXPECT_GT(font.Height(), 0) << "back on a context of the fonts' own";
}

// The hook is a plain function that receives just the message, so the text is gathered in a
// variable outside it. It is appended to, so one message cannot hide another.
std::string captured;
void Capture(const char* message) {
    captured += message;
}

TEST_F(FontTest, UnknownConfigurationValuesAreValidWithoutAMessage) {
    const DiagnosticHook saved = SetDiagnosticHook(Capture);
    // Emptied after the hook is in place, so that the final comparison covers just the calls of
    // this test.
    captured.clear();
    Font* font = Font::FromConfiguration("nosuchfont");
    ASSERT_NE(font, nullptr) << "an unknown font is the system font";
    EXPECT_EQ(font->Handle(), Stock(SYSTEM_FONT));
    // The caller owns what FromConfiguration returns and deletes it.
    delete font;
    // Null means that no value was configured, which gives no object at all. An unknown name, by
    // contrast, gives a usable default.
    EXPECT_EQ(Font::FromConfiguration(nullptr), nullptr);
    // Unknown colours are black, which is a valid colour.
    Color* color = Color::FromConfiguration("nosuchcolour");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->Slot(), 0);
    delete color;
    EXPECT_EQ(Color::FromConfiguration(nullptr), nullptr);
    // Checked once after all four calls, so neither the unknown names nor the null values may have
    // caused a message.
    EXPECT_EQ(captured, "");
    // The hook is global to the program, so the earlier one is put back for the tests that follow.
    SetDiagnosticHook(saved);
}

}  // namespace
