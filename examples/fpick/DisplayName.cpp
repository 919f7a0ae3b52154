// Host names into UTF-8 for the screen, and the escaped form of control
// characters that the list and the field share.
#include "DisplayName.h"

#include <cstring>

#include "utf8.h"

namespace {

constexpr char caret = '^';
constexpr unsigned char deleteCharacter = 127;
// The record separator's letter would be the caret itself, whose doubling
// means a caret: it takes the tilde.
constexpr unsigned char recordSeparator = 30;

bool IsControl(unsigned char c) {
    return (c >= 1 && c < 32) || c == deleteCharacter;
}

// The character a caret stands before for control character c.
char ControlLetter(unsigned char c) {
    if (c == deleteCharacter) {
        return '?';
    }
    return c == recordSeparator ? '~' : static_cast<char>(c + 64);
}

// The control character of letter after a caret, or 0 when it names none.
unsigned char ControlOf(char letter) {
    if (letter == '?') {
        return deleteCharacter;
    }
    if (letter == '~') {
        return recordSeparator;
    }
    const auto u = static_cast<unsigned char>(letter);
    // '@' (64) would be 0, which no name holds: it stays a caret and an '@'.
    return u > '@' && u <= '_' && u != caret ? static_cast<unsigned char>(u - 64) : 0;
}

// The length in shown of the one unit starting at at, and the real bytes it
// stands for.
std::size_t Unit(const std::string& shown, std::size_t at, std::string* real) {
    if (shown[at] == caret && at + 1 < shown.size()) {
        const char next = shown[at + 1];
        if (next == caret) {
            if (real != nullptr) {
                *real += caret;
            }
            return 2;
        }
        const unsigned char control = ControlOf(next);
        if (control != 0) {
            if (real != nullptr) {
                *real += static_cast<char>(control);
            }
            return 2;
        }
    }
    if (real != nullptr) {
        *real += shown[at];
    }
    return 1;
}

}  // namespace

std::string ShownForm(const std::string& name) {
    std::string shown;
    shown.reserve(name.size());
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == caret) {
            shown += "^^";
        } else if (IsControl(u)) {
            shown += caret;
            shown += ControlLetter(u);
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string RealForm(const std::string& shown) {
    std::string real;
    real.reserve(shown.size());
    for (std::size_t at = 0; at < shown.size();) {
        at += Unit(shown, at, &real);
    }
    return real;
}

std::size_t ShownOffset(const std::string& shown, std::size_t realLength) {
    std::size_t at = 0;
    for (std::size_t real = 0; real < realLength && at < shown.size(); ++real) {
        at += Unit(shown, at, nullptr);
    }
    return at;
}

std::string DisplayName(const char* name) {
    if (name == nullptr) {
        return std::string();
    }
    const std::string escaped = ShownForm(name);
    const auto n = static_cast<std::int64_t>(escaped.size());
    if (utf8::LooksLikeUtf8(escaped.c_str(), n)) {
        return escaped;
    }
    // ASCII stays as it is; the bytes of any other name are its characters
    // in code page 1252.
    return utf8::Cp1252ToUtf8(escaped);
}
