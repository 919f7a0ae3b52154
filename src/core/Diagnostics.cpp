// Formatting of toolkit messages and the default hook to standard error.
#include "core/Diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The length of the well-formed UTF-8 sequence of a printable character at
// text[at] (a C1 control is none), or 0.
std::size_t PrintableSequence(const unsigned char* text, std::size_t at, std::size_t size) {
    const unsigned char lead = text[at];
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        if (lead == 0xC2) {
            low = 0xA0;  // U+0080..U+009F are controls
        }
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > size || text[at + 1] < low || text[at + 1] > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (text[at + i] < 0x80 || text[at + i] > 0xBF) {
            return 0;
        }
    }
    return length;
}

// The message as a terminal can show it: the quoted bytes of a defaults file
// or a name may hold controls or stray bytes, which are written as \n, \t
// or \xHH; printable ASCII, well-formed UTF-8 and the final line end stay.
std::string Printable(const char* message) {
    const auto* text = reinterpret_cast<const unsigned char*>(message);
    std::size_t size = 0;
    while (text[size] != 0) {
        ++size;
    }
    const std::size_t body = size > 0 && text[size - 1] == '\n' ? size - 1 : size;
    std::string shown;
    shown.reserve(size);
    for (std::size_t i = 0; i < body;) {
        const unsigned char c = text[i];
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = PrintableSequence(text, i, body)) {
            shown.append(message + i, length);
            i += length;
        } else {
            static const char digits[] = "0123456789ABCDEF";
            if (c == '\n') {
                shown += "\\n";
            } else if (c == '\t') {
                shown += "\\t";
            } else {
                shown += "\\x";
                shown += digits[c >> 4];
                shown += digits[c & 0xF];
            }
            ++i;
        }
    }
    shown.append(message + body, size - body);
    return shown;
}

void ToStandardError(const char* message) {
    std::fputs(message, stderr);
    std::fflush(stderr);
}

DiagnosticHook currentHook = ToStandardError;

}  // namespace

DiagnosticHook SetDiagnosticHook(DiagnosticHook hook) {
    DiagnosticHook old = currentHook;
    currentHook = hook != nullptr ? hook : ToStandardError;
    return old;
}

void Diagnostic(const char* format, ...) {
    char local[256];
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list again;
    va_copy(again, arguments);
    const int needed = std::vsnprintf(local, sizeof local, format, arguments);
    va_end(arguments);
    if (needed < 0) {
        va_end(again);
        return;
    }
    if (static_cast<std::size_t>(needed) < sizeof local) {
        va_end(again);
        currentHook(Printable(local).c_str());
        return;
    }
    // A message that quotes a long line of a defaults file is printed whole.
    std::vector<char> text(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    currentHook(Printable(text.data()).c_str());
}
