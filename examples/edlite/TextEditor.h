// TextEditor: the multi-line text widget of the editor program. It shows an
// EditBuffer through a TextLayout, offers the motion, editing, selection and
// scrolling operations the program's commands are built on, and keeps its
// ViewExtent up to date for the scrollers that follow it.
#ifndef CORVEX_EXAMPLES_EDLITE_TEXTEDITOR_H
#define CORVEX_EXAMPLES_EDLITE_TEXTEDITOR_H

#include <cstdint>

#include "core/Widget.h"

class Cursor;
class EditBuffer;
class Event;
class TextChangeListener;
class TextLayout;

// Positions are 64-bit buffer positions (0 before the first character,
// Length() after the last). The widget reads no input itself: the program
// calls these operations from its own event handling.
//
// The layout holds a window of the buffer's lines around the view, not the
// whole text: buffer line base + n is layout line n. A text of up to
// wholeTextLines lines is held whole; a longer one in a window of a few pages
// before and after the view, filled again from the buffer whenever the view
// leaves it or an edit reaches across its edge. So opening, scrolling and
// editing cost what the view shows, not what the text holds.
//
// Every text change goes to the buffer first and the layout lines it touched
// are refreshed from the buffer; every caret or selection change goes through
// SelectRange, which restyles only the characters whose selection state
// changed; the view totals follow each text change, the view staying at the
// same distance from the top of the text. The view is published in pixels,
// unscaled, so one step is one line and one page one page at any length.
//
// Before SetBuffer there is no buffer and no layout: the editing, motion,
// selection and scrolling operations then do nothing (PositionAt gives 0).
//
// Where the code lives: TextEditor.cpp (construction, configuration, the
// buffer, resizing and drawing), TextEditorEdit.cpp (text changes and the
// selection), TextEditorMotion.cpp (caret motions), TextEditorScroll.cpp
// (the view, scrolling, view requests and PositionAt), TextEditorMouse.cpp
// (the grab and rate drags and the shared cursors).
class TextEditor : public Widget {
  public:
    using Position = std::int64_t;
    // A text of at most this many lines is held in the layout whole.
    static constexpr std::int64_t wholeTextLines = 1000;

    // rows and columns: the natural size in lines and character widths;
    // tabChars: tab stops every that many character widths; highlight: the
    // style bits that show the selection (DrawContext::Inverse, 4, in the
    // program). Creates the ViewExtent.
    TextEditor(std::int16_t rows, std::int16_t columns, std::int16_t tabChars,
               std::int16_t highlight);
    TextEditor(const char* instanceName, std::int16_t rows, std::int16_t columns,
               std::int16_t tabChars, std::int16_t highlight);
    // Destroys the layout and releases the ViewExtent; the buffer is the
    // program's and is left alone.
    ~TextEditor() override;

    // Slot 1: the shared cursors, the character and line units, the natural
    // size (columns by rows, stretching and shrinking freely) and the line
    // height and tab width of the layout.
    void ApplyProperties() override;
    // Slot 7: moves the view as requested, scaled from the requester's total
    // height to the editor's (a requester with the editor's total asks in the
    // editor's own units), and writes the editor's own extent back into
    // requested.
    void AdjustView(ViewExtent& requested) override;
    // Slot 9: repaints the rectangle from the layout. Nothing without a
    // surface.
    void RedrawArea(std::int16_t left, std::int16_t bottom, std::int16_t right,
                    std::int16_t top) override;
    // Slot 11: the layout takes the whole widget; the first line shown stays
    // the same. Nothing without a surface.
    void Resized() override;

    // Shows buffer (not owned; it must outlive the editor or be replaced)
    // with the caret at position, scrolled so the caret is in view. A new
    // layout replaces the old one. A null buffer is ignored.
    void SetBuffer(EditBuffer* newBuffer, Position position);
    // Whether the text is UTF-8: the layout draws and measures characters,
    // and the caret steps, stands and is placed only between characters (a
    // combining mark goes with the character before it). Takes effect with
    // the next SetBuffer.
    void SetUtf8(bool on);
    bool IsUtf8() const { return utf8; }
    // The position n characters after p (before it for n < 0), bounded by
    // the text; bytes in a text that is not UTF-8.
    Position CharactersFrom(Position p, Position n) const;
    // p when the caret may stand there, else the nearest such position
    // before it or after it.
    Position SnapBackward(Position p) const;
    Position SnapForward(Position p) const;

