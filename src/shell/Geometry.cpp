// The geometry text reader.
#include "shell/Geometry.h"

#include <cstring>

namespace {

bool IsSeparator(char c) {
    return c == 'x' || c == '+' || c == '-';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The next word of text from *cursor on, separators skipped; null when none
// is left. The word is cut off in place, as the standard word splitter does.
char* NextWord(char*& cursor) {
    while (*cursor != '\0' && IsSeparator(*cursor)) {
        ++cursor;
    }
    if (*cursor == '\0') {
        return nullptr;
    }
    char* word = cursor;
    while (*cursor != '\0' && !IsSeparator(*cursor)) {
        ++cursor;
    }
    if (*cursor != '\0') {
        *cursor++ = '\0';
    }
    return word;
}

// The leading digits of word as a number, 0 without any, held at the most a
// geometry number may be.
std::int16_t NumberOf(const char* word) {
    std::int32_t value = 0;
    for (; IsDigit(*word); ++word) {
        value = value * 10 + (*word - '0');
        if (value > geometryNumberMost) {
            return geometryNumberMost;
        }
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace

std::int16_t ReadGeometry(const char* text, std::int16_t& x, std::int16_t& y, std::int16_t& width,
                          std::int16_t& height) {
    if (text == nullptr) {
        return 0;
    }
    // The '=' is optional, as in every X program; without it the text must
    // start the way a size or a position does, so that a word that is no
    // geometry at all writes nothing.
    const char* body = text[0] == '=' ? text + 1 : text;
    if (body == text && !IsDigit(body[0]) && body[0] != '+' && body[0] != '-') {
        return 0;
    }
    if (std::strlen(body) > static_cast<std::size_t>(geometryTextMost - 1)) {
        return 0;
    }
    char work[geometryTextMost];
    std::strcpy(work, body);

    char* xSign = std::strpbrk(work, "+-");
    char* ySign = nullptr;
    if (xSign != nullptr) {
        ySign = std::strpbrk(xSign + 1, "+-");
        if (ySign == nullptr) {
            return 0;
        }
    }
    // The signs are read before the splitting writes zeros over them.
    const char xSignChar = xSign != nullptr ? *xSign : '+';
    const char ySignChar = ySign != nullptr ? *ySign : '+';
    // A text that starts with its position has no size: "+10+20" places the
    // window at 10, 20 and leaves its size alone.
    const bool sizeGiven = xSign != work;

    std::int16_t flags = 0;
    char* cursor = work;
    const char* word = nullptr;
    if (sizeGiven) {
        word = NextWord(cursor);
        if (word == nullptr) {
            return 0;
        }
        width = NumberOf(word);
        if (width != 0) {
            flags |= HasWidth;
        }
        word = NextWord(cursor);
        if (word == nullptr) {
            return 0;
        }
        height = NumberOf(word);
        if (height != 0) {
            flags |= HasHeight;
        }
    }
    word = NextWord(cursor);
    if (word == nullptr || !IsDigit(word[0])) {
        return flags;
    }
    x = NumberOf(word);
    flags |= HasX;
    if (xSignChar == '-') {
        x = static_cast<std::int16_t>(-x);
        flags |= XFromRight;
    }
    word = NextWord(cursor);
    if (word == nullptr || !IsDigit(word[0])) {
        return flags;
    }
    y = NumberOf(word);
    flags |= HasY;
    if (ySignChar == '-') {
        y = static_cast<std::int16_t>(-y);
        flags |= YFromBottom;
    }
    return flags;
}
