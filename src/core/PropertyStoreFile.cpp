// The defaults file of the property store: gathering logical lines (a line
// end after an odd number of backslashes continues the line) and parsing each
// into a path and a value.
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/Diagnostics.h"
#include "core/PropertyStore.h"
#include "dos.h"

namespace {

// The read buffer of one logical line: 4095 characters and a zero.
constexpr std::size_t lineBuffer = 4096;
constexpr std::size_t workInPlace = 256;
// A defaults file is a few settings: what lies beyond this many bytes is not
// read, so that a device or a huge file cannot hold the program up.
constexpr std::int64_t mostFileBytes = 1024 * 1024;
// Faulty lines reported one by one; the rest are counted in one line.
constexpr std::int32_t faultsReported = 5;

// The number of backslashes that end text[0..end), whose parity decides
// whether a line end after them is escaped (an even run is a series of
// escaped backslashes).
std::size_t BackslashRun(const char* text, std::size_t end) {
    std::size_t run = 0;
    while (run < end && text[end - 1 - run] == '\\') {
        ++run;
    }
    return run;
}

}  // namespace

bool PropertyStore::ReportFault() {
    ++faultsMet;
    return faultLimit < 0 || faultsMet <= faultLimit;
}

std::int16_t PropertyStore::LoadFile(const char* fileName) {
    std::FILE* file = fileName != nullptr ? _dos_fopen(fileName, "r") : stdin;
    if (file == nullptr) {
        // A missing file is the usual case and says nothing; a name that
        // does stand for something, only not a file to read, is told.
        const DosFileKind kind = _dos_filekind(fileName);
        if (kind == _DOS_DEVICE || kind == _DOS_PIPE || kind == _DOS_DIRECTORY) {
            Diagnostic("%s: not a regular file, not read\n", fileName);
        }
        return 0;
    }
    const char* shownName = fileName != nullptr ? fileName : "stdin";
    faultsMet = 0;
    faultLimit = faultsReported;
    char buffer[lineBuffer];
    std::int32_t physicalLines = 0;
    std::int64_t bytesRead = 0;
    bool atEnd = false;
    bool cut = false;
    // The next byte of the file, or EOF at its end and at the size bound.
    auto next = [&]() {
        if (bytesRead == mostFileBytes) {
            const int beyond = std::getc(file);
            cut = beyond != EOF;
            return EOF;
        }
        const int c = std::getc(file);
        if (c != EOF) {
            ++bytesRead;
        }
        return c;
    };
    while (!atEnd) {
        const std::int32_t firstLine = physicalLines + 1;
        std::size_t gathered = 0;
        bool tooLong = false;
        for (;;) {
            int c = next();
            if (c == EOF) {
                atEnd = true;
                break;
            }
            if (gathered == lineBuffer - 1) {
                // Report the line, then pass over the rest of it.
                tooLong = true;
                if (ReportFault()) {
                    Diagnostic("%s: %d: line too long\n", shownName, static_cast<int>(firstLine));
                }
                std::size_t run = BackslashRun(buffer, gathered);
                for (; c != EOF; c = next()) {
                    if (c == '\n') {
                        ++physicalLines;
                        if (run % 2 == 0) {
                            break;
                        }
                    }
                    run = c == '\\' ? run + 1 : 0;
                }
                atEnd = c == EOF;
                break;
            }
            buffer[gathered++] = static_cast<char>(c);
            if (c == '\n') {
                ++physicalLines;
                if (BackslashRun(buffer, gathered - 1) % 2 == 0) {
                    break;
                }
            }
        }
        // The last line counts even without a line end, unless the size
        // bound cut it.
        if (gathered > 0 && !tooLong && !cut) {
            ParseLine(buffer, gathered, firstLine);
        }
    }
    if (file != stdin) {
        std::fclose(file);
    }
    if (faultsMet > faultsReported) {
        Diagnostic("%s: %d more faulty lines not shown\n", shownName,
                   static_cast<int>(faultsMet - faultsReported));
    }
    if (cut) {
        Diagnostic("%s: longer than %d bytes, the rest not read\n", shownName,
                   static_cast<int>(mostFileBytes));
    }
    faultLimit = -1;
    return 1;
}

void PropertyStore::ParseLine(const char* text, std::size_t length, std::int32_t line) {
    if (text == nullptr) {
        return;
    }
    const void* zero = std::memchr(text, '\0', length);
    const std::size_t end =
        zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : length;
    std::size_t i = 0;
    while (i < end && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i == end || text[i] == '#' || text[i] == '\n') {
        return;
    }
    // What is stored never outgrows what is read, so the rest of the text and
    // a zero bound the work buffer.
    char local[workInPlace];
    std::unique_ptr<char[]> heap;
    char* work = local;
    if (end - i + 1 > workInPlace) {
        heap.reset(new char[end - i + 1]);
        work = heap.get();
    }
    std::size_t stored = 0;
    std::size_t valueStart = 0;
    bool colon = false;
    while (i < end) {
        const char c = text[i];
        if (c == '\n') {
            break;
        }
        if (c == '\\') {
            if (i + 1 == end) {
                break;  // a backslash at the very end escapes nothing
            }
            const char escaped = text[i + 1];
            i += 2;
            if (escaped == 'n') {
                work[stored++] = '\n';
            } else if (escaped != '\n') {
                work[stored++] = escaped;
            }
            continue;
        }
        ++i;
        if (c == ':' && !colon) {
            if (stored == 0) {
                if (ReportFault()) {
                    Diagnostic("%d: empty path\n", static_cast<int>(line));
                }
                return;
            }
            colon = true;
            work[stored++] = '\0';
            valueStart = stored;
            continue;
        }
        work[stored++] = c;
    }
    work[stored] = '\0';
    if (colon) {
        Define(&root, work, work + valueStart, 0);
    } else if (ReportFault()) {
        Diagnostic("%d: missing value for %s\n", static_cast<int>(line), work);
    }
}