    // Text changes.
    // Inserts count characters at the caret (chars may point into the
    // buffer's own text); the caret goes after what the buffer accepted. A
    // null chars or a count below 1 inserts nothing.
    void InsertCharacters(const char* chars, Position count);
    // count > 0 deletes up to count characters after the caret, count < 0 up
    // to -count before it, each bounded by the text; the caret goes to the
    // start of the removed range.
    void DeleteCharacters(Position count);
    // Deletes the selected characters, if any.
    void DeleteSelection();

    // Motions. With a selection, all but BeginningOfText and EndOfText only
    // collapse it: backward ones to its start, forward ones to its end. A
    // count below 1 moves nothing; a count beyond the text stops at its end.
    void ForwardCharacter(Position n);
    void BackwardCharacter(Position n);
    void ForwardLine(Position n);  // to the start of the n-th following line
    void BackwardLine(Position n);
    void ForwardWordStart(Position n);
    void BackwardWordStart(Position n);
    void ForwardPage(Position n);  // as many lines as the view shows
    void BackwardPage(Position n);
    void BeginningOfLine();
    void EndOfLine();
    void ToWordStart();
    void ToWordEnd();
    void BeginningOfText();
    void EndOfText();
    void CollapseToStart();
    void CollapseToEnd();

    // Selection. Positions are clamped to the text.
    void Select(Position position);           // a caret, nothing selected
    void ExtendSelection(Position position);  // caret stays, mark moves
    void SelectAll();                         // caret at the end, mark at 0
    // The one routine through which caret and selection change: restyles the
    // characters that joined or left the selection and shows the layout's
    // caret only when nothing is selected.
    void SelectRange(Position newCaret, Position newMark);

    // Scrolling.
    // Brings the caret's cell into view; with force set, puts it where the
    // alignment says even when it is already in view.
    void ScrollToCaret(std::int16_t force);
    // Scrolls by how far the widget point (x, y) lies outside the widget,
    // each axis on its own; nothing for a point inside.
    void ScrollToPoint(std::int16_t x, std::int16_t y);
    void ScrollBy(std::int64_t dx, std::int64_t dy);
    // Moves the view's corner to (x, y), clamped: down until the end of the
    // text is at the middle of the widget, never above the top; right until
    // the end of the widest line is at the middle, never left of 0.
    void ScrollViewTo(std::int64_t x, std::int64_t y);

    // Pointer helpers for the program.
    // The text position under the widget point (x, y): the nearest column
    // boundary on the line there; Length() below the last line.
    Position PositionAt(std::int16_t x, std::int16_t y);
    // Middle-button drag: the text follows the pointer vertically until the
    // middle button is released. event is the press, in the editor's
    // coordinates; it is left holding the last poll.
    void GrabScroll(Event& event);
    // Right-button drag: the text scrolls by the pointer's distance from the
    // press point on every poll until the right button is released.
    void RateScroll(Event& event);

    // Tells listener (not owned; null for none) of every change to the
    // text from now on.
    void SetChangeListener(TextChangeListener* listener) { changeListener = listener; }

    // What the widget shows; null before SetBuffer.
    EditBuffer* GetBuffer() const { return buffer; }
    const TextLayout* GetLayout() const { return layout; }
    // The buffer line shown as layout line 0.
    std::int64_t LayoutBase() const { return base; }
    Position Caret() const { return caret; }
    Position Mark() const { return mark; }
    Position SelectionStart() const { return caret < mark ? caret : mark; }
    Position SelectionEnd() const { return caret < mark ? mark : caret; }
    std::int16_t LineHeight() const { return lineHeight; }
    std::int16_t CharWidth() const { return charWidth; }
    std::int16_t GetAlignment() const { return alignment; }
    // Where the caret goes when the view must move to show it (an
    // Alignment; Center by default).
    void SetAlignment(std::int16_t newAlignment) { alignment = newAlignment; }

    // Shared by all text editors, made by the first ApplyProperties, never
    // destroyed; null until then.
    static Cursor* handCursor;        // grab scrolling with the middle button
    static Cursor* scrollDownCursor;  // rate scrolling, pointer below the press
    static Cursor* scrollUpCursor;    // rate scrolling, pointer above it

