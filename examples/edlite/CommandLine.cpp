// Reading the command text into the shared word buffers.
#include "CommandLine.h"

#include <cctype>
#include <cstddef>

namespace {

bool Blank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The next word of text from at, moving at past it; false when only blanks
// are left.
bool NextWord(const std::string& text, std::size_t& at, std::string& word) {
    while (at < text.size() && Blank(text[at])) {
        ++at;
    }
    if (at >= text.size()) {
        return false;
    }
    const std::size_t start = at;
    while (at < text.size() && !Blank(text[at])) {
        ++at;
    }
    word = text.substr(start, at - start);
    return true;
}

}  // namespace

CommandLine& CommandLine::Shared() {
    static CommandLine shared;
    return shared;
}

void CommandLine::Read(const char* newText) {
    text = newText != nullptr ? newText : "";
    std::size_t at = 0;
    if (NextWord(text, at, command)) {
        const std::size_t afterCommand = at;
        NextWord(text, at, argument);
        std::size_t first = afterCommand;
        while (first < text.size() && Blank(text[first])) {
            ++first;
        }
        std::size_t last = text.size();
        while (last > first && Blank(text[last - 1])) {
            --last;
        }
        rest = text.substr(first, last - first);
    }
}

std::int16_t CommandLine::Number() const {
    std::size_t at = 0;
    bool negative = false;
    if (at < argument.size() && (argument[at] == '-' || argument[at] == '+')) {
        negative = argument[at] == '-';
        ++at;
    }
    std::uint16_t value = 0;  // wraps as the 16-bit int it stands for
    for (; at < argument.size() && std::isdigit(static_cast<unsigned char>(argument[at])); ++at) {
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(argument[at] - '0'));
    }
    if (negative) {
        value = static_cast<std::uint16_t>(0u - value);
    }
    return static_cast<std::int16_t>(value);
}
