// Cursor: the pointer image a widget shows while the pointer is over it, made
// from 16 x 16 data words, from two bitmaps, from two font characters, or
// taken from the platform's stock cursors; and the ten standard cursors.
#ifndef CORVEX_GRAPHICS_CURSOR_H
#define CORVEX_GRAPHICS_CURSOR_H

#include <cstdint>

#include "wintypes.h"

class Bitmap;
class Color;
class CursorPlanes;
class Font;

// The platform cursor is 32 x 32; the 16 x 16 image fills its top-left
// quarter and the rest is transparent. A plain object, not shared.
class Cursor {
  public:
    static constexpr std::int16_t imageSize = 16;  // pixels across and down

    // From data words: 16 rows, top row first, bit 15 the leftmost pixel;
    // hotY counts rows from the bottom, as toolkit y does. The arrays are
    // kept, not copied, and must live as long as the cursor. Where the mask
    // is set, a set pattern bit shows white and a clear one black; where it
    // is clear the cursor is transparent. The platform cursor is made by the
    // first Handle.
    Cursor(std::int16_t hotX, std::int16_t hotY, const std::uint16_t* pattern,
           const std::uint16_t* mask, Color* foreground, Color* background);
    // From two bitmaps, whose top-left 16 x 16 pixels are used (a smaller
    // bitmap is padded with clear pixels). The hot spot is the pattern's hot
    // spot. Where the mask is set, a set pattern pixel shows black and a
    // clear one white. The platform cursor is made at once; a null bitmap
    // gives a cursor without one.
    Cursor(const Bitmap* pattern, const Bitmap* mask, Color* foreground, Color* background);
    // From two characters of a font: the pixels of maskChar make the shape,
    // those of patternChar within it show black, the rest of the shape white.
    // An invalid font gives a cursor without a platform cursor.
    Cursor(const Font* font, char patternChar, char maskChar, Color* foreground, Color* background);
    // A platform stock cursor (IDC_ARROW, IDC_IBEAM, ...), never destroyed.
    explicit Cursor(LPCSTR stockId);
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor();

    // The platform cursor, made on first use from the data words; null for a
    // cursor without pattern and mask, which leaves the shown cursor alone.
    HCURSOR Handle();

    std::int16_t HotX() const { return hotX; }
    // Counted from the top row of the image.
    std::int16_t HotY() const { return hotY; }
    bool IsStock() const { return stock != 0; }
    // The data words, null for cursors made from bitmaps or stock.
    const std::uint16_t* Pattern() const { return pattern; }
    const std::uint16_t* Mask() const { return mask; }
    Color* Foreground() const { return foreground; }
    Color* Background() const { return background; }

  private:
    void Make(const CursorPlanes& planes);

    HCURSOR handle;                          // null until made
    std::int16_t hotX = 0;                   // column from the left
    std::int16_t hotY = 0;                   // row from the top
    const std::uint16_t* pattern = nullptr;  // 16 rows or null
    const std::uint16_t* mask = nullptr;     // 16 rows or null
    Color* foreground = nullptr;             // kept only: the platform cursor is monochrome
    Color* background = nullptr;
    std::int16_t stock = 0;  // 1 for a platform stock cursor
};

// The standard cursors, null until CreateStandardCursors. standardCursor is
// pointerCursor.
extern Cursor* pointerCursor;
extern Cursor* crossCursor;
extern Cursor* textBarCursor;
extern Cursor* textBarLeftCursor;
extern Cursor* waitCursor;
extern Cursor* topLeftCornerCursor;
extern Cursor* topRightCornerCursor;
extern Cursor* bottomLeftCornerCursor;
extern Cursor* bottomRightCornerCursor;
extern Cursor* blankCursor;
extern Cursor* standardCursor;

// Makes the ten standard cursors with the given colours, where they do not
// exist yet; they live until the process ends. Called once by the Desktop.
void CreateStandardCursors(Color* foreground, Color* background);

#endif
