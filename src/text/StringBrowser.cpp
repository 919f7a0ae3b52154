// The string browser's lists: construction, the growing arrays of strings and
// of selected strings, insertion and removal with their display, and the
// selection with its highlighting.
#include "text/StringBrowser.h"

#include <cstring>
#include <unordered_set>

#include "controls/ChoiceState.h"
#include "controls/ViewExtent.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "graphics/DrawContext.h"
#include "text/TextLayout.h"

namespace {

constexpr std::int16_t mostSlots = 32767;  // what a 16-bit count can address

// Strings longer than 32767 characters are stored whole, but the layout is given only their first
// 32767. The text must not be null, which holds for stored strings because CopyOf turns null into
// an empty one.
std::int16_t LengthOf(const char* text) {
    std::size_t n = std::strlen(text);
    return static_cast<std::int16_t>(n < static_cast<std::size_t>(mostSlots) ? n : mostSlots);
}

// The caller owns the result and frees it with delete[]. Since it is never null, strcmp and strlen
// can run on any slot below stringCount without a test.
char* CopyOf(const char* text) {
    if (text == nullptr) {
        text = "";
    }
    std::size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

}  // namespace

StringBrowser::StringBrowser(ChoiceState* choice, std::int16_t rowCount, std::int16_t columnCount,
                             std::int16_t unique, std::int16_t highlightStyle, const char* done) {
    Construct(choice, rowCount, columnCount, unique, highlightStyle, done);
}

StringBrowser::StringBrowser(const char* instanceName, ChoiceState* choice, std::int16_t rowCount,
                             std::int16_t columnCount, std::int16_t unique,
                             std::int16_t highlightStyle, const char* done)
    : Widget(instanceName) {
    Construct(choice, rowCount, columnCount, unique, highlightStyle, done);
}

// Both constructors end here. Rebuild comes last because it deletes the old layout, so that field
// must already be null, and it reads strings and stringCount.
void StringBrowser::Construct(ChoiceState* choice, std::int16_t rowCount, std::int16_t columnCount,
                              std::int16_t unique, std::int16_t highlightStyle, const char* done) {
    SetClassName("StringBrowser");
    rows = rowCount;
    columns = columnCount;
    uniqueSelection = unique;
    singleClick = 0;
    clickDelay = defaultClickDelay;
    highlight = highlightStyle;
    state = choice;
    doneChars = done;
    auto* filter = new EventFilter();
    filter->Accept(ButtonDown);
    filter->Accept(Key);
    inputFilter = filter;  // the creator's reference becomes the widget's
    stringsCapacity = initialCapacity;
    strings = new char*[stringsCapacity]();
    stringCount = 0;
    selectionCapacity = initialCapacity;
    selection = new char*[selectionCapacity]();
    selectionCount = 0;
    layout = nullptr;
    // 1 until the font is known, so that no division meets a zero.
    lineHeight = 1;
    lastClickTime = 0;
    lastClickX = 0;
    lastClickY = 0;
    dragFirst = 0;
    dragLast = 0;
    atTop = 1;
    charWidth = 0;
    clickRemembered = 0;
    viewBottom = 0;
    viewExtent = new ViewExtent();  // the creator's reference is the browser's
    Rebuild();
}

StringBrowser::~StringBrowser() {
    // Clear without its rebuild: nothing is drawn or announced while the
    // browser goes away.
    for (std::int16_t i = 0; i < stringCount; ++i) {
        delete[] strings[i];
    }
    delete[] strings;
    // Only the array goes: its pointers are those of strings, whose texts were freed above.
    delete[] selection;
    delete layout;
    Release(viewExtent);
    viewExtent = nullptr;
}

TextLayout& StringBrowser::Layout() {
    // Attached every time: the surface goes away when the browser is taken
    // off its container, and the layout must not keep drawing on it.
    layout->Attach(drawContext, surface);
    return *layout;
}

// Callers pass the current count as i, the slot they are about to fill. On failure the array and
// its capacity stay as they were; on success both references may have changed, so a pointer into
// the old array is no longer valid.
bool StringBrowser::Grow(char**& array, std::int16_t& capacity, std::int16_t i) {
    if (i < capacity) {
        return true;
    }
    if (i < 0 || i >= mostSlots) {
        return false;
    }
    // Computed in 32 bits because the doubling can pass the 16-bit limit: slot 256 of a full
    // 256-slot array gives 514 slots, while slot 16383 would give 32768 and is cut to 32767.
    std::int32_t wanted = 2 * (static_cast<std::int32_t>(i) + 1);
    auto size = static_cast<std::int16_t>(wanted < mostSlots ? wanted : mostSlots);
    char** bigger = new char*[size]();
    std::memcpy(bigger, array, sizeof(char*) * static_cast<std::size_t>(capacity));
    delete[] array;
    array = bigger;
    capacity = size;
    return true;
}

void StringBrowser::Rebuild() {
    delete layout;
    layout = new TextLayout(0);
    layout->SetCaretShape(TextLayout::NoCaret);
    // Filled before it is attached: nothing is drawn until Resized places it.
    for (std::int16_t i = 0; i < stringCount; ++i) {
        layout->ReplaceLine(i, strings[i], LengthOf(strings[i]));
    }
    if (surface != nullptr) {
        if (drawContext != nullptr) {
            drawContext->ClearRectangle(surface, 0, 0, xmax, ymax);
        }
        // Set before Resized, which shows the top of the list when it finds the flag. Without a
        // surface the flag waits for a later resize.
        atTop = 1;
        Resized();
    } else {
        atTop = 1;
    }
}

void StringBrowser::Insert(const char* text, std::int16_t index) {
    if (index < 0 || index > stringCount) {
        index = stringCount;
    }
    // Room is made before the text is copied, so a full list is left unchanged and no copy is
    // lost.
    if (!Grow(strings, stringsCapacity, stringCount)) {
        return;
    }
    char* copy = CopyOf(text);
    // Moves the later pointers up one slot. The selection holds pointers, not indices, so it needs
    // no adjustment when positions shift.
    std::memmove(strings + index + 1, strings + index,
                 sizeof(char*) * static_cast<std::size_t>(stringCount - index));
    strings[index] = copy;
    ++stringCount;
    // The view keeps its place relative to the top of the list.
    viewBottom += lineHeight;
    Publish();
    TextLayout& l = Layout();
    // stringCount already includes the new string, so this tests for an insertion before the end.
    // Only then must existing lines move; an appended line is just filled in, as in Rebuild.
    if (index != stringCount - 1) {
        l.InsertLinesAfter(static_cast<std::int16_t>(index - 1), 1);
    }
    l.ReplaceLine(index, copy, LengthOf(copy));
}

void StringBrowser::Append(const char* text) {
    Insert(text, stringCount);
}

void StringBrowser::Remove(std::int16_t index) {
    if (index < 0 || index >= stringCount) {
        return;
    }
    // Must come before the string is moved or freed: the selection slot is found through
    // strings[index], and a pointer left there would dangle.
    Unselect(index);
    char* gone = strings[index];
    std::memmove(strings + index, strings + index + 1,
                 sizeof(char*) * static_cast<std::size_t>(stringCount - index - 1));
    --stringCount;
    strings[stringCount] = nullptr;
    delete[] gone;
    viewBottom -= lineHeight;
    Publish();
    Layout().DeleteLinesAfter(static_cast<std::int16_t>(index - 1), 1);
}

std::int16_t StringBrowser::IndexOf(const char* text) const {
    if (text == nullptr) {
        return -1;
    }
    for (std::int16_t i = 0; i < stringCount; ++i) {
        if (std::strcmp(strings[i], text) == 0) {
            return i;
        }
    }
    return -1;
}

const char* StringBrowser::StringAt(std::int16_t index) const {
    return index >= 0 && index < stringCount ? strings[index] : nullptr;
}

void StringBrowser::Clear() {
    for (std::int16_t i = 0; i < stringCount; ++i) {
        delete[] strings[i];
        strings[i] = nullptr;
    }
    stringCount = 0;
    // Dropped together with the strings, as every selected pointer has just been freed. Both
    // arrays keep their capacity for reuse.
    selectionCount = 0;
    Rebuild();
}

// Compares pointers, not text, so two lines with equal text are selected independently.
std::int16_t StringBrowser::SelectionSlot(std::int16_t index) const {
    if (index < 0 || index >= stringCount) {
        return -1;
    }
    for (std::int16_t i = 0; i < selectionCount; ++i) {
        if (selection[i] == strings[index]) {
            return i;
        }
    }
    return -1;
}

std::int16_t StringBrowser::IsSelected(std::int16_t index) const {
    return SelectionSlot(index) >= 0 ? 1 : 0;
}

// Slots follow the order of selecting: after Select(7) and Select(2), Selection(0) is 7 and
// Selection(1) is 2. The index is looked up on each call, so it stays right after insertions and
// removals.
std::int16_t StringBrowser::Selection(std::int16_t i) const {
    if (i < 0 || i >= selectionCount) {
        return -1;
    }
    for (std::int16_t k = 0; k < stringCount; ++k) {
        if (strings[k] == selection[i]) {
            return k;
        }
    }
    return -1;
}

void StringBrowser::StyleLine(std::int16_t index, std::int16_t style) {
    Layout().SetStyle(index, 0, index, columns, style);
}

// A string enters the selection at most once, which Unselect relies on because it removes a single
// slot. uniqueSelection is not applied here; LeftPress unselects the earlier line itself.
void StringBrowser::Select(std::int16_t index) {
    if (index < 0 || index >= stringCount || IsSelected(index) != 0) {
        return;
    }
    if (!Grow(selection, selectionCapacity, selectionCount)) {
        return;
    }
    selection[selectionCount++] = strings[index];
    StyleLine(index, highlight);
}

void StringBrowser::Unselect(std::int16_t index) {
    // An index outside the list also gives -1, so this one test covers both cases.
    std::int16_t slot = SelectionSlot(index);
    if (slot < 0) {
        return;
    }
    // Closes the gap instead of filling it with the last entry, which keeps the order of
    // selecting.
    std::memmove(selection + slot, selection + slot + 1,
                 sizeof(char*) * static_cast<std::size_t>(selectionCount - slot - 1));
    --selectionCount;
    StyleLine(index, 0);
}

void StringBrowser::SelectRange(std::int16_t a, std::int16_t b) {
    std::int16_t low = a < b ? a : b;
    std::int16_t high = a < b ? b : a;
    // The counter is 32 bits wide because a 16-bit one could never pass a high of 32767. Indices
    // beyond the list, which a drag can produce, are ignored by Select.
    for (std::int32_t i = low; i <= high; ++i) {
        Select(static_cast<std::int16_t>(i));
    }
}

void StringBrowser::UnselectRange(std::int16_t a, std::int16_t b) {
    std::int16_t low = a < b ? a : b;
    std::int16_t high = a < b ? b : a;
    for (std::int32_t i = low; i <= high; ++i) {
        Unselect(static_cast<std::int16_t>(i));
    }
}

void StringBrowser::SelectAll() {
    // A set of what is already chosen keeps this linear for long lists.
    std::unordered_set<const char*> chosen(selection, selection + selectionCount);
    for (std::int16_t i = 0; i < stringCount; ++i) {
        if (chosen.count(strings[i]) == 0 && Grow(selection, selectionCapacity, selectionCount)) {
            selection[selectionCount++] = strings[i];
        }
    }
    // An empty list would give a last line of -1.
    if (stringCount > 0) {
        Layout().SetStyle(0, 0, static_cast<std::int16_t>(stringCount - 1), TextLayout::lineEnd,
                          highlight);
    }
}

// Resetting the count is enough, as the selection owns no text; one call then restyles the whole
// list instead of one per line.
void StringBrowser::UnselectAll() {
    selectionCount = 0;
    if (stringCount > 0) {
        Layout().SetStyle(0, 0, static_cast<std::int16_t>(stringCount - 1), TextLayout::lineEnd, 0);
    }
}

void StringBrowser::Browse() {
    Event event;
    // Neither a press nor a key, so HandleEvent does nothing with it and goes on to read the next
    // event. A Key here would be handled alone, without entering the loop.
    event.kind = Enter;
    event.target = nullptr;
    HandleEvent(event);
}
