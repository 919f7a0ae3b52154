// Reading the X bitmap text format and converting its bytes to the platform's
// monochrome rows.
#include "graphics/XBitmapFile.h"

#include <cstring>

#include "core/HexDigit.h"
#include "graphics/CatalogFile.h"

namespace {

// The decimal number at the first digit after key in line, saturated at
// limit; found is false when line lacks key.
std::int32_t NumberAfter(const char* line, const char* key, std::int32_t limit, bool& found) {
    const char* at = std::strstr(line, key);
    found = at != nullptr;
    if (at == nullptr) {
        return 0;
    }
    at += std::strlen(key);
    while (*at != '\0' && (*at < '0' || *at > '9')) {
        ++at;
    }
    std::int32_t value = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        value = value * 10 + (*at - '0');
        if (value > limit) {
            value = limit;  // stays saturated however many digits follow
        }
    }
    return value;
}

}  // namespace

XBitmapFile XBitmapFile::Read(const char* fileName) {
    XBitmapFile file;
    CatalogFile input(fileName);
    if (!input.IsOpen()) {
        return file;
    }
    char line[maxLineLength + 1];
    while (input.ReadPiece(line, sizeof line)) {
        file.TakeLine(line);
    }
    return file;
}

XBitmapFile XBitmapFile::Parse(const char* text, std::size_t length) {
    XBitmapFile file;
    char line[maxLineLength + 1];
    std::size_t at = 0;
    while (text != nullptr && at < length) {
        // Pieces as the file reader makes them: up to a newline, never more
        // than maxLineLength characters, a zero byte ending the text.
        std::size_t n = 0;
        while (at < length && n < std::size_t(maxLineLength)) {
            const char c = text[at++];
            if (c == '\n') {
                break;
            }
            line[n++] = c;
        }
        line[n] = '\0';
        file.TakeLine(line);
    }
    return file;
}

void XBitmapFile::TakeLine(const char* line) {
    if (inData) {
        TakeData(line);
        return;
    }
    bool found = false;
    switch (lineNumber++) {
        case 0:
            width = NumberAfter(line, "width", maxSize + 1, found);
            return;
        case 1:
            height = NumberAfter(line, "height", maxSize + 1, found);
            return;
        default:
            break;
    }
    if (lineNumber == 3) {
        const std::int32_t x = NumberAfter(line, "x_hot", maxSize, found);
        if (found) {
            originX = static_cast<std::int16_t>(x);
            return;
        }
    }
    // The y hot spot is looked for on the line after the x hot spot, or on
    // the third line when there is none; the data start there or after it.
    inData = true;
    const std::int32_t y = NumberAfter(line, "y_hot", maxSize, found);
    if (found) {
        originY = static_cast<std::int16_t>(y);
        return;
    }
    TakeData(line);
}

void XBitmapFile::TakeData(const char* line) {
    if (!IsValid()) {
        return;
    }
    const std::int32_t wanted = RowBytes() * height;
    for (const char* at = std::strstr(line, "0x"); at != nullptr; at = std::strstr(at + 1, "0x")) {
        if (std::int32_t(bytes.size()) >= wanted) {
            return;
        }
        // Only the low byte of the number counts, so two digits suffice
        // however long it is; "0x" with no digit after it reads as 0.
        unsigned value = 0;
        for (const char* digit = at + 2; HexDigit(*digit) >= 0; ++digit) {
            value = (value << 4 | unsigned(HexDigit(*digit))) & 0xFFu;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
}

bool XBitmapFile::IsValid() const {
    return width >= 1 && width <= maxSize && height >= 1 && height <= maxSize;
}

std::int32_t XBitmapFile::RowBytes() const {
    return IsValid() ? (width + 7) / 8 : 0;
}

std::uint8_t XBitmapFile::Byte(std::int32_t i) const {
    if (i < 0 || i >= std::int32_t(bytes.size())) {
        return 0;
    }
    return bytes[std::size_t(i)];
}

std::int32_t XBitmapFile::PlatformBytes(std::int16_t width, std::int16_t height) {
    if (width < 1 || height < 1) {
        return 0;
    }
    return (std::int32_t(width) + 15) / 16 * 2 * height;
}

namespace {

std::uint8_t Reversed(std::uint8_t b) {
    std::uint8_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (b & (1u << i)) {
            r = static_cast<std::uint8_t>(r | (0x80u >> i));
        }
    }
    return r;
}

// Converts rows whose bytes come from byteAt(i).
template <typename ByteAt>
void Convert(ByteAt byteAt, std::int16_t width, std::int16_t height, std::uint8_t* out) {
    if (width < 1 || height < 1 || out == nullptr) {
        return;
    }
    const std::int32_t inRow = (std::int32_t(width) + 7) / 8;
    const std::int32_t outRow = (std::int32_t(width) + 15) / 16 * 2;
    for (std::int32_t r = 0; r < height; ++r) {
        std::uint8_t* row = out + std::size_t(r) * std::size_t(outRow);
        for (std::int32_t b = 0; b < outRow; ++b) {
            row[b] = b < inRow ? Reversed(byteAt(r * inRow + b)) : 0;
        }
    }
}

}  // namespace

void XBitmapFile::ToPlatform(const std::uint8_t* bytes, std::int16_t width, std::int16_t height,
                             std::uint8_t* out) {
    if (bytes == nullptr) {
        return;
    }
    Convert([bytes](std::int32_t i) { return bytes[i]; }, width, height, out);
}

void XBitmapFile::ToPlatform(std::uint8_t* out) const {
    if (!IsValid()) {
        return;
    }
    Convert([this](std::int32_t i) { return Byte(i); }, static_cast<std::int16_t>(width),
            static_cast<std::int16_t>(height), out);
}
