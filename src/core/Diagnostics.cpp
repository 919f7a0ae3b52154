// Formatting of toolkit messages and the default hook to standard error.
#include "core/Diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "utf8.h"

namespace {

// The message as a terminal can show it: the quoted bytes of a defaults file
// or a name may hold controls or stray bytes, which are written as \n, \t
// or \xHH; printable ASCII, well-formed UTF-8 and the final line end stay.
std::string Printable(const char* message) {
    const std::size_t size = std::strlen(message);
    const std::size_t body = size > 0 && message[size - 1] == '\n' ? size - 1 : size;
    return utf8::Printable(message, body) + (message + body);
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
