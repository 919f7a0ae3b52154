// The pattern object of the text widgets and the editor's search command: one pattern text,
// searched line by line with the engine's shared pattern, and the bounds of the last match.
#ifndef CORVEX_TEXT_REGEXPATTERN_H
#define CORVEX_TEXT_REGEXPATTERN_H

#include <cstdint>

// A match never spans a newline: every line, the text after the last newline included, is
// searched on its own, as a text of its own (so `^`, `\`` and the word tests see the line's
// first searched character as the start of a text, and its end as the end of one). The pattern
// is compiled anew on every call; a pattern with a syntax error finds nothing. Texts are read
// with their lengths, so they may hold zero bytes, and nothing is written to them. A text may
// be given in two parts (a gap buffer's halves), searched as the one text they make.
//
// Each call is one engine search over the whole text, then a few on the matching line. A
// pattern with back references whose backtracking runs past the engine's time bound
// (MatchTimeBoundMilliseconds for the whole call) ends the call with no match and TooComplex()
// true; nothing else does.
class RegexPattern {
  public:
    // Copies the zero-terminated text (null is the empty pattern).
    explicit RegexPattern(const char* text);
    // Copies length characters of text (none when negative) and adds a terminating zero.
    RegexPattern(const char* text, std::int64_t length);
    RegexPattern(const RegexPattern&) = delete;
    RegexPattern& operator=(const RegexPattern&) = delete;
    ~RegexPattern();

    // Looks for the first line, from index (clamped to 0..length) and starting before
    // index + range, that contains a match. Within that line the match kept is the one that
    // ends first, and of those the shortest; a pattern starting with `^` keeps the line's start
    // and one ending with an unescaped `$` keeps its end. A `^` pattern searched from an index
    // other than 0 starts with the next line. A range of 0 or less finds nothing. Returns the
    // match's start, or -1.
    std::int64_t Search(const char* text, std::int64_t length, std::int64_t index,
                        std::int64_t range);
    // The same over the text that text1 (size1 bytes) followed by text2 (size2) make.
    std::int64_t Search(const char* text1, std::int64_t size1, const char* text2,
                        std::int64_t size2, std::int64_t index, std::int64_t range);
    // When the rest of index's line (index clamped to 0..length) contains a match anywhere,
    // the whole rest of the line is the match and its length is returned; else -1.
    std::int64_t Match(const char* text, std::int64_t length, std::int64_t index);
    // Whether some index i <= end (clamped) gives a Match of exactly end - i, that is, the rest
    // of i's line ends at end and contains a match; the largest such i becomes the match start.
    // Returns 1 or 0.
    std::int64_t MatchEndingAt(const char* text, std::int64_t length, std::int64_t end);

    // The bounds of the last match, -1 after a failed search; only the whole match is kept, so
    // the register number is ignored.
    std::int64_t MatchStart(std::int16_t reg) const;
    std::int64_t MatchEnd(std::int16_t reg) const;
    // Whether the last call gave up on a pattern too costly to search (see above).
    bool TooComplex() const { return tooComplex; }
    // The compiler's message for the pattern's syntax error, or null when it
    // compiles.
    const char* SyntaxError() const;
    // Whether the texts searched are UTF-8 (false: a code page of single bytes, the default):
    // `.`, sets and `\W` then match whole characters, and matches begin and end only between
    // characters. The pattern text is read in the same encoding.
    void SetUtf8(bool on) { utf8 = on; }

  private:
    bool Compile() const;  // compiles into the shared pattern; false on a syntax error
    bool AnchoredAtStart() const;
    bool AnchoredAtEnd() const;
    bool EndSensitive() const;

    char* pattern;             // owned zero-terminated copy of the pattern text
    std::int64_t matchStart;   // -1 until a search succeeds
    std::int64_t matchEnd;     // one past the match's last character, -1 likewise
    std::int16_t patternSize;  // characters before the terminator (the compiler's limit)
    bool tooComplex;           // the last call gave up
    bool utf8 = false;         // the texts and the pattern are UTF-8
};

#endif
