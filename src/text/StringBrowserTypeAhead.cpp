// Type-ahead in the string browser: typed characters gather into a prefix,
// and the next string that starts with it, in either case, is chosen.
#include <cstring>

#include "core/Event.h"
#include "core/EventFilter.h"
#include "text/CaseFold.h"
#include "text/StringBrowser.h"
#include "utf8.h"

namespace {

// The small letter of c: ASCII's, FoldCase's beyond it, and the dotted
// capital I as i, since a name typed ahead in ASCII should find Istanbul
// however it is written.
char32_t Folded(char32_t c) {
    if (c >= 'A' && c <= 'Z') {
        return c + 32;
    }
    return c == 0x130 ? 'i' : FoldCase(c);
}

}  // namespace

void StringBrowser::SetTypeAhead(bool on) {
    typeAhead = on;
    prefix.clear();
    if (on) {
        inputFilter->Accept(UnicodeKey);
    }
}

bool StringBrowser::StartsWithPrefix(const char* text, const std::u32string& start) const {
    std::size_t at = 0;
    for (const char32_t wanted : start) {
        if (text[at] == '\0') {
            return false;
        }
        char32_t c;
        int size = 1;
        if (utf8) {
            const auto bytes = static_cast<std::int64_t>(strnlen(text + at, 4));
            c = utf8::Decode(text + at, bytes, &size);
        } else {
            c = utf8::FromCp1252(static_cast<unsigned char>(text[at]));
        }
        if (Folded(c) != Folded(wanted)) {
            return false;
        }
        at += static_cast<std::size_t>(size);
    }
    return true;
}

std::int64_t StringBrowser::FindStarting(const std::u32string& start, std::int64_t from) const {
    for (std::int64_t n = 0; n < stringCount; ++n) {
        const std::int64_t i = (from + n) % stringCount;
        if (StartsWithPrefix(strings[i], start)) {
            return i;
        }
    }
    return -1;
}

bool StringBrowser::TypeAheadCharacter(char32_t c, std::uint32_t time) {
    if (!prefix.empty() && time - lastTyped > typeAheadPause) {
        prefix.clear();
    }
    lastTyped = time;
    prefix += c;
    if (stringCount == 0) {
        return false;
    }
    const std::int64_t chosen = Selection(0);
    // A first character looks past the chosen string, so that the same
    // letter again after a pause steps on to the next string with it; a
    // longer prefix may still be the chosen string's.
    const std::int64_t from =
        chosen < 0 ? 0 : (prefix.size() == 1 ? (chosen + 1) % stringCount : chosen);
    std::int64_t found = FindStarting(prefix, from);
    // One letter typed again and again with no string starting so steps
    // through the strings that start with the letter.
    if (found < 0 && prefix.find_first_not_of(prefix[0]) == std::u32string::npos) {
        found = FindStarting(prefix.substr(0, 1), chosen < 0 ? 0 : (chosen + 1) % stringCount);
    }
    if (found < 0) {
        return false;
    }
    Choose(found);
    return true;
}

std::int16_t StringBrowser::TypedKey(unsigned char c, const Event& event) {
    const bool done = c != 0 && doneChars != nullptr && std::strchr(doneChars, c) != nullptr;
    if (event.meta != 0 || done || c == '\b' || c == 127) {
        prefix.clear();
        return HandleChar(static_cast<char>(c));
    }
    if (c < ' ') {
        // The control forms of the letter commands whose codes are free.
        static const char commands[] = "abdjknpu";
        prefix.clear();
        const char letter = static_cast<char>(c + 'a' - 1);
        return std::strchr(commands, letter) != nullptr ? HandleChar(letter) : 0;
    }
    if (c == ' ' && prefix.empty()) {
        return HandleChar(' ');  // a page down unless a name is being typed
    }
    TypeAheadCharacter(utf8::FromCp1252(c), event.time);
    return 0;
}
