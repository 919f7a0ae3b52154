// A memory context on a small colour bitmap, with helpers to read its pixels
// back as pictures.
#ifndef CORVEX_TESTS_PLATFORM_GDI_GDIFIXTURE_H
#define CORVEX_TESTS_PLATFORM_GDI_GDIFIXTURE_H

#include <cstdint>
#include <string>

#include "gdi/Framebuffer.h"
#include "windows.h"

namespace gditest {

class Board {
  public:
    Board(int width, int height, COLORREF fill = RGB(255, 255, 255), bool mono = false);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    HDC dc;
    HBITMAP bitmap;
    HBITMAP previous;
    const platform::Framebuffer& Pixels() const;
    std::uint32_t At(int x, int y) const { return Pixels().Pixel(x, y); }
    // Rows joined by '\n': '#' where the pixel is not the fill colour.
    std::string Picture() const;
    int CountNot(std::uint32_t rgb) const;

  private:
    std::uint32_t fillPixel;
};

// 0x00RRGGBB of a colour reference.
constexpr std::uint32_t Px(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

}  // namespace gditest

#endif
