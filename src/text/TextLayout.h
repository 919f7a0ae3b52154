// TextLayout: numbered lines of text shown in a box of a Surface, kept up to
// date on screen by incremental repainting as lines and characters are
// inserted, deleted, restyled and scrolled.
#ifndef CORVEX_TEXT_TEXTLAYOUT_H
#define CORVEX_TEXT_TEXTLAYOUT_H

#include <cstdint>
#include <vector>

#include "text/LayoutLine.h"

class DrawContext;
class Font;
class Surface;

// Coordinates are the surface's, y growing upwards. Line 0 is at the top and
// higher line numbers lie lower; column c of a line stands before its
// character c. The layout holds its own copy of the text and never buffers
// the screen: every change shifts what stays with one area copy and draws
// only what is new or exposed. Without a surface nothing is drawn, without a
// draw context every width is 0.
//
// Where the code lives: TextLayout.cpp (set-up, geometry, the line array),
// TextLayoutLines.cpp (line operations), TextLayoutText.cpp (text and style
// operations), TextLayoutDrawing.cpp (drawing a line, Redraw, ScrollTo, the
// caret).
class TextLayout {
  public:
    // How the caret is drawn.
    enum CaretShape : std::int16_t {
        NoCaret = 0,
        LineCaret = 1,       // a vertical line along the cell's left edge
        BarCaret = 2,        // drawn as LineCaret
        UnderlineCaret = 3,  // a bar two pixels high along the cell's bottom
        BoxCaret = 4,        // the outline of the cell
    };
    // A column far enough right to stand for the end of any line.
    static constexpr std::int64_t lineEnd = std::int64_t{1} << 60;

    // Line 0 only, no text, box 0..0, lineHeight 1, no tabs, caret LineCaret
    // at (0, 0). With growToFit the box grows to hold all text.
    explicit TextLayout(std::int16_t growToFit);
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;
    ~TextLayout();

    // Neither is owned; either may be null. Widgets attach before every
    // drawing call, since their surface and context can change.
    void Attach(DrawContext* context, Surface* target);
    // Heights below 1 are taken as 1. Nothing is recomputed or redrawn.
    void SetLineHeight(std::int16_t h);
    // A width of 0 or less makes tabs take no room.
    void SetTabWidth(std::int16_t w);
    // Whether the lines' bytes are UTF-8: a sequence is one character,
    // measured and drawn whole at its first byte (its other bytes and a
    // combining mark after a character measure 0), and a hit test gives
    // only columns between characters. Nothing is redrawn.
    void SetUtf8(bool on);
    bool IsUtf8() const { return utf8; }
    // The box, inclusive; topLine and the scroll position stay. Draws nothing.
    void SetBounds(std::int16_t xmin, std::int16_t ymin, std::int16_t xmax, std::int16_t ymax);
    void GetBounds(std::int16_t& xmin, std::int16_t& ymin, std::int16_t& xmax,
                   std::int16_t& ymax) const;

    // The top and bottom rows of line n's slot.
    std::int16_t LineTop(std::int16_t n) const;
    std::int16_t LineBottom(std::int16_t n) const;
    // The line whose slot holds row y.
    std::int16_t LineAtY(std::int16_t y) const;
    // The first pixel column of character c of line n, and its last; columns
    // are clamped to 0..the line's length.
    std::int64_t CharLeft(std::int16_t n, std::int64_t c) const;
    std::int64_t CharRight(std::int16_t n, std::int64_t c) const;
    // The column under x on line n. With nearest, the column boundary nearest
    // to x (0 left of the line, the length past its end); without, the
    // character holding x (-1 left of the line, the length at its right
    // edge and the length plus one beyond).
    std::int64_t ColumnAtX(std::int16_t n, std::int64_t x, std::int16_t nearest) const;
    // The width of the widest line, measured when unknown.
    std::int64_t ContentWidth();
    // The height of all lines the layout covers.
    std::int16_t ContentHeight() const;

    // Count empty lines after or before line n, moving the others; a count of
    // 0 or less changes nothing.
    void InsertLinesAfter(std::int16_t n, std::int16_t count);
    void InsertLinesBefore(std::int16_t n, std::int16_t count);
    // Up to count lines after or before line n, as many as there are.
    void DeleteLinesAfter(std::int16_t n, std::int16_t count);
    void DeleteLinesBefore(std::int16_t n, std::int16_t count);

