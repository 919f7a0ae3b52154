// The text model under the string editor and the text editor: characters in a gap buffer, with
// the line, word and position arithmetic the text widgets need.
#ifndef CORVEX_TEXT_EDITBUFFER_H
#define CORVEX_TEXT_EDITBUFFER_H

#include <cstddef>
#include <cstdint>
#include <vector>

class RegexPattern;

// Positions are 64-bit character indices, 0 before the first character and Length() after the
// last; a newline (byte 10) ends a line. Queries clamp their position to 0..Length() first, so a
// position out of range behaves like the nearest end of the text. Word characters are the ASCII
// letters and digits; every other byte, and the absent character before 0 and after the end, is
// a non-word character. Counts are signed, so that a negative count can mean "the characters
// before the position" and a negative result "not found".
//
// The text lives in one block of storage with a gap of free bytes inside it, kept where the last
// edit was, so an edit costs what the distance from the previous one costs, not what the text's
// size does. Every byte of the storage that holds no text is zero. A count of newlines for each
// kilobyte of storage answers line numbers and line starts without reading the whole text; an
// edit or a gap move changes the counts by the bytes it writes, clears or carries only.
//
// Two kinds of storage:
// - the creator's (the string editor's): a fixed capacity that never grows. The gap is always
//   at the end, so the storage holds the text as one run followed by zeros and its owner may
//   read it directly; the storage holds capacity + 1 bytes, and the buffer never reads or writes
//   the byte after the capacity, so a full text can always be ended with a zero.
// - the buffer's own (the editor's): grows whenever an insertion needs room, for as long as
//   memory can be had.
class EditBuffer {
  public:
    using Position = std::int64_t;

    // An empty text in storage of the buffer's own, growing as needed.
    EditBuffer();
    // Takes over length characters already at text (clamped to 0..capacity) and clears the rest
    // of the storage up to capacity. A negative capacity or a null text gives an empty buffer
    // that can hold nothing and never touches text.
    EditBuffer(char* text, Position length, Position capacity);
    // A buffer of its own over storage allocated with std::malloc, of size + 1 bytes holding
    // length characters (clamped to 0..size); the buffer frees it and grows it. Null storage
    // or a negative size gives an empty buffer of its own, and storage is then freed.
    static EditBuffer* Adopt(char* storage, Position length, Position size);
    EditBuffer(const EditBuffer&) = delete;
    EditBuffer& operator=(const EditBuffer&) = delete;
    virtual ~EditBuffer();

    Position Length() const { return gapStart + (size - gapEnd); }
    Position LineCount() const { return lineCount; }
    // The storage's size: the most the text can hold before it must grow, or for the creator's
    // storage the most it can ever hold.
    Position Capacity() const { return size; }
    bool Grows() const { return owned; }

    // The address of the character at position (clamped), with the whole text made one run
    // first (the gap moves to the end, which costs moving the text after the gap).
    char* TextAt(Position position);
    // The address of count characters from position (both clamped to the text) as one run: the
    // gap moves out of the way to whichever side is nearer. Valid until the next edit.
    const char* Span(Position position, Position count);
    // The text as the two runs before and after the gap, either possibly empty; valid until the
    // next edit, TextAt, Span or line match (those may move the gap). For searching and saving
    // without copying.
    void Pieces(const char*& first, Position& firstLength, const char*& second,
                Position& secondLength) const;

    // Makes room for count more characters at the end of the text and returns where they go,
    // or null when the storage cannot grow that far (it is then unchanged). Appended(n) then
    // takes n (0..count) of them into the text. For reading a file straight into the buffer.
    char* AppendRoom(Position count);
    void Appended(Position count);

    // Puts count characters from chars at position and returns how many went in: a position
    // outside 0..Length() or null chars inserts nothing; a negative count inserts -count
    // characters that end at position; characters beyond the free space (fixed storage) or
    // beyond what memory gives (own storage) are dropped. chars may point into the buffer's own
    // text: the characters inserted are those it held before the insertion.
    virtual Position Insert(Position position, const char* chars, Position count);
    // Removes count characters from position, or the -count characters before it when count is
    // negative (the result is then negative too). Nothing happens for a position outside
    // 0..Length() or a backward run that would start before 0; a forward run is cut at the end.
    virtual Position Delete(Position position, Position count);

    // Copies count characters from position (the -count before it when negative) to
    // destination, without a terminating zero; returns the number copied, 0 for a position
    // outside 0..Length() or a null destination.
    Position CopyOut(Position position, char* destination, Position count) const;

