// A shown top-level window of the headless display wrapped in a toolkit
// Surface, a draw context for it, and pictures of its pixels read back.
#ifndef CORVEX_TESTS_GRAPHICS_DRAW_DRAWFIXTURE_H
#define CORVEX_TESTS_GRAPHICS_DRAW_DRAWFIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Color.h"
#include "graphics/DrawContext.h"
#include "shell/Surface.h"
#include "support/ToolkitFixture.h"
#include "windows.h"

namespace drawtest {

// Rows of the window from top to bottom, one character a pixel: '.' white,
// '#' black, 'r' red, 'g' green, 'b' blue, 'c' cyan, '?' anything else.
using Picture = std::vector<std::string>;

// Joins a picture into one string for readable failure messages.
std::string Show(const Picture& picture);

class Window : public testsupport::ShownWindow {
  public:
    Window(std::int16_t width, std::int16_t height);

    // The pixel at device (x, y) as 0x00bbggrr.
    COLORREF At(int x, int y) const;
    // The pixel at toolkit (x, y), y up.
    COLORREF AtToolkit(int x, int y) const;
    Picture Pixels() const;
    std::vector<COLORREF> Raw() const;
    // Paints the whole window in one plain RGB colour.
    void Fill(COLORREF color) const;
};

class DrawTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A context of its own, black on white, referenced by the test.
    DrawContext* context = nullptr;
    Color* red = nullptr;
    Color* green = nullptr;
    Color* blue = nullptr;
};

}  // namespace drawtest

#endif
