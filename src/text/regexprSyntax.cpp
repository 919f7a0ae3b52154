// Entry point SetSyntax: builds the token and precedence tables from the syntax word.
#include "text/regexprSyntax.h"

#include "text/regexpr.h"

namespace {

// Turns a word of syntax flags into lookup tables that give each byte a token kind when written
// alone and another after a backslash, and give each kind a precedence. There is a single set of
// tables: it is built with flags 0 if read before a syntax is chosen, and SetSyntax rebuilds it in
// place, so references handed out earlier see the new contents.
RegexprTables tables;

void Mark(std::uint8_t* table, char c, TokenKind kind) {
    table[static_cast<unsigned char>(c)] = kind;
}
bool built = false;

void BuildTables(std::uint16_t flags) {
    RegexprTables& t = tables;
    t.flags = flags;
    for (int c = 0; c < 256; ++c) {
        bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        t.wordTable[c] = word ? 1 : 0;
        t.plainTokens[c] = TokenOrdinary;
        t.quotedTokens[c] = TokenOrdinary;
    }
    for (int c = '0'; c <= '9'; ++c) {
        t.quotedTokens[c] = TokenBackref;
    }
    Mark(t.plainTokens, '\\', TokenBackslash);
    // The form not chosen stays ordinary: with SyntaxBareGroups a bare ( opens a group and a
    // quoted one is a literal parenthesis; without it, the other way round.
    std::uint8_t* groups = (flags & SyntaxBareGroups) ? t.plainTokens : t.quotedTokens;
    Mark(groups, '(', TokenGroupOpen);
    Mark(groups, ')', TokenGroupClose);
    Mark((flags & SyntaxBareBar) ? t.plainTokens : t.quotedTokens, '|', TokenAlternation);
    Mark(t.plainTokens, '*', TokenStar);
    std::uint8_t* plusQuery = (flags & SyntaxQuotedPlusQuery) ? t.quotedTokens : t.plainTokens;
    Mark(plusQuery, '+', TokenPlus);
    Mark(plusQuery, '?', TokenOptional);
    if (flags & SyntaxNewlineBar) {
        Mark(t.plainTokens, '\n', TokenAlternation);
    }
    Mark(t.plainTokens, '[', TokenSetOpen);
    Mark(t.plainTokens, '^', TokenLineStart);
    Mark(t.plainTokens, '$', TokenLineEnd);
    Mark(t.plainTokens, '.', TokenAny);
    if (!(flags & SyntaxNoWordOps)) {
        Mark(t.quotedTokens, 'w', TokenWordChar);
        Mark(t.quotedTokens, 'W', TokenNonWordChar);
        Mark(t.quotedTokens, '<', TokenWordStart);
        Mark(t.quotedTokens, '>', TokenWordEnd);
        Mark(t.quotedTokens, 'b', TokenWordEdge);
        Mark(t.quotedTokens, 'B', TokenNotWordEdge);
        Mark(t.quotedTokens, '`', TokenTextStart);
        Mark(t.quotedTokens, '\'', TokenTextEnd);
    }
    if (flags & SyntaxEscapes) {
        Mark(t.quotedTokens, 'v', TokenTwoDigitRef);
    }
    for (int k = 0; k < TokenKindCount; ++k) {
        t.precedence[k] = 4;
    }
    t.precedence[TokenEnd] = 0;
    t.precedence[TokenGroupClose] = 1;
    bool tight = (flags & SyntaxTightBar) != 0;
    // Alternation normally ranks below the line anchors, 2 against 3; SyntaxTightBar swaps them.
    // Both stay above a closing group and the end.
    t.precedence[TokenAlternation] = tight ? 3 : 2;
    t.precedence[TokenLineStart] = tight ? 2 : 3;
    t.precedence[TokenLineEnd] = tight ? 2 : 3;
    built = true;
}

}  // namespace

const RegexprTables& Tables() {
    if (!built) {
        BuildTables(0);
    }
    return tables;
}

std::uint16_t SetSyntax(std::uint16_t flags) {
    // Going through Tables() makes the previous word 0 on a first call.
    std::uint16_t previous = Tables().flags;
    BuildTables(flags);
    return previous;
}
