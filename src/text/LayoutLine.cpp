// Layout lines: the paired character and style arrays and their growth steps.
#include "text/LayoutLine.h"

#include <cstring>
#include <new>

std::uint64_t LayoutLine::lastStamp = 0;

LayoutLine::LayoutLine() {
    Reserve(0);
}

LayoutLine::~LayoutLine() {
    Free();
}

bool LayoutLine::Reserve(std::int64_t n) {
    if (n < 0 || n >= maxLength) {
        return false;
    }
    if (n < allocated) {
        return true;
    }
    // Steps that fit a word, a typical line and a long one; past them a line
    // grows by half again, so typing into a very long line does not copy it
    // for every character.
    std::int64_t size = 0;
    if (n < 28) {
        size = 28;
    } else if (n < 124) {
        size = 124;
    } else if (n < 1020) {
        size = 1020;
    } else {
        size = n + 1 > allocated + allocated / 2 ? n + 1 : allocated + allocated / 2;
    }
    char* newChars = new (std::nothrow) char[static_cast<std::size_t>(size)]();
    std::uint8_t* newStyles = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]();
    if (newChars == nullptr || newStyles == nullptr) {
        delete[] newChars;
        delete[] newStyles;
        return false;
    }
    if (allocated > 0) {
        std::memcpy(newChars, chars, static_cast<std::size_t>(allocated));
        std::memcpy(newStyles, styles, static_cast<std::size_t>(allocated));
    }
    delete[] chars;
    delete[] styles;
    chars = newChars;
    styles = newStyles;
    allocated = size;
    return true;
}

void LayoutLine::Free() {
    delete[] chars;
    delete[] styles;
    chars = nullptr;
    styles = nullptr;
    allocated = 0;
    lastIndex = -1;
    width = -1;
    Changed();
}
