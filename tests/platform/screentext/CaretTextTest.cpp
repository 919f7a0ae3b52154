// The screen text under painting that touches part of a run: carets, small
// boxes and underlines leave the characters readable, a fill hides just the
// characters it mostly covers, redrawn characters replace their own and mend
// the line, and scrolls carry the characters whose pixels mostly land.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gdi/Framebuffer.h"
#include "kernel/Clock.h"
#include "support/PlainWindow.h"
#include "user/User.h"
#include "windows.h"

namespace {

using testsupport::PlainWindow;
using testsupport::Pump;

constexpr int clientWidth = 200;
constexpr int clientHeight = 60;
constexpr int secondTop = 21;  // "second line" starts here; "alpha beta" at row 1

// The character cell of the font the cases draw with: a fixed pitch, so a
// column is a character.
struct Cell {
    int w;
    int h;
};

// As FillRect does, this leaves out the right column and the bottom row, so fills that share an
// edge tile without overlap and k.w columns are exactly one cell.
void Fill(HDC dc, int left, int top, int right, int bottom) {
    RECT r{static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(right),
           static_cast<INT>(bottom)};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// A second call with the same box restores the pixels, which is how the cases take a caret away
// again.
void Invert(HDC dc, int left, int top, int width, int height) {
    PatBlt(dc, left, top, width, height, DSTINVERT);
}

TEST(CaretText, PaintingOverPartOfARunKeepsWhatIsStillReadable) {
    UseVirtualClock(true);
    HWND top = PlainWindow("CaretText", "caret", WS_POPUP, clientWidth, clientHeight);
    ASSERT_TRUE(top);
    Pump();

    // A case paints over two freshly drawn lines with the fixed font already selected. The
    // expected text leaves out the "== caret" heading, which the loop puts in front.
    struct Case {
        const char* what;
        std::function<void(HDC, Cell)> paint;
        const char* expected;  // the window's lines
    };
    const std::vector<Case> cases{
        {"nothing", [](HDC, Cell) {}, "alpha beta\nsecond line\n"},
        {"a caret line through the middle of a character",
         [](HDC dc, Cell k) { Invert(dc, 3 * k.w + k.w / 2, 1, 1, k.h); },
         "alpha beta\nsecond line\n"},
        {"a caret line drawn at a cell's edge and taken away",
         [](HDC dc, Cell k) {
             Invert(dc, 2 * k.w, 1, 1, k.h);
             Invert(dc, 2 * k.w, 1, 1, k.h);
         },
         "alpha beta\nsecond line\n"},
        {"a caret line drawn with the pen",
         [](HDC dc, Cell k) {
             // R2_NOT makes the pen invert as DSTINVERT does. LineTo leaves out its end point, so
             // the stroke covers rows 1 to k.h, the height of the cell.
             SetROP2(dc, R2_NOT);
             MoveTo(dc, 4 * k.w, 1);
             LineTo(dc, 4 * k.w, 1 + k.h);
             SetROP2(dc, R2_COPYPEN);
         },
         "alpha beta\nsecond line\n"},
        {"a two-pixel caret box across a cell boundary",
         [](HDC dc, Cell k) { Invert(dc, 3 * k.w - 1, 1, 2, k.h); }, "alpha beta\nsecond line\n"},
        {"an underline caret under one character",
         [](HDC dc, Cell k) { Invert(dc, 3 * k.w, k.h - 1, k.w, 2); }, "alpha beta\nsecond line\n"},
        {"a box caret's outline around one character",
         [](HDC dc, Cell k) {
             // Without the null brush, Rectangle would also fill the inside and so cover the
             // character; only the outline may be painted here.
             SelectObject(dc, GetStockObject(NULL_BRUSH));
             Rectangle(dc, 3 * k.w, 1, 4 * k.w, 1 + k.h);
             SelectObject(dc, GetStockObject(WHITE_BRUSH));
         },
         "alpha beta\nsecond line\n"},
        {"a fill of a third of each of two characters",
         [](HDC dc, Cell k) { Fill(dc, 3 * k.w - k.w / 3, 1, 3 * k.w + k.w / 3, 1 + k.h); },
         "alpha beta\nsecond line\n"},
        {"one character cleared in two halves by two calls",
         [](HDC dc, Cell k) {
             // Neither half covers most of "h", so the character goes only if the store adds up
             // what separate calls covered. The one-cell hole closes up in the expected text,
             // while the two-cell hole in a later case reads as one space.
             Fill(dc, 3 * k.w, 1, 3 * k.w + k.w / 2, 1 + k.h);
             Fill(dc, 3 * k.w + k.w / 2, 1, 4 * k.w, 1 + k.h);
         },
         "alpa beta\nsecond line\n"},
        {"the top and the bottom of a line cleared by two calls",
         [](HDC dc, Cell k) {
             // Six cells are "alpha" and the space after it. The second call starts on the row
             // where the first stopped, so together they cover the cells down to row k.h.
             Fill(dc, 0, 0, 6 * k.w, 1 + k.h / 2);
             Fill(dc, 0, 1 + k.h / 2, 6 * k.w, 1 + k.h);
         },
         "beta\nsecond line\n"},
        {"a third, then another third, then the last third of a cell",
         [](HDC dc, Cell k) {
             for (int i = 0; i < 3; ++i) {
                 // Multiplying before dividing makes the strips meet without a gap. A cell 13 rows
                 // high gives edges at 1, 5, 9 and 14, so strips of 4, 4 and 5 rows.
                 Fill(dc, 0, 1 + i * k.h / 3, k.w, 1 + (i + 1) * k.h / 3);
             }
         },
         "lpha beta\nsecond line\n"},
        {"a caret line blinked on and off many times at one place",
         [](HDC dc, Cell k) {
             // Painting the same column again covers nothing new, so twenty strokes must count as
             // one column and not add up to a covered character.
             for (int i = 0; i < 20; ++i) {
                 Invert(dc, 3 * k.w, 1, 1, k.h);
             }
         },
         "alpha beta\nsecond line\n"},
        {"a caret line stepped along the line across every cell edge",
         [](HDC dc, Cell k) {
             // Ten characters have eleven edges, both ends of the run included. Each stroke falls
             // on the first column of a cell, or just past the last one.
             for (int i = 0; i <= 10; ++i) {
                 Invert(dc, i * k.w, 1, 1, k.h);
                 Invert(dc, i * k.w, 1, 1, k.h);
             }
         },
         "alpha beta\nsecond line\n"},
        {"a scroll carries what was painted over of a character",
         [](HDC dc, Cell k) {
             // The fill covers "secon" and the left half of "d", which still counts as readable.
             // The copy then puts that state over the first line, and one more column tips "d"
             // past half there. With cells 8 wide, 4 covered columns become 5. The first line thus
             // reads " line" while the second keeps "d line"; if the copy forgot the covered half,
             // "d" would survive in both.
             Fill(dc, 0, secondTop, 11 * k.w / 2, secondTop + k.h);
             BitBlt(dc, 0, 1, clientWidth, k.h, dc, 0, secondTop, SRCCOPY);
             Fill(dc, 11 * k.w / 2, 1, 11 * k.w / 2 + 1, 1 + k.h);
         },
         " line\nd line\n"},
        {"a fill over two characters in the middle of a run",
         [](HDC dc, Cell k) { Fill(dc, 2 * k.w, 1, 4 * k.w, 1 + k.h); },
         "al a beta\nsecond line\n"},
        {"a fill over the top two thirds of a line's first word",
         [](HDC dc, Cell k) { Fill(dc, 0, 0, 6 * k.w, 1 + 2 * k.h / 3); }, "beta\nsecond line\n"},
        {"a patterned fill, painted row by row, over the ends of both lines",
         [](HDC dc, Cell k) {
             // CreateBitmap takes rows padded to 16 bits, hence a WORD for each 8-pixel row.
             // PATCOPY writes both colours of the pattern, so every pixel in the box is replaced
             // and the text under it is covered in full.
             const WORD rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
             HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
             HBRUSH hatch = CreatePatternBrush(bits);
             HGDIOBJ old = SelectObject(dc, hatch);
             // The box runs from cell 5 to cell 11 and through both lines, taking " beta" from the
             // first and "d line" from the second.
             PatBlt(dc, 5 * k.w, 0, 6 * k.w, secondTop + k.h, PATCOPY);
             // The brush must leave the DC before it is deleted, as GDI objects may not be deleted
             // while selected.
             SelectObject(dc, old);
             DeleteObject(hatch);
             DeleteObject(bits);
         },
         "alpha\nsecon\n"},
        {"a redraw of one character over its own cell",
         [](HDC dc, Cell k) { TextOut(dc, 3 * k.w, 1, "H", 1); }, "alpHa beta\nsecond line\n"},
        {"a caret taken away by redrawing the characters beside it",
         [](HDC dc, Cell k) {
             Invert(dc, 3 * k.w, 1, 1, k.h);
             TextOut(dc, 2 * k.w, 1, "ph", 2);
         },
         "alpha beta\nsecond line\n"},
        {"a fill over two characters, then those two drawn again",
         [](HDC dc, Cell k) {
             // The fill splits the run in two; the new characters fit the hole exactly, so the
             // pieces must join into one line again.
             Fill(dc, 2 * k.w, 1, 4 * k.w, 1 + k.h);
             TextOut(dc, 2 * k.w, 1, "PH", 2);
         },
         "alPHa beta\nsecond line\n"},
        {"a new line drawn half a line lower over an old one, as after a jump",
         [](HDC dc, Cell k) { TextOut(dc, 0, 1 + k.h / 2, "xxxxxxxxxx", 10); },
         "xxxxxxxxxx\nsecond line\n"},
        {"a redraw one pixel to the left, as overstrike draws",
         [](HDC dc, Cell) { TextOut(dc, -1, 1, "alpha beta", 10); }, "alpha beta\nsecond line\n"},
        {"a scroll up by one line with the uncovered strip cleared",
         [](HDC dc, Cell) {
             // Twenty rows is the distance between the lines, so "second line" lands on row 1 over
             // "alpha beta". Its old place receives the blank rows from below, which is why it is
             // not listed twice.
             BitBlt(dc, 0, 0, clientWidth, clientHeight - 20, dc, 0, 20, SRCCOPY);
             Fill(dc, 0, clientHeight - 20, clientWidth, clientHeight);
         },
         "second line\n"},
        {"a scroll down by one line",
         [](HDC dc, Cell) {
             BitBlt(dc, 0, 20, clientWidth, clientHeight - 20, dc, 0, 0, SRCCOPY);
             Fill(dc, 0, 0, clientWidth, 20);
         },
         "alpha beta\nsecond line\n"},
        {"a scroll left by two characters",
         [](HDC dc, Cell k) {
             // The first two cells are outside the source, so "al" and "se" are lost, and the
             // characters that remain start at column 0.
             BitBlt(dc, 0, 0, clientWidth - 2 * k.w, clientHeight, dc, 2 * k.w, 0, SRCCOPY);
         },
         "pha beta\ncond line\n"},
        {"a scroll up by a third of a line, which moves the text",
         [](HDC dc, Cell k) {
             // The text loses its top rows at the window's edge but stays mostly visible. With a
             // cell 13 rows high the shift is 4: rows 1 to 3 are lost and 10 of 13 land.
             BitBlt(dc, 0, 0, clientWidth, clientHeight - k.h / 3, dc, 0, k.h / 3, SRCCOPY);
         },
         "alpha beta\nsecond line\n"},
        {"a copy of the middle of a line beside itself",
         [](HDC dc, Cell k) { BitBlt(dc, 12 * k.w, 1, 3 * k.w, k.h, dc, 2 * k.w, 1, SRCCOPY); },
         "alpha beta pha\nsecond line\n"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        HDC dc = GetDC(top);
        SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        // The cases place their paint by multiples of k.w, which matches characters only if all of
        // them are equally wide.
        ASSERT_EQ(tm.tmAveCharWidth, tm.tmMaxCharWidth) << "the cases count in fixed cells";
        ASSERT_LT(1 + tm.tmHeight, secondTop);
        // Clearing the whole client area first removes what the previous case left, so the cases
        // do not depend on their order.
        Fill(dc, 0, 0, clientWidth, clientHeight);
        TextOut(dc, 0, 1, "alpha beta", 10);
        TextOut(dc, 0, secondTop, "second line", 11);
        each.paint(dc, Cell{tm.tmAveCharWidth, tm.tmHeight});
        ReleaseDC(top, dc);
        EXPECT_EQ(platform::user::ScreenText(), std::string("== caret\n") + each.expected);
    }
    DestroyWindow(top);
    Pump();
}

// The runs of a framebuffer as "text@left", in the order kept.
std::vector<std::string> Runs(const platform::Framebuffer& s) {
    // Only the left edge is noted, which is enough since these tests draw all their text at row 0.
    // The runs are not sorted, so the expected lists also check the store's order.
    std::vector<std::string> out;
    for (const platform::TextRun& r : s.TextRuns()) {
        out.push_back(r.text + "@" + std::to_string(r.box.left));
    }
    return out;
}

// This draws straight into a framebuffer with no window, so the runs themselves can be checked and
// not just the lines that ScreenText makes of them.
TEST(CaretText, PiecesOfALineJoinAsOneRunAndStayApartInOtherFonts) {
    platform::Framebuffer s(200, 40, 0xFFFFFF);
    HDC dc = platform::CreateWindowDC(&s, POINT{0, 0},
                                      platform::Region(platform::Region::Box{0, 0, 200, 40}));
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    const int w = static_cast<int>(LOWORD(GetTextExtent(dc, "x", 1)));
    TextOut(dc, 0, 0, "one", 3);
    TextOut(dc, 3 * w, 0, " two", 4);
    EXPECT_EQ(Runs(s), std::vector<std::string>{"one two@0"}) << "drawn end to end";
    // "one two" fills cells 0 to 6, so starting at cell 8 leaves cell 7 empty and the two runs
    // apart until "_" fills it.
    TextOut(dc, 8 * w, 0, "three", 5);
    EXPECT_EQ(Runs(s), (std::vector<std::string>{"one two@0", "three@" + std::to_string(8 * w)}))
        << "a cell apart";
    // The missing character arrives; so does a wider font's word at the end.
    TextOut(dc, 7 * w, 0, "_", 1);
    EXPECT_EQ(Runs(s), std::vector<std::string>{"one two_three@0"});
    SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    // The joined line is 7 + 1 + 5 = 13 cells long, so "!" touches its end. Only the change of
    // font keeps it a run of its own.
    TextOut(dc, 13 * w, 0, "!", 1);
    EXPECT_EQ(Runs(s), (std::vector<std::string>{"one two_three@0", "!@" + std::to_string(13 * w)}))
        << "another font's cells are not this line's";
    platform::ReleaseWindowDC(dc);
}

TEST(CaretText, ClippedTextKeepsOnlyTheCharactersItShows) {
    // A clip that starts in the middle of the third character and ends in
    // the middle of the sixth: the characters with any pixel showing stay,
    // with cells cut to what shows.
    platform::Framebuffer s(200, 40, 0xFFFFFF);
    // The clip below is given in character widths, so a first DC is needed just to measure one.
    HDC probe = platform::CreateWindowDC(&s, POINT{0, 0},
                                         platform::Region(platform::Region::Box{0, 0, 200, 40}));
    SelectObject(probe, GetStockObject(ANSI_FIXED_FONT));
    const int w = static_cast<int>(LOWORD(GetTextExtent(probe, "x", 1)));
    platform::ReleaseWindowDC(probe);
    // With cells 8 wide the clip is columns 20 to 43: it shows the right half of "c", all of "d"
    // and "e", and the left half of "f".
    HDC dc = platform::CreateWindowDC(
        &s, POINT{0, 0},
        platform::Region(platform::Region::Box{2 * w + w / 2, 0, 5 * w + w / 2, 40}));
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    TextOut(dc, 0, 0, "abcdefgh", 8);
    ASSERT_EQ(s.TextRuns().size(), 1u);
    EXPECT_EQ(s.TextRuns()[0].text, "cdef");
    EXPECT_EQ(s.TextRuns()[0].box.left, 2 * w + w / 2);
    EXPECT_EQ(s.TextRuns()[0].box.right, 5 * w + w / 2);
    platform::ReleaseWindowDC(dc);
    // The half of "c" that shows is all of its cell: covering it covers "c".
    HDC all = platform::CreateWindowDC(&s, POINT{0, 0},
                                       platform::Region(platform::Region::Box{0, 0, 200, 40}));
    // This whitens cells 0 to 2. Measured against its full cell "c" would be only half covered;
    // measured against the part that shows it is covered entirely, so it goes and "def" remains.
    PatBlt(all, 0, 0, 3 * w, 40, WHITENESS);
    EXPECT_EQ(Runs(s), std::vector<std::string>{"def@" + std::to_string(3 * w)});
    platform::ReleaseWindowDC(all);
}

TEST(CaretText, AStoreMadeNarrowerKeepsTheCharactersStillMostlyInside) {
    platform::Framebuffer s(200, 40, 0xFFFFFF);
    HDC dc = platform::CreateWindowDC(&s, POINT{0, 0},
                                      platform::Region(platform::Region::Box{0, 0, 200, 40}));
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    const int w = static_cast<int>(LOWORD(GetTextExtent(dc, "x", 1)));
    TextOut(dc, 0, 0, "abcdefgh", 8);
    platform::ReleaseWindowDC(dc);
    // With cells 8 wide the store becomes 31 columns, leaving 7 of the 8 columns of "d"; the next
    // resize, to 25, leaves one. The rule is the same as for painting: a character stays while
    // most of it is there.
    s.Resize(3 * w + w - 1, 40, 0xFFFFFF);  // all but one column of "d"
    EXPECT_EQ(Runs(s), std::vector<std::string>{"abcd@0"});
    s.Resize(3 * w + 1, 40, 0xFFFFFF);  // one column of "d"
    EXPECT_EQ(Runs(s), std::vector<std::string>{"abc@0"});
}

}  // namespace
