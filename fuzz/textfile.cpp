// Fuzzes edlite's reading of a text file: the bytes go to a file that is
// read back as a window's text. Whatever the bytes (any line ends, any
// encoding, zero bytes), the whole file is read, and the text with its
// CR-LF record written out again is exactly the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Check.h"
#include "LineEnds.h"
#include "LoadedFile.h"
#include "ScratchFolder.h"
#include "text/EditBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch("textfile");
    static const std::string dos = scratch.Dos("text.txt");
    std::FILE* file = std::fopen(scratch.Host("text.txt").c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    const LoadedFile loaded = LoadedFile::Read(dos.c_str());
    Check(loaded.opened);
    Check(loaded.failure.empty());
    Check(!loaded.truncated && !loaded.endless);
    // Each newline is one end of the record; written out with its own end
    // the text gives back the bytes of the file.
    EditBuffer& buffer = *loaded.buffer;
    const std::size_t length = static_cast<std::size_t>(buffer.Length());
    const char* text = buffer.Span(0, buffer.Length());
    std::string written;
    std::size_t newline = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == '\n') {
            written += loaded.ends.IsCrLf(newline++) ? "\r\n" : "\n";
        } else {
            written += text[i];
        }
    }
    Check(newline == loaded.ends.Count());
    Check(written == std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
