// StringBrowser: a scrollable list of strings, one a line, from which the
// user selects with the mouse or the keyboard; a double click, a single click
// when so configured, or a done character ends its browse loop.
#ifndef CORVEX_TEXT_STRINGBROWSER_H
#define CORVEX_TEXT_STRINGBROWSER_H

#include <cstdint>

#include "core/Widget.h"

class ChoiceState;
class Cursor;
class TextLayout;

// Indices are list positions from 0 (the top line). The browser owns copies of
// its strings; the selection holds the same pointers, in the order they were
// selected. The ViewExtent is in pixels, the top of the list at totalHeight;
// the top is shown when viewY = totalHeight - viewHeight.
//
// Where the code lives: StringBrowser.cpp (construction, the two arrays,
// insertion, removal, selection), StringBrowserView.cpp (properties, size,
// scrolling, AdjustView, the keys), StringBrowserMouse.cpp (the browse loop,
// clicks, drags and the cursors).
class StringBrowser : public Widget {
  public:
    static constexpr std::int16_t initialCapacity = 256;    // slots of a new array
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
    // 0..Count() appends. A list already holding the most a 16-bit count can
    // (32767) takes no more.
    void Insert(const char* text, std::int16_t index);
    void Append(const char* text);
    // Unselects, takes out and frees string index; nothing outside the list.
    void Remove(std::int16_t index);
    // The first string equal to text, or -1 (also for a null text).
    std::int16_t IndexOf(const char* text) const;
    // The string, or null outside the list.
    const char* StringAt(std::int16_t index) const;
    std::int16_t Count() const { return stringCount; }
    void Clear();

    // Indices outside the list are ignored.
    void Select(std::int16_t index);
    void Unselect(std::int16_t index);
    void SelectRange(std::int16_t a, std::int16_t b);
    void UnselectRange(std::int16_t a, std::int16_t b);
    void SelectAll();
    void UnselectAll();
    std::int16_t IsSelected(std::int16_t index) const;
    std::int16_t SelectionCount() const { return selectionCount; }
    // The list index of the i-th selected string, or -1.
    std::int16_t Selection(std::int16_t i) const;

    // Runs a browse loop until it ends.
    void Browse();

    // viewY becomes y, kept where the list is shown (its top at the most, and
    // no further down than its last line at the top).
    void ScrollTo(std::int32_t y);
    void ScrollBy(std::int32_t dy);
    // Positive n moves towards the end of the list.
    void ScrollLines(std::int32_t n);
    void ScrollToShow(std::int16_t index);

    // The line under row y of the widget (rows of the partly shown slot at the
    // bottom count as the line above); may lie beyond the list.
    std::int16_t LineUnder(std::int16_t y) const;

    std::int16_t StringsCapacity() const { return stringsCapacity; }
    std::int16_t SelectionCapacity() const { return selectionCapacity; }
    std::int16_t SingleClick() const { return singleClick; }
    std::int16_t ClickDelay() const { return clickDelay; }
    std::int16_t LineHeight() const { return lineHeight; }
    // The view's bottom in pixels above the list's bottom, unnarrowed.
    std::int32_t ViewBottom() const { return viewBottom; }
    const TextLayout& GetLayout() const { return *layout; }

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
    // Makes room for index i; false when the array cannot hold it.
    static bool Grow(char**& array, std::int16_t& capacity, std::int16_t i);
    void Rebuild();
    // The list's height in pixels, in 32 bits.
    std::int32_t TotalPixels() const;
    // Copies the view into the ViewExtent (scaled down to fit 16 bits for a
    // list taller than that) and tells its observers.
    void Publish();
    void PlaceLayoutView();
    // The selected index to the i-th selection slot, or -1.
    std::int16_t SelectionSlot(std::int16_t index) const;
    void StyleLine(std::int16_t index, std::int16_t style);
    // The press handler of the browse loop; true ends the loop.
    std::int16_t Press(Event& event);
    std::int16_t HandleKeyEvent(Event& event);
    void DragSelect(Event& event, bool selecting);
    void ExtendDrag(std::int16_t to, bool selecting);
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
    std::int16_t stringsCapacity;
    std::int16_t stringCount;
    char** selection;  // owned array; the pointers are those of strings
    std::int16_t selectionCapacity;
    std::int16_t selectionCount;
    TextLayout* layout;          // owned; line i shows string i
    std::int16_t lineHeight;     // the font height, at least 1
    std::int32_t lastClickTime;  // of the previous press, milliseconds
    std::int16_t lastClickX;
    std::int16_t lastClickY;
    std::int16_t dragFirst;        // the line where a drag started
    std::int16_t dragLast;         // and where it is now
    std::int16_t atTop;            // the next resize shows the top of the list
    std::int16_t charWidth;        // the width of "n"
    std::int16_t clickRemembered;  // 0 until the first press: nothing to double
    std::int32_t viewBottom;       // viewY in pixels, in 32 bits
};

#endif
