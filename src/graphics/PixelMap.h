// PixelMap: a colour image the size of a screen area, kept in a platform
// bitmap compatible with the screen and drawn with DrawPixelMap.
#ifndef CORVEX_GRAPHICS_PIXELMAP_H
#define CORVEX_GRAPHICS_PIXELMAP_H

#include <cstdint>

#include "wintypes.h"

class Color;
class Surface;

// Pixels are addressed in toolkit coordinates: (0, 0) is the bottom-left
// pixel, stored in the last row of the platform bitmap. A plain object, not
// shared.
class PixelMap {
  public:
    // No platform bitmap yet; the first Handle makes one. A size below 0 is
    // taken as 0.
    PixelMap(std::int16_t width, std::int16_t height);
    // The pixels of the surface rectangle whose bottom-left pixel is toolkit
    // (x, y). A null surface, or one without a window, gives black pixels.
    PixelMap(const Surface* surface, std::int16_t x, std::int16_t y, std::int16_t width,
             std::int16_t height);
    // A copy of other's pixels.
    PixelMap(const PixelMap& other);
    PixelMap& operator=(const PixelMap&) = delete;
    ~PixelMap();

    std::int16_t Width() const { return width; }
    std::int16_t Height() const { return height; }
    // The RGB value of the pixel at toolkit (x, y); CLR_INVALID outside.
    COLORREF Peek(std::int16_t x, std::int16_t y);
    // Sets the pixel at toolkit (x, y) to the plain RGB value of the colour's
    // device components. A null colour or a pixel outside is ignored.
    void Poke(std::int16_t x, std::int16_t y, const Color* color);
    // Four bytes a pixel.
    std::int32_t ByteSize() const;

    // The platform bitmap, made on first use (black); null when the platform
    // cannot make one.
    HBITMAP Handle();

  private:
    std::int16_t width;
    std::int16_t height;
    HBITMAP handle;  // null until first needed
};

#endif
