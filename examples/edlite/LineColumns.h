// LineColumns: the column of a position on its line as the user sees it,
// and the position at a column: each character one column (a UTF-8
// character whole, a byte that begins none one of its own), a combining
// mark none, a tab up to the next tab stop. The column edlite shows and the
// one Up and Down keep are both counted so.
#ifndef CORVEX_EXAMPLES_EDLITE_LINECOLUMNS_H
#define CORVEX_EXAMPLES_EDLITE_LINECOLUMNS_H

#include <cstdint>

class EditBuffer;

class LineColumns {
  public:
    // Reads text (not owned) as UTF-8 when utf8 is set, else a byte a
    // character; tabStop (at least 1) is the tab stops' distance in columns.
    LineColumns(const EditBuffer& text, bool utf8, std::int64_t tabStop);

    // The 0-based column of p (clamped to the text) on its line. It reads
    // the line from its start up to p, never the lines before it.
    std::int64_t ColumnOf(std::int64_t p) const;
    // The start of the last character on lineStart's line whose column is at
    // or before column: the line's end when the line is shorter. A
    // combining mark goes with the character before it, so the result is
    // where the caret may stand.
    std::int64_t PositionAt(std::int64_t lineStart, std::int64_t column) const;

    // The column of p counted on from position from, a caret stop at or
    // before p on the same line, whose column is fromColumn: what ColumnOf
    // gives when fromColumn is from's, reading only the bytes between them.
    std::int64_t ColumnAfter(std::int64_t from, std::int64_t fromColumn, std::int64_t p) const;
    // How many columns the characters from from (a caret stop after its
    // line's start) up to p on the same line take, or -1 when a tab is among
    // them (whose width depends on where it starts).
    std::int64_t WidthWithoutTabs(std::int64_t from, std::int64_t p) const;

  private:
    // Reads the characters from p (a caret stop; lineStart: its line's
    // start) up to end, counting columns on from column, and calls
    // step(position, column after it, whether it is a tab) for each until
    // step returns false; returns the column before the character it
    // stopped at, or at end.
    template <typename Step>
    std::int64_t Walk(std::int64_t p, std::int64_t end, std::int64_t column, bool lineStart,
                      Step step) const;

    const EditBuffer& buffer;
    bool utf8;
    std::int64_t tab;
};

#endif
