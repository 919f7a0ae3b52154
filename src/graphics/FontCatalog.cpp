// The font name lookups in "fonts.ali", "fonts.dir", "fonts.tfc" and
// "fonts.rsc".
#include "graphics/FontCatalog.h"

#include <cstring>
#include <string_view>

#include "graphics/CatalogFile.h"

namespace {

// The longest buffer any of the four files needs, with its zero.
constexpr int lineBufferSize = 128;

// Copies text into a buffer of size bytes, cut to fit, zero-terminated.
void CopyBounded(std::string_view text, char* buffer, std::size_t size) {
    const std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// The text after the first '@' of the first line of file that contains key,
// holding at most maxLength characters and at least one. Lines without an '@'
// (or with nothing after it) are not entries and do not match.
bool FindAtEntry(const char* fileName, int lineLength, std::string_view key, std::size_t maxLength,
                 bool cutLonger, std::string_view& value, char (&line)[lineBufferSize]) {
    CatalogFile file(fileName);
    while (file.ReadPiece(line, lineLength + 1)) {
        const std::string_view text(line);
        if (text.find(key) == std::string_view::npos) {
            continue;
        }
        const std::size_t at = text.find('@');
        if (at == std::string_view::npos || at + 1 == text.size()) {
            continue;
        }
        std::string_view found = text.substr(at + 1);
        if (found.size() > maxLength) {
            if (!cutLonger) {
                continue;
            }
            found = found.substr(0, maxLength);
        }
        value = found;
        return true;
    }
    return false;
}

// Whether line holds every '*'-separated piece of name in order, each looked
// for from one character after where the one before it was found.
bool HoldsPieces(std::string_view line, std::string_view name) {
    std::size_t from = 0;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t star = name.find('*', start);
        if (star == std::string_view::npos) {
            star = name.size();
        }
        const std::string_view piece = name.substr(start, star - start);
        if (!piece.empty()) {
            const std::size_t found = from <= line.size() ? line.find(piece, from) : line.npos;
            if (found == std::string_view::npos) {
                return false;
            }
            from = found + 1;
        }
        start = star + 1;
    }
    return true;
}

// The fields of a description: '-'-separated, empty ones skipped, counted
// from 1. Fields beyond the last one used are not collected.
struct DescriptionFields {
    static constexpr int count = 10;
    std::string_view field[count + 1];  // field[0] unused
    int found = 0;

    explicit DescriptionFields(std::string_view line) {
        std::size_t start = 0;
        while (start < line.size() && found < count) {
            std::size_t dash = line.find('-', start);
            if (dash == std::string_view::npos) {
                dash = line.size();
            }
            if (dash > start) {
                field[++found] = line.substr(start, dash - start);
            }
            start = dash + 1;
        }
    }

    std::string_view operator[](int i) const { return i <= found ? field[i] : std::string_view(); }
};

// The length of text when it ends within size bytes, else size.
std::size_t BoundedLength(const char* text, std::size_t size) {
    std::size_t length = 0;
    while (length < size && text[length] != '\0') {
        ++length;
    }
    return length;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsKeyword(std::string_view text, const char* word) {
    return CatalogFile::IsKeyword(text.data(), text.size(), word);
}

}  // namespace

std::int16_t FontCatalog::ApplyFontAlias(char* name) {
    if (name == nullptr) {
        return 0;
    }
    const std::size_t length = BoundedLength(name, nameSize);
    if (length == 0 || length == std::size_t(nameSize)) {
        return 0;
    }
    CatalogFile file(aliasFileName);
    char line[lineBufferSize];
    while (file.ReadPiece(line, aliasLineLength + 1)) {
        // The alias is the line's first word: a name found later in a line
        // is part of some other alias's target (a full description holds
        // the short names), and cutting its length off the front would
        // leave a stranger's tail as the target.
        const std::string_view text(line);
        if (text.size() <= length || text.compare(0, length, name, length) != 0 ||
            !IsBlank(text[length])) {
            continue;
        }
        std::size_t start = length;
        while (start < text.size() && IsBlank(text[start])) {
            ++start;
        }
        if (start >= text.size()) {
            continue;
        }
        CopyBounded(text.substr(start), name, nameSize);
        return 1;
    }
    return 0;
}

std::int16_t FontCatalog::DescribeFont(const char* name, LOGFONT& font) {
    if (name == nullptr) {
        return 0;
    }
    const std::size_t nameLength = BoundedLength(name, nameSize);
    if (nameLength == std::size_t(nameSize)) {
        return 0;
    }
    const std::string_view wanted(name, nameLength);

    CatalogFile file(descriptionFileName);
    char line[lineBufferSize];
    bool matched = false;
    while (file.ReadPiece(line, descriptionLineLength + 1)) {
        const std::string_view text(line);
        if (HoldsPieces(text, wanted) && DescriptionFields(text).found >= 2) {
            matched = true;
            break;
        }
    }
    if (!matched) {
        return 0;
    }

    const DescriptionFields fields{std::string_view(line)};
    LOGFONT result{};
    result.lfWeight = IsKeyword(fields[3], "bold") ? FW_BOLD : FW_NORMAL;
    result.lfItalic = IsKeyword(fields[4], "i") || IsKeyword(fields[4], "o") ? 1 : 0;
    const std::int32_t height = CatalogFile::DecimalValue(fields[6].data(), fields[6].size());
    result.lfHeight = height > 0 ? INT(height > 32767 ? 32767 : height) : 0;
    result.lfPitchAndFamily = IsKeyword(fields[10], "m")   ? FIXED_PITCH
                              : IsKeyword(fields[10], "p") ? VARIABLE_PITCH
                                                           : DEFAULT_PITCH;

    const std::string_view family = fields[2];
    CopyBounded(family, result.lfFaceName, sizeof result.lfFaceName);
    char typefaceLine[lineBufferSize];
    std::string_view face;
    if (FindAtEntry(typefaceFileName, typefaceLineLength, family, faceNameSize - 1, true, face,
                    typefaceLine)) {
        CopyBounded(face, result.lfFaceName, sizeof result.lfFaceName);
    }

    result.lfCharSet = ANSI_CHARSET;
    const std::string_view faceName(result.lfFaceName);
    for (const char* oem : {"terminal", "modern", "roman", "script"}) {
        if (IsKeyword(faceName, oem)) {
            result.lfCharSet = OEM_CHARSET;
        }
    }
    font = result;
    return 1;
}

std::int16_t FontCatalog::FindFontFile(const char* faceName, char* fileName) {
    if (faceName == nullptr || faceName[0] == '\0' || fileName == nullptr) {
        return 0;
    }
    char line[lineBufferSize];
    std::string_view found;
    if (!FindAtEntry(fontFileFileName, fontFileLineLength, faceName, fileNameSize - 1, false, found,
                     line)) {
        return 0;
    }
    CopyBounded(found, fileName, fileNameSize);
    return 1;
}
