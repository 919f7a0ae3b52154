// How a host name is shown: in the list, whose names are bytes that are
// usually UTF-8 and which draws UTF-8, and in the field, which shows a
// path's bytes. Neither may show a control character as it is (a line
// break would cut the name in two), so both show the same escaped form,
// which reads back to the name.
#ifndef FPICK_DISPLAYNAME_H
#define FPICK_DISPLAYNAME_H

#include <cstddef>
#include <string>

// name as the list shows it, in UTF-8: its ShownForm, then a name that is
// UTF-8 (with a character of two or more bytes) as it is, every other one
// (plain ASCII, or bytes that are not UTF-8, such as Latin-1) read byte for
// byte in code page 1252. Characters no font has are drawn as boxes. Null
// is empty.
std::string DisplayName(const char* name);

// A name or path with each control character (1 to 31, and 127) written as
// a caret and the character 64 above it (^J for a line break, ^I a tab, ^M
// a carriage return, ^[ escape, ^\ 28, ^? 127; 30, whose letter would be
// the caret, ^~) and each caret doubled (^^), so that it shows on one line
// and reads back (RealForm) exactly.
// Every other byte stays; a path's separators are untouched.
std::string ShownForm(const std::string& name);

// The name a shown form stands for: ^^ is a caret, a caret before A to Z,
// [, \, ], _, ~ or ? the control character ShownForm writes so; any other
// caret (before another character, or at the end) is a caret, so a caret
// typed alone stays one. RealForm(ShownForm(x)) == x for every x.
std::string RealForm(const std::string& shown);

// Where in shown (a shown form, or any text RealForm reads) the first
// realLength bytes of its RealForm end: the offset in shown of the real
// offset realLength (its length when realLength reaches past the end).
std::size_t ShownOffset(const std::string& shown, std::size_t realLength);

#endif
