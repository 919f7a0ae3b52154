// TransformedCopy: paints a bitmap or a pixel map under a transform that
// changes its shape, run by run of equal colour, for the device layer and
// for Bitmap::Transform.
#ifndef CORVEX_GRAPHICS_TRANSFORMEDCOPY_H
#define CORVEX_GRAPHICS_TRANSFORMEDCOPY_H

#include <cstdint>

#include "wingdi.h"

class Bitmap;
class PixelMap;
class Transform;

// A source pixel at toolkit (u, v) lands where the transform maps it; the
// toolkit pixel (x, y) is the device pixel (x + originX, surfaceHeight - 1 -
// (y + originY)). Of the two methods, the destination-driven one samples the
// source at each destination pixel's centre and uses a mask only by its box;
// the source-driven one paints each source pixel's mapped quadrilateral and
// uses a mask pixel by pixel. The area estimate of the mapped box picks one.
class TransformedCopy {
  public:
    // Where an image lies before the transform: its bottom-left pixel in
    // toolkit coordinates and its size.
    struct Box {
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::int16_t width = 0;
        std::int16_t height = 0;
    };

    // The box of bitmap when its hot spot is placed at toolkit (x, y).
    static Box BoxAt(const Bitmap& bitmap, std::int16_t x, std::int16_t y);

    // Stencil form: set pixels of image paint the foreground, clear ones the
    // background.
    TransformedCopy(const Bitmap& image, Box box);
    // Colour form: each pixel paints its own colour, as a palette-relative
    // RGB value.
    TransformedCopy(PixelMap& image, Box box);

    // Paints only inside mask's box (destination-driven) or where mask's
    // pixels are set (source-driven). Without a mask the whole source box is
    // painted.
    void SetMask(const Bitmap& mask, Box box);

    // Paints through dc under t. A singular transform paints nothing. The
    // text colour of dc is foreground afterwards; every work object is
    // deleted.
    void Paint(HDC dc, const Transform& t, std::int16_t surfaceHeight, std::int16_t originX,
               std::int16_t originY, COLORREF foreground, COLORREF background) const;

  private:
    HBITMAP source;  // the image's platform bitmap
    bool stencil;    // a monochrome image painted with the two given colours
    Box sourceBox;
    HBITMAP mask;  // null without a mask
    Box maskBox;
};

#endif
