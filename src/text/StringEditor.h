// StringEditor: the one-line text entry field of dialogs and of the editor
// program's prompt, with its selection, sideways scrolling and the edit loop
// that a done character or a click elsewhere ends.
#ifndef CORVEX_TEXT_STRINGEDITOR_H
#define CORVEX_TEXT_STRINGEDITOR_H

#include <cstdint>

#include "core/Widget.h"

class ChoiceState;
class Color;
class Cursor;
class EditBuffer;
class TextLayout;

// The characters that end an edit loop (or a browse loop) in the toolkit's
// dialogs and in the editor program, and the codes they report.
enum StringEditorDoneChar : char {
    DoneAccept = 13,    // carriage return: take the text
    DoneNextField = 9,  // tab: go on to the next field
    DoneCancel = 7,     // bell: give up
    DoneEscape = 27,    // escape: give up
};
// The four done characters as a zero-terminated set, for doneChars.
extern const char StringEditorDone[];

// Positions are buffer positions; the layout shows the buffer's first line
// (up to its first newline) as line 0, so on that line a position is also a
// column. The selection never leaves that line.
//
// The text is code page 1252, one byte a character, unless its owner makes it
// UTF-8 (SetUtf8): then it is drawn, measured and hit-tested by whole
// characters, the caret, the deletions and the selection step over whole
// characters (a combining mark goes with its letter), typed characters and
// the clipboard's text go in as their UTF-8, and the capacity is counted in
// bytes, never cutting a character. Bytes that are not UTF-8 stay as they are,
// each one character shown as a replacement mark.
class StringEditor : public Widget {
  public:
    // Characters the buffer takes: a path as long as the host's longest.
    static constexpr std::int16_t textCapacity = 4096;
    static constexpr int cursorRows = 16;  // rows of the cursor pictures

    // state may be null; otherwise the editor observes it for its whole life.
    // sample and done are kept, not copied, and must outlive the editor; a
    // null sample is an empty text and a null done ends no loop by a key.
    StringEditor(ChoiceState* choice, const char* sampleText, const char* done);
    StringEditor(const char* instanceName, ChoiceState* choice, const char* sampleText,
                 const char* done);
    ~StringEditor() override;

    // Slot 1: the shared cursors, the natural size (the sample's width by one
    // line, stretching and shrinking sideways only) and the line height.
    void ApplyProperties() override;
    // Slot 6: the edit loop, starting with event.
    void HandleEvent(Event& event) override;
    void RedrawArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    // Slot 11: the layout takes the whole widget; the selection is scrolled
    // back into view.
    void Resized() override;
    // Slot 22: one typed character; true (1) when it ends the edit loop. A
    // character of 128 and above is code page 1252's, which a UTF-8 text
    // takes as its UTF-8.
    virtual std::int16_t HandleChar(char c);
    // A typed character that code page 1252 does not hold (a UnicodeKey
    // event's): its UTF-8 over the selection in a UTF-8 text; in a cp1252
    // text the bell, and the text stays as it is.
    void HandleUnicode(char32_t c);
    // A key that types no character (EditKey): Left, Right, Home, End and
    // Delete as control-B, -F, -A, -E and -D; Shift-Insert pastes the
    // primary selection (control-Y the clipboard); the others do nothing.
    void HandleEditKey(std::uint8_t virtualKey, bool shift = false);

    // Replaces the whole text; only the first textCapacity characters go in
    // (bytes in UTF-8, up to the last whole character), and a null text
    // empties it. The caret goes to the end of the first line.
    void SetText(const char* text);
    // Whether the text's bytes are UTF-8 (off: code page 1252, the default).
    // The bytes stay as they are; the line is shown again read the new way
    // and the selection is widened to whole characters.
    void SetUtf8(bool on);
    bool IsUtf8() const { return utf8; }
    // Selects start..end in either order (a caret when equal), kept within
    // the first line (and to whole characters in UTF-8), and scrolls the end
    // of the selection into view.
    void Select(std::int16_t position);
    void Select(std::int16_t start, std::int16_t end);
    // SetText, Select, then an edit loop; returns when the loop ends.
    void Edit(const char* text, std::int16_t start, std::int16_t end);
    // The whole text, zero-terminated (it may hold newlines that the field
    // does not show).
    const char* Text() const { return storage; }

