// Cursors: the platform cursor built from data words or bitmaps, stock
// cursors, and the ten standard cursors with their 16 x 16 images.
#include "graphics/Cursor.h"

#include "graphics/Bitmap.h"
#include "graphics/CursorPlanes.h"
#include "shell/Entry.h"
#include "windows.h"

// A Cursor reaches its platform handle by one of three routes: data words are kept as pointers and
// turned into a handle by the first Handle call, bitmaps and font characters are turned into one
// inside the constructor, and stock cursors are loaded ready-made. The first two routes meet in
// Make, which takes AND and XOR planes from CursorPlanes and reads the stored hot spot. That hot
// spot counts rows from the top, so this constructor flips its bottom-based y: 15 becomes row 0
// and 8 becomes row 7. CreateStandardCursors builds the shared cursors by the data word route.
Cursor::Cursor(std::int16_t x, std::int16_t y, const std::uint16_t* patternRows,
               const std::uint16_t* maskRows, Color* foregroundColor, Color* backgroundColor)
    : handle(),
      hotX(x),
      hotY(static_cast<std::int16_t>(imageSize - 1 - y)),
      pattern(patternRows),
      mask(maskRows),
      foreground(foregroundColor),
      background(backgroundColor) {}

Cursor::Cursor(const Bitmap* patternBitmap, const Bitmap* maskBitmap, Color* foregroundColor,
               Color* backgroundColor)
    : handle(), foreground(foregroundColor), background(backgroundColor) {
    // pattern and mask stay null on this route, so a cursor that returns here has a null handle
    // for good: Handle has nothing to build from later.
    if (patternBitmap == nullptr || maskBitmap == nullptr) {
        return;
    }
    // The hot spot must be set before Make, which passes it to the platform. It is taken as it
    // comes, without the flip done for data words.
    hotX = patternBitmap->OriginX();
    hotY = patternBitmap->Top();
    Make(CursorPlanes::FromBitmaps(*patternBitmap, *maskBitmap));
}

Cursor::Cursor(const Font* font, char patternChar, char maskChar, Color* foregroundColor,
               Color* backgroundColor)
    : handle(), foreground(foregroundColor), background(backgroundColor) {
    Bitmap patternBitmap(font, patternChar);
    Bitmap maskBitmap(font, maskChar);
    // Both characters are needed; if either bitmap has no handle, the cursor stays without one and
    // its hot spot stays at 0, 0.
    if (!patternBitmap.Handle() || !maskBitmap.Handle()) {
        return;
    }
    // A character's bitmap has the character clear and the rest of its cell
    // set; the cursor wants the characters' own pixels set, or the mask would
    // show everything but the mask character.
    patternBitmap.Invert();
    maskBitmap.Invert();
    // Only the pattern character supplies the hot spot. Both images are read from their top-left
    // corners, so the two characters are lined up by their cells.
    hotX = patternBitmap.OriginX();
    hotY = patternBitmap.Top();
    Make(CursorPlanes::FromBitmaps(patternBitmap, maskBitmap));
}

// The null instance makes LoadCursor look among the system's predefined cursors. Those are shared,
// so stock is set to keep the destructor from destroying the handle.
Cursor::Cursor(LPCSTR stockId) : handle(LoadCursor(HINSTANCE(), stockId)), stock(1) {}

Cursor::~Cursor() {
    if (handle && stock == 0) {
        DestroyCursor(handle);
    }
}

HCURSOR Cursor::Handle() {
    // Later calls return the same handle. If creation failed, the handle is still null and the
    // next call tries again.
    if (!handle && pattern != nullptr && mask != nullptr) {
        Make(CursorPlanes::FromWords(pattern, mask));
    }
    return handle;
}

void Cursor::Make(const CursorPlanes& planes) {
    // CreateCursor takes the AND plane before the XOR plane. The image sits unscaled in the
    // top-left quarter of the 32 x 32 planes, so its hot spot needs no adjustment.
    handle = CreateCursor(EntryInstance(), hotX, hotY, CursorPlanes::side, CursorPlanes::side,
                          planes.andPlane, planes.xorPlane);
}

