// The UTF-8 rules the platform's drawing and the toolkit's text share: what
// a valid sequence is, which texts count as UTF-8, where the caret stops,
// code page 1252's characters, and the printable form of outside bytes.
#include "utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::int64_t Size(const std::string& s) {
    return static_cast<std::int64_t>(s.size());
}

TEST(Utf8, SequencesAreWholeShortestFormsOfScalarValues) {
    const struct {
        const char* bytes;
        int length;  // 0: the first byte begins no valid sequence
        char32_t c;
    } cases[] = {
        {"A", 1, U'A'},
        {"\xC3\xA9", 2, 0xE9},
        {"\xE2\x82\xAC", 3, 0x20AC},
        {"\xF0\x9F\x98\x80", 4, 0x1F600},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xC0\xAF", 0, utf8::replacement},          // overlong '/'
        {"\xE0\x80\xAF", 0, utf8::replacement},      // overlong, three bytes
        {"\xED\xA0\x80", 0, utf8::replacement},      // a surrogate
        {"\xF4\x90\x80\x80", 0, utf8::replacement},  // beyond U+10FFFF
        {"\xE2\x82", 0, utf8::replacement},          // cut short
        {"\x80", 0, utf8::replacement},              // a continuation byte alone
        {"\xC3"
         "A",
         0, utf8::replacement},  // a lead byte before ASCII
        {"\xFF", 0, utf8::replacement},
    };
    for (const auto& c : cases) {
        const std::string bytes = c.bytes;
        char32_t got = 0;
        EXPECT_EQ(utf8::SequenceAt(bytes.data(), Size(bytes), &got), c.length) << bytes;
        EXPECT_EQ(got, c.c) << bytes;
        int size = 0;
        EXPECT_EQ(utf8::Decode(bytes.data(), Size(bytes), &size), c.c) << bytes;
        EXPECT_EQ(size, c.length > 0 ? c.length : 1) << bytes;
    }
}

TEST(Utf8, ATextIsUtf8WhenValidWithACharacterBeyondAscii) {
    const struct {
        std::string bytes;
        bool valid;
        bool looksLikeUtf8;
    } cases[] = {
        {"", true, false},
        {"plain", true, false},
        {"caf\xC3\xA9", true, true},
        {"caf\xE9", false, false},  // code page 1252
        {"\xC3\xA9 and \xE9", false, false},
        {std::string("a\0\xC3\xA9", 4), true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::IsValid(c.bytes.data(), Size(c.bytes)), c.valid) << c.bytes;
        EXPECT_EQ(utf8::LooksLikeUtf8(c.bytes), c.looksLikeUtf8) << c.bytes;
    }
}

// The ASCII stretches are passed over a word at a time: a character beyond
// ASCII, valid or not, is found wherever it lies, in a block of four words,
// a single word or the bytes after the last word.
TEST(Utf8, ACharacterBeyondAsciiIsFoundAtEveryPlaceInALongText) {
    const struct {
        std::string inserted;
        bool valid;
        bool looksLikeUtf8;
    } cases[] = {
        {"\xC3\xA9", true, true},   {"\xE2\x82\xAC", true, true},
        {"\xE9", false, false},      // code page 1252
        {"\xC3", false, false},      // a lead byte before ASCII, or the text's end
        {"\x80\x80", false, false},  // continuation bytes alone
    };
    for (const auto& c : cases) {
        for (std::size_t at = 0; at <= 75; ++at) {
            std::string text(75, 'a');
            text.insert(at, c.inserted);
            EXPECT_EQ(utf8::IsValid(text.data(), Size(text)), c.valid)
                << c.inserted << " at " << at;
            EXPECT_EQ(utf8::LooksLikeUtf8(text), c.looksLikeUtf8) << c.inserted << " at " << at;
            EXPECT_EQ(utf8::AsciiSpan(text.data(), Size(text)), static_cast<std::int64_t>(at));
        }
    }
    const std::string ascii(75, 'a');
    EXPECT_EQ(utf8::AsciiSpan(ascii.data(), Size(ascii)), Size(ascii));
    EXPECT_FALSE(utf8::LooksLikeUtf8(ascii));
}

