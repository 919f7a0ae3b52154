// XBitmapFile: reads the X bitmap text format (width and height lines,
// optional hot spot lines, then hexadecimal bytes) into its size, hot spot and
// data bytes, and converts the bytes into the platform's monochrome layout.
#ifndef CORVEX_GRAPHICS_XBITMAPFILE_H
#define CORVEX_GRAPHICS_XBITMAPFILE_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The file is outside input: lines longer than maxLineLength come as several
// lines, a size outside 1..maxSize makes the file invalid, bytes beyond
// the image are ignored and bytes the file does not give are 0.
class XBitmapFile {
  public:
    static constexpr int maxLineLength = 255;
    static constexpr std::int16_t maxSize = 32767;

    // An invalid, empty file.
    XBitmapFile() = default;

    // Reads the file called fileName, found in the current directory and
    // then along PATH. A file that cannot be opened is invalid.
    static XBitmapFile Read(const char* fileName);
    // Parses text of length bytes as the contents of a file; a null text is
    // an empty one.
    static XBitmapFile Parse(const char* text, std::size_t length);

    // Whether width and height are both within 1..maxSize.
    bool IsValid() const;
    // The size as read; 0 for an invalid file.
    std::int16_t Width() const { return IsValid() ? static_cast<std::int16_t>(width) : 0; }
    std::int16_t Height() const { return IsValid() ? static_cast<std::int16_t>(height) : 0; }
    std::int16_t OriginX() const { return originX; }
    std::int16_t OriginY() const { return originY; }
    // Bytes a row in the file's layout: (width + 7) / 8.
    std::int32_t RowBytes() const;
    // Data byte i of the image (rows top first, leftmost pixel in bit 0); 0
    // for a byte the file did not give or one outside the image.
    std::uint8_t Byte(std::int32_t i) const;

    // Converts bytes of the file's layout (rows of (width + 7) / 8 bytes)
    // into the platform's: each byte's bits reversed, so the leftmost pixel
    // is bit 7, and rows padded to a multiple of 16 bits. Writes
    // PlatformBytes(width, height) bytes to out. Widths or heights below 1
    // write nothing.
    static void ToPlatform(const std::uint8_t* bytes, std::int16_t width, std::int16_t height,
                           std::uint8_t* out);
    static std::int32_t PlatformBytes(std::int16_t width, std::int16_t height);
    // The same from this file's bytes.
    void ToPlatform(std::uint8_t* out) const;

  private:
    // Takes the next line (zero-terminated, without its newline).
    void TakeLine(const char* line);
    void TakeData(const char* line);

    std::int32_t width = 0;  // as read, checked by IsValid
    std::int32_t height = 0;
    std::int16_t originX = 0;
    std::int16_t originY = 0;
    std::int16_t lineNumber = 0;      // header lines taken so far
    bool inData = false;              // the header is over: lines hold data bytes
    std::vector<std::uint8_t> bytes;  // the data bytes given, at most the image's
};

#endif
