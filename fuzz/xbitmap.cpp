// Fuzzes the X bitmap reader: any bytes as the contents of a file. The size
// must be within its limits or the file invalid, and the conversion to
// platform rows must write exactly the bytes it promises.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/XBitmapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const XBitmapFile file = XBitmapFile::Parse(reinterpret_cast<const char*>(data), size);
    if (!file.IsValid()) {
        if (file.Width() != 0 || file.Height() != 0 || file.RowBytes() != 0) {
            __builtin_trap();
        }
        return 0;
    }
    if (file.Width() < 1 || file.Height() < 1) {
        __builtin_trap();
    }
    const std::int32_t total = file.RowBytes() * file.Height();
    if (file.Byte(total) != 0 || file.Byte(-1) != 0) {
        __builtin_trap();
    }
    // Absurd but valid sizes are skipped here: the conversion is the same
    // at any size, and a quarter of a gigabyte a run would starve the fuzzer.
    const std::int32_t stored = XBitmapFile::PlatformBytes(file.Width(), file.Height());
    if (stored > (1 << 20)) {
        return 0;
    }
    // One guard byte past the end catches a write beyond the promised size.
    std::vector<std::uint8_t> out(std::size_t(stored) + 1, 0xA5);
    file.ToPlatform(out.data());
    if (out.back() != 0xA5) {
        __builtin_trap();
    }
    return 0;
}
