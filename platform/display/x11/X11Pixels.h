// The pixel work of the X11 backend that needs no server: screen pixels
// copied into the host image at an integer scale, the cursor's planes turned into
// the two bitmaps of an X cursor (or its colour image), and the choice of the
// scale.
#ifndef CORVEX_PLATFORM_DISPLAY_X11_X11PIXELS_H
#define CORVEX_PLATFORM_DISPLAY_X11_X11PIXELS_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::x11 {

// Copies width x height pixels (rows fromStride pixels apart) into a 32-bit
// image of 0x00RRGGBB pixels, toStride pixels a row, each pixel as a
// scale x scale block.
void CopyScaled(const std::uint32_t* from, std::size_t fromStride, int width, int height, int scale,
                std::uint32_t* to, std::size_t toStride);

// The bitmaps of an X cursor (XBM layout: rows padded to bytes, leftmost
// pixel in the low bit) from a cursor's planes (4 bytes a row, leftmost pixel
// in the high bit), each pixel a scale x scale block. A pixel shows where its
// AND bit is 0 or its XOR bit is 1; source is 1 where it is white (AND 0,
// XOR 1). X cannot invert the screen below a cursor: an inverting pixel
// (AND 1, XOR 1) shows black, which is what it gives over a white window.
void CursorBitmaps(int width, int height, const std::vector<std::uint8_t>& andPlane,
                   const std::vector<std::uint8_t>& xorPlane, int scale,
                   std::vector<std::uint8_t>* source, std::vector<std::uint8_t>* mask);

// The same cursor as one premultiplied 0xAARRGGBB image of width x height
// (the bitmaps' size), for the RENDER extension: white where source and mask
// are set, black where only the mask is, clear elsewhere.
std::vector<std::uint32_t> CursorColours(int width, int height,
                                         const std::vector<std::uint8_t>& source,
                                         const std::vector<std::uint8_t>& mask);

// The scale of the host window. setting is CORVEX_SCALE (null or empty when
// unset): a whole number from 1 to 8, taken as it is. Otherwise, or when the
// setting is not such a number (invalid set true), the server's resolution
// decides: one step per 96 dots an inch, rounded, but never so large that
// the window outgrows the server's screen.
int ChooseScale(const char* setting, double dotsPerInch, int screenWidth, int screenHeight,
                int hostWidth, int hostHeight, bool* invalid);

}  // namespace platform::x11

#endif
