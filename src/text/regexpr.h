// The public face of the regular-expression engine: syntax flags, the compiled pattern record,
// match registers, and the compile, match, search and shared-pattern entry points.
#ifndef CORVEX_TEXT_REGEXPR_H
#define CORVEX_TEXT_REGEXPR_H

#include <cstdint>

// Bits of the syntax word given to SetSyntax; both programs keep all of them clear.
constexpr std::uint16_t SyntaxBareGroups = 0x01;       // ( ) group, \( \) are literal
constexpr std::uint16_t SyntaxBareBar = 0x02;          // | alternates (else \|)
constexpr std::uint16_t SyntaxQuotedPlusQuery = 0x04;  // \+ \? are the operators (else + ?)
constexpr std::uint16_t SyntaxTightBar = 0x08;         // alternation binds tighter than ^ and $
constexpr std::uint16_t SyntaxNewlineBar = 0x10;       // a newline in the pattern alternates
constexpr std::uint16_t SyntaxStrictContext = 0x20;    // misplaced operators are an error
constexpr std::uint16_t SyntaxEscapes = 0x40;          // \n \t \xHH ... escapes, also in sets
constexpr std::uint16_t SyntaxNoWordOps = 0x80;        // \w \< \b \` ... are ordinary

// Results of the match and search operations besides a length or a position.
constexpr std::int64_t NoMatch = -1;
// The search gave up: a pattern with back references that backtracks beyond the time bound
// (MatchTimeBoundMilliseconds), memory for the failure stack that could not be had (past 64 Mi
// failure points), or the rare case below where the memo does not fit.
constexpr std::int64_t MatchTooComplex = -2;

// What a program starts with, which lets the search try only some starts.
enum AnchorKind : std::uint8_t {
    AnchorNone = 0,       // any start
    AnchorLineStart = 1,  // a line-start test: only the starts of lines
    AnchorTextStart = 2,  // a text-start test: only the start of the text
};

// A compiled program with its search aids. Zero-initialise a new one; the compiler allocates
// `code` with std::malloc when it is null and reuses it afterwards; FreePattern releases it.
struct CompiledPattern {
    unsigned char* code = nullptr;
    std::int16_t allocated = 0;                  // bytes available at code
    std::int16_t used = 0;                       // bytes of program written
    unsigned char* firstCharMap = nullptr;       // 256 flags supplied by the caller, or null
    const unsigned char* translation = nullptr;  // 256-byte character mapping, or null
    std::uint8_t firstCharMapValid = 0;          // the map belongs to the current program
    std::uint8_t canBeEmpty = 0;  // 0 never empty, 1 may match empty, 2 empty only at a line end
    std::uint8_t usesGroups = 0;  // the program records groups or refers back to them
    std::uint8_t anchor = 0;      // an AnchorKind
    // Set before compiling. utf8: the text is UTF-8, so `.`, a set and `\W` match one whole
    // character (of one to four bytes; a byte that begins no whole sequence is a character of
    // its own, as the pattern's own bytes are read), and searches start only between
    // characters; characters written in the pattern match their bytes. foldCase, with utf8:
    // letters beyond ASCII match in either case (FoldCase in regexprUtf8.h says which); the
    // translation table, CaseFoldingTable(true), folds the ASCII ones and should map no byte
    // from 0x80 on.
    std::uint8_t utf8 = 0;
    std::uint8_t foldCase = 0;
};

// Where the whole match (register 0) and groups 1 to 9 started and ended; -1 when unset.
struct MatchRegisters {
    std::int64_t start[10];
    std::int64_t end[10];  // one past the last character
};

// Sets the syntax word and rebuilds the tables; returns the previous word.
std::uint16_t SetSyntax(std::uint16_t flags);

// Compiles length characters of pattern (no terminator needed; a null pattern with length 0 is
// the empty pattern) into compiled. Returns null on success or one of the error texts; code,
// allocated and used are stored back either way, and after an error the program is not usable.
const char* CompilePattern(const char* pattern, std::int16_t length, CompiledPattern* compiled);

