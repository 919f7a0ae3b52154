// Pictures for comparing the live display with the headless one: an xwd
// dump of the host window and the headless screenshot, both as 0x00RRGGBB.
#ifndef CORVEX_TESTS_PLATFORM_X11_PICTURE_H
#define CORVEX_TESTS_PLATFORM_X11_PICTURE_H

#include <cstdint>
#include <string>
#include <vector>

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
};

#endif
