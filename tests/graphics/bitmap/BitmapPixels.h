// Pixel read-back for the bitmap tests: a monochrome platform bitmap as rows
// of '#' (set, white) and '.' (clear, black), top row first.
#ifndef CORVEX_TESTS_GRAPHICS_BITMAPPIXELS_H
#define CORVEX_TESTS_GRAPHICS_BITMAPPIXELS_H

#include <string>
#include <vector>

#include "graphics/Bitmap.h"
#include "wingdi.h"

namespace bitmaptest {

inline std::vector<std::string> Rows(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || GetObject(bitmap, sizeof info, &info) == 0) {
        return {};
    }
    std::vector<BYTE> bits(std::size_t(info.bmWidthBytes) * std::size_t(info.bmHeight));
    GetBitmapBits(bitmap, LONG(bits.size()), bits.data());
    std::vector<std::string> rows;
    for (int y = 0; y < info.bmHeight; ++y) {
        std::string row;
        for (int x = 0; x < info.bmWidth; ++x) {
            const BYTE b = bits[std::size_t(y * info.bmWidthBytes + x / 8)];
            row += (b >> (7 - x % 8)) & 1 ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> Rows(const Bitmap& bitmap) {
    return Rows(bitmap.Handle());
}

// The bits, in X bitmap layout, of rows of '#' and '.' of equal length.
inline std::vector<std::uint8_t> XBits(const std::vector<std::string>& rows) {
    std::vector<std::uint8_t> bits;
    for (const std::string& row : rows) {
        const std::size_t bytes = (row.size() + 7) / 8;
        const std::size_t at = bits.size();
        bits.resize(at + bytes, 0);
        for (std::size_t x = 0; x < row.size(); ++x) {
            if (row[x] == '#') {
                bits[at + x / 8] = std::uint8_t(bits[at + x / 8] | (1u << (x % 8)));
            }
        }
    }
    return bits;
}

// A bitmap drawn as rows of '#' and '.', with its hot spot.
inline Bitmap* FromRows(const std::vector<std::string>& rows, std::int16_t originX = 0,
                        std::int16_t originY = 0) {
    const std::vector<std::uint8_t> bits = XBits(rows);
    return new Bitmap(bits.data(), std::int16_t(rows.empty() ? 0 : rows[0].size()),
                      std::int16_t(rows.size()), originX, originY);
}

}  // namespace bitmaptest

#endif
