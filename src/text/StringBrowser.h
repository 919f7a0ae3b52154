// StringBrowser: a scrollable list of strings, one a line, from which the
// user selects with the mouse or the keyboard; a double click, a single click
// when so configured, or a done character ends its browse loop.
#ifndef CORVEX_TEXT_STRINGBROWSER_H
#define CORVEX_TEXT_STRINGBROWSER_H

#include <cstdint>
#include <string>
#include <vector>

#include "core/Widget.h"

class ChoiceState;
class Cursor;
class SizeSpec;
class TextLayout;

// Indices are list positions from 0 (the top line), as wide as memory: a list
// holds any number of strings. The browser owns copies of its strings; the
// selection holds the same pointers, in the order they were selected. The
// ViewExtent is in pixels, the top of the list at totalHeight; the top is
// shown when viewY = totalHeight - viewHeight. The layout holds only the
// lines in view (a window onto the list starting at FirstInLayout), so a long
// list costs nothing to show beyond its strings.
//
// Where the code lives: StringBrowser.cpp (construction, the two arrays,
// insertion, removal, selection), StringBrowserView.cpp (properties, size,
// scrolling, AdjustView, the keys), StringBrowserMouse.cpp (the browse loop,
// clicks, drags and the cursors), StringBrowserTypeAhead.cpp (choosing by a
// typed prefix).
class StringBrowser : public Widget {
  public:
    static constexpr std::int64_t initialCapacity = 256;    // slots of a new array
    static constexpr std::int16_t defaultClickDelay = 250;  // milliseconds

    // state may be null; done is kept, not copied (null: no done characters).
    // highlight is the style of selected lines (DrawContext::TextStyle).
    StringBrowser(ChoiceState* choice, std::int16_t rowCount, std::int16_t columnCount,
                  std::int16_t unique, std::int16_t highlightStyle, const char* done);
    StringBrowser(const char* instanceName, ChoiceState* choice, std::int16_t rowCount,
                  std::int16_t columnCount, std::int16_t unique, std::int16_t highlightStyle,
                  const char* done);
    ~StringBrowser() override;

    // Slot 1: cursors, character width and line height, natural size, and
    // the properties "singleClick" and "clickDelay".
    void ApplyProperties() override;
    // Slot 6: a key alone, anything else the browse loop.
    void HandleEvent(Event& event) override;
    // Slot 7: moves the view to the vertical position requested, scaled from
    // the request's total height to the list's.
    void AdjustView(ViewExtent& requested) override;
    void RedrawArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    void Resized() override;
    // Slot 22: one typed character; true (1) when it ends the browse loop.
    virtual std::int16_t HandleChar(char c);
    // Slot 23: a left-button press on the browser; true when it ends the loop.
    virtual std::int16_t LeftPress(Event& event);

    // A copy of text (null: an empty string) at index; an index outside
    // 0..Count() appends.
    void Insert(const char* text, std::int64_t index);
    void Append(const char* text);
    // Copies of all the texts after the strings held, shown and announced
    // once: the way to fill a long list.
    void AppendAll(const std::vector<std::string>& texts);
    // Unselects, takes out and frees string index; nothing outside the list.
    void Remove(std::int64_t index);
    // The first string equal to text, or -1 (also for a null text).
    std::int64_t IndexOf(const char* text) const;
    // The string, or null outside the list.
    const char* StringAt(std::int64_t index) const;
    std::int64_t Count() const { return stringCount; }
    void Clear();

    // Indices outside the list are ignored.
    void Select(std::int64_t index);
    void Unselect(std::int64_t index);
    void SelectRange(std::int64_t a, std::int64_t b);
    void UnselectRange(std::int64_t a, std::int64_t b);
    void SelectAll();
    void UnselectAll();
    std::int16_t IsSelected(std::int64_t index) const;
    std::int64_t SelectionCount() const { return selectionCount; }
    // The list index of the i-th selected string, or -1.
    std::int64_t Selection(std::int64_t i) const;

    // Runs a browse loop until it ends.
    void Browse();

    // A new natural size in lines and character widths (each at least 1),
    // which the parent hears of once the browser has been configured.
    void SetCounts(std::int16_t rowCount, std::int16_t columnCount);
    // Whether the strings are UTF-8 (drawn and measured by characters) or
    // one character of code page 1252 a byte, the default. Set before the
    // strings are shown; nothing is redrawn.
    void SetUtf8(bool on);
    std::int16_t Rows() const { return rows; }
    std::int16_t Columns() const { return columns; }
    std::int16_t CharWidth() const { return charWidth; }

    // viewY becomes y, kept where the list is shown (its top at the most, and
    // no further down than its last line at the top).
    void ScrollTo(std::int64_t y);
    void ScrollBy(std::int64_t dy);
    // Positive n moves towards the end of the list.
    void ScrollLines(std::int64_t n);
    void ScrollToShow(std::int64_t index);
    // Makes index (clamped to the list) the one selection and shows it.
    void Choose(std::int64_t index);
    // A key that types no character (EditKey): Up and Down choose the
    // string before or after the chosen one, Page Up and Page Down one a
    // page away, Home and End the first and the last.
    void HandleEditKey(std::uint8_t virtualKey);
    // A turn of the wheel: 3 lines a notch, a page with shift.
    void HandleWheel(const Event& event);

