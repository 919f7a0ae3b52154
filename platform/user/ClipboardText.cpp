// Converting the clipboard's texts between their code pages and line ends,
// in one pass each, since a copied text may be many megabytes.
#include "user/ClipboardText.h"

#include <array>
#include <cstring>

#include "gdi/CodePage.h"
#include "utf8.h"
#include "winuser.h"

namespace platform::user {

namespace {

constexpr char replacement = '?';  // what Windows' conversions put for a missing character

// The byte of each character in 0x80..0xFF of a code page, for going back.
struct HighBytes {
    std::array<char32_t, 128> characters{};
    explicit HighBytes(bool oem) {
        for (int b = 0x80; b <= 0xFF; ++b) {
            char32_t c = CodePageChar(static_cast<unsigned char>(b), oem);
            // 1252 leaves five bytes undefined; they stand for the C1
            // controls of their own number, as Windows maps them, so that
            // such a byte comes back as itself.
            characters[b - 0x80] = c == 0xFFFD ? static_cast<char32_t>(b) : c;
        }
    }
    int ByteOf(char32_t c) const {
        for (std::size_t i = 0; i < characters.size(); ++i) {
            if (characters[i] == c) {
                return static_cast<int>(0x80 + i);
            }
        }
        return -1;
    }
};

const HighBytes& High(bool oem) {
    static const HighBytes ansi(false);
    static const HighBytes dos(true);
    return oem ? dos : ansi;
}

}  // namespace

bool IsTextFormat(UINT format) {
    return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UTF8TEXT;
}

std::size_t TextLength(const char* bytes, std::size_t size) {
    const void* nul = std::memchr(bytes, '\0', size);
    return nul == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(nul) - bytes);
}

std::string TextToUtf8(UINT format, const char* bytes, std::size_t n) {
    if (format == CF_UTF8TEXT) {
        return std::string(bytes, n);
    }
    const HighBytes& high = High(format == CF_OEMTEXT);
    std::string out;
    out.reserve(n + n / 8);
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);  // the controls stay controls in 437 too
        } else {
            utf8::Append(out, high.characters[b - 0x80]);
        }
    }
    return out;
}

std::string Utf8ToText(UINT format, const std::string& text) {
    if (format == CF_UTF8TEXT) {
        return text;
    }
    const bool oem = format == CF_OEMTEXT;
    const HighBytes& high = High(oem);
    const char* bytes = text.data();
    const auto n = static_cast<std::int64_t>(text.size());
    std::string out;
    out.reserve(n);
    for (std::int64_t i = 0; i < n;) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            out += bytes[i++];
            continue;
        }
        char32_t c = 0;
        const int length = utf8::SequenceAt(bytes + i, n - i, &c);
        const bool whole = length > 0;  // a stray byte is no character
        int b = -1;
        if (whole) {
            b = oem ? high.ByteOf(c) : utf8::ToCp1252(c);
        }
        out += b < 0 ? replacement : static_cast<char>(b);
        i += whole ? length : 1;
    }
    return out;
}

std::string CrLfToLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t from = 0;
    for (;;) {
        const std::size_t cr = text.find("\r\n", from);
        if (cr == std::string::npos) {
            out.append(text, from, n - from);
            return out;
        }
        out.append(text, from, cr - from);
        out += '\n';
        from = cr + 2;
    }
}

std::string LfToCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const std::size_t n = text.size();
    std::size_t from = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', from);
        if (lf == std::string::npos) {
            out.append(text, from, n - from);
            return out;
        }
        out.append(text, from, lf - from);
        if (lf == 0 || text[lf - 1] != '\r') {
            out += '\r';
        }
        out += '\n';
        from = lf + 1;
    }
}

}  // namespace platform::user
