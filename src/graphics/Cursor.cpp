// Cursors: the platform cursor built from data words or bitmaps, stock
// cursors, and the ten standard cursors with their 16 x 16 images.
#include "graphics/Cursor.h"

#include <cstring>
#include <memory>
#include <new>

#include "graphics/Bitmap.h"
#include "shell/Entry.h"

namespace {

// The top-left 16 x 16 pixels of bitmap as rows with bit 15 leftmost; rows
// and columns the bitmap does not have are clear.
void ReadRows(const Bitmap& bitmap, std::uint16_t (&rows)[16]) {
    std::memset(rows, 0, sizeof rows);
    const std::int16_t width = bitmap.Width();
    const std::int16_t height = bitmap.Height();
    if (!bitmap.Handle() || width < 1 || height < 1) {
        return;
    }
    const std::int32_t rowBytes = (std::int32_t(width) + 15) / 16 * 2;
    const std::int32_t rowCount = height < 16 ? height : 16;
    // Only the rows wanted are read, and never more than the bitmap holds.
    const std::int32_t wanted = rowBytes * rowCount;
    std::unique_ptr<BYTE[]> bits(new (std::nothrow) BYTE[std::size_t(wanted)]());
    if (bits == nullptr || GetBitmapBits(bitmap.Handle(), wanted, bits.get()) != wanted) {
        return;
    }
    const auto keep = static_cast<std::uint16_t>(width >= 16 ? 0xFFFF : 0xFFFF << (16 - width));
    for (std::int32_t r = 0; r < rowCount; ++r) {
        const BYTE* row = bits.get() + r * rowBytes;
        rows[r] = static_cast<std::uint16_t>((row[0] << 8 | row[1]) & keep);
    }
}

}  // namespace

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
    if (patternBitmap == nullptr || maskBitmap == nullptr) {
        return;
    }
    hotX = patternBitmap->OriginX();
    hotY = patternBitmap->Top();
    std::uint16_t patternRows[16];
    std::uint16_t maskRows[16];
    ReadRows(*patternBitmap, patternRows);
    ReadRows(*maskBitmap, maskRows);
    MakeFromBitmapRows(patternRows, maskRows);
}

Cursor::Cursor(const Font* font, char patternChar, char maskChar, Color* foregroundColor,
               Color* backgroundColor)
    : handle(), foreground(foregroundColor), background(backgroundColor) {
    Bitmap patternBitmap(font, patternChar);
    Bitmap maskBitmap(font, maskChar);
    if (!patternBitmap.Handle() || !maskBitmap.Handle()) {
        return;
    }
    // A character's bitmap has the character clear and the rest of its cell
    // set; the cursor wants the characters' own pixels set, or the mask would
    // show everything but the mask character.
    patternBitmap.Invert();
    maskBitmap.Invert();
    hotX = patternBitmap.OriginX();
    hotY = patternBitmap.Top();
    std::uint16_t patternRows[16];
    std::uint16_t maskRows[16];
    ReadRows(patternBitmap, patternRows);
    ReadRows(maskBitmap, maskRows);
    MakeFromBitmapRows(patternRows, maskRows);
}

Cursor::Cursor(LPCSTR stockId) : handle(LoadCursor(HINSTANCE(), stockId)), stock(1) {}

Cursor::~Cursor() {
    if (handle && stock == 0) {
        DestroyCursor(handle);
    }
}

HCURSOR Cursor::Handle() {
    if (!handle && pattern != nullptr && mask != nullptr) {
        BYTE andPlane[planeBytes];
        BYTE xorPlane[planeBytes];
        std::memset(andPlane, 0xFF, sizeof andPlane);
        std::memset(xorPlane, 0x00, sizeof xorPlane);
        for (int r = 0; r < imageSize; ++r) {
            const auto andRow = static_cast<std::uint16_t>(~mask[r]);
            const auto xorRow = static_cast<std::uint16_t>(mask[r] & pattern[r]);
            // The high byte holds the leftmost eight pixels and comes first.
            andPlane[r * 4] = static_cast<BYTE>(andRow >> 8);
            andPlane[r * 4 + 1] = static_cast<BYTE>(andRow & 0xFF);
            xorPlane[r * 4] = static_cast<BYTE>(xorRow >> 8);
            xorPlane[r * 4 + 1] = static_cast<BYTE>(xorRow & 0xFF);
        }
        handle =
            CreateCursor(EntryInstance(), hotX, hotY, planeSize, planeSize, andPlane, xorPlane);
    }
    return handle;
}

void Cursor::MakeFromBitmapRows(const std::uint16_t (&patternRows)[16],
                                const std::uint16_t (&maskRows)[16]) {
    BYTE andPlane[planeBytes];
    BYTE xorPlane[planeBytes];
    std::memset(andPlane, 0xFF, sizeof andPlane);
    std::memset(xorPlane, 0x00, sizeof xorPlane);
    for (int r = 0; r < imageSize; ++r) {
        const auto andRow = static_cast<std::uint16_t>(~maskRows[r]);
        auto xorRow = static_cast<std::uint16_t>(maskRows[r] & patternRows[r]);
        // Bitmaps show the pattern's set pixels black: the XOR row becomes
        // mask AND NOT pattern.
        xorRow = static_cast<std::uint16_t>(~(xorRow | andRow));
        andPlane[r * 4] = static_cast<BYTE>(andRow >> 8);
        andPlane[r * 4 + 1] = static_cast<BYTE>(andRow & 0xFF);
        xorPlane[r * 4] = static_cast<BYTE>(xorRow >> 8);
        xorPlane[r * 4 + 1] = static_cast<BYTE>(xorRow & 0xFF);
    }
    handle = CreateCursor(EntryInstance(), hotX, hotY, planeSize, planeSize, andPlane, xorPlane);
}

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
const std::uint16_t pointerMask[16] = {0xC000, 0xE000, 0xF000, 0xF800, 0xFC00, 0xFE00,
                                       0xFF00, 0xFF80, 0xFFC0, 0xFFE0, 0xFE00, 0xEF00,
                                       0xCF00, 0x8780, 0x0780, 0x0380};
const std::uint16_t crossPattern[16] = {0x0000, 0x0380, 0x0380, 0x0100, 0x0100, 0x0100,
                                        0x600C, 0x7C7C, 0x600C, 0x0100, 0x0100, 0x0100,
                                        0x0380, 0x0380, 0x0000, 0x0000};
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
const std::uint16_t blankRows[16] = {};

}  // namespace

void CreateStandardCursors(Color* foreground, Color* background) {
    if (pointerCursor != nullptr) {
        return;
    }
    // Hot spots are (column, row from the bottom of the image).
    pointerCursor = new Cursor(1, 15, pointerPattern, pointerMask, foreground, background);
    crossCursor = new Cursor(7, 8, crossPattern, crossMask, foreground, background);
    textBarCursor = new Cursor(4, 8, textBarPattern, textBarMask, foreground, background);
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
    standardCursor = pointerCursor;
}
