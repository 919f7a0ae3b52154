// Host names into UTF-8 for the screen.
#include "DisplayName.h"

#include <cstring>

#include "utf8.h"

std::string DisplayName(const char* name) {
    if (name == nullptr) {
        return std::string();
    }
    const std::size_t length = std::strlen(name);
    const auto n = static_cast<std::int64_t>(length);
    if (utf8::LooksLikeUtf8(name, n)) {
        return std::string(name, length);
    }
    // ASCII stays as it is; the bytes of any other name are its characters
    // in code page 1252.
    std::string shown;
    shown.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        utf8::Append(shown, utf8::FromCp1252(static_cast<unsigned char>(name[i])));
    }
    return shown;
}
