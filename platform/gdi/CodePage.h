// The two code pages text is drawn in: 1252 (ANSI) and 437 (OEM).
#ifndef CORVEX_PLATFORM_GDI_CODEPAGE_H
#define CORVEX_PLATFORM_GDI_CODEPAGE_H

#include <cstddef>
#include <string>

namespace platform {

// The Unicode character of a byte. Bytes 1252 leaves undefined give U+FFFD;
// control bytes of 1252 are themselves; 437 gives its graphic characters for
// 1 to 31 and 127, as the OEM fonts show them.
char32_t CodePageChar(unsigned char byte, bool oem);
// Appends the UTF-8 form of a character.
void AppendUtf8(std::string& out, char32_t c);
// The character at text[0] of a UTF-8 text of n > 0 bytes, and in *size the
// bytes it takes. A byte that begins no whole, shortest-form sequence of a
// scalar value is one character of its own, U+FFFD.
char32_t DecodeUtf8(const unsigned char* text, std::size_t n, std::size_t* size);
// Whether a text is UTF-8 by the rule window texts follow: valid UTF-8 with
// at least one sequence of two or more bytes (else it is code page 1252).
bool IsUtf8Text(const std::string& text);
// A combining mark (the common blocks of them): drawn over the character
// before it, with no cell of its own.
bool IsCombiningMark(char32_t c);

}  // namespace platform

#endif
