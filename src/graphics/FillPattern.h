// FillPattern: an 8 x 8 two-colour pattern for fills, held as a platform
// pattern brush.
#ifndef CORVEX_GRAPHICS_FILLPATTERN_H
#define CORVEX_GRAPHICS_FILLPATTERN_H

#include <cstdint>

#include "core/RefCounted.h"
#include "wintypes.h"

class Bitmap;

// The brush's monochrome bitmap holds the pattern inverted (a set pattern bit
// is a 0 bit), because GDI paints the 0 bits of a pattern brush in the text
// colour, the foreground, and the 1 bits in the background colour. A new
// FillPattern has a reference count of 0; a failed platform call leaves it
// without a brush, which paints nothing.
class FillPattern : public RefCounted {
  public:
    // A 4 x 4 pattern repeated to 8 x 8: row r (0..3) is the nibble at bits
    // 15 - 4r down to 12 - 4r, its high bit leftmost. 0xFFFF is all
    // foreground, 0x0000 all background, 0xA5A5 a checkerboard.
    explicit FillPattern(std::uint16_t dither);
    // Row r of the pattern is the low byte of rows[r], bit 7 leftmost; only
    // rows 0 to 7 are used.
    explicit FillPattern(const std::uint16_t (&rows)[16]);
    // The top-left 8 x 8 pixels of a monochrome bitmap, a set pixel
    // foreground; a bitmap smaller than 8 x 8 is repeated to fill them, and an
    // empty one gives no brush.
    explicit FillPattern(const Bitmap& bitmap);
    ~FillPattern() override;

    HBRUSH BrushHandle() const { return brushHandle; }

  private:
    // Makes the brush from eight pattern rows (bit 7 leftmost, set is
    // foreground).
    void MakeBrush(const std::uint8_t (&pattern)[8]);

    HBRUSH brushHandle;
};

#endif
