// How a host name is shown in the list: the screen draws code page 1252, and
// host names are bytes that are usually UTF-8.
#ifndef FPICK_DISPLAYNAME_H
#define FPICK_DISPLAYNAME_H

#include <string>

// A stand-in for a character code page 1252 cannot show.
constexpr char missingCharacter = '?';

// name as the list shows it. A name with bytes above 127 that reads as UTF-8
// is shown as its characters: each one code page 1252 holds as that byte,
// any other as missingCharacter, one for each character. Every other name
// (plain ASCII, or bytes that are not UTF-8, such as Latin-1) is shown byte
// for byte. Null is empty.
std::string DisplayName(const char* name);

#endif
