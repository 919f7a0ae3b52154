// The colour lookup in "colors.ali".
#include "graphics/ColorCatalog.h"

#include <cstring>

#include "graphics/BuiltInColors.h"
#include "graphics/CatalogFile.h"

namespace {

std::int16_t Component(const char* text, std::size_t length) {
    const std::int32_t value = CatalogFile::DecimalValue(text, length);
    // The range is enforced before narrowing to 16 bits, where a large number could wrap. "300"
    // gives 255, "-5" gives 0, and text without digits gives 0.
    if (value < 0) {
        return 0;
    }
    if (value > 255) {
        return 255;
    }
    return static_cast<std::int16_t>(value);
}

// Splits piece at runs of spaces (tabs stay inside fields) and decodes fields
// 2 to 4 into rgb; fields that are not there stay 0.
void DecodeComponents(const char* piece, std::int16_t rgb[3]) {
    const char* at = piece;
    // Field 1 is the name, which is stepped over without decoding. For "navy 0 0 128" the fields 2
    // to 4 give 0, 0 and 128.
    for (int field = 1; field <= 4; ++field) {
        while (*at == ' ') {
            ++at;
        }
        const char* end = at;
        while (*end != '\0' && *end != ' ') {
            ++end;
        }
        // Spaces were skipped above, so an empty field can only mean the end of the piece.
        if (end == at) {
            return;
        }
        if (field >= 2) {
            rgb[field - 2] = Component(at, std::size_t(end - at));
        }
        at = end;
    }
}

// The next piece of the built-in table from text on, as CatalogFile reads a
// piece of a file: up to a newline, never more than size - 1 characters.
// False at the table's end.
bool BuiltInPiece(const char*& text, char* buffer, int size) {
    if (*text == '\0') {
        return false;
    }
    int length = 0;
    while (*text != '\0' && length < size - 1) {
        const char c = *text++;
        if (c == '\n') {
            break;
        }
        buffer[length++] = c;
    }
    buffer[length] = '\0';
    return true;
}

}  // namespace

std::int16_t ColorCatalog::LookUpColor(const char* name, std::int16_t& red, std::int16_t& green,
                                       std::int16_t& blue) {
    const std::size_t length = name != nullptr ? std::strlen(name) : 0;
    // The length is capped because a larger one could turn negative in 16 bits and make the name
    // look empty.
    return LookUpColor(name, length > 32767 ? std::int16_t(32767) : std::int16_t(length), red,
                       green, blue);
}

std::int16_t ColorCatalog::LookUpColor(const char* name, std::int16_t length, std::int16_t& red,
                                       std::int16_t& green, std::int16_t& blue) {
    red = green = blue = 0;
    if (name == nullptr) {
        return 0;
    }
    char key[pieceLength + 1];
    int keyLength = 0;
    for (std::int16_t i = 0; i < length && name[i] != '\0'; ++i) {
        const char c = name[i];
        if (c == ' ') {
            continue;
        }
        if (keyLength == maxNameLength) {
            return 0;
        }
        key[keyLength++] = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
    }
    if (keyLength == 0) {
        return 0;
    }
    key[keyLength++] = ' ';
    key[keyLength] = '\0';

    CatalogFile file(fileName);
    char piece[pieceLength + 1];
    // With no catalog anywhere, the table built in from the shipped one
    // stands in for it, read the same way.
    const char* builtIn = file.IsOpen() ? nullptr : builtInColors;
    while (builtIn != nullptr ? BuiltInPiece(builtIn, piece, sizeof piece)
                              : file.ReadPiece(piece, sizeof piece)) {
        if (std::strncmp(piece, key, std::size_t(keyLength)) != 0) {
            continue;
        }
        std::int16_t rgb[3] = {0, 0, 0};
        DecodeComponents(piece, rgb);
        red = rgb[0];
        green = rgb[1];
        blue = rgb[2];
        return 1;
    }
    return 0;
}
