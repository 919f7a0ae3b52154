// Entry point WalkFirstChars: which characters can begin a match of the program from a given
// code, shared by the search's first-character map and the matcher's loop test.
#ifndef CORVEX_TEXT_REGEXPRFIRSTCHARS_H
#define CORVEX_TEXT_REGEXPRFIRSTCHARS_H

#include <cstdint>

struct FirstChars {
    unsigned char map[256];   // 1 for each byte a match may begin with
    std::uint8_t canBeEmpty;  // as CompiledPattern::canBeEmpty
    bool sawTest;             // a zero-width test other than a line or text end, or a back
                              // reference, lies before the first character on some path
};

// Walks code[0..used) from start. Returns false when the walk could not get its work space;
// the result is then unknown.
bool WalkFirstChars(const unsigned char* code, int used, int start, FirstChars* out);

#endif
