// Entry point SetSyntax: builds the token and precedence tables from the syntax word.
#include "text/regexprSyntax.h"

#include "text/regexpr.h"

namespace {

RegexprTables tables;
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
    for (int c = '0'; c <= '9'; ++c)
        t.quotedTokens[c] = TokenBackref;
    t.plainTokens['\\'] = TokenBackslash;
    std::uint8_t* groups = (flags & SyntaxBareGroups) ? t.plainTokens : t.quotedTokens;
    groups['('] = TokenGroupOpen;
    groups[')'] = TokenGroupClose;
    ((flags & SyntaxBareBar) ? t.plainTokens : t.quotedTokens)['|'] = TokenAlternation;
    t.plainTokens['*'] = TokenStar;
    std::uint8_t* plusQuery = (flags & SyntaxQuotedPlusQuery) ? t.quotedTokens : t.plainTokens;
    plusQuery['+'] = TokenPlus;
    plusQuery['?'] = TokenOptional;
    if (flags & SyntaxNewlineBar)
        t.plainTokens['\n'] = TokenAlternation;
    t.plainTokens['['] = TokenSetOpen;
    t.plainTokens['^'] = TokenLineStart;
    t.plainTokens['$'] = TokenLineEnd;
    t.plainTokens['.'] = TokenAny;
    if (!(flags & SyntaxNoWordOps)) {
        t.quotedTokens['w'] = TokenWordChar;
        t.quotedTokens['W'] = TokenNonWordChar;
        t.quotedTokens['<'] = TokenWordStart;
        t.quotedTokens['>'] = TokenWordEnd;
        t.quotedTokens['b'] = TokenWordEdge;
        t.quotedTokens['B'] = TokenNotWordEdge;
        t.quotedTokens['`'] = TokenTextStart;
        t.quotedTokens['\''] = TokenTextEnd;
    }
    if (flags & SyntaxEscapes)
        t.quotedTokens['v'] = TokenTwoDigitRef;
    for (int k = 0; k < TokenKindCount; ++k)
        t.precedence[k] = 4;
    t.precedence[TokenEnd] = 0;
    t.precedence[TokenGroupClose] = 1;
    bool tight = (flags & SyntaxTightBar) != 0;
    t.precedence[TokenAlternation] = tight ? 3 : 2;
    t.precedence[TokenLineStart] = tight ? 2 : 3;
    t.precedence[TokenLineEnd] = tight ? 2 : 3;
    built = true;
}

}  // namespace

const RegexprTables& Tables() {
    if (!built)
        BuildTables(0);
    return tables;
}

std::uint16_t SetSyntax(std::uint16_t flags) {
    std::uint16_t previous = Tables().flags;
    BuildTables(flags);
    return previous;
}