// Also serves as the mark that the standard cursors exist: CreateStandardCursors tests this
// pointer alone.
Cursor* pointerCursor = nullptr;
Cursor* crossCursor = nullptr;
Cursor* textBarCursor = nullptr;
Cursor* textBarLeftCursor = nullptr;
Cursor* waitCursor = nullptr;
Cursor* topLeftCornerCursor = nullptr;
Cursor* topRightCornerCursor = nullptr;
Cursor* bottomLeftCornerCursor = nullptr;
Cursor* bottomRightCornerCursor = nullptr;
Cursor* blankCursor = nullptr;
Cursor* standardCursor = nullptr;

namespace {

// Rows top first, bit 15 the leftmost pixel.
const std::uint16_t pointerPattern[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
                                          0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600,
                                          0x0600, 0x0300, 0x0300, 0x0000};
// The mask reaches beyond the pattern, which gives the white shape a black rim. In row 1 the mask
// 0xE000 covers columns 0 to 2 and the pattern 0x4000 sets column 1, so the pixels show black,
// white, black.
const std::uint16_t pointerMask[16] = {0xC000, 0xE000, 0xF000, 0xF800, 0xFC00, 0xFE00,
                                       0xFF00, 0xFF80, 0xFFC0, 0xFFE0, 0xFE00, 0xEF00,
                                       0xCF00, 0x8780, 0x0780, 0x0380};
const std::uint16_t crossPattern[16] = {0x0000, 0x0380, 0x0380, 0x0100, 0x0100, 0x0100,
                                        0x600C, 0x7C7C, 0x600C, 0x0100, 0x0100, 0x0100,
                                        0x0380, 0x0380, 0x0000, 0x0000};
// Rows 6 to 8 are 0xFC7E, which leaves columns 6 to 8 clear: a transparent 3 x 3 gap around the
// hot spot at column 7, row 7.
const std::uint16_t crossMask[16] = {0x07C0, 0x07C0, 0x07C0, 0x0380, 0x0380, 0xE38E,
                                     0xFC7E, 0xFC7E, 0xFC7E, 0xE38E, 0x0380, 0x0380,
                                     0x07C0, 0x07C0, 0x07C0, 0x0000};
const std::uint16_t textBarPattern[16] = {0x0000, 0x4400, 0x2800, 0x1000, 0x1000, 0x1000,
                                          0x1000, 0x1000, 0x1000, 0x1000, 0x1000, 0x1000,
                                          0x1000, 0x2800, 0x4400, 0x0000};
const std::uint16_t textBarMask[16] = {0x0000, 0xCC00, 0x7800, 0x3000, 0x3000, 0x3000,
                                       0x3000, 0x3000, 0x3000, 0x3000, 0x3000, 0x3000,
                                       0x3000, 0x7800, 0xCC00, 0x0000};
const std::uint16_t waitPattern[16] = {0x0000, 0x7FC0, 0x2080, 0x2080, 0x3180, 0x1F00,
                                       0x0E00, 0x0400, 0x0400, 0x0E00, 0x1100, 0x2480,
                                       0x2E80, 0x3F80, 0x7FC0, 0x0000};
const std::uint16_t waitMask[16] = {0xFFE0, 0xFFE0, 0xFFE0, 0x7FC0, 0x7FC0, 0x3F80, 0x1F00, 0x0E00,
                                    0x0E00, 0x1F00, 0x3F80, 0x7FC0, 0x7FC0, 0xFFE0, 0xFFE0, 0xFFE0};
const std::uint16_t topLeftPattern[16] = {0x0000, 0x7FE0, 0x7FE0, 0x6000, 0x6000, 0x6000,
                                          0x6000, 0x6000, 0x6000, 0x6000, 0x6000, 0x0000,
                                          0x0000, 0x0000, 0x0000, 0x0000};
// Both arms are four pixels thick and twelve long, and meet at the hot spot pixel. The other three
// corners are mirror images of this one, so a change here needs matching changes there.
const std::uint16_t topLeftMask[16] = {0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0, 0xF000, 0xF000,
                                       0xF000, 0xF000, 0xF000, 0xF000, 0xF000, 0xF000,
                                       0x0000, 0x0000, 0x0000, 0x0000};
const std::uint16_t topRightPattern[16] = {0x0000, 0x07FE, 0x07FE, 0x0006, 0x0006, 0x0006,
                                           0x0006, 0x0006, 0x0006, 0x0006, 0x0006, 0x0000,
                                           0x0000, 0x0000, 0x0000, 0x0000};
const std::uint16_t topRightMask[16] = {0x0FFF, 0x0FFF, 0x0FFF, 0x0FFF, 0x000F, 0x000F,
                                        0x000F, 0x000F, 0x000F, 0x000F, 0x000F, 0x000F,
                                        0x0000, 0x0000, 0x0000, 0x0000};
const std::uint16_t bottomLeftPattern[16] = {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x6000,
                                             0x6000, 0x6000, 0x6000, 0x6000, 0x6000, 0x6000,
                                             0x6000, 0x7FE0, 0x7FE0, 0x0000};
const std::uint16_t bottomLeftMask[16] = {0x0000, 0x0000, 0x0000, 0x0000, 0xF000, 0xF000,
                                          0xF000, 0xF000, 0xF000, 0xF000, 0xF000, 0xF000,
                                          0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0};
const std::uint16_t bottomRightPattern[16] = {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0006,
                                              0x0006, 0x0006, 0x0006, 0x0006, 0x0006, 0x0006,
                                              0x0006, 0x07FE, 0x07FE, 0x0000};
const std::uint16_t bottomRightMask[16] = {0x0000, 0x0000, 0x0000, 0x0000, 0x000F, 0x000F,
                                           0x000F, 0x000F, 0x000F, 0x000F, 0x000F, 0x000F,
                                           0x0FFF, 0x0FFF, 0x0FFF, 0x0FFF};
// Used as both pattern and mask: a clear mask gives AND 1 and XOR 0 everywhere, a real platform
// cursor that shows nothing.
const std::uint16_t blankRows[16] = {};

}  // namespace