    // Type-ahead, off at first. On, a character typed without Alt (a key of
    // code page 1252 or a UnicodeKey) joins a prefix, and the string chosen
    // is the first from the chosen one on (after it, for a prefix's first
    // character) that starts with the prefix, letters in either case, the
    // search wrapping round to the top; one letter typed again and again
    // steps through the strings that start with it. The prefix starts anew
    // after a pause of more than typeAheadPause milliseconds, and after any
    // key that is no character to type. Space joins a prefix being typed and
    // else pages down; Backspace, Delete and the done characters keep their
    // meaning. The letter commands of HandleChar move to their Alt forms
    // (Alt+n, Alt+g, ...) and, where the code is free, their control forms
    // (C-a, C-b, C-d, C-j, C-k, C-n, C-p, C-u).
    void SetTypeAhead(bool on);
    bool TypeAhead() const { return typeAhead; }
    // One character typed ahead at time (milliseconds, as events give it);
    // true when a string starting with the prefix was chosen. The prefix as
    // it stands after it.
    bool TypeAheadCharacter(char32_t c, std::uint32_t time);
    const std::u32string& TypedPrefix() const { return prefix; }
    static constexpr std::uint32_t typeAheadPause = 1000;

    // The line under row y of the widget (rows of the partly shown slot at the
    // bottom count as the line above); may lie beyond the list.
    std::int64_t LineUnder(std::int16_t y) const;

    std::int64_t StringsCapacity() const { return stringsCapacity; }
    std::int64_t SelectionCapacity() const { return selectionCapacity; }
    std::int16_t SingleClick() const { return singleClick; }
    std::int16_t ClickDelay() const { return clickDelay; }
    std::int16_t LineHeight() const { return lineHeight; }
    // The view's bottom in pixels above the list's bottom, unnarrowed.
    std::int64_t ViewBottom() const { return viewBottom; }
    // The layout: its line n shows the list's line FirstInLayout() + n.
    const TextLayout& GetLayout() const { return *layout; }
    std::int64_t FirstInLayout() const { return windowFirst; }
    // The list's lines wholly shown, first and last (last < first when
    // none is).
    std::int64_t TopShown() const;
    std::int64_t BottomShown() const;

    // Shared by all string browsers, made by the first ApplyProperties,
    // never destroyed; null until then.
    static Cursor* grabCursor;        // middle-button drag scrolling
    static Cursor* scrollDownCursor;  // rate scrolling towards the end
    static Cursor* scrollUpCursor;    // rate scrolling towards the top

  protected:
    // The layout attached to the present draw context and surface.
    TextLayout& Layout();

  private:
    void Construct(ChoiceState* choice, std::int16_t rowCount, std::int16_t columnCount,
                   std::int16_t unique, std::int16_t highlightStyle, const char* done);
    void CreateCursors();
    // The natural size of rows by columns in the present font.
    SizeSpec CountsSize() const;
    // Makes room for index i; false when the array cannot hold it.
    static bool Grow(char**& array, std::int64_t& capacity, std::int64_t i);
    void Rebuild();
    // The list's height in pixels.
    std::int64_t TotalPixels() const;
    // Copies the view into the ViewExtent, in pixels unscaled, and tells
    // its observers.
    void Publish();
    // Fills the layout with the lines the view reaches into and shows them
    // from its top.
    void PlaceLayoutView();
    // The selected index to the i-th selection slot, or -1.
    std::int64_t SelectionSlot(std::int64_t index) const;
    // Styles list line index where the layout holds it.
    void StyleLine(std::int64_t index, std::int16_t style);
    // The press handler of the browse loop; true ends the loop.
    std::int16_t Press(Event& event);
    std::int16_t HandleKeyEvent(Event& event);
    // A key's character with type-ahead on (see SetTypeAhead); true ends
    // the browse loop.
    std::int16_t TypedKey(unsigned char c, const Event& event);
    // Whether text starts with start, by characters, letters in either case.
    bool StartsWithPrefix(const char* text, const std::u32string& start) const;
    // The first string from index from on (wrapping round) that starts with
    // start, or -1.
    std::int64_t FindStarting(const std::u32string& start, std::int64_t from) const;
    void DragSelect(Event& event, bool selecting);
    void ExtendDrag(std::int64_t to, bool selecting);
    void DragScroll(Event& event);
    void RateScroll(Event& event);
    void ReportDone();

    std::int16_t rows;     // natural size in lines
    std::int16_t columns;  // natural size in character widths
    std::int16_t uniqueSelection;
    std::int16_t singleClick;  // a single click ends the browse loop
    std::int16_t clickDelay;   // milliseconds between the presses of a double click
    std::int16_t highlight;    // style of selected lines
    ChoiceState* state;        // not owned; may be null
    const char* doneChars;     // not owned; may be null
    char** strings;            // owned, with the copies
    std::int64_t stringsCapacity;
    std::int64_t stringCount;
    char** selection;  // owned array; the pointers are those of strings
    std::int64_t selectionCapacity;
    std::int64_t selectionCount;
    TextLayout* layout;          // owned; line n shows string windowFirst + n
    bool utf8 = false;           // the strings are UTF-8
    std::int16_t lineHeight;     // the font height, at least 1
    std::int32_t lastClickTime;  // of the previous press, milliseconds
    std::int16_t lastClickX;
    std::int16_t lastClickY;
    std::int64_t dragFirst;                // the line where a drag started
    std::int64_t dragLast;                 // and where it is now
    std::int16_t atTop;                    // the next resize shows the top of the list
    std::int16_t charWidth;                // the width of "n"
    std::int16_t clickRemembered;          // 0 until the first press: nothing to double
    std::int64_t viewBottom;               // viewY in pixels, unnarrowed
    std::int64_t windowFirst;              // the list line the layout's line 0 shows
    std::vector<const char*> windowShown;  // the string each layout line shows
    bool typeAhead = false;                // typed characters choose by prefix
    std::u32string prefix;                 // typed ahead since the last pause
    std::uint32_t lastTyped = 0;           // when its last character came
};

#endif
