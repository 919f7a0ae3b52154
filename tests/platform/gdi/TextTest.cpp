// Fonts and text: stock font metrics, matching, code pages, and glyphs drawn
// inside their cells.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GdiFixture.h"

using gditest::Board;

namespace {

// Measures text in stock and created fonts, then draws it on a framebuffer and compares the
// measurements with the pixels and text runs found there. Metrics and Width select a font just for
// the call and put the old one back, so the context keeps its own font and the measured one can be
// deleted afterwards. Measuring works on the display context, while drawing goes through a window
// context on a framebuffer. The runs hold UTF-8 whatever code page the bytes came in.
TEXTMETRIC Metrics(HDC dc, HGDIOBJ font) {
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    SelectObject(dc, old);
    return tm;
}

// GetTextExtent packs the width into the low word and the height into the high word. The count
// comes from strlen, so the text must end in a zero byte.
int Width(HDC dc, HGDIOBJ font, const char* text) {
    HGDIOBJ old = SelectObject(dc, font);
    int w = LOWORD(GetTextExtent(dc, text, static_cast<INT>(std::strlen(text))));
    SelectObject(dc, old);
    return w;
}

TEST(Text, StockFonts) {
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    TEXTMETRIC sys = Metrics(screen, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(sys.tmHeight, 16);
    EXPECT_EQ(sys.tmAscent + sys.tmDescent, sys.tmHeight);
    EXPECT_GE(sys.tmWeight, FW_BOLD);
    EXPECT_EQ(Metrics(screen, GetStockObject(DEVICE_DEFAULT_FONT)).tmHeight, 16);
    struct Case {
        INT stock;
        bool fixed;
    };
    for (const Case& c : {Case{ANSI_VAR_FONT, false}, Case{SYSTEM_FONT, false},
                          Case{ANSI_FIXED_FONT, true}, Case{OEM_FIXED_FONT, true}}) {
        HGDIOBJ f = GetStockObject(c.stock);
        TEXTMETRIC tm = Metrics(screen, f);
        // Four narrow and four wide letters measure the same only in a fixed pitch font.
        int narrow = Width(screen, f, "iiii"), wide = Width(screen, f, "WWWW");
        EXPECT_EQ(narrow == wide, c.fixed) << c.stock;
        // Windows sets the TMPF_FIXED_PITCH bit for variable pitch.
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixed) << c.stock;
        if (c.fixed) {
            EXPECT_EQ(narrow, 4 * tm.tmAveCharWidth);
        }
        // Both helpers have put the old font back, so this measures with the context's default,
        // the system font, whichever font the loop is on.
        EXPECT_EQ(HIWORD(GetTextExtent(screen, "x", 1)),
                  Metrics(screen, GetStockObject(SYSTEM_FONT)).tmHeight);
    }
    EXPECT_EQ(Metrics(screen, GetStockObject(OEM_FIXED_FONT)).tmCharSet, OEM_CHARSET);
    EXPECT_EQ(GetTextExtent(screen, "abc", -1), 0u);
    EXPECT_EQ(LOWORD(GetTextExtent(screen, nullptr, 0)), 0);
    DeleteDC(screen);
}

// A character measured before it is drawn has the width it is drawn with,
// synthesized bold and the OEM code page included.
TEST(Text, MeasuredWidthsAreTheDrawnOnes) {
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    LOGFONT bold{};
    bold.lfHeight = 18;
    bold.lfWeight = FW_BOLD;
    std::strcpy(bold.lfFaceName, "DejaVu Sans Mono");
    HFONT synthesized = CreateFontIndirect(&bold);
    for (HGDIOBJ font : {GetStockObject(SYSTEM_FONT), GetStockObject(OEM_FIXED_FONT),
                         static_cast<HGDIOBJ>(synthesized)}) {
        SelectObject(screen, font);
        // All 255 characters are measured before the first is drawn, so a width cannot lean on a
        // drawing made in the same pass.
        std::vector<int> measured;
        for (int c = 1; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            measured.push_back(LOWORD(GetTextExtent(screen, &ch, 1)));
        }
        platform::Framebuffer store(40, 40, 0xFFFFFF);
        HDC dc =
            platform::CreateWindowDC(&store, POINT{0, 0}, platform::Region(RECT{0, 0, 40, 40}));
        SelectObject(dc, font);
        for (int c = 1; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            TextOut(dc, 0, 0, &ch, 1);  // renders the glyph
            EXPECT_EQ(LOWORD(GetTextExtent(dc, &ch, 1)), measured[c - 1]) << "character " << c;
        }
        platform::ReleaseWindowDC(dc);
    }
    // The created font was selected last, and it cannot be deleted while selected.
    SelectObject(screen, GetStockObject(SYSTEM_FONT));
    DeleteObject(synthesized);
    DeleteDC(screen);
}

TEST(Text, CreatedFontsHonourHeightWeightItalicAndPitch) {
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    struct Case {
        const char* face;
        INT height;
        INT weight;
        BYTE italic;
        BYTE pitch;
        INT wantHeight;  // 0: only more than the em height
        bool fixed;
    };
    // Positive heights ask for the whole cell, so 20 must give a tmHeight of 20. The -12 asks for
    // an em height of 12, and the cell has to be taller. Face names match in any case, and the
    // last two rows, with an empty and an unknown name, must still get a fixed font from the pitch
    // alone.
    const Case cases[] = {
        {"dejavu sans mono", 20, FW_NORMAL, 0, DEFAULT_PITCH, 20, true},
        {"DejaVu Sans", 13, FW_BOLD, 0, DEFAULT_PITCH, 13, false},
        {"DEJAVU SANS", -12, FW_NORMAL, 1, DEFAULT_PITCH, 0, false},
        {"", 15, FW_NORMAL, 0, FIXED_PITCH | FF_MODERN, 15, true},
        {"No Such Face At All", 14, FW_NORMAL, 0, FIXED_PITCH, 14, true},
    };
    for (const Case& c : cases) {
        LOGFONT lf{};
        lf.lfHeight = c.height;
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        lf.lfPitchAndFamily = c.pitch;
        // The record is zeroed and one byte is held back, so the name stays terminated even when
        // cut.
        std::strncpy(lf.lfFaceName, c.face, LF_FACESIZE - 1);
        HFONT f = CreateFontIndirect(&lf);
        ASSERT_TRUE(f);
        TEXTMETRIC tm = Metrics(screen, f);
        if (c.wantHeight) {
            EXPECT_EQ(tm.tmHeight, c.wantHeight) << c.face;
        } else {
            EXPECT_GT(tm.tmHeight, -c.height) << c.face;
        }
        EXPECT_EQ(tm.tmWeight >= FW_BOLD, c.weight >= FW_BOLD) << c.face;
        EXPECT_EQ(tm.tmItalic != 0, c.italic != 0) << c.face;
        EXPECT_EQ(Width(screen, f, "iiii") == Width(screen, f, "MMMM"), c.fixed) << c.face;
        LOGFONT back{};
        GetObject(f, sizeof back, &back);
        // The font keeps the name it was asked for, even when another face stands in, as for "No
        // Such Face At All".
        EXPECT_STREQ(back.lfFaceName, c.face);
        DeleteObject(f);
    }
    EXPECT_FALSE(CreateFontIndirect(nullptr));
    DeleteDC(screen);
}

TEST(Text, AddFontResourceFindsFilesAndFailsCleanly) {
    EXPECT_EQ(AddFontResource(nullptr), 0);
    EXPECT_EQ(AddFontResource(""), 0);
    EXPECT_EQ(AddFontResource("C:\\no\\such\\dir\\font.ttf"), 0);
    EXPECT_EQ(AddFontResource("nosuchfont.fon"), 0);
    // Not a font: FreeType refuses it.
    std::string notFont = std::string(CORVEX_BINARY_DIR) + "/gdi-not-a-font.ttf";
    std::FILE* f = std::fopen(notFont.c_str(), "wb");
    ASSERT_TRUE(f);
    // Unlike the names above, this file exists and can be read, so its contents are the reason to
    // fail.
    std::fputs("plain text, not a font\n", f);
    std::fclose(f);
    EXPECT_EQ(AddFontResource(notFont.c_str()), 0);
    std::remove(notFont.c_str());
    // By file name in the host font directories, any case.
    EXPECT_GE(AddFontResource("dejavusans-BOLD.TTF"), 1);
}

TEST(Text, GlyphsStayInsideTheirCellsOpaqueAndTransparent) {
    for (INT mode : {OPAQUE, TRANSPARENT}) {
        // Green is neither the text nor the background colour, so untouched pixels, ink and filled
        // background can be told apart.
        platform::Framebuffer store(200, 40, 0x00FF00);
        HDC dc =
            platform::CreateWindowDC(&store, POINT{10, 5}, platform::Region(RECT{0, 0, 200, 40}));
        SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, mode);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        const char text[] = "Hag|jy@W";
        int w = LOWORD(GetTextExtent(dc, text, 8));
        // With the origin at (10, 5), text at (4, 3) starts at (14, 8) in the framebuffer, which
        // is where the bounds below come from.
        EXPECT_TRUE(TextOut(dc, 4, 3, text, 8));
        int ink = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 200; ++x) {
                bool inCell = x >= 14 && x < 14 + w && y >= 8 && y < 8 + tm.tmHeight;
                std::uint32_t p = store.Pixel(x, y);
                if (!inCell) {
                    ASSERT_EQ(p, 0x00FF00u) << x << "," << y;
                } else if (p == 0) {
                    ++ink;
                } else {
                    // Inside the cells a pixel is either full ink or plain ground; a blended shade
                    // at a glyph's edge would fail. In transparent mode the ground is the old
                    // green.
                    ASSERT_EQ(p, mode == OPAQUE ? 0xFFFFFFu : 0x00FF00u) << x << "," << y;
                }
            }
        }
        EXPECT_GT(ink, 8 * 4) << "each character leaves some ink";
        // Each character cell of a fixed font holds ink of its own.
        for (int i = 0; i < 8; ++i) {
            // Cell i starts at 14 + i * tmAveCharWidth, which holds because in a fixed font the
            // average width is the width of each character.
            int cellInk = 0;
            for (int y = 8; y < 8 + tm.tmHeight; ++y) {
                for (int x = 14 + i * tm.tmAveCharWidth; x < 14 + (i + 1) * tm.tmAveCharWidth;
                     ++x) {
                    cellInk += store.Pixel(x, y) == 0;
                }
            }
            EXPECT_GT(cellInk, 0) << "cell " << i;
        }
        ASSERT_EQ(store.TextRuns().size(), 1u);
        EXPECT_EQ(store.TextRuns()[0].text, "Hag|jy@W");
        EXPECT_EQ(store.TextRuns()[0].box.left, 14);
        EXPECT_EQ(store.TextRuns()[0].box.bottom, 8 + tm.tmHeight);
        platform::ReleaseWindowDC(dc);
    }
}

