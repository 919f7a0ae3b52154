// Drawing primitives against the exact pixels Windows 3.x sets.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GdiFixture.h"

using gditest::Board;
using gditest::Px;

namespace {

// Draws through GDI calls on small boards and compares the resulting pixels with what is expected.
// Simple shapes come from a table of ShapeCase entries, each drawn by its function on a new Board
// and compared as a text picture. The other tests read single pixels back, checking properties
// such as symmetry, clipping, pattern alignment and XOR reversal. Drawing state lives in the
// device context, so tests build a Board per case, and pens and brushes they create are deselected
// before being deleted.
struct ShapeCase {
    const char* name;
    std::function<void(HDC)> draw;
    const char* picture;  // 6 x 5, '#' painted
};

// Leaves only the pen to draw, so a picture shows the outline and an unpainted interior.
void NoBrush(HDC dc) {
    SelectObject(dc, GetStockObject(NULL_BRUSH));
}
// Leaves only the fill to draw. The brush is black because a context starts with a white one,
// which would not show on a white board.
void NoPen(HDC dc) {
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
}

TEST(Drawing, ShapesSetExactlyTheirPixels) {
    const std::vector<ShapeCase> cases = {
        {"one-pixel rectangle",
         [](HDC dc) {
             NoBrush(dc);
             // Right and bottom are exclusive, so this box holds the single pixel (0, 0).
             Rectangle(dc, 0, 0, 1, 1);
         },
         "#.....\n......\n......\n......\n......"},
        {"rectangle outline",
         [](HDC dc) {
             NoBrush(dc);
             // The outline runs over columns 1 to 4 and rows 1 to 3; columns 2 and 3 of row 2 stay
             // open.
             Rectangle(dc, 1, 1, 5, 4);
         },
         "......\n.####.\n.#..#.\n.####.\n......"},
        {"corners in any order",
         [](HDC dc) {
             NoBrush(dc);
             Rectangle(dc, 5, 4, 1, 1);
         },
         "......\n.####.\n.#..#.\n.####.\n......"},
        {"null pen fills one less each way",
         [](HDC dc) {
             NoPen(dc);
             // The same box as the outline case, but the fill covers only columns 1 to 3 and rows
             // 1 to 2: without a pen, the last column and row are lost as well.
             Rectangle(dc, 1, 1, 5, 4);
         },
         "......\n.###..\n.###..\n......\n......"},
        {"empty rectangle", [](HDC dc) { Rectangle(dc, 2, 2, 2, 4); },
         "......\n......\n......\n......\n......"},
        {"line leaves out its end",
         [](HDC dc) {
             MoveTo(dc, 0, 0);
             LineTo(dc, 4, 0);
         },
         "####..\n......\n......\n......\n......"},
        {"line right to left",
         [](HDC dc) {
             MoveTo(dc, 4, 1);
             // The end left out follows the direction of drawing: going from 4 to 0 paints columns
             // 4 to 1, and column 0 stays white.
             LineTo(dc, 0, 1);
         },
         "......\n.####.\n......\n......\n......"},
        {"diagonal",
         [](HDC dc) {
             MoveTo(dc, 0, 0);
             LineTo(dc, 3, 3);
         },
         "#.....\n.#....\n..#...\n......\n......"},
        {"vertical",
         [](HDC dc) {
             MoveTo(dc, 5, 4);
             LineTo(dc, 5, 0);
         },
         "......\n.....#\n.....#\n.....#\n.....#"},
        {"line of no length",
         [](HDC dc) {
             MoveTo(dc, 2, 2);
             LineTo(dc, 2, 2);
         },
         "......\n......\n......\n......\n......"},
        {"polyline joins once, leaves out the last point",
         [](HDC dc) {
             POINT p[] = {{0, 0}, {3, 0}, {3, 3}};
             // The first segment paints columns 0 to 2 and leaves the corner (3, 0) to the second,
             // which stops before (3, 3).
             Polyline(dc, p, 3);
         },
         "####..\n...#..\n...#..\n......\n......"},
        {"polygon outline lies on its points",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             POINT p[] = {{0, 0}, {5, 0}, {5, 4}, {0, 4}};
             // Unlike Rectangle, a polygon's points are themselves painted, so column 5 and row 4
             // belong to the shape and the whole 6 x 5 board fills.
             Polygon(dc, p, 4);
         },
         "######\n######\n######\n######\n######"},
        {"null pen polygon is its interior",
         [](HDC dc) {
             NoPen(dc);
             POINT p[] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}};
             // The right and bottom edges belong to the outline, so the fill alone stops at column
             // 3 and row 2.
             Polygon(dc, p, 4);
         },
         "......\n.###..\n.###..\n......\n......"},
        {"set pixel", [](HDC dc) { SetPixel(dc, 5, 4, RGB(1, 2, 3)); },
         "......\n......\n......\n......\n.....#"},
        {"pattern blit",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             PatBlt(dc, 1, 1, 2, 3, PATCOPY);
         },
         "......\n.##...\n.##...\n.##...\n......"},
        {"pattern blit with negative size",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             // A negative size extends left and up from the start, which is itself left out: x = 3
             // with width -2 gives columns 1 and 2, y = 4 with height -3 gives rows 1 to 3.
             PatBlt(dc, 3, 4, -2, -3, PATCOPY);
         },
         "......\n.##...\n.##...\n.##...\n......"},
        {"fill rect ignores the raster operation",
         [](HDC dc) {
             // R2_NOP would make pen and brush drawing leave the board as it was, so any paint
             // here shows that FillRect does not consult it.
             SetROP2(dc, R2_NOP);
             RECT r{4, 0, 6, 2};
             FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
         },
         "....##\n....##\n......\n......\n......"},
    };
    for (const ShapeCase& c : cases) {
        // A new board for each case keeps selected objects and the raster operation from carrying
        // over to the next.
        Board b(6, 5);
        c.draw(b.dc);
        EXPECT_EQ(b.Picture(), c.picture) << c.name;
    }
}

