// Fuzzes edlite's reading of a text file: the bytes go to a file that is
// read back as a window's text. Whatever the bytes (any line ends, any
// encoding, zero bytes), the whole file is read, and the text with its
// CR-LF record written out again is exactly the file. Read as UTF-8 (as a
// window does when the bytes look like it, or is told to), the text falls
// into characters that cover every byte once, a valid one giving back its
// bytes, and the caret's stops are the same walked forward and backward.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Check.h"
#include "LineEnds.h"
#include "LoadedFile.h"
#include "ScratchFolder.h"
#include "text/EditBuffer.h"
#include "utf8.h"

namespace {

// The caret's stops in a UTF-8 reading of n bytes of text, from 0 to n.
void CheckUtf8Reading(const char* text, std::int64_t n) {
    if (utf8::LooksLikeUtf8(text, n)) {
        Check(utf8::IsValid(text, n));
    }
    std::int64_t valid = 0;
    for (std::int64_t at = 0; at < n;) {
        int size = 0;
        const char32_t c = utf8::Decode(text + at, n - at, &size);
        Check(size >= 1 && size <= 4 && size <= n - at);
        char32_t decoded = 0;
        if (utf8::SequenceAt(text + at, n - at, &decoded) == size) {
            std::string again;
            utf8::Append(again, c);
            Check(again == std::string(text + at, static_cast<std::size_t>(size)));
            valid += size;
        }
        at += size;
    }
    if (utf8::IsValid(text, n)) {
        Check(valid == n);
    }
    const auto byteAt = [text, n](std::int64_t i) {
        return i >= 0 && i < n ? static_cast<int>(static_cast<unsigned char>(text[i])) : -1;
    };
    std::vector<std::int64_t> forward = {0};
    while (forward.back() < n) {
        const std::int64_t next = utf8::NextStop(byteAt, forward.back(), n);
        Check(next > forward.back());
        Check(next == n || (utf8::IsStop(byteAt, next) && utf8::IsBoundary(byteAt, next)));
        forward.push_back(next);
    }
    std::vector<std::int64_t> backward = {n};
    while (backward.back() > 0) {
        const std::int64_t previous = utf8::PreviousStop(byteAt, backward.back());
        Check(previous < backward.back());
        backward.push_back(previous);
    }
    Check(std::vector<std::int64_t>(backward.rbegin(), backward.rend()) == forward);
}

}  // namespace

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
    CheckUtf8Reading(text, buffer.Length());
    return 0;
}
