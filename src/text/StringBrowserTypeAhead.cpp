// Type-ahead in the string browser: typed characters gather into a prefix,
// and the next string that starts with it, in either case, is chosen.
#include <cstring>

#include "core/Event.h"
#include "core/EventFilter.h"
#include "text/StringBrowser.h"
#include "utf8.h"

namespace {

// The small letter of c for the letters of Latin-1, Latin Extended-A, Greek
// and Cyrillic (the alphabets of the European languages), c itself for any
// other character.
char32_t Folded(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 32;
    }
    if (c >= 0x100 && c <= 0x17F) {
        // Pairs of capital and small letter, the capital first; from Ĺ to Ň
        // and from Ź to Ž the pairs start on an odd code. ı, ĸ and ŉ stand
        // alone, Ÿ is the capital of ÿ.
        if (c == 0x130) {
            return 'i';
        }
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) {
            return c;
        }
        if (c == 0x178) {
            return 0xFF;
        }
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return oddPairs ? ((c & 1) != 0 ? c + 1 : c) : (c | 1);
    }
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 32;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 80;
    }
    if (c == 0x3C2) {
        return 0x3C3;  // the final sigma is a sigma
    }
    return c;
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