    std::int16_t SelectionStart() const { return selectionStart; }
    std::int16_t SelectionEnd() const { return selectionEnd; }

    // The rows of the shared open-hand pictures (top row first, low bit the
    // leftmost pixel), which the string browser shows too.
    static const std::uint16_t handImage[cursorRows];
    static const std::uint16_t handMask[cursorRows];
    // The double arrows of rate scrolling up and down, which the string
    // browser and edlite's editor show.
    static const std::uint16_t scrollDownImage[cursorRows];
    static const std::uint16_t scrollDownMask[cursorRows];
    static const std::uint16_t scrollUpImage[cursorRows];
    static const std::uint16_t scrollUpMask[cursorRows];
    // A cursor from an image and a mask of cursorRows rows each, the image's
    // origin at (originX, originY) and the mask's at (0, 0); the bitmaps are
    // gone once the cursor exists.
    static Cursor* MakeCursor(const std::uint16_t* image, const std::uint16_t* mask,
                              std::int16_t originX, std::int16_t originY, Color* foreground,
                              Color* background);
    // The open hand and the double arrows of rate scrolling down and up, in
    // the colours of context (the cursor defaults without one): the cursors
    // of a text dragged and scrolled up and down.
    static void MakeVerticalDragCursors(DrawContext* context, Cursor** hand, Cursor** down,
                                        Cursor** up);

    // Shared by all string editors, made by the first ApplyProperties, never
    // destroyed; null until then.
    static Cursor* grabCursor;         // dragging the text with the middle button
    static Cursor* scrollLeftCursor;   // rate-scrolling to the left
    static Cursor* scrollRightCursor;  // rate-scrolling to the right

  protected:
    // The layout, attached to the current draw context and surface, as it
    // must be before every drawing or layout call.
    TextLayout& Layout();

  private:
    // The three shared cursors, in the draw context's colours, when missing.
    void CreateCursors();
    void Construct(ChoiceState* newState, const char* newSample, const char* done);
    // The clipboard's (or the primary selection's) first line over the
    // selection, in the text's encoding; the bell when there is none.
    void Paste(bool primary);
    // Replaces the selection with count characters (0 deletes it); what the
    // storage has no room for is left out (in UTF-8 from the first
    // character that does not fit whole).
    void ReplaceSelection(const char* chars, std::int16_t count);
    // How many of the count bytes at chars go into room bytes: all of them
    // that fit, in UTF-8 up to the end of the last whole character.
    std::int16_t Fitting(const char* chars, std::int64_t count, std::int16_t room) const;
    // The caret stops one character after and before p: p + 1 and p - 1 in
    // code page 1252, held to the text; in UTF-8 past a whole character and
    // the combining marks after it.
    std::int16_t Next(std::int16_t p) const;
    std::int16_t Previous(std::int16_t p) const;
    // Restyles the selection to start..end without scrolling.
    void MarkSelection(std::int16_t start, std::int16_t end);
    // start..end ordered and kept within the line of the present selection;
    // in UTF-8 widened to whole characters.
    void ClampToLine(std::int16_t& start, std::int16_t& end) const;
    // x0 kept between showing the text's end and its home position.
    std::int16_t ClampOrigin(std::int32_t x0);
    void ScrollOrigin(std::int16_t x0);
    void DragSelect(Event& event);
    void DragScroll(Event& event);
    void RateScroll(Event& event);

    EditBuffer* buffer;  // owned, over storage
    std::int16_t selectionStart;
    std::int16_t selectionEnd;
    ChoiceState* state;        // observed, not owned; may be null
    const char* doneChars;     // not owned; may be null
    const char* sample;        // not owned; the initial text and the natural width
    char* storage;             // owned: textCapacity characters and a zero after them
    std::int16_t storageSize;  // textCapacity; the storage has one byte more
    TextLayout* layout;        // owned; line 0 shows the first line of the text
    bool utf8 = false;         // the text is UTF-8, else code page 1252
};

#endif
