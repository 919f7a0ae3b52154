// Scaling the screen into the host image, cursor bitmaps and the scale.
#include "display/x11/X11Pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform::x11 {

// Works on pixel memory the caller supplies and keeps nothing between calls. CopyScaled enlarges
// screen rows into the host image. CursorBitmaps enlarges a cursor's planes into two bitmaps, and
// CursorColours reads bitmaps of that same layout, so it must be given the enlarged width and
// height. ChooseScale yields a factor from 1 to this limit, whichever way it decides.
constexpr int largestScale = 8;

// The target needs room for height * scale rows, with toStride at least width * scale. The two
// images must not overlap, as rows go through memcpy.
void CopyScaled(const std::uint32_t* from, std::size_t fromStride, int width, int height, int scale,
                std::uint32_t* to, std::size_t toStride) {
    // A negative size would become a huge count in the cast below.
    if (width <= 0 || height <= 0) {
        return;
    }
    auto count = static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y, from += fromStride) {
        // Source row y starts at target row y * scale: at scale 3, row 2 fills target rows 6 to 8.
        std::uint32_t* first = to + static_cast<std::size_t>(y) * scale * toStride;
        if (scale == 1) {
            std::memcpy(first, from, count * sizeof(std::uint32_t));
            continue;
        }
        std::uint32_t* out = first;
        for (std::size_t x = 0; x < count; ++x) {
            for (int i = 0; i < scale; ++i) {
                *out++ = from[x];
            }
        }
        // The other rows of the block repeat the first.
        for (int i = 1; i < scale; ++i) {
            std::memcpy(first + static_cast<std::size_t>(i) * toStride, first,
                        count * scale * sizeof(std::uint32_t));
        }
    }
}

void CursorBitmaps(int width, int height, const std::vector<std::uint8_t>& andPlane,
                   const std::vector<std::uint8_t>& xorPlane, int scale,
                   std::vector<std::uint8_t>* source, std::vector<std::uint8_t>* mask) {
    int w = width * scale, h = height * scale;
    // Rounded up to whole bytes: 33 pixels take 5 bytes.
    int rowBytes = (w + 7) / 8;
    source->assign(static_cast<std::size_t>(rowBytes) * h, 0);
    mask->assign(static_cast<std::size_t>(rowBytes) * h, 0);
    // A bit beyond the end of a plane reads as 0. The fixed step of 4 bytes holds rows of up to 32
    // pixels.
    auto bit = [](const std::vector<std::uint8_t>& plane, int x, int y) {
        std::size_t i = static_cast<std::size_t>(y) * 4 + static_cast<std::size_t>(x / 8);
        return i < plane.size() && (plane[i] & (0x80 >> (x % 8))) != 0;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool a = bit(andPlane, x / scale, y / scale);
            bool o = bit(xorPlane, x / scale, y / scale);
            std::size_t i =
                static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8);
            // The bit order flips here: x = 10 at scale 1 is tested with 0x20 in the plane's
            // second byte but written as 0x04.
            auto b = static_cast<std::uint8_t>(1 << (x % 8));
            if (!a || o) {
                (*mask)[i] |= b;
            }
            if (!a && o) {
                (*source)[i] |= b;
            }
        }
    }
}

std::vector<std::uint32_t> CursorColours(int width, int height,
                                         const std::vector<std::uint8_t>& source,
                                         const std::vector<std::uint8_t>& mask) {
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(width) * height, 0);
    const int rowBytes = (width + 7) / 8;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::size_t i =
                static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8);
            auto b = static_cast<std::uint8_t>(1 << (x % 8));
            // The mask decides first, and skipped pixels keep the 0 they were created with, which
            // is fully clear. Alpha is otherwise 0xFF, so premultiplying changes no colour.
            if (i >= mask.size() || (mask[i] & b) == 0) {
                continue;
            }
            bool white = i < source.size() && (source[i] & b) != 0;
            colours[static_cast<std::size_t>(y) * width + x] = white ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    return colours;
}

int ChooseScale(const char* setting, double dotsPerInch, int screenWidth, int screenHeight,
                int hostWidth, int hostHeight, bool* invalid) {
    *invalid = false;
    if (setting != nullptr && *setting != '\0') {
        char* end = nullptr;
        long n = std::strtol(setting, &end, 10);
        // Text left after the number, as in "2x", or no number at all leaves end on a character
        // other than the terminator. Such a setting, like one out of range, is flagged and the
        // resolution decides instead.
        if (*end == '\0' && n >= 1 && n <= largestScale) {
            return static_cast<int>(n);
        }
        *invalid = true;
    }
    int scale = 1;
    if (dotsPerInch > 0 && std::isfinite(dotsPerInch)) {
        // Adding a half before floor rounds to the nearest step: 144 dots give 2.0 and so 2, 120
        // give 1.75 and so 1.
        scale = static_cast<int>(std::floor(dotsPerInch / 96.0 + 0.5));
        scale = std::clamp(scale, 1, largestScale);
    }
    // A 1024x768 screen at scale 3 on a 2560x1440 host is too wide at 3072, then too tall at 1536
    // for scale 2, and ends at 1. It stops at 1 even if that does not fit.
    while (scale > 1 && (screenWidth * scale > hostWidth || screenHeight * scale > hostHeight)) {
        --scale;
    }
    return scale;
}

}  // namespace platform::x11