    // Count characters (any bytes, NUL included) at column of line n, in
    // style 0. A negative column is 0, one past the end is the end; a null
    // text or a count below 1 inserts nothing; a line keeps at most
    // LayoutLine::maxLength characters.
    void InsertText(std::int16_t n, std::int64_t column, const char* chars, std::int64_t count);
    // Up to count characters from column on.
    void DeleteText(std::int16_t n, std::int64_t column, std::int64_t count);
    // Line n becomes exactly count characters with every style 0.
    void ReplaceLine(std::int16_t n, const char* chars, std::int64_t count);

    // Set, add or clear style bits (DrawContext::TextStyle) of the characters
    // from (line1, column1) to (line2, column2) inclusive; lines between the
    // two are styled edge to edge.
    void SetStyle(std::int16_t line1, std::int64_t column1, std::int16_t line2,
                  std::int64_t column2, std::int16_t style);
    void AddStyle(std::int16_t line1, std::int64_t column1, std::int16_t line2,
                  std::int64_t column2, std::int16_t bits);
    void RemoveStyle(std::int16_t line1, std::int64_t column1, std::int16_t line2,
                     std::int64_t column2, std::int16_t bits);

    // The caret stands before the character at column; a line outside the
    // layout (such as -1) never shows it.
    void SetCaret(std::int16_t n, std::int64_t column);
    void SetCaretShape(std::int16_t shape);
    void HideCaret();
    void ShowCaret();

    // Puts the top-left of line n's column 0 at (x, y), copying what stays
    // visible and redrawing only what is exposed.
    void ScrollTo(std::int16_t n, std::int64_t x, std::int16_t y);
    // Repaints the inclusive rectangle from the layout's copy of the text.
    void Redraw(std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t top);

    // The line for reading: null outside firstLine..lastLine or without text.
    const LayoutLine* GetLine(std::int16_t n) const;
    // The number of characters of line n; 0 for a line without text.
    std::int64_t LineLength(std::int16_t n) const;

    DrawContext* GetDrawContext() const { return drawContext; }
    Surface* GetSurface() const { return surface; }
    std::int16_t GrowsToFit() const { return growToFit; }
    std::int64_t XOffset() const { return xOffset; }
    std::int64_t YOffset() const { return yOffset; }
    std::int16_t LineHeight() const { return lineHeight; }
    std::int16_t TabWidth() const { return tabWidth; }
    std::int16_t FirstLine() const { return firstLine; }
    std::int16_t LastLine() const { return lastLine; }
    std::int16_t TopLine() const { return topLine; }
    std::int16_t BottomLine() const { return bottomLine; }
    std::int16_t WidestLine() const { return widestLine; }
    std::int16_t CaretLine() const { return caretLine; }
    std::int64_t CaretColumn() const { return caretColumn; }
    std::int16_t GetCaretShape() const { return caretShape; }

  private:
    // Geometry is worked out in 64 bits, so that lines far from the view do
    // not wrap into it; rows are narrowed to 16 bits at the interface, columns
    // and x offsets stay 64-bit, so a very long line is reached at its end.
    std::int64_t Top(std::int64_t n) const;
    std::int64_t LineAt(std::int64_t y) const;
    std::int64_t Base() const { return xmin + xOffset; }
    // The band of rows line n paints: its slot, or the font's cell when that
    // is taller.
    void Band(std::int16_t n, std::int64_t& bottom, std::int64_t& top) const;
    // Measures characters one after another: a tab reaches the next stop,
    // a NUL has no width, any other byte the font's width of it alone.
    class CharWidths {
      public:
        CharWidths(const Font* measuring, std::int64_t tab, bool utf8);
        std::int64_t Of(char c, std::int64_t sum) const;
        // The width of the character at chars[i] of a line of length bytes
        // after sum pixels, and in *size the bytes it takes.
        std::int64_t At(const char* chars, std::int64_t length, std::int64_t i, std::int64_t sum,
                        std::int64_t* size) const;

      private:
        const Font* font;
        const std::int16_t* table;  // the font's widths by byte, when it has them
        std::int64_t tabWidth;
        bool utf8;
    };
    // The widths of the characters as drawn now; only valid with a context.
    CharWidths Widths() const;
    // The width of the first c characters of line, c clamped to its length.
    std::int64_t Width(const LayoutLine* line, std::int64_t c) const;
    // lefts[i] = the x of column i, for i = 0 ... the line's length. The
    // measure of the line measured last is kept and given again while the
    // line, the font, the tab width and the offset are the same, so a long
    // line is measured once per change rather than once per drawing step.
    // The reference holds until a different line is measured.
    const std::vector<std::int64_t>& Measure(const LayoutLine* line) const;
    std::int64_t ColumnAt(const LayoutLine* line, std::int64_t x, bool nearest) const;
    // The width of line n, kept in the line until it changes or the font or
    // tab width it was measured with do.
    std::int64_t LineWidth(std::int64_t n);
    void RecomputeBottomLine();
    bool CanDraw() const { return surface != nullptr && drawContext != nullptr; }