TEST(Utf8, TheCaretStepsByWholeCharactersAndKeepsMarksWithTheirBase) {
    const struct {
        std::string text;
        std::int64_t from, next, previous;
    } cases[] = {
        {"a\xC3\xA9"
         "b",
         1, 3, 0},
        {"a\xC3\xA9"
         "b",
         3, 4, 1},
        {"e\xCC\x81x", 0, 3, 0},  // e and a combining acute are one stop
        {"e\xCC\x81x", 3, 4, 0},
        {"\n\xCC\x81x", 0, 1, 0},  // a mark at a line's start stands alone
        {"\n\xCC\x81x", 1, 3, 0},
        {"a\xFF"
         "b",
         1, 2, 0},  // a stray byte is a character of its own
        {"a\xE2\x82"
         "b",
         1, 2, 0},
    };
    for (const auto& c : cases) {
        const auto byteAt = [&](std::int64_t i) {
            return i < 0 || i >= Size(c.text) ? -1 : static_cast<unsigned char>(c.text[i]);
        };
        EXPECT_EQ(utf8::NextStop(byteAt, c.from, Size(c.text)), c.next) << c.text << " " << c.from;
        EXPECT_EQ(utf8::PreviousStop(byteAt, c.from), c.previous) << c.text << " " << c.from;
    }
}

TEST(Utf8, CodePage1252AndBack) {
    const struct {
        unsigned char byte;
        char32_t c;
    } cases[] = {
        {'A', U'A'},  {0x80, 0x20AC}, {0x81, utf8::replacement}, {0x9F, 0x0178}, {0xA0, 0xA0},
        {0xE9, 0xE9}, {0x09, 0x09},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::FromCp1252(c.byte), c.c) << int(c.byte);
        std::string out;
        utf8::Append(out, c.c);
        char32_t back = 0;
        EXPECT_EQ(utf8::SequenceAt(out.data(), Size(out), &back), Size(out)) << int(c.byte);
        EXPECT_EQ(back, c.c);
    }
    // Every byte comes back from its character, the five undefined ones
    // through the C1 controls of their number; characters 1252 lacks have
    // no byte.
    for (int b = 0; b < 256; ++b) {
        const char32_t c = utf8::FromCp1252(static_cast<unsigned char>(b));
        EXPECT_EQ(utf8::ToCp1252(c == utf8::replacement ? static_cast<char32_t>(b) : c), b) << b;
    }
    for (const char32_t lacking : {char32_t{0x0416}, char32_t{0x20AD}, char32_t{0x1F600},
                                   utf8::replacement, char32_t{0x0100}}) {
        EXPECT_EQ(utf8::ToCp1252(lacking), -1) << int(lacking);
    }
    EXPECT_EQ(utf8::Cp1252ToUtf8("caf\xE9 \x80\x81"), "caf\xC3\xA9 \xE2\x82\xAC\xEF\xBF\xBD");
}

TEST(Utf8, OutsideBytesArePrintedAsATerminalCanShowThem) {
    const struct {
        std::string bytes;
        const char* shown;
    } cases[] = {
        {"plain text", "plain text"},
        {"a\nb\tc", "a\\nb\\tc"},
        {"\x1B[2J\x07", "\\x1B[2J\\x07"},
        {"\x7F", "\\x7F"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"\xC2\xA0", "\xC2\xA0"},             // no-break space: printable
        {"\xC2\x85", "\\xC2\\x85"},           // a C1 control in UTF-8
        {"\xFF\xE9", "\\xFF\\xE9"},           // not UTF-8
        {"\xE2\x82", "\\xE2\\x82"},           // cut short
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // a surrogate
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::Printable(c.bytes), c.shown) << c.bytes;
    }
}

}  // namespace
