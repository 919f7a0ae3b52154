// CopyOf: a text's own copy, for the widgets and programs that keep the texts
// they are given beyond the call.
#ifndef CORVEX_CORE_TEXTCOPY_H
#define CORVEX_CORE_TEXTCOPY_H

#include <cstddef>
#include <cstring>

// A copy of text in a new array the caller frees with delete[]; a null text
// is copied as the empty text.
inline char* CopyOf(const char* text) {
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    char* copy = new char[length + 1];
    if (length != 0) {
        std::memcpy(copy, text, length);
    }
    copy[length] = '\0';
    return copy;
}

#endif
