// Fuzzes edlite's save round trip: a text of any bytes, in two pieces as the
// gap buffer gives them, with a CR-LF flag for each newline, is saved and
// read back. The file holds exactly the text with each newline written as
// its flag says, and reading it gives the same text and the same flags
// whenever the text can be told apart from its line ends (no CR just before
// a newline).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "Check.h"
#include "FileSaver.h"
#include "LineEnds.h"
#include "LoadedFile.h"
#include "ScratchFolder.h"
#include "text/EditBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    static const ScratchFolder scratch("saveround");
    static const std::string dos = scratch.Dos("saved.txt");
    // The first two bytes: where the gap splits the text, and the seed of
    // the flags.
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t split = text.empty() ? 0 : data[0] % (text.size() + 1);
    std::minstd_rand flags(data[1] + 1u);
    std::size_t newlines = 0;
    for (char c : text) {
        newlines += c == '\n' ? 1 : 0;
    }
    LineEnds ends(newlines);
    std::string expected;
    std::size_t newline = 0;
    for (char c : text) {
        if (c == '\n') {
            const bool crlf = flags() % 2 == 0;
            ends.Set(newline++, crlf);
            expected += crlf ? "\r\n" : "\n";
        } else {
            expected += c;
        }
    }
    const TextPiece pieces[] = {{text.data(), split}, {text.data() + split, text.size() - split}};
    _dos_stamp_t stamp{};
    Check(FileSaver::Write(dos.c_str(), pieces, 2, ends, &stamp) == 0);
    Check(stamp.exists != 0 && stamp.size == static_cast<std::int64_t>(expected.size()));
    std::ifstream in(scratch.Host("saved.txt"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    Check(bytes.str() == expected);

    const LoadedFile loaded = LoadedFile::Read(dos.c_str());
    Check(loaded.opened && !loaded.truncated);
    if (text.find("\r\n") != std::string::npos) {
        return 0;  // a CR typed before a newline reads back as a CR-LF end
    }
    EditBuffer& buffer = *loaded.buffer;
    Check(std::string(buffer.Span(0, buffer.Length()), static_cast<std::size_t>(buffer.Length())) ==
          text);
    Check(loaded.ends.Count() == newlines);
    for (std::size_t i = 0; i < newlines; ++i) {
        Check(loaded.ends.IsCrLf(i) == ends.IsCrLf(i));
    }
    return 0;
}