    std::int16_t IsLineStart(Position p) const;  // 1 or 0
    std::int16_t IsLineEnd(Position p) const;    // 1 or 0
    Position LineStart(Position p) const;
    Position LineEnd(Position p) const;          // the newline ending p's line, or Length()
    Position NextLineStart(Position p) const;    // past that newline, or Length()
    Position PreviousLineEnd(Position p) const;  // the newline before p, or 0
    // p minus its line's start; 0 for a p outside 0..Length() (not clamped).
    Position ColumnOf(Position p) const;
    // The 0-based line holding p.
    Position LineNumberOf(Position p) const;
    // The start of line n: 0 for a negative n, Length() for n >= LineCount().
    Position PositionOfLine(Position n) const;
    // Newlines from a up to (not including) b; minus the count from b to a when b < a.
    Position NewlinesBetween(Position a, Position b) const;
    Position LongestLineLength() const;  // newline not counted; reads the whole text

    std::int16_t IsWordStart(Position p) const;  // 1 or 0
    std::int16_t IsWordEnd(Position p) const;    // 1 or 0
    Position WordStart(Position p) const;        // backwards from p, inclusive
    Position WordEnd(Position p) const;          // forwards from p, inclusive
    Position NextWordStart(Position p) const;    // forwards from p + 1, or Length()
    Position PreviousWordEnd(Position p) const;  // backwards from p - 1, or 0

    // Pattern searches; each compiles the pattern anew. Matches never span a newline. The
    // searches read the text as its two runs; the line matches may move the gap.
    // Searches from start (clamped to 0..stop) over the text up to stop (clamped to
    // 0..Length()); returns the match's start or a negative number.
    Position SearchRange(RegexPattern& pattern, Position start, Position range,
                         Position stop) const;
    // The end of the first match at or after p, or a negative number; with start, the match's
    // start goes there too.
    Position SearchForward(RegexPattern& pattern, Position p, Position* start = nullptr) const;
    // A backward search finds nothing: always negative.
    Position SearchBackward(RegexPattern& pattern, Position p) const;
    // The length of the rest of start's line when it contains a match, else -1; start is clamped
    // to 0..stop and stop to 0..Length().
    Position MatchAt(RegexPattern& pattern, Position start, Position stop) const;
    // 1 when the rest of p's line contains a match, else 0.
    std::int16_t MatchForward(RegexPattern& pattern, Position p) const;
    // 1 when, for some i <= p, the rest of i's line ends exactly at p and contains a match.
    std::int16_t MatchBackward(RegexPattern& pattern, Position p) const;

  private:
    struct Adopting {};
    EditBuffer(Adopting, char* storage, Position length, Position size);

    Position Clamp(Position p) const { return p < 0 ? 0 : (p > Length() ? Length() : p); }
    // Where the character at logical position p lies in the storage.
    Position Physical(Position p) const { return p < gapStart ? p : p + (gapEnd - gapStart); }
    unsigned char CharAt(Position p) const;  // 0 outside the text
    // The gap starts at position afterwards; the bytes it leaves are zero.
    void MoveGap(Position position);
    // Room for at least count characters in the gap; false when the storage cannot grow.
    bool Reserve(Position count);
    // Newlines among the text bytes of storage bytes from..to (the gap's bytes are zero).
    Position CountStored(Position from, Position to) const;
    // The same leaving out the gap, and the number of text bytes among storage bytes from..to.
    Position CountText(Position from, Position to) const;
    Position TextBytes(Position from, Position to) const;
    // The counts are kept by what changes: bytes written or cleared are tallied into their
    // blocks (sign 1 or -1; the newlines among them are returned), and bytes about to move by
    // distance carry their newlines from block to block, so no block is ever read whole again.
    Position Tally(Position from, Position to, int sign);
    void CarryCounts(Position from, Position to, Position distance);
    void AddToBlock(std::size_t block, Position delta);  // the count and the tree
    Position RebuildCounts();  // every block counted again; returns the newlines of the text
    Position NewlinesBefore(Position p) const;  // in the text before position p
    // The first newline at or after p, or Length(); the last before p, or -1.
    Position FindNewline(Position p) const;
    Position FindNewlineBefore(Position p) const;
    // The storage's first byte, with the text one run at least through the end of p's line:
    // the gap moves past it when it lies before (the line matches read one run).
    const char* RunThrough(Position p) const;
    // Where the newline of the given rank lies (1 the first, up to LineCount() - 1).
    Position NewlineOfRank(Position rank) const;

    char* text;         // first byte of the storage
    Position size;      // bytes of storage usable for text
    Position gapStart;  // the gap: storage bytes gapStart..gapEnd - 1
    Position gapEnd;
    Position lineCount;  // newlines in the text plus one
    bool owned;          // the storage is the buffer's and grows
    // Newlines in each 1 KB block of the storage, and a Fenwick tree over them, so that the
    // newlines before any block are summed in a logarithmic number of steps.
    std::vector<std::uint32_t> blockNewlines;
    std::vector<Position> tree;
};

#endif