TEST(Drawing, FilledRectangleWithNullPenPaintsItsArea) {
    // The toolkit fills (0, 0)..(9, 9) inclusive with Rectangle(0, 0, 11, 11).
    Board b(20, 20);
    SelectObject(b.dc, GetStockObject(NULL_PEN));
    SelectObject(b.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(b.dc, 0, 0, 11, 11);
    // With the null pen the 11 x 11 box loses a column and a row, leaving 10 x 10 = 100 pixels.
    EXPECT_EQ(b.CountNot(0xFFFFFF), 100);
    EXPECT_EQ(b.At(9, 9), 0u);
    EXPECT_EQ(b.At(10, 0), 0xFFFFFFu);
}

TEST(Drawing, EllipsesAreSymmetricAndInsideTheirBox) {
    // Widths and heights are both odd and even, since the mirror axis falls on a pixel in one case
    // and between two in the other.
    const RECT boxes[] = {{0, 0, 1, 1},   {0, 0, 2, 7},  {1, 2, 12, 9},
                          {3, 3, 20, 20}, {0, 0, 23, 6}, {2, 1, 30, 29}};
    for (bool nullPen : {false, true}) {
        for (const RECT& r : boxes) {
            Board b(32, 32);
            if (nullPen) {
                SelectObject(b.dc, GetStockObject(NULL_PEN));
            }
            SelectObject(b.dc, GetStockObject(GRAY_BRUSH));
            Ellipse(b.dc, r.left, r.top, r.right, r.bottom);
            // A null pen shrinks the box by one each way, so the symmetry is measured against the
            // smaller box.
            int right = r.right - (nullPen ? 1 : 0), bottom = r.bottom - (nullPen ? 1 : 0);
            int painted = 0;
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    std::uint32_t p = b.At(x, y);
                    // Checking painted pixels alone is enough: if one of a mirrored pair is
                    // missing, the painted one reports it.
                    if (p == 0xFFFFFF) {
                        continue;
                    }
                    ++painted;
                    // Must come before the mirror checks, and must stop the test: it keeps the
                    // mirrored coordinates within the box and so on the board.
                    ASSERT_TRUE(x >= r.left && x < right && y >= r.top && y < bottom)
                        << x << "," << y << " outside box " << r.left << "," << r.top;
                    EXPECT_EQ(b.At(r.left + right - 1 - x, y), p)
                        << "mirror x at " << x << "," << y;
                    EXPECT_EQ(b.At(x, r.top + bottom - 1 - y), p)
                        << "mirror y at " << x << "," << y;
                }
            }
            // The 1 x 1 box becomes empty under a null pen and must then paint nothing; every
            // other box must paint something.
            EXPECT_EQ(painted > 0, right > r.left && bottom > r.top);
            // A box two pixels wide or high has no room for an interior between its outlines.
            if (!nullPen && right - r.left > 2 && bottom - r.top > 2) {
                // Outline black, interior grey.
                EXPECT_EQ(b.At((r.left + right - 1) / 2, r.top), 0u);
                EXPECT_EQ(b.At((r.left + right) / 2, (r.top + bottom) / 2), 0x808080u);
            }
        }
    }
}

