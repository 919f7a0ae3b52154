// A shown window of the headless display wrapped in a toolkit Surface, a text
// layout drawing on it, and direct reads of the window's backing store: its
// pixels and the damage record of what was written.
#ifndef CORVEX_TESTS_TEXT_LAYOUT_LAYOUTFIXTURE_H
#define CORVEX_TESTS_TEXT_LAYOUT_LAYOUTFIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/Framebuffer.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/Surface.h"
#include "support/ToolkitFixture.h"
#include "text/TextLayout.h"
#include "windows.h"

namespace layouttest {

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t margin = 0x00FF00;  // outside the layout's box

// A box in toolkit coordinates, inclusive.
struct Box {
    int left, bottom, right, top;
};

class Window : public testsupport::ShownWindow {
  public:
    Window(std::int16_t width, std::int16_t height);

    platform::Framebuffer& Store() const;
    std::int16_t Height() const { return surface->Height(); }
    // The pixel at toolkit (x, y) as 0x00RRGGBB.
    std::uint32_t At(int x, int y) const;
    void Set(int x, int y, std::uint32_t pixel) const;
    std::vector<std::uint32_t> Pixels() const;
    void Fill(std::uint32_t pixel) const;
    // Pixels of the toolkit box written since the last call (drawn or moved),
    // as a bitmap row by row; taking them forgets the record.
    std::vector<bool> Damage() const;
    void ForgetDamage() const;
    // Recolours white pixels of the box cyan and black ones blue, so that
    // pixels later moved by a copy can be told from pixels drawn afresh.
    void Tint(const Box& box) const;
    static bool IsTinted(std::uint32_t pixel);
    static std::uint32_t Untint(std::uint32_t pixel);
};

// The layout under test on a window with a margin all round its box, a
// context with a monospace font and line slots as high as its cells.
class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the window and layout; box inset by the margin.
    void Make(std::int16_t width, std::int16_t height, std::int16_t inset, const char* fontName);

    Window* window = nullptr;
    TextLayout* layout = nullptr;
    DrawContext* context = nullptr;
    Font* font = nullptr;
    Box box{0, 0, 0, 0};
    std::int16_t cell = 0;  // character width of the font ("n")
    std::int16_t lineHeight = 0;

    // Lines of text replacing lines 0 ... count - 1.
    void Lines(const std::vector<std::string>& text);
    // The text of line n as the layout holds it.
    std::string Text(std::int16_t n) const;
    // Rebuilds the same content on a fresh window and layout with one full
    // Redraw; the pixels it shows.
    std::vector<std::uint32_t> Reference();
    // The pixels now shown equal those of a full redraw of the same content,
    // and nothing outside the box was touched.
    ::testing::AssertionResult MatchesFullRedraw();
    std::string Describe(const std::vector<std::uint32_t>& a,
                         const std::vector<std::uint32_t>& b) const;
};

}  // namespace layouttest

#endif