// Frees the program storage of compiled and clears its fields (the caller's map is not freed).
void FreePattern(CompiledPattern* compiled);

// Matches at pos of the text formed by text1 followed by text2, reading nothing at or after
// mstop. Returns the match length, NoMatch, or MatchTooComplex. Arguments out of range (negative
// sizes, pos beyond mstop, mstop beyond the text) give NoMatch. registers may be null. The
// program may be rewritten in place while it runs.
//
// Time: a program without back references is run, once plain backtracking grows past a few
// steps per character, by the same backtracking with each (code, position) state that already
// failed passed over, so that no call takes more than time linear in the text times the
// program. A program with back references backtracks with a failure stack that grows as needed
// and gives MatchTooComplex after MatchTimeBoundMilliseconds; so may a program without them
// where the memo would need more than 1 GiB (a text of hundreds of megabytes and a long program),
// which then backtracks plainly.
std::int64_t MatchTwo(CompiledPattern* pattern, const char* text1, std::int64_t size1,
                      const char* text2, std::int64_t size2, std::int64_t pos,
                      MatchRegisters* registers, std::int64_t mstop);
std::int64_t MatchOne(CompiledPattern* pattern, const char* text, std::int64_t size,
                      std::int64_t pos, MatchRegisters* registers);

// Tries pos, then up to |range| further positions in the direction of range's sign, and returns
// the first at which the pattern matches, NoMatch, or MatchTooComplex (as for MatchTwo, with the
// time bound shared by all the positions of one call). A range reaching beyond the text is cut
// at its ends.
std::int64_t SearchTwo(CompiledPattern* pattern, const char* text1, std::int64_t size1,
                       const char* text2, std::int64_t size2, std::int64_t pos, std::int64_t range,
                       MatchRegisters* registers, std::int64_t mstop);
std::int64_t SearchOne(CompiledPattern* pattern, const char* text, std::int64_t size,
                       std::int64_t pos, std::int64_t range, MatchRegisters* registers);

// How long one match or search call may backtrack a program with back references.
constexpr int MatchTimeBoundMilliseconds = 200;

// Fills the pattern's first-character map, canBeEmpty and anchor; does nothing without a map or
// when the map is already valid.
void ComputeFirstCharMap(CompiledPattern* pattern);

// Compiles a zero-terminated pattern text into the engine's one shared pattern. Returns null or
// an error text. A null text keeps the current program: null if it is usable, else
// "Out of memory".
const char* CompileShared(const char* text);
// The same for a text in UTF-8 (utf8 true) or in a code page of single bytes.
const char* CompileShared(const char* text, bool utf8);

// 1 when the zero-terminated text contains a match of the shared pattern, 0 otherwise, also
// when the search gives up (MatchTooComplex) or no usable pattern was compiled.
std::int16_t ContainsMatch(const char* text);

// The shared pattern itself, for callers that want positions or registers from SearchOne;
// null until CompileShared has produced a usable program.
CompiledPattern* SharedPattern();

// The translation table every later CompileShared compiles with (null for none): a character
// and its translation then match alike. The table must outlive its use.
void SetSharedTranslation(const unsigned char* table);
// A table that maps each capital letter of code page 1252 to its small letter (ASCII, the
// accented Latin-1 capitals, and Š, Œ, Ž, Ÿ), for matching without regard to case; for a UTF-8
// text (utf8 true), the ASCII capitals alone.
const unsigned char* CaseFoldingTable(bool utf8 = false);
// Whether later CompileShared calls match without regard to case: in a single-byte text with
// CaseFoldingTable(), in a UTF-8 one with CaseFoldingTable(true) and foldCase. While on, it
// takes the place of the table SetSharedTranslation gave.
void SetSharedCaseFolding(bool on);

#endif