TEST(Drawing, XorTwiceRestoresTheFramebuffer) {
    const std::vector<std::function<void(HDC)>> figures = {
        [](HDC dc) { Rectangle(dc, 2, 3, 17, 11); },
        [](HDC dc) { Ellipse(dc, 1, 1, 19, 14); },
        [](HDC dc) {
            MoveTo(dc, 0, 15);
            LineTo(dc, 19, 2);
        },
        [](HDC dc) {
            POINT p[] = {{1, 1}, {18, 4}, {3, 14}, {10, 0}};
            Polygon(dc, p, 4);
        },
        [](HDC dc) {
            POINT p[] = {{0, 0}, {19, 15}, {0, 15}, {19, 0}};
            Polyline(dc, p, 4);
        },
        [](HDC dc) { PatBlt(dc, 3, 3, 9, 7, PATINVERT); },
    };
    for (std::size_t i = 0; i < figures.size(); ++i) {
        Board b(20, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 20; ++x) {
                // Red follows x and green follows y, so neighbouring pixels differ and a pixel
                // restored with the wrong value shows up.
                SetPixel(b.dc, x, y, RGB(x * 12, y * 15, (x ^ y) * 9));
            }
        }
        std::vector<std::uint32_t> before;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 20; ++x) {
                before.push_back(b.At(x, y));
            }
        }
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 100, 50));
        HBRUSH brush = CreateSolidBrush(RGB(10, 220, 130));
        HGDIOBJ oldPen = SelectObject(b.dc, pen);
        HGDIOBJ oldBrush = SelectObject(b.dc, brush);
        // XOR with the same colour undoes itself: a red of 24 under the pen's 200 becomes 208, and
        // 208 XOR 200 is 24 again. PATINVERT brings its own XOR and does not depend on this mode.
        SetROP2(b.dc, R2_XORPEN);
        figures[i](b.dc);
        std::vector<std::uint32_t> once;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 20; ++x) {
                once.push_back(b.At(x, y));
            }
        }
        // Without this check, a figure that paints nothing would pass the comparison below.
        EXPECT_NE(before, once) << "figure " << i << " drew nothing";
        figures[i](b.dc);
        std::vector<std::uint32_t> after;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 20; ++x) {
                after.push_back(b.At(x, y));
            }
        }
        EXPECT_EQ(before, after) << "figure " << i;
        // The pen and brush must leave the context before they are deleted.
        SelectObject(b.dc, oldPen);
        SelectObject(b.dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

// Known gap (FIXME in platform/gdi/Drawing.cpp): a wide pen is squares
// stamped along the line, so a raster operation that is not idempotent
// (R2_NOT here) undoes itself where they overlap; Windows draws the line as
// one outline, each pixel once. Checked on the middle of each line, away
// from its ends.
TEST(Drawing, DISABLED_AWidePenTouchesEachPixelOnce) {
    const struct {
        const char* name;
        POINT from, to;
        std::vector<POINT> inside;
    } cases[] = {
        {"horizontal", {5, 10}, {35, 10}, {{12, 9}, {20, 10}, {28, 9}}},
        {"vertical", {10, 5}, {10, 35}, {{9, 12}, {10, 20}, {9, 28}}},
        {"diagonal", {5, 5}, {35, 35}, {{12, 12}, {20, 20}, {28, 28}}},
    };
    for (const auto& c : cases) {
        Board b(40, 40);
        HPEN pen = CreatePen(PS_SOLID, 4, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(b.dc, pen);
        // R2_NOT inverts what is there and ignores the pen colour: a white pixel touched once
        // turns black, touched twice it is white again.
        SetROP2(b.dc, R2_NOT);
        MoveTo(b.dc, c.from.x, c.from.y);
        LineTo(b.dc, c.to.x, c.to.y);
        for (const POINT& p : c.inside) {
            EXPECT_EQ(b.At(p.x, p.y), Px(RGB(0, 0, 0))) << c.name << " at " << p.x << "," << p.y;
        }
        SelectObject(b.dc, old);
        DeleteObject(pen);
    }
}

TEST(Drawing, PolygonFillModes) {
    // A pentagram: its centre is inside under WINDING, outside under ALTERNATE.
    POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    for (INT mode : {ALTERNATE, WINDING}) {
        Board b(21, 20);
        SelectObject(b.dc, GetStockObject(NULL_PEN));
        SelectObject(b.dc, GetStockObject(BLACK_BRUSH));
        // The call returns the previous mode. Each pass has a new board, so that is the default
        // ALTERNATE both times.
        EXPECT_EQ(SetPolyFillMode(b.dc, mode), ALTERNATE);
        Polygon(b.dc, star, 5);
        // A ray to the right from (10, 10) crosses two edges, both running downwards: an even
        // count is outside under ALTERNATE, a winding number of 2 is inside under WINDING. From
        // (10, 3) it crosses one edge, inside under both.
        EXPECT_EQ(b.At(10, 10), mode == WINDING ? 0u : 0xFFFFFFu) << mode;
        EXPECT_EQ(b.At(10, 3), 0u) << "a point of the star";
    }
}

TEST(Drawing, PatternBrushRepeatsFromTheDeviceOrigin) {
    // An asymmetric 8 x 8 pattern: a diagonal and a corner mark.
    BYTE rows[16] = {};
    for (int y = 0; y < 8; ++y) {
        // Bitmap rows are padded to 16 bits, so each row uses the first of its two bytes. The
        // marks are the 0 bits: row 0 is ~0x83 = 0x7C, clear at columns 0, 6 and 7.
        rows[y * 2] = static_cast<BYTE>(~((0x80 >> y) | (y == 0 ? 0x03 : 0)));
    }
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);  // the brush keeps its own copy
    ASSERT_TRUE(brush);

    // Neither side is a multiple of 8, so the last tiles are cut to 3 columns and 3 rows.
    Board b(27, 19);
    SetTextColor(b.dc, RGB(255, 0, 0));  // 0 bits
    SetBkColor(b.dc, RGB(0, 0, 255));    // 1 bits
    RECT all{0, 0, 27, 19};
    FillRect(b.dc, &all, brush);
    // Board values hold red in the high byte, the reverse of the order in a COLORREF.
    EXPECT_EQ(b.At(0, 0), 0xFF0000u);
    EXPECT_EQ(b.At(7, 0), 0xFF0000u);
    EXPECT_EQ(b.At(1, 0), 0x0000FFu);
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 27; ++x) {
            ASSERT_EQ(b.At(x, y), b.At(x % 8, y % 8)) << x << "," << y;
        }
    }

    // A window context is aligned to its own origin, not the framebuffer's.
    platform::Framebuffer store(40, 30, 0);
    platform::Region visible(RECT{0, 0, 40, 30});
    HDC wdc = platform::CreateWindowDC(&store, POINT{3, 5}, visible);
    SetTextColor(wdc, RGB(255, 0, 0));
    SetBkColor(wdc, RGB(0, 0, 255));
    RECT r{0, 0, 20, 20};
    FillRect(wdc, &r, brush);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Window pixel (x, y) lies at (x + 3, y + 5) in the framebuffer. As neither offset is
            // a multiple of 8, a pattern aligned to the framebuffer would not match.
            ASSERT_EQ(store.Pixel(x + 3, y + 5), b.At(x % 8, y % 8));
        }
    }
    EXPECT_EQ(store.Pixel(2, 5), 0u) << "nothing left of the window's origin";
    platform::ReleaseWindowDC(wdc);
    DeleteObject(brush);
}

