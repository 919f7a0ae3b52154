// Pictures read back by the tests: the headless display's screenshots (PNG)
// and xwd dumps of live windows, both as 0x00RRGGBB.
#ifndef CORVEX_TESTS_SUPPORT_PICTURE_H
#define CORVEX_TESTS_SUPPORT_PICTURE_H

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // rows top to bottom
    int channelBits[3] = {8, 8, 8};     // of red, green and blue where the picture came from

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // An xwd file of a true-colour window of 16 or 32 bits a pixel; false for
    // anything else.
    bool ReadXwd(const std::string& path);
    bool ReadPng(const std::string& path);
    // The sum of red, green and blue, 0 to 765.
    int Brightness(int x, int y) const {
        const std::uint32_t p = At(x, y);
        return static_cast<int>((p >> 16) + ((p >> 8) & 0xFF) + (p & 0xFF));
    }
};

// The picture in a PNG file; an empty one (width 0) when it cannot be read.
Picture ReadPicture(const std::string& path);

}  // namespace testsupport

#endif
