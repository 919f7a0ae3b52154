// The text model under the string editor and the text editor: characters in one block of
// caller-supplied storage, with the line, word and position arithmetic the text widgets need.
#ifndef CORVEX_TEXT_EDITBUFFER_H
#define CORVEX_TEXT_EDITBUFFER_H

#include <cstdint>

class RegexPattern;

// Positions are 16-bit character indices, 0 before the first character and Length() after the
// last; a newline (byte 10) ends a line. Queries clamp their position to 0..Length() first, so a
// position out of range behaves like the nearest end of the text. Word characters are the ASCII
// letters and digits; every other byte, and the absent character before 0 and after the end, is
// a non-word character.
//
// The storage belongs to the creator and holds capacity + 1 bytes: a full buffer keeps one byte
// beyond its text, so that the text can always be ended with a zero. The buffer itself neither
// reads nor writes that byte, and the bytes from Length() up to the capacity are always zero.
class EditBuffer {
  public:
    // Takes over length characters already at text (clamped to 0..capacity) and clears the rest
    // of the storage up to capacity. A negative capacity or a null text gives an empty buffer
    // that can hold nothing and never touches text.
    EditBuffer(char* text, std::int16_t length, std::int16_t capacity);
    EditBuffer(const EditBuffer&) = delete;
    EditBuffer& operator=(const EditBuffer&) = delete;

    std::int16_t Length() const { return length; }
    std::int16_t LineCount() const { return lineCount; }
    std::int16_t Capacity() const { return capacity; }

    // The address of the character at position (clamped).
    char* TextAt(std::int16_t position) const;

    // Puts count characters from chars at position and returns how many went in: a position
    // outside 0..Length() or null chars inserts nothing; a negative count inserts -count
    // characters that end at position; characters beyond the free space are dropped. chars may
    // point into the buffer's own text.
    virtual std::int16_t Insert(std::int16_t position, const char* chars, std::int16_t count);
    // Removes count characters from position, or the -count characters before it when count is
    // negative (the result is then negative too). Nothing happens for a position outside
    // 0..Length() or a backward run that would start before 0; a forward run is cut at the end.
    virtual std::int16_t Delete(std::int16_t position, std::int16_t count);
    virtual ~EditBuffer() = default;

    // Copies count characters from position (the -count before it when negative) to
    // destination, without a terminating zero; returns the number copied, 0 for a position
    // outside 0..Length() or a null destination.
    std::int16_t CopyOut(std::int16_t position, char* destination, std::int16_t count) const;

    std::int16_t IsLineStart(std::int16_t p) const;  // 1 or 0
    std::int16_t IsLineEnd(std::int16_t p) const;    // 1 or 0
    std::int16_t LineStart(std::int16_t p) const;
    std::int16_t LineEnd(std::int16_t p) const;          // the newline ending p's line, or Length()
    std::int16_t NextLineStart(std::int16_t p) const;    // past that newline, or Length()
    std::int16_t PreviousLineEnd(std::int16_t p) const;  // the newline before p, or 0
    // p minus its line's start; 0 for a p outside 0..Length() (not clamped).
    std::int16_t ColumnOf(std::int16_t p) const;
    // The 0-based line holding p; moves the remembered line there.
    std::int16_t LineNumberOf(std::int16_t p);
    // The start of line n: 0 for a negative n, Length() for n >= LineCount(); moves the
    // remembered line to the nearest existing line.
    std::int16_t PositionOfLine(std::int16_t n);
    // Newlines from a up to (not including) b; minus the count from b to a when b < a.
    std::int16_t NewlinesBetween(std::int16_t a, std::int16_t b) const;
    std::int16_t LongestLineLength() const;  // newline not counted

    std::int16_t IsWordStart(std::int16_t p) const;      // 1 or 0
    std::int16_t IsWordEnd(std::int16_t p) const;        // 1 or 0
    std::int16_t WordStart(std::int16_t p) const;        // backwards from p, inclusive
    std::int16_t WordEnd(std::int16_t p) const;          // forwards from p, inclusive
    std::int16_t NextWordStart(std::int16_t p) const;    // forwards from p + 1, or Length()
    std::int16_t PreviousWordEnd(std::int16_t p) const;  // backwards from p - 1, or 0

    // Pattern searches; each compiles the pattern anew. Matches never span a newline.
    // Searches from start (clamped to 0..stop) over the text up to stop (clamped to
    // 0..Length()); returns the match's start or a negative number.
    std::int16_t SearchRange(RegexPattern& pattern, std::int16_t start, std::int16_t range,
                             std::int16_t stop) const;
    // The end of the first match at or after p, or a negative number.
    std::int16_t SearchForward(RegexPattern& pattern, std::int16_t p) const;
    // A backward search finds nothing: always negative.
    std::int16_t SearchBackward(RegexPattern& pattern, std::int16_t p) const;
    // The length of the rest of start's line when it contains a match, else -1; start is clamped
    // to 0..stop and stop to 0..Length().
    std::int16_t MatchAt(RegexPattern& pattern, std::int16_t start, std::int16_t stop) const;
    // 1 when the rest of p's line contains a match, else 0.
    std::int16_t MatchForward(RegexPattern& pattern, std::int16_t p) const;
    // 1 when, for some i <= p, the rest of i's line ends exactly at p and contains a match.
    std::int16_t MatchBackward(RegexPattern& pattern, std::int16_t p) const;

  private:
    std::int16_t Clamp(int p) const;
    unsigned char CharAt(int p) const;  // 0 outside the text

    char* text;                    // first byte of the storage
    std::int16_t length;           // characters held, 0..capacity
    std::int16_t capacity;         // bytes of storage usable for text
    std::int16_t lineCount;        // newlines in the text plus one
    std::int16_t cachedLine;       // number of the remembered line
    std::int16_t cachedLineStart;  // where the remembered line starts
};

#endif