TEST(Drawing, ClipRegionKeepsEverythingOutsideIt) {
    POINT tri[] = {{2, 2}, {20, 4}, {6, 17}};
    HRGN regions[] = {CreateRectRgn(3, 2, 12, 9), CreatePolygonRgn(tri, 3, ALTERNATE)};
    for (HRGN rgn : regions) {
        ASSERT_TRUE(rgn);
        Board b(24, 20);
        // Selecting a region into a context makes it the clip region for the drawing that follows.
        SelectObject(b.dc, rgn);
        SelectObject(b.dc, GetStockObject(BLACK_BRUSH));
        // Spans -100 to 199 both ways, past every side of the board, so only the clip region can
        // limit it.
        PatBlt(b.dc, -100, -100, 300, 300, PATCOPY);
        // (0, 0) lies outside both regions, so this pixel must stay white. The line after it
        // crosses the board from corner to corner, in and out of the clip.
        SetPixel(b.dc, 0, 0, RGB(0, 0, 0));
        MoveTo(b.dc, 0, 19);
        LineTo(b.dc, 23, 0);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 24; ++x) {
                // PtInRegion decides what is inside, so clipping has to agree with it at every
                // pixel, including along the triangle's slanted edges.
                bool inside = PtInRegion(rgn, static_cast<INT>(x), static_cast<INT>(y));
                ASSERT_EQ(b.At(x, y), inside ? 0u : 0xFFFFFFu) << x << "," << y;
            }
        }
        RECT box;
        EXPECT_NE(GetClipBox(b.dc, &box), ERROR);
        RECT want;
        GetRgnBox(rgn, &want);
        EXPECT_EQ(box.left, want.left);
        EXPECT_EQ(box.bottom, want.bottom);
        DeleteObject(rgn);
    }
}