void CreateStandardCursors(Color* foreground, Color* background) {
    // A repeated call changes nothing, so the colours of the first call stay.
    if (pointerCursor != nullptr) {
        return;
    }
    // Hot spots are (column, row from the bottom of the image).
    pointerCursor = new Cursor(1, 15, pointerPattern, pointerMask, foreground, background);
    crossCursor = new Cursor(7, 8, crossPattern, crossMask, foreground, background);
    textBarCursor = new Cursor(4, 8, textBarPattern, textBarMask, foreground, background);
    // Shares its rows with textBarCursor and differs only in the hot spot, at column 0 instead of
    // column 4.
    textBarLeftCursor = new Cursor(0, 8, textBarPattern, textBarMask, foreground, background);
    waitCursor = new Cursor(6, 8, waitPattern, waitMask, foreground, background);
    topLeftCornerCursor = new Cursor(0, 15, topLeftPattern, topLeftMask, foreground, background);
    topRightCornerCursor =
        new Cursor(15, 15, topRightPattern, topRightMask, foreground, background);
    bottomLeftCornerCursor =
        new Cursor(0, 0, bottomLeftPattern, bottomLeftMask, foreground, background);
    bottomRightCornerCursor =
        new Cursor(15, 0, bottomRightPattern, bottomRightMask, foreground, background);
    blankCursor = new Cursor(0, 0, blankRows, blankRows, foreground, background);
    // A second pointer to the same object, not an eleventh cursor, so the two must not both be
    // deleted.
    standardCursor = pointerCursor;
}
