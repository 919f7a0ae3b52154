// Entry point SetSyntax: the token kinds and the character tables built from the syntax word.
#ifndef CORVEX_TEXT_REGEXPRSYNTAX_H
#define CORVEX_TEXT_REGEXPRSYNTAX_H

#include <cstdint>

// What a pattern character means, written alone or after a backslash.
enum TokenKind : std::uint8_t {
    TokenEnd,          // end of the pattern
    TokenOrdinary,     // the character itself
    TokenAny,          // .
    TokenBackslash,    // starts a quoted character
    TokenLineStart,    // ^
    TokenLineEnd,      // $
    TokenOptional,     // ?
    TokenStar,         // *
    TokenPlus,         // +
    TokenAlternation,  // \|
    TokenGroupOpen,    // \(
    TokenGroupClose,   // \)
    TokenBackref,      // \1 to \9 (and \0, an error)
    TokenTwoDigitRef,  // \v followed by two digits, only with escapes
    TokenSetOpen,      // [
    TokenTextStart,    // \`
    TokenTextEnd,      // \'
    TokenWordChar,     // \w
    TokenNonWordChar,  // \W
    TokenWordStart,    // \<
    TokenWordEnd,      // \>
    TokenWordEdge,     // \b
    TokenNotWordEdge,  // \B
    TokenKindCount
};

// The tables in force; RegexprTables() builds them on first use.
struct RegexprTables {
    std::uint16_t flags;
    std::uint8_t wordTable[256];     // 1 for ASCII letters and digits
    std::uint8_t plainTokens[256];   // TokenKind of a character written alone
    std::uint8_t quotedTokens[256];  // TokenKind of a character after a backslash
    std::uint8_t precedence[TokenKindCount];
};

const RegexprTables& Tables();

#endif
