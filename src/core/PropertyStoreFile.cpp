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

// Whether the line end at position end is escaped: an odd run of backslashes
// before it. An even run is a series of escaped backslashes.
bool LineEndEscaped(const char* text, std::size_t end) {
    std::size_t run = 0;
    while (run < end && text[end - 1 - run] == '\\') {
        ++run;
    }
    return run % 2 == 1;
}

}  // namespace

std::int16_t PropertyStore::LoadFile(const char* fileName) {
    std::FILE* file = fileName != nullptr ? _dos_fopen(fileName, "r") : stdin;
    if (file == nullptr) {
        return 0;
    }
    const char* shownName = fileName != nullptr ? fileName : "stdin";
    char buffer[lineBuffer];
    std::int32_t physicalLines = 0;
    bool atEnd = false;
    while (!atEnd) {
        const std::int32_t firstLine = physicalLines + 1;
        std::size_t gathered = 0;
        for (;;) {
            const int c = std::getc(file);
            if (c == EOF) {
                atEnd = true;
                break;
            }
            if (gathered == lineBuffer - 1) {
                Diagnostic("%s: %d: line too long\n", shownName, static_cast<int>(firstLine));
                if (file != stdin) {
                    std::fclose(file);
                }
                return 1;
            }
            buffer[gathered++] = static_cast<char>(c);
            if (c == '\n') {
                ++physicalLines;
                if (!LineEndEscaped(buffer, gathered - 1)) {
                    break;
                }
            }
        }
        // The last line counts even without a line end.
        if (gathered > 0) {
            ParseLine(buffer, gathered, firstLine);
        }
    }
    if (file != stdin) {
        std::fclose(file);
    }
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
                Diagnostic("%d: empty path\n", static_cast<int>(line));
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
    } else {
        Diagnostic("%d: missing value for %s\n", static_cast<int>(line), work);
    }
}