  private:
    void Construct(std::int16_t newRows, std::int16_t newColumns, std::int16_t newTabChars,
                   std::int16_t newHighlight);
    // The three shared cursors, in the draw context's colours, when missing.
    void CreateCursors();
    // The layout attached to the present draw context and surface, as it must
    // be before every layout call. Only with a layout.
    TextLayout& Layout();
    // The vertical step of the page motions: stepY, or one line while no
    // resize has set it.
    std::int16_t LineStep() const;
    // The height of all the buffer's lines.
    std::int64_t TextHeight() const;
    // The width of the widest line: measured exactly while the layout holds
    // the whole text; beyond that the widest of the lines held and the
    // longest line's characters at the width of "n".
    std::int64_t TextWidth();
    // The buffer line at the top of the view.
    std::int64_t TopBufferLine() const;
    // Fills a new layout with the window of lines around line centre (or the
    // whole text when it is short), with the selection, the caret and the
    // view as they are, and redraws the widget.
    void Rebuild(std::int64_t centre);
    // Rebuilds around the view when the lines it shows are not all held;
    // true when it did.
    bool KeepViewInWindow();
    // The layout line of buffer line n, or -1 when the window does not hold
    // it.
    std::int16_t LayoutLineOf(std::int64_t n) const;
    // The longest line length known, raised to the length of p's line.
    void NoteLineLength(Position p);
    // After a text change: new totals, the view kept at the same distance
    // from the top of the text, and the observers told (only with a surface
    // and when a total changed).
    void UpdateTotals();
    // Copies the view into the ViewExtent (see textHeight below).
    void PublishView();
    // y in pixels from the bottom of the text.
    void MoveView(std::int64_t x, std::int64_t y);
    // Scrolls the layout to the view as it is now.
    void PlaceLayout();
    // Adds or removes the highlight on the characters from p up to q, on the
    // lines the layout holds.
    void StyleStretch(Position p, Position q, bool on);
    // p clamped to 0..Length().
    Position ClampPosition(Position p) const;
    // The text's bytes as utf8:: reads them: byte i, -1 outside.
    struct BufferBytes {
        const EditBuffer* text;
        int operator()(std::int64_t i) const;
    };
    BufferBytes ByteReader() const { return BufferBytes{buffer}; }
    // The caret goes to target, unless there is a selection: then it only
    // collapses, to its start (backward) or its end (forward).
    void MoveBackward(Position target);
    void MoveForward(Position target);
    // Moves n times from the caret with step, stopping where step no longer
    // moves; the caret itself when n < 1.
    Position Repeat(Position n, Position (TextEditor::*step)(Position) const) const;
    Position NextWord(Position p) const;
    Position PreviousWord(Position p) const;
    // The start of the line n lines after (before, when negative) the
    // caret's, clamped to the text: the end of the text past its last line.
    Position LineFromCaret(std::int64_t n) const;
    // Lines the view holds, for the page motions.
    std::int64_t PageLines() const;
    // The lines of n pages, 0 for n < 1, at most the text's line count.
    std::int64_t PagesOfLines(Position n) const;

    EditBuffer* buffer;                            // not owned; null before SetBuffer
    TextChangeListener* changeListener = nullptr;  // not owned
    TextLayout* layout;                            // owned; null before SetBuffer
    Position caret;     // where typed text goes; one end of the selection
    Position mark;      // the other end; equal to caret when nothing is selected
    std::int64_t base;  // the buffer line shown as layout line 0
    std::int64_t held;  // buffer lines the layout holds, from base on
    Position longest;   // the longest line's characters, as far as known
    std::int16_t tabChars;
    std::int16_t lineHeight;  // 1 until ApplyProperties measures the font
    std::int16_t highlight;   // TextStyle bits of the selection
    std::int16_t rows;        // natural size in lines
    bool utf8 = false;        // the text is UTF-8
    std::int16_t columns;     // natural size in character widths
    std::int16_t alignment;   // Alignment for ScrollToCaret
    std::int16_t charWidth;   // width of "n"; 0 until measured
    std::int16_t lineUnit;    // the font's height; 0 until measured
    // The vertical view in pixels, as the ViewExtent shows it.
    std::int64_t textHeight;  // totalHeight: all lines
    std::int64_t viewBottom;  // viewY: the view's bottom above the text's bottom
    std::int64_t viewRows;    // viewHeight: ymax + 1 once sized
    std::int16_t sized;       // 1 once Resized has set the steps
};

#endif
