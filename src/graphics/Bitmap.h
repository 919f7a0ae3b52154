// Bitmap: a shared monochrome image with a hot spot, read from an X bitmap
// file, built from bits or drawn from a font character, and flipped, turned,
// inverted and transformed in place. Glyphs, cursors and fill patterns use it.
#ifndef CORVEX_GRAPHICS_BITMAP_H
#define CORVEX_GRAPHICS_BITMAP_H

#include <cstdint>

#include "core/RefCounted.h"
#include "graphics/BitmapEntry.h"
#include "wintypes.h"

class Font;
class Transform;

// Pixels are addressed in toolkit coordinates (y up) relative to the hot spot
// (ox, oy): columns Left() = -ox to Right() = width - ox - 1, rows Bottom() =
// -oy to Top() = height - oy - 1. Stored row 0 is the top row. A set pixel is
// a 1 bit (white) in the platform bitmap, a clear pixel a 0 bit (black).
//
// Anything that cannot be read or made leaves an empty bitmap: 0 x 0, no
// platform bitmap, every pixel outside. A new Bitmap has a reference count of
// 0.
class Bitmap : public RefCounted {
  public:
    // A name containing ".bmp" names a bitmap resource of the program (the
    // programs carry none, so the bitmap is empty); any other name is an X
    // bitmap file, found in the current directory and then along PATH. A
    // file that cannot be read, or whose width or height is not within
    // 1..32767, gives an empty bitmap; missing data bytes are clear.
    explicit Bitmap(const char* fileName);
    // Bits in X bitmap byte layout: rows of (width + 7) / 8 bytes, top row
    // first, the leftmost pixel in the least significant bit of each byte,
    // 1 a set pixel. A null bits, or a width or height below 1, gives an
    // empty bitmap.
    Bitmap(const std::uint8_t* bits, std::int16_t width, std::int16_t height, std::int16_t originX,
           std::int16_t originY);
    // The cell of one character of a valid font, hot spot (0, 0): the
    // character's pixels are clear and the rest of the cell is set. A null or
    // invalid font gives an empty bitmap.
    Bitmap(const Font* font, char character);
    // A copy of other's pixels, size and hot spot; a null other gives an
    // empty bitmap.
    explicit Bitmap(const Bitmap* other);
    ~Bitmap() override;

    std::int16_t Width() const { return entry->width; }
    std::int16_t Height() const { return entry->height; }
    std::int16_t OriginX() const { return entry->originX; }
    std::int16_t OriginY() const { return entry->originY; }
    std::int16_t Left() const;
    std::int16_t Right() const;
    std::int16_t Bottom() const;
    std::int16_t Top() const;
    bool Contains(std::int16_t x, std::int16_t y) const;

    // 1 when the pixel at toolkit (x, y) is set, 0 when it is clear or
    // outside the bitmap.
    std::int16_t Peek(std::int16_t x, std::int16_t y) const;
    // Sets the pixel at toolkit (x, y) when bit is not 0, clears it
    // otherwise; a pixel outside the bitmap is ignored.
    void Poke(std::int16_t bit, std::int16_t x, std::int16_t y);

    // Each keeps the hot spot's numbers; the turns exchange width and height.
    void FlipHorizontal();
    void FlipVertical();
    void Invert();
    // The old top edge becomes the left edge.
    void RotateLeft();
    void RotateHalf();
    // The old top edge becomes the right edge.
    void RotateRight();

    // Replaces the image by its image under t, in a bitmap just large enough
    // for the mapped box (at least 1 x 1), with the hot spot where t maps the
    // old one. Pixels outside the mapped image are clear. A null t changes
    // nothing; a singular t leaves a clear bitmap.
    void Transform(const ::Transform* t);
    // Transform by a scaling or by a counter-clockwise rotation.
    void Scale(float sx, float sy);
    void Rotate(float degrees);

    HBITMAP Handle() const { return entry->handle; }
    const BitmapEntry& Entry() const { return *entry; }

  private:
    // Which old pixel each new pixel is read from when an entry is rebuilt.
    enum class Rebuild : std::int16_t {
        Copy,
        FlipHorizontal,
        FlipVertical,
        RotateHalf,
        RotateLeft,
        RotateRight,
        Invert,
    };

    void ReadFile(const char* fileName);
    void LoadResource(const char* fileName);
    // Replaces the entry by one rebuilt from source (which may be this
    // bitmap's own entry).
    void RebuildFrom(const BitmapEntry& source, Rebuild how);
    // Takes a new platform bitmap of the given size, clear, replacing the
    // current one; an empty bitmap when the platform refuses.
    void ReplaceWithClear(std::int16_t width, std::int16_t height, std::int16_t originX,
                          std::int16_t originY);

    BitmapEntry* entry;  // owned; never null
};

#endif
