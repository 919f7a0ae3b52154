// Reading xwd dumps (a header of big-endian words, the window's name, a
// colour table, then the pixels) and PNG files (libpng).
#include "support/Picture.h"

#include <png.h>

#include <fstream>
#include <iterator>

namespace testsupport {
namespace {

// Builds the value byte by byte, so the host's own byte order doesn't matter: 00 00 00 07 gives 7.
// The index isn't checked here; i + 3 must lie inside b.
std::uint32_t Word(const std::vector<unsigned char>& b, std::size_t i) {
    return (std::uint32_t{b[i]} << 24) | (std::uint32_t{b[i + 1]} << 16) |
           (std::uint32_t{b[i + 2]} << 8) | b[i + 3];
}

// The 8-bit value of a channel under a mask.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    // A zero mask has no set bit for the loop below to stop at, and would leave a divisor of zero.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    std::uint32_t bits = mask >> shift;
    std::uint32_t v = (pixel & mask) >> shift;
    // bits is the channel's largest value, so full intensity becomes 255 at any depth: under a
    // five-bit mask 31 gives 255 and 16 gives 131.
    return v * 255 / bits;
}

int Bits(std::uint32_t mask) {
    int n = 0;
    for (; mask != 0; mask >>= 1) {
        n += static_cast<int>(mask & 1);
    }
    return n;
}

}  // namespace

bool Picture::ReadXwd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    // The size is tested first because the header words read below reach up to byte 79. A file
    // that can't be opened leaves b empty and ends here too.
    if (b.size() < 100 || Word(b, 4) != 7) {  // file version 7
        return false;
    }
    std::uint32_t headerSize = Word(b, 0), format = Word(b, 8);
    width = static_cast<int>(Word(b, 16));
    height = static_cast<int>(Word(b, 20));
    std::uint32_t byteOrder = Word(b, 28), bitsPerPixel = Word(b, 44), bytesPerLine = Word(b, 48);
    std::uint32_t visualClass = Word(b, 52);
    std::uint32_t red = Word(b, 56), green = Word(b, 60), blue = Word(b, 64);
    std::uint32_t colours = Word(b, 76);
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 16) ||
        (visualClass != 4 && visualClass != 5)) {
        return false;  // ZPixmap of 16 or 32 bits a pixel, TrueColor or DirectColor only
    }
    // The header size counts the window's name as well, and each colour entry takes 12 bytes: a
    // header of 160 with 256 colours puts the pixels at 3232.
    std::size_t data = headerSize + static_cast<std::size_t>(colours) * 12;
    if (b.size() < data + static_cast<std::size_t>(bytesPerLine) * height) {
        return false;
    }
    std::size_t bytes = bitsPerPixel / 8;
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are stepped by bytesPerLine, since a row may be padded beyond its pixels.
            std::size_t i = data + static_cast<std::size_t>(y) * bytesPerLine +
                            static_cast<std::size_t>(x) * bytes;
            std::uint32_t p = 0;
            for (std::size_t k = 0; k < bytes; ++k) {
                // Bytes are taken most significant first. For a 16-bit pixel stored LSB first as
                // 00 F8, k = 0 reads F8 and k = 1 reads 00, giving 0xF800.
                std::size_t at = byteOrder == 0 ? i + bytes - 1 - k : i + k;  // 0: LSB first
                p = (p << 8) | b[at];
            }
            pixels[static_cast<std::size_t>(y) * width + x] =
                (Channel(p, red) << 16) | (Channel(p, green) << 8) | Channel(p, blue);
        }
    }
    // The pixels are now widened to 8 bits a channel, so the source's depth is kept here; masks
    // F800, 07E0 and 001F give 5, 6 and 5.
    channelBits[0] = Bits(red);
    channelBits[1] = Bits(green);
    channelBits[2] = Bits(blue);
    return true;
}

// The members are assigned only after the whole image has decoded, so a failed read leaves the
// picture as it was.
bool Picture::ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    // The format must be chosen between the two libpng calls: the first fills in the size, the
    // second converts to this layout, four bytes to each word of data.
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> data(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, data.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The mask drops alpha: bytes 33 22 11 FF read as 0xFF112233 and become 0x112233.
        pixels[i] = data[i] & 0xFFFFFF;  // BGRA bytes read as a little-endian word
    }
    return true;
}

Picture ReadPicture(const std::string& path) {
    Picture picture;
    if (!picture.ReadPng(path)) {
        return {};
    }
    return picture;
}

}  // namespace testsupport
