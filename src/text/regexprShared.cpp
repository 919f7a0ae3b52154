// Entry point CompileShared: the engine's one shared pattern and ContainsMatch, the pair on
// which the text widgets' pattern object is built.
#include <cstring>

#include "text/regexpr.h"

namespace {

// Keeps one compiled pattern in file-level storage and answers searches against it. Compiling
// fills the pattern and its 256-byte map and records success; searching and handing out the
// pattern both check that record, so after a failed compile there is nothing to match with. A
// change of folding waits for the next compile, while a new translation table also reaches the
// pattern already compiled.
CompiledPattern shared;
unsigned char sharedMap[256];
bool sharedUsable = false;  // the last compile succeeded
const unsigned char* sharedTranslation = nullptr;
bool sharedFolding = false;

}  // namespace

const char* CompileShared(const char* text) {
    return CompileShared(text, false);
}

const char* CompileShared(const char* text, bool utf8) {
    if (!text) {
        // A null text compiles nothing and keeps the current pattern; the result only tells
        // whether there is one to go on using.
        return sharedUsable ? nullptr : "Out of memory";
    }
    shared.firstCharMap = sharedMap;
    shared.utf8 = utf8 ? 1 : 0;
    shared.foldCase = utf8 && sharedFolding ? 1 : 0;
    shared.translation = sharedFolding ? CaseFoldingTable(utf8) : sharedTranslation;
    std::size_t length = std::strlen(text);
    // The compiler takes a signed 16-bit length, so a longer text is cut to its first 32767 bytes.
    if (length > 32767) {
        length = 32767;
    }
    const char* error = CompilePattern(text, static_cast<std::int16_t>(length), &shared);
    sharedUsable = error == nullptr;
    return error;
}

std::int16_t ContainsMatch(const char* text) {
    if (!sharedUsable || !text) {
        return 0;
    }
    auto n = static_cast<std::int64_t>(std::strlen(text));
    return SearchOne(&shared, text, n, 0, n, nullptr) >= 0 ? 1 : 0;
}

CompiledPattern* SharedPattern() {
    return sharedUsable ? &shared : nullptr;
}

void SetSharedTranslation(const unsigned char* table) {
    sharedTranslation = table;
    shared.translation = table;
}

void SetSharedCaseFolding(bool on) {
    sharedFolding = on;
}

const unsigned char* CaseFoldingTable(bool utf8) {
    static unsigned char ascii[256];
    static bool asciiMade = false;
    if (utf8) {
        if (!asciiMade) {
            for (int c = 0; c < 256; ++c) {
                // In UTF-8 the bytes from 0x80 up are parts of sequences, so only A to Z may
                // change here.
                ascii[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            }
            asciiMade = true;
        }
        return ascii;
    }
    static unsigned char table[256];
    static bool made = false;
    if (!made) {
        for (int c = 0; c < 256; ++c) {
            table[c] = static_cast<unsigned char>(c);
        }
        for (int c = 'A'; c <= 'Z'; ++c) {
            table[c] = static_cast<unsigned char>(c - 'A' + 'a');
        }
        for (int c = 0xC0; c <= 0xDE; ++c) {
            if (c != 0xD7) {  // the multiplication sign has no small form
                table[c] = static_cast<unsigned char>(c + 0x20);
            }
        }
        table[0x8A] = 0x9A;  // S with caron
        table[0x8C] = 0x9C;  // OE
        table[0x8E] = 0x9E;  // Z with caron
        table[0x9F] = 0xFF;  // Y with diaeresis
        made = true;
    }
    return table;
}
