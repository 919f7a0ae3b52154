// The two byte code pages text is drawn in: 1252 (ANSI) and 437 (OEM). UTF-8
// (the third) follows the rules of "utf8.h".
#ifndef CORVEX_PLATFORM_GDI_CODEPAGE_H
#define CORVEX_PLATFORM_GDI_CODEPAGE_H

namespace platform {

// The Unicode character of a byte. Bytes 1252 leaves undefined give U+FFFD;
// control bytes of 1252 are themselves; 437 gives its graphic characters for
// 1 to 31 and 127, as the OEM fonts show them.
char32_t CodePageChar(unsigned char byte, bool oem);

}  // namespace platform

#endif
