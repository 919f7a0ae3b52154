// The clipboard's text formats and the host's text: code pages 1252 and 437
// and UTF-8, CR-LF line ends on this side and LF on the host's.
#ifndef CORVEX_PLATFORM_USER_CLIPBOARDTEXT_H
#define CORVEX_PLATFORM_USER_CLIPBOARDTEXT_H

#include <cstddef>
#include <string>

#include "wintypes.h"

namespace platform::user {

// CF_TEXT, CF_OEMTEXT and CF_UTF8TEXT.
bool IsTextFormat(UINT format);
// The text of a format's block: its bytes up to the first NUL or its end.
std::size_t TextLength(const char* bytes, std::size_t size);
// A format's text (n bytes, no NUL) in UTF-8, line ends as they are.
std::string TextToUtf8(UINT format, const char* bytes, std::size_t n);
// UTF-8 in a format's code page: '?' for what it lacks and for each byte
// that begins no whole character; line ends as they are.
std::string Utf8ToText(UINT format, const std::string& utf8);
// Each CR-LF as LF (a lone CR stays), and each LF not after a CR as CR-LF.
std::string CrLfToLf(const std::string& text);
std::string LfToCrLf(const std::string& text);

}  // namespace platform::user

#endif