    // The line array (TextLayout.cpp).
    bool ReserveLines(std::int64_t first, std::int64_t last);
    LayoutLine* LineForWriting(std::int16_t n);
    LayoutLine*& Entry(std::int64_t n) { return lines[n - firstLine]; }
    void FreeLine(std::int64_t n);

    // Drawing (TextLayoutDrawing.cpp). Every area is clipped to the box.
    // Line n over columns first...last, edge areas included where first is
    // below 0 or last beyond the end; the edge areas are painted only between
    // areaLeft and areaRight, so a Redraw of a strip stays in the strip.
    void DrawLine(std::int16_t n, std::int64_t first, std::int64_t last);
    void DrawLine(std::int16_t n, std::int64_t first, std::int64_t last, std::int64_t areaLeft,
                  std::int64_t areaRight);
    void PaintArea(std::int64_t left, std::int64_t bottom, std::int64_t right, std::int64_t top,
                   std::uint8_t style);
    void ClearArea(std::int64_t left, std::int64_t bottom, std::int64_t right, std::int64_t top);
    void CopyBoxArea(std::int64_t left, std::int64_t bottom, std::int64_t right, std::int64_t top,
                     std::int64_t dx, std::int64_t dy);
    void RedrawClipped(std::int64_t left, std::int64_t bottom, std::int64_t right,
                       std::int64_t top);
    // Rows lo..hi of the box move by delta (up when positive) with one copy;
    // the rows the copy does not fill are redrawn.
    void MoveRows(std::int64_t lo, std::int64_t hi, std::int64_t delta);
    // Partly visible lines show blank; after a shift of rows lo..hi their
    // rows among those are redrawn (the others were not touched).
    void RedrawPartialLines(std::int64_t lo, std::int64_t hi);
    // Blanks a character of line n cut by the left or right edge of the box,
    // which a sideways copy may have left partly drawn.
    void FixEdges(std::int16_t n, bool left, bool right);
    bool CaretDrawable() const;
    std::int64_t CaretColumnIn(const LayoutLine* line) const;
    void DrawCaret();

    // Text and styles (TextLayoutText.cpp).
    void MeasureAfterChange(std::int16_t n, bool widened, bool narrowed);
    void GrowWidth();
    enum StyleMode : std::int16_t { Assign, Add, Remove };
    void ChangeStyle(std::int16_t line1, std::int64_t column1, std::int16_t line2,
                     std::int64_t column2, std::int16_t bits, StyleMode mode);

    // Line operations (TextLayoutLines.cpp).
    void AfterLinesRemoved(std::int64_t first, std::int64_t last);

    DrawContext* drawContext = nullptr;  // not owned; also the font
    Surface* surface = nullptr;          // not owned; null draws nothing
    std::int16_t growToFit;
    std::int16_t xmin = 0;  // the box, inclusive
    std::int16_t xmax = 0;
    std::int16_t ymin = 0;
    std::int16_t ymax = 0;
    std::int64_t xOffset = 0;          // column 0 starts at xmin + xOffset
    std::int64_t yOffset = 0;          // line n's top is ymax + yOffset - n * lineHeight
    std::int64_t widestWidth = -1;     // -1: not measured
    const void* widthsFont = nullptr;  // the font entry the lines' kept widths are of
    std::int16_t widthsTab = 0;        // and the tab width
    std::int16_t lineHeight = 1;
    std::int16_t tabWidth = 0;  // 0: tabs take no room
    bool utf8 = false;          // the lines hold UTF-8
    LayoutLine** lines;         // firstLine..lastLine; null entries have no text
    std::int16_t linesAllocated;
    std::int16_t firstLine = 0;
    std::int16_t lastLine = 0;
    std::int16_t topLine = 0;      // first line wholly inside the box
    std::int16_t bottomLine = -1;  // last line wholly inside the box
    std::int16_t widestLine = 0;
    std::int16_t caretLine = 0;
    std::int64_t caretColumn = 0;
    std::int16_t caretShape = LineCaret;
    // The last measure (see Measure) and what it was taken with.
    mutable std::vector<std::int64_t> measured;
    mutable const LayoutLine* measuredLine = nullptr;
    mutable std::uint64_t measuredStamp = 0;
    mutable const void* measuredFont = nullptr;
    mutable std::int64_t measuredBase = 0;
    mutable std::int16_t measuredTab = 0;
    mutable bool measuredWithContext = false;
};

#endif
