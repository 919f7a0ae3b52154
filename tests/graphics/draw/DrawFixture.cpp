// The drawing tests' window and pictures.
#include "DrawFixture.h"

#include <cstdio>

#include "graphics/Font.h"
#include "support/ToolkitFixture.h"

namespace drawtest {

namespace {

// Turns what a shown window has on screen into letters or raw colours, so that a test can compare
// whole pictures. Each reader borrows a device context from the surface's window, reads with
// GetPixel and gives the context back before it returns. Letters need an exact match, so RGB(254,
// 0, 0) shows as '?', while Raw keeps the value itself. DrawTest makes the predefined colours and
// the font before the context, and gives up its references after each test.
char Letter(COLORREF c) {
    switch (c) {
        case RGB(255, 255, 255):
            return '.';
        case RGB(0, 0, 0):
            return '#';
        case RGB(255, 0, 0):
            return 'r';
        case RGB(0, 255, 0):
            return 'g';
        case RGB(0, 0, 255):
            return 'b';
        case RGB(0, 255, 255):
            return 'c';
        default:
            return '?';
    }
}

}  // namespace

// The leading newline starts the first row on a line of its own, so that the rows stay aligned
// under a failure message.
std::string Show(const Picture& picture) {
    std::string all = "\n";
    for (const std::string& row : picture) {
        all += row + "\n";
    }
    return all;
}

Window::Window(std::int16_t width, std::int16_t height)
    : ShownWindow("draw", 20, 20, width, height) {
    // Starts all white, so that pixels no test has drawn on read as '.'.
    Fill(RGB(255, 255, 255));
}

COLORREF Window::At(int x, int y) const {
    const HDC dc = GetDC(surface->Handle());
    const COLORREF c = GetPixel(dc, static_cast<INT>(x), static_cast<INT>(y));
    ReleaseDC(surface->Handle(), dc);
    return c;
}

COLORREF Window::AtToolkit(int x, int y) const {
    // Flips the row: in a window 40 high, toolkit y 0 is device row 39 and y 39 is row 0.
    return At(x, surface->Height() - 1 - y);
}

Picture Window::Pixels() const {
    Picture rows;
    const HDC dc = GetDC(surface->Handle());
    for (INT y = 0; y < surface->Height(); ++y) {
        std::string row;
        for (INT x = 0; x < surface->Width(); ++x) {
            row += Letter(GetPixel(dc, x, y));
        }
        rows.push_back(row);
    }
    ReleaseDC(surface->Handle(), dc);
    return rows;
}

// Goes row by row from the top, so pixel (x, y) is at index y * Width() + x.
std::vector<COLORREF> Window::Raw() const {
    std::vector<COLORREF> all;
    const HDC dc = GetDC(surface->Handle());
    for (INT y = 0; y < surface->Height(); ++y) {
        for (INT x = 0; x < surface->Width(); ++x) {
            all.push_back(GetPixel(dc, x, y));
        }
    }
    ReleaseDC(surface->Handle(), dc);
    return all;
}

void Window::Fill(COLORREF color) const {
    const HDC dc = GetDC(surface->Handle());
    const HBRUSH brush = CreateSolidBrush(color);
    // FillRect leaves out the right and bottom edges, so the full width and height are needed to
    // reach the last column and row.
    const RECT all{0, 0, surface->Width(), surface->Height()};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(surface->Handle(), dc);
}

void DrawTest::SetUp() {
    CreatePredefinedColors();
    CreateStandardFont();
    context = new DrawContext;
    // The test's own reference, given back in TearDown.
    context->Reference();
    red = new Color(std::uint16_t{65535}, std::uint16_t{0}, std::uint16_t{0});
    green = new Color(std::uint16_t{0}, std::uint16_t{65535}, std::uint16_t{0});
    blue = new Color(std::uint16_t{0}, std::uint16_t{0}, std::uint16_t{65535});
    red->Reference();
    green->Reference();
    blue->Reference();
}

void DrawTest::TearDown() {
    Release(context);
    Release(red);
    Release(green);
    Release(blue);
}

}  // namespace drawtest
