// Reading the command text into the shared word buffers.
#include "CommandLine.h"

#include <cctype>
#include <cstddef>

#include "utf8.h"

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

// word in UTF-8 (from code page 1252) or back, when every character has a
// byte there.
void Recode(std::string& word, bool toUtf8) {
    if (toUtf8) {
        word = utf8::Cp1252ToUtf8(word);
        return;
    }
    std::string recoded;
    const auto n = static_cast<std::int64_t>(word.size());
    for (std::int64_t i = 0; i < n;) {
        char32_t c = 0;
        const int length = utf8::SequenceAt(word.data() + i, n - i, &c);
        const int byte = length > 0 ? utf8::ToCp1252(c) : -1;
        if (byte < 0) {
            return;  // kept as its bytes
        }
        recoded += static_cast<char>(byte);
        i += length;
    }
    word = recoded;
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

void CommandLine::SetUtf8(bool on) {
    if (on == utf8) {
        return;
    }
    utf8 = on;
    for (std::string* word : {&text, &command, &argument, &rest}) {
        Recode(*word, on);
    }
}

std::int64_t CommandLine::Number() const {
    std::size_t at = 0;
    bool negative = false;
    if (at < argument.size() && (argument[at] == '-' || argument[at] == '+')) {
        negative = argument[at] == '-';
        ++at;
    }
    // Held at the limit rather than wrapped: a count past every text stays
    // past it, whatever its sign.
    constexpr std::int64_t limit = std::int64_t{1} << 62;
    std::int64_t value = 0;
    for (; at < argument.size() && std::isdigit(static_cast<unsigned char>(argument[at])); ++at) {
        const int digit = argument[at] - '0';
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? -value : value;
}
