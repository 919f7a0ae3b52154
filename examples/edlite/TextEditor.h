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

// Positions are buffer positions (0 before the first character, Length()
// after the last); buffer line n is layout line n. The widget reads no input
// itself: the program calls these operations from its own event handling.
//
// Every text change goes to the buffer first and the layout lines it touched
// are refreshed from the buffer; every caret or selection change goes through
// SelectRange, which restyles only the characters whose selection state
// changed; the view totals follow each text change, the view staying at the
// same distance from the top of the text.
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
    static constexpr int cursorRows = 16;  // rows of the cursor pictures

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
    // height to the editor's, and writes the editor's own extent back into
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
    void SetBuffer(EditBuffer* newBuffer, std::int16_t position);

    // Text changes.
    // Inserts count characters at the caret (chars may point into the
    // buffer's own text); the caret goes after what the buffer accepted. A
    // null chars or a count below 1 inserts nothing.
    void InsertCharacters(const char* chars, std::int16_t count);
    // count > 0 deletes up to count characters after the caret, count < 0 up
    // to -count before it, each bounded by the text; the caret goes to the
    // start of the removed range.
    void DeleteCharacters(std::int16_t count);
    // Deletes the selected characters, if any.
    void DeleteSelection();

    // Motions. With a selection, all but BeginningOfText and EndOfText only
    // collapse it: backward ones to its start, forward ones to its end. A
    // count below 1 moves nothing.
    void ForwardCharacter(std::int16_t n);
    void BackwardCharacter(std::int16_t n);
    void ForwardLine(std::int16_t n);  // to the start of the n-th following line
    void BackwardLine(std::int16_t n);
    void ForwardWordStart(std::int16_t n);
    void BackwardWordStart(std::int16_t n);
    void ForwardPage(std::int16_t n);  // as many lines as the view shows
    void BackwardPage(std::int16_t n);
    void BeginningOfLine();
    void EndOfLine();
    void ToWordStart();
    void ToWordEnd();
    void BeginningOfText();
    void EndOfText();
    void CollapseToStart();
    void CollapseToEnd();

    // Selection. Positions are clamped to the text.
    void Select(std::int16_t position);           // a caret, nothing selected
    void ExtendSelection(std::int16_t position);  // caret stays, mark moves
    void SelectAll();                             // caret at the end, mark at 0
    // The one routine through which caret and selection change: restyles the
    // characters that joined or left the selection and shows the layout's
    // caret only when nothing is selected.
    void SelectRange(std::int16_t newCaret, std::int16_t newMark);

    // Scrolling.
    // Brings the caret's cell into view; with force set, puts it where the
    // alignment says even when it is already in view.
    void ScrollToCaret(std::int16_t force);
    // Scrolls by how far the widget point (x, y) lies outside the widget,
    // each axis on its own; nothing for a point inside.
    void ScrollToPoint(std::int16_t x, std::int16_t y);
    void ScrollBy(std::int16_t dx, std::int16_t dy);
    // Moves the view's corner to (x, y), clamped: down until the end of the
    // text is at the middle of the widget, never above the top; right until
    // the end of the widest line is at the middle, never left of 0.
    void ScrollViewTo(std::int16_t x, std::int16_t y);

    // Pointer helpers for the program.
    // The text position under the widget point (x, y): the nearest column
    // boundary on the line there; Length() below the last line.
    std::int16_t PositionAt(std::int16_t x, std::int16_t y);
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
    std::int16_t Caret() const { return caret; }
    std::int16_t Mark() const { return mark; }
    std::int16_t SelectionStart() const { return caret < mark ? caret : mark; }
    std::int16_t SelectionEnd() const { return caret < mark ? mark : caret; }
    std::int16_t LineHeight() const { return lineHeight; }
    std::int16_t CharWidth() const { return charWidth; }
    std::int16_t GetAlignment() const { return alignment; }
    // Where the caret goes when the view must move to show it (an
    // Alignment; Center by default).
    void SetAlignment(std::int16_t newAlignment) { alignment = newAlignment; }

    // The rows of the cursor pictures (top row first, low bit the leftmost
    // pixel).
    static const std::uint16_t scrollDownImage[cursorRows];
    static const std::uint16_t scrollDownMask[cursorRows];
    static const std::uint16_t scrollUpImage[cursorRows];
    static const std::uint16_t scrollUpMask[cursorRows];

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
    // The height of all layout lines, in 32 bits.
    std::int32_t LayoutHeight() const;
    // After a text change: new totals, the view kept at the same distance
    // from the top of the text, and the observers told (only with a surface
    // and when a total changed).
    void UpdateTotals();
    // Copies the view into the ViewExtent (see textHeight below).
    void PublishView();
    // ScrollViewTo in 32 bits, y in pixels from the bottom of the text.
    void MoveView(std::int32_t x, std::int32_t y);
    // Adds or removes the highlight on the characters from p up to q.
    void StyleStretch(std::int16_t p, std::int16_t q, bool on);
    // p clamped to 0..Length().
    std::int16_t ClampPosition(std::int32_t p) const;
    // The caret goes to target, unless there is a selection: then it only
    // collapses, to its start (backward) or its end (forward).
    void MoveBackward(std::int32_t target);
    void MoveForward(std::int32_t target);
    // Moves n times from the caret with step, stopping where step no longer
    // moves; the caret itself when n < 1.
    std::int32_t Repeat(std::int32_t n, std::int16_t (TextEditor::*step)(std::int16_t) const) const;
    std::int16_t NextLine(std::int16_t p) const;
    std::int16_t PreviousLine(std::int16_t p) const;
    std::int16_t NextWord(std::int16_t p) const;
    std::int16_t PreviousWord(std::int16_t p) const;
    // Lines the view holds, for the page motions.
    std::int32_t PageLines() const;

    EditBuffer* buffer;                            // not owned; null before SetBuffer
    TextChangeListener* changeListener = nullptr;  // not owned
    TextLayout* layout;                            // owned; null before SetBuffer
    std::int16_t caret;  // where typed text goes; one end of the selection
    std::int16_t mark;   // the other end; equal to caret when nothing is selected
    std::int16_t tabChars;
    std::int16_t lineHeight;  // 1 until ApplyProperties measures the font
    std::int16_t highlight;   // TextStyle bits of the selection
    std::int16_t rows;        // natural size in lines
    std::int16_t columns;     // natural size in character widths
    std::int16_t alignment;   // Alignment for ScrollToCaret
    std::int16_t charWidth;   // width of "n"; 0 until measured
    std::int16_t lineUnit;    // the font's height; 0 until measured
    // The vertical view in pixels and 32 bits: a text of short lines can be
    // taller than 32767 pixels. The ViewExtent shows these values divided by
    // the smallest whole scale that fits them into 16 bits (1 for any text
    // that fits), so scrollers keep the proportions and AdjustView scales
    // their requests back.
    std::int32_t textHeight;  // totalHeight: all lines
    std::int32_t viewBottom;  // viewY: the view's bottom above the text's bottom
    std::int32_t viewRows;    // viewHeight: ymax + 1 once sized
    std::int32_t viewScale;   // pixels per vertical unit of the ViewExtent
    std::int16_t sized;       // 1 once Resized has set the steps
};

#endif