TEST(Drawing, CoordinatesFarOutsideTouchOnlyTheFramebuffer) {
    Board b(10, 10);
    SelectObject(b.dc, GetStockObject(BLACK_BRUSH));
    // The coordinates are the limits of a signed 16-bit integer; the width of 65535 no longer fits
    // in one.
    EXPECT_TRUE(Rectangle(b.dc, -32768, -32768, 32767, 32767));
    EXPECT_TRUE(Ellipse(b.dc, -32768, -32768, 32767, 32767));
    MoveTo(b.dc, -32768, 5);
    EXPECT_TRUE(LineTo(b.dc, 32767, 5));
    POINT far[] = {{-32768, -32768}, {32767, 0}, {0, 32767}};
    EXPECT_TRUE(Polygon(b.dc, far, 3));
    // The far edge is 32000 + 32767 = 64767, which would come out negative if it wrapped at 16
    // bits.
    EXPECT_TRUE(PatBlt(b.dc, 32000, 32000, 32767, 32767, PATCOPY));
    // Column 10 is the first one past a board 10 wide; both pixel calls report such a point with
    // CLR_INVALID.
    EXPECT_EQ(SetPixel(b.dc, 10, 0, RGB(0, 0, 0)), CLR_INVALID);
    EXPECT_EQ(GetPixel(b.dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(b.At(0, 0), 0u);
}

TEST(Drawing, DegeneratePolygonsAndLinesFail) {
    Board b(8, 8);
    POINT one[] = {{1, 1}};
    EXPECT_FALSE(Polygon(b.dc, one, 1));
    EXPECT_FALSE(Polygon(b.dc, nullptr, 3));
    EXPECT_FALSE(Polyline(b.dc, one, 1));
    EXPECT_FALSE(Polyline(b.dc, one, -5));
    EXPECT_FALSE(CreatePolygonRgn(one, 1, ALTERNATE));
    POINT flat[] = {{1, 1}, {5, 1}, {3, 1}};
    EXPECT_TRUE(Polygon(b.dc, flat, 3));  // a line: only its outline
    // Each picture row takes 9 characters with its line break, so row 1 ends at index 16 and row 2
    // starts at 18. The outline reaches column 5, index 14, and nothing may be painted from index
    // 16 on.
    EXPECT_EQ(b.Picture().find('#', 16), std::string::npos);
    // Here the number of points is enough; 7 is neither ALTERNATE nor WINDING.
    EXPECT_FALSE(CreatePolygonRgn(flat, 3, 7));
}

}  // namespace
