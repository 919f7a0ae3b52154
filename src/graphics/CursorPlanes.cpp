// Building the planes of a platform cursor from data words and bitmaps.
#include "graphics/CursorPlanes.h"

#include <cstring>
#include <memory>
#include <new>

#include "graphics/Bitmap.h"
#include "wingdi.h"

namespace {

constexpr int imageRows = 16;

// The top-left 16 x 16 pixels of bitmap as rows with bit 15 leftmost; rows
// and columns the bitmap does not have are clear.
void ReadRows(const Bitmap& bitmap, std::uint16_t (&rows)[imageRows]) {
    std::memset(rows, 0, sizeof rows);
    const std::int16_t width = bitmap.Width();
    const std::int16_t height = bitmap.Height();
    if (!bitmap.Handle() || width < 1 || height < 1) {
        return;
    }
    const std::int32_t rowBytes = (std::int32_t(width) + 15) / 16 * 2;
    const std::int32_t rowCount = height < imageRows ? height : imageRows;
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

CursorPlanes::CursorPlanes() {
    std::memset(andPlane, 0xFF, sizeof andPlane);
    std::memset(xorPlane, 0x00, sizeof xorPlane);
}

void CursorPlanes::SetRow(int row, std::uint16_t andBits, std::uint16_t xorBits) {
    // The high byte holds the leftmost eight pixels and comes first.
    andPlane[row * 4] = static_cast<BYTE>(andBits >> 8);
    andPlane[row * 4 + 1] = static_cast<BYTE>(andBits & 0xFF);
    xorPlane[row * 4] = static_cast<BYTE>(xorBits >> 8);
    xorPlane[row * 4 + 1] = static_cast<BYTE>(xorBits & 0xFF);
}

CursorPlanes CursorPlanes::FromWords(const std::uint16_t* pattern, const std::uint16_t* mask) {
    CursorPlanes planes;
    if (pattern == nullptr || mask == nullptr) {
        return planes;
    }
    for (int r = 0; r < imageRows; ++r) {
        planes.SetRow(r, static_cast<std::uint16_t>(~mask[r]),
                      static_cast<std::uint16_t>(mask[r] & pattern[r]));
    }
    return planes;
}

CursorPlanes CursorPlanes::FromBitmaps(const Bitmap& pattern, const Bitmap& mask) {
    std::uint16_t patternRows[imageRows];
    std::uint16_t maskRows[imageRows];
    ReadRows(pattern, patternRows);
    ReadRows(mask, maskRows);
    CursorPlanes planes;
    for (int r = 0; r < imageRows; ++r) {
        const auto andRow = static_cast<std::uint16_t>(~maskRows[r]);
        const auto xorRow = static_cast<std::uint16_t>(maskRows[r] & patternRows[r]);
        // Bitmaps show the pattern's set pixels black: NOT (XOR OR AND) is
        // mask AND NOT pattern.
        planes.SetRow(r, andRow, static_cast<std::uint16_t>(~(xorRow | andRow)));
    }
    return planes;
}
