// The X bitmap reader: header lines and hot spots, data bytes, malformed
// files, and the conversion to platform rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/XBitmapFile.h"

namespace {

XBitmapFile Parse(const std::string& text) {
    // The length is passed explicitly, so the text needs no terminator and may hold NUL bytes.
    return XBitmapFile::Parse(text.data(), text.size());
}

std::vector<int> Bytes(const XBitmapFile& file, int count) {
    std::vector<int> bytes;
    for (int i = 0; i < count; ++i) {
        // Byte gives 0 past the image's data, so count may exceed the number of bytes the file
        // holds.
        bytes.push_back(file.Byte(i));
    }
    return bytes;
}

// Header lines count by position: width first, then height, then optional hot spot lines, then
// data. Data bytes are recognised by a lower case "0x" prefix, so "0x1234, 0x, 0xABC, 0X99 0x7"
// gives 0x34, 0x00, 0xBC and 0x07, with 0X99 passed over. Header numbers are decimal even with
// leading zeros: 0012 is 12.
TEST(XBitmapFileTest, HeaderLinesGiveSizeAndHotSpot) {
    const struct {
        const char* name;
        std::string text;
        bool valid;
        int width, height, originX, originY;
        std::vector<int> bytes;  // the first few data bytes
    } cases[] = {
        {"both hot spot lines",
         "#define a_width 16\n#define a_height 2\n#define a_x_hot 3\n#define a_y_hot 4\n"
         "static char a_bits[] = {\n 0x01, 0x80, 0xff, 0x00};\n",
         true,
         16,
         2,
         3,
         4,
         {0x01, 0x80, 0xff, 0x00}},
        {"no hot spot: data start on line 3",
         "#define a_width 8\n#define a_height 2\nstatic char a_bits[] = { 0x0f,\n 0xf0 };\n",
         true,
         8,
         2,
         0,
         0,
         {0x0f, 0xf0}},
        {"only y_hot, on line 3",
         "w_width 8\nw_height 1\n#define w_y_hot 5\n 0x7e\n",
         true,
         8,
         1,
         0,
         5,
         {0x7e}},
        {"x_hot without y_hot: data on the next line",
         "w_width 8\nw_height 2\nw_x_hot 6\n 0x11, 0x22\n",
         true,
         8,
         2,
         6,
         0,
         {0x11, 0x22}},
        {"data on the hot spot line are not read when it has x_hot",
         "w_width 8\nw_height 2\nw_x_hot 1 0x55\n 0x66\n",
         true,
         8,
         2,
         1,
         0,
         {0x66, 0}},
        {"number after the keyword, past other text",
         "width = 0012;\nheight: h=3\n",
         true,
         12,
         3,
         0,
         0,
         {0}},
        {"long numbers keep their low byte; 0x alone is 0",
         "width 8\nheight 4\n 0x1234, 0x, 0xABC, 0X99 0x7\n",
         true,
         8,
         4,
         0,
         0,
         {0x34, 0x00, 0xBC, 0x07}},
        {"bytes beyond the image are ignored",
         "width 8\nheight 1\n 0x01 0x02 0x03\n",
         true,
         8,
         1,
         0,
         0,
         {0x01, 0x00}},
        {"the last line needs no line end", "width 8\nheight 1\n0x5a", true, 8, 1, 0, 0, {0x5a}},
        {"width line missing: lines are taken in order",
         "height 8\nwidth 8\n 0xff\n",
         false,
         0,
         0,
         0,
         0,
         {0}},
        {"zero width", "width 0\nheight 8\n 0xff\n", false, 0, 8, 0, 0, {0}},
        {"width beyond 32767", "width 32768\nheight 1\n 0xff\n", false, 0, 0, 0, 0, {0}},
        {"width 32767 is the largest", "width 32767\nheight 1\n", true, 32767, 1, 0, 0, {0}},
        {"a minus sign is skipped like any other text",
         "width -8\nheight 1\n 0x01\n",
         true,
         8,
         1,
         0,
         0,
         {0x01}},
        {"empty text", "", false, 0, 0, 0, 0, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const XBitmapFile file = Parse(c.text);
        EXPECT_EQ(file.IsValid(), c.valid);
        // An invalid file has its size left unchecked, so the width and height in those table rows
        // have no effect. The hot spot and the bytes are compared in every case and must read as 0
        // for invalid files.
        if (c.valid) {
            EXPECT_EQ(file.Width(), c.width);
            EXPECT_EQ(file.Height(), c.height);
        }
        EXPECT_EQ(file.OriginX(), c.originX);
        EXPECT_EQ(file.OriginY(), c.originY);
        EXPECT_EQ(Bytes(file, int(c.bytes.size())), c.bytes);
    }
}

TEST(XBitmapFileTest, LongLinesAreReadInPiecesOf255) {
    // A number split by the piece boundary reads as two; the first piece's
    // "0x" sits at its very end and has no digits.
    std::string data(253, ' ');
    // 253 spaces and "0x" fill the first piece of 255. The second piece starts with "12", which
    // has no prefix and gives no byte, so the second 0x00 is just a missing byte.
    data += "0x12";
    const XBitmapFile file = Parse("width 16\nheight 1\n" + data + "\n");
    EXPECT_EQ(Bytes(file, 2), (std::vector<int>{0x00, 0x00}));

    std::string padded(252, ' ');
    // The leftover "2" at the start of the second piece is skipped for want of a prefix, and 0x34
    // becomes the second byte.
    padded += "0x12 0x34";  // the first piece ends after "0x1"
    const XBitmapFile split = Parse("width 16\nheight 1\n" + padded + "\n");
    EXPECT_EQ(Bytes(split, 2), (std::vector<int>{0x01, 0x34}));
}

// An image 8 wide and 1 high has a single byte, so index 1 is already past the end.
TEST(XBitmapFileTest, ByteOutsideTheImageIsZero) {
    const XBitmapFile file = Parse("width 8\nheight 1\n 0xff\n");
    EXPECT_EQ(file.Byte(-1), 0);
    EXPECT_EQ(file.Byte(1), 0);
    EXPECT_EQ(file.Byte(0x7FFFFFFF), 0);
}

// Input rows take (width + 7) / 8 bytes, output rows are rounded up to whole 16-bit words. For
// example 0xA0 is 10100000 in binary and reversed gives 00000101, or 0x05; a row 17 wide goes from
// three bytes to four, the last being padding.
TEST(XBitmapFileTest, PlatformRowsReverseBitsAndPadTo16Bits) {
    const struct {
        const char* name;
        std::int16_t width, height;
        std::vector<std::uint8_t> in;
        std::vector<std::uint8_t> out;
    } cases[] = {
        {"leftmost pixel moves from bit 0 to bit 7", 8, 1, {0x01}, {0x80, 0x00}},
        {"bit order reversed", 8, 2, {0x03, 0xA0}, {0xC0, 0x00, 0x05, 0x00}},
        {"width 9: two bytes a row in, one word out",
         9,
         2,
         {0xFF, 0x01, 0x00, 0x01},
         {0xFF, 0x80, 0x00, 0x80}},
        {"width 17: three bytes in, two words out",
         17,
         1,
         {0x01, 0x02, 0x01},
         {0x80, 0x40, 0x80, 0x00}},
        {"width 1", 1, 2, {0x01, 0x00}, {0x80, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the test on a mismatch, because the conversion below writes into a buffer of
        // exactly this size.
        ASSERT_EQ(XBitmapFile::PlatformBytes(c.width, c.height), std::int32_t(c.out.size()));
        // The non-zero fill makes any output byte left unwritten, padding included, show up in the
        // comparison.
        std::vector<std::uint8_t> out(c.out.size(), 0xEE);
        XBitmapFile::ToPlatform(c.in.data(), c.width, c.height, out.data());
        EXPECT_EQ(out, c.out);
    }
    EXPECT_EQ(XBitmapFile::PlatformBytes(0, 5), 0);
    EXPECT_EQ(XBitmapFile::PlatformBytes(5, -1), 0);
    // A row of 32767 pixels takes 2048 words, or 4096 bytes; the product, 134213632, needs the
    // 32-bit result.
    EXPECT_EQ(XBitmapFile::PlatformBytes(32767, 32767), 4096 * 32767);
}

// The image needs four bytes and the text supplies one. The other three must be written as 0 over
// the 0xEE fill, while the given 0x01 becomes 0x80.
TEST(XBitmapFileTest, MissingBytesConvertAsClear) {
    const XBitmapFile file = Parse("width 16\nheight 2\n 0x01\n");
    std::vector<std::uint8_t> out(4, 0xEE);
    file.ToPlatform(out.data());
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x80, 0x00, 0x00, 0x00}));
}

}  // namespace
