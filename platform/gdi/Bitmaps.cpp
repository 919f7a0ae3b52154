// Bitmaps: monochrome and colour, with the Windows layout of their bits
// (rows padded to 16 bits; 1 bit a pixel with the leftmost in the high bit,
// or 4 bytes a pixel in the order blue, green, red, 0).
#include <algorithm>
#include <cstring>

#include "gdi/GdiState.h"

using namespace platform;

namespace platform {

namespace {

// Larger bitmaps are refused rather than risk an allocation the host cannot
// give: 16 million pixels is four 2048 x 2048 screens.
constexpr long maxPixels = 16L * 1024 * 1024;

int RowBytes(int width, bool mono) {
    return mono ? (width + 15) / 16 * 2 : width * 4;
}

HBITMAP Make(int width, int height, bool mono, const BYTE* bits) {
    if (width < 0 || height < 0) {
        return HBITMAP();
    }
    if (width == 0 || height == 0) {
        // As in Windows, an empty size gives a 1 x 1 monochrome bitmap.
        width = height = 1;
        mono = true;
        bits = nullptr;
    }
    if (static_cast<long>(width) * height > maxPixels) {
        return HBITMAP();
    }
    auto b = std::make_shared<BitmapObject>(width, height, mono);
    if (bits) {
        int stride = RowBytes(width, mono);
        for (int y = 0; y < height; ++y) {
            const BYTE* row = bits + static_cast<std::size_t>(y) * stride;
            std::uint32_t* out = b->framebuffer.Row(y);
            for (int x = 0; x < width; ++x) {
                if (mono) {
                    out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 0xFFFFFFu : 0u;
                } else {
                    const BYTE* p = row + x * 4;
                    out[x] = (static_cast<std::uint32_t>(p[2]) << 16) |
                             (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
                }
            }
        }
    }
    // Otherwise the framebuffer starts black (colour) or white (monochrome).
    return HBITMAP(Handles().Add(b));
}

}  // namespace

}  // namespace platform

HBITMAP CreateBitmap(INT width, INT height, UINT planes, UINT bitsPerPixel, const void* bits) {
    bool mono;
    if (planes == 1 && bitsPerPixel == 1) {
        mono = true;
    } else if (planes == 1 && bitsPerPixel == 32) {
        mono = false;
    } else {
        return HBITMAP();
    }
    return Make(width, height, mono, static_cast<const BYTE*>(bits));
}

HBITMAP CreateCompatibleBitmap(HDC dc, INT width, INT height) {
    DeviceContextObject* d = FindDC(dc);
    if (!d) {
        return HBITMAP();
    }
    // Compatible with a memory context is the format of its bitmap, so a
    // fresh memory context (1 x 1 monochrome) gives monochrome, as in Windows.
    bool mono = d->type == DeviceContextObject::Type::Memory && d->bitmap &&
                d->bitmap->framebuffer.IsMonochrome();
    return Make(width, height, mono, nullptr);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits) {
    auto* b = Handles().PeekAs<BitmapObject>(bitmap.value, ObjectKind::Bitmap);
    if (!b || !bits || count <= 0) {
        return 0;
    }
    const Framebuffer& s = b->framebuffer;
    bool mono = s.IsMonochrome();
    int stride = RowBytes(s.Width(), mono);
    long total = static_cast<long>(stride) * s.Height();
    long n = std::min<long>(count, total);
    BYTE* out = static_cast<BYTE*>(bits);
    std::vector<BYTE> row(static_cast<std::size_t>(stride));
    for (int y = 0; y < s.Height() && static_cast<long>(y) * stride < n; ++y) {
        std::fill(row.begin(), row.end(), BYTE(0));
        const std::uint32_t* p = s.Row(y);
        for (int x = 0; x < s.Width(); ++x) {
            if (mono) {
                if (p[x]) {
                    row[x >> 3] = static_cast<BYTE>(row[x >> 3] | (0x80 >> (x & 7)));
                }
            } else {
                row[x * 4] = static_cast<BYTE>(p[x]);
                row[x * 4 + 1] = static_cast<BYTE>(p[x] >> 8);
                row[x * 4 + 2] = static_cast<BYTE>(p[x] >> 16);
            }
        }
        long at = static_cast<long>(y) * stride;
        std::memcpy(out + at, row.data(), static_cast<std::size_t>(std::min<long>(stride, n - at)));
    }
    return static_cast<LONG>(n);
}