TEST(Text, CodePagesAndBadArguments) {
    platform::Framebuffer store(300, 40, 0);
    HDC dc = platform::CreateWindowDC(&store, POINT{0, 0}, platform::Region(RECT{0, 0, 300, 40}));
    struct Case {
        INT font;
        const char* bytes;
        const char* utf8;
    };
    // Bytes are read by the selected font's character set, while the run stores UTF-8. The letter
    // C3 A9 is the byte E9 under the ANSI font but 82 under the OEM font.
    const Case cases[] = {
        {ANSI_VAR_FONT, "caf\xE9 \x80 \x93x\x94",
         "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
        {OEM_FIXED_FONT, "\xC9\xCD\xBB \xB3 \x82",
         "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 \xE2\x94\x82 \xC3\xA9"},
    };
    int y = 0;
    for (const Case& c : cases) {
        SelectObject(dc, GetStockObject(c.font));
        EXPECT_TRUE(
            TextOut(dc, 0, static_cast<INT>(y), c.bytes, static_cast<INT>(std::strlen(c.bytes))));
        ASSERT_FALSE(store.TextRuns().empty());
        EXPECT_EQ(store.TextRuns().back().text, c.utf8);
        // The next text goes 20 pixels lower so that it does not paint over the first, and both
        // runs are there for the count at the end.
        y += 20;
    }
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", -1));
    EXPECT_FALSE(TextOut(dc, 0, 0, nullptr, 3));
    // Empty text succeeds, and so does text far outside the framebuffer, but neither adds a run or
    // removes one.
    EXPECT_TRUE(TextOut(dc, 0, 0, "", 0));
    EXPECT_TRUE(TextOut(dc, -32768, 32767, "far away", 8));
    EXPECT_EQ(store.TextRuns().size(), 2u) << "text drawn nowhere leaves no run";
    platform::ReleaseWindowDC(dc);
}

// Text in UTF-8: each character from the font, or from another face, or a
// box; bad bytes one replacement mark each; combining marks on the character
// before them; the screen text the characters themselves.
TEST(Text, Utf8CodePageDrawsCharactersNotBytes) {
    platform::Framebuffer store(600, 40, 0xFFFFFF);
    HDC dc = platform::CreateWindowDC(&store, POINT{0, 0}, platform::Region(RECT{0, 0, 600, 40}));
    EXPECT_EQ(GetTextCodePage(dc), CP_ANSI_TEXT);
    // SetTextCodePage returns the page it replaces, or 0 when it refuses and keeps the old one.
    EXPECT_EQ(SetTextCodePage(dc, 437), 0u) << "an unknown code page is refused";
    EXPECT_EQ(SetTextCodePage(HDC(), CP_UTF8), 0u);
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    SetTextColor(dc, RGB(0, 0, 0));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    const std::string eAcute = "e\xCC\x81";
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;        // the screen text
        int cells;                // character cells, each with ink of its own
        const char* sameWidthAs;  // in code page 1252, or null
    };
    // Cells count characters, not bytes: the German row is 11 bytes but 7 cells. In the row of bad
    // bytes, the letter a is followed by FF, C0, 80, E2 and 82, and each of the five becomes its
    // own mark, EF BF BD, which gives 6 cells. A character found in no face keeps its own bytes in
    // the screen text, since only the drawing is a box.
    const Case cases[] = {
        {"ascii", "plain", "plain", 5, "plain"},
        {"german",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         7,
         "Gr\xFC\xDF"
         "e \x80"},
        {"greek and cyrillic", "\xCE\xA9\xCE\xBC \xD0\x96\xD1\x8F",
         "\xCE\xA9\xCE\xBC \xD0\x96\xD1\x8F", 5, nullptr},
        {"in no face: a box",
         "a\xF4\x8F\xBF\xBD"
         "b",
         "a\xF4\x8F\xBF\xBD"
         "b",
         3, nullptr},
        {"bad bytes and a cut sequence", "a\xFF\xC0\x80\xE2\x82",
         "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 6, nullptr},
        {"combining mark", eAcute + "x", eAcute + "x", 2, "ex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts in the ANSI page and puts it back near the end, so the returned page is
        // known.
        EXPECT_EQ(SetTextCodePage(dc, CP_UTF8), CP_ANSI_TEXT);
        RECT all{0, 0, 600, 40};
        // Painting all white erases the last case's ink and its run, so back() below is the run of
        // this case.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        auto n = static_cast<INT>(c.bytes.size());
        int width = LOWORD(GetTextExtent(dc, c.bytes.data(), n));
        SetBkMode(dc, TRANSPARENT);
        ASSERT_TRUE(TextOut(dc, 0, 0, c.bytes.data(), n));
        ASSERT_FALSE(store.TextRuns().empty());
        const platform::TextRun run = store.TextRuns().back();
        EXPECT_EQ(run.text, c.shown);
        ASSERT_EQ(run.cells.size(), static_cast<std::size_t>(c.cells));
        EXPECT_EQ(run.box.right - run.box.left, width) << "measured as drawn";
        for (const platform::TextRun::Cell& cell : run.cells) {
            // start is an index into the bytes of the run's text. A space is skipped because it
            // has no ink.
            if (run.text[cell.start] == ' ') {
                continue;
            }
            int ink = 0;
            for (int y = 0; y < tm.tmHeight; ++y) {
                for (int x = cell.left; x < cell.right; ++x) {
                    ink += store.Pixel(x, y) == 0;
                }
            }
            EXPECT_GT(ink, 0) << "cell at " << cell.left;
        }
        EXPECT_EQ(SetTextCodePage(dc, CP_ANSI_TEXT), CP_UTF8);
        // The comparison string is in single bytes, so it is measured only after the ANSI page is
        // back: FC and DF are the letters that took two bytes each in UTF-8.
        if (c.sameWidthAs) {
            EXPECT_EQ(width, LOWORD(GetTextExtent(dc, c.sameWidthAs,
                                                  static_cast<INT>(std::strlen(c.sameWidthAs)))));
        }
    }
    platform::ReleaseWindowDC(dc);
}

}  // namespace
