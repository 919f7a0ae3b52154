// How a host name is shown in the list: host names are bytes that are
// usually UTF-8, and the list draws UTF-8.
#ifndef FPICK_DISPLAYNAME_H
#define FPICK_DISPLAYNAME_H

#include <string>

// name as the list shows it, in UTF-8: a name that is UTF-8 (with a character
// of two or more bytes) as it is, every other one (plain ASCII, or bytes
// that are not UTF-8, such as Latin-1) read byte for byte in code page 1252.
// Characters no font has are drawn as boxes. Null is empty.
std::string DisplayName(const char* name);

#endif
