// Fuzzes the geometry text reader: the input is the text. Whatever it holds,
// the flags stay within their bits, a flagged size is positive, a refused
// text writes nothing, and the caller's text is left as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "shell/Geometry.h"

namespace {

constexpr std::int16_t untouched = -12345;  // no geometry number can be this

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string before = text;
    std::int16_t x = untouched, y = untouched, width = untouched, height = untouched;
    const std::int16_t flags = ReadGeometry(text.c_str(), x, y, width, height);
    Check(std::memcmp(text.c_str(), before.c_str(), size + 1) == 0);
    Check((flags & ~0x3F) == 0);
    // The '=' is optional; without it the text must start as a size or a
    // position does. Either way the text after it has a bounded length.
    const char* body = text.c_str();
    const bool equals = body[0] == '=';
    body += equals ? 1 : 0;
    const bool starts =
        equals || (body[0] >= '0' && body[0] <= '9') || body[0] == '+' || body[0] == '-';
    if (!starts || std::strlen(body) > std::size_t(geometryTextMost - 1)) {
        Check(flags == 0);
        Check(x == untouched && y == untouched && width == untouched && height == untouched);
        return 0;
    }
    if ((flags & HasWidth) != 0) {
        Check(width > 0);
    }
    if ((flags & HasHeight) != 0) {
        Check(height > 0);
    }
    if ((flags & XFromRight) != 0) {
        Check((flags & HasX) != 0);
    }
    if ((flags & YFromBottom) != 0) {
        Check((flags & HasY) != 0);
    }
    for (std::int16_t v : {x, y, width, height}) {
        Check(v == untouched || v >= -geometryNumberMost);
    }
    return 0;
}
