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
#include "core/TextCopy.h"
#include "graphics/DrawContext.h"
#include "text/TextLayout.h"

// Keeps an ordered list of owned string copies and a second array that marks the chosen ones by
// pointing at those same copies. Identity is therefore the pointer, not the text: equal texts are
// selected separately, and a selection survives insertions and removals that shift indexes.
// Changes to the list go through Grow, then adjust viewBottom, then call Publish and
// PlaceLayoutView in that order. Highlighting touches just the lines in the current window,
// described by windowFirst and windowShown, while the selection array covers the whole list.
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

// Shared by both constructors. Rebuild comes last because it deletes the old layout and reads
// lineHeight, so layout must already be null and lineHeight set.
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
    filter->Accept(EditKey);
    filter->Accept(Wheel);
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
    windowFirst = 0;
    viewExtent = new ViewExtent();  // the creator's reference is the browser's
    Rebuild();
}

StringBrowser::~StringBrowser() {
    // Clear without its rebuild: nothing is drawn or announced while the
    // browser goes away.
    for (std::int64_t i = 0; i < stringCount; ++i) {
        delete[] strings[i];
    }
    delete[] strings;
    // The selected pointers are the string copies freed above, so only the array itself is deleted
    // here.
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

// Makes index i usable in the array, keeping the old entries and leaving the new ones null. The
// new size is twice the needed count: with capacity 10 and i 10 it becomes 22, so appending one at
// a time seldom copies. The array may move, so pointers into it do not outlast a call; the strings
// themselves stay where they are.
bool StringBrowser::Grow(char**& array, std::int64_t& capacity, std::int64_t i) {
    if (i < capacity) {
        return true;
    }
    if (i < 0) {
        return false;
    }
    const std::int64_t size = 2 * (i + 1);
    char** bigger = new char*[static_cast<std::size_t>(size)]();
    std::memcpy(bigger, array, sizeof(char*) * static_cast<std::size_t>(capacity));
    delete[] array;
    array = bigger;
    capacity = size;
    return true;
}

void StringBrowser::SetUtf8(bool on) {
    utf8 = on;
    if (layout != nullptr) {
        layout->SetUtf8(on);
    }
}

// Replaces the layout with a fresh one, which has to be given the encoding, caret shape and line
// height again. The list and the selection are not touched.
void StringBrowser::Rebuild() {
    delete layout;
    layout = new TextLayout(0);
    layout->SetUtf8(utf8);
    layout->SetCaretShape(TextLayout::NoCaret);
    layout->SetLineHeight(lineHeight);
    windowFirst = 0;
    // With no window lines recorded, StyleLine and the select-all calls draw nothing until the
    // window is filled again.
    windowShown.clear();
    if (surface != nullptr) {
        if (drawContext != nullptr) {
            drawContext->ClearRectangle(surface, 0, 0, xmax, ymax);
        }
        atTop = 1;
        Resized();
    } else {
        atTop = 1;
        PlaceLayoutView();
    }
}

void StringBrowser::Insert(const char* text, std::int64_t index) {
    // An index outside the list, negative included, means append.
    if (index < 0 || index > stringCount) {
        index = stringCount;
    }
    // Room comes before the copy, so a refused growth leaves nothing to free.
    if (!Grow(strings, stringsCapacity, stringCount)) {
        return;
    }
    char* copy = CopyOf(text);
    // Opens a slot: with 5 strings and index 2, entries 2 to 4 move to 3 to 5, and slot 5 exists
    // because Grow was asked for index stringCount.
    std::memmove(strings + index + 1, strings + index,
                 sizeof(char*) * static_cast<std::size_t>(stringCount - index));
    strings[index] = copy;
    ++stringCount;
    // The view keeps its place relative to the top of the list.
    viewBottom += lineHeight;
    Publish();
    PlaceLayoutView();
}

void StringBrowser::Append(const char* text) {
    Insert(text, stringCount);
}

void StringBrowser::AppendAll(const std::vector<std::string>& texts) {
    if (texts.empty()) {
        return;
    }
    const auto added = static_cast<std::int64_t>(texts.size());
    // Grows once for the last index needed: 3 strings plus 4 new ones ask for index 6. The list is
    // then published and placed once instead of per string.
    if (!Grow(strings, stringsCapacity, stringCount + added - 1)) {
        return;
    }
    for (const std::string& text : texts) {
        strings[stringCount++] = CopyOf(text.c_str());
    }
    viewBottom += added * lineHeight;
    Publish();
    PlaceLayoutView();
}

void StringBrowser::Remove(std::int64_t index) {
    if (index < 0 || index >= stringCount) {
        return;
    }
    // Must come first: it finds the selection entry through strings[index], and an entry left
    // behind would point at freed memory.
    Unselect(index);
    char* gone = strings[index];
    std::memmove(strings + index, strings + index + 1,
                 sizeof(char*) * static_cast<std::size_t>(stringCount - index - 1));
    --stringCount;
    strings[stringCount] = nullptr;
    viewBottom -= lineHeight;
    // The layout may still show the copy: it is told before the copy goes.
    Publish();
    PlaceLayoutView();
    delete[] gone;
}

// Compares texts, unlike the selection lookups, and gives the first of several equal strings.
std::int64_t StringBrowser::IndexOf(const char* text) const {
    if (text == nullptr) {
        return -1;
    }
    for (std::int64_t i = 0; i < stringCount; ++i) {
        if (std::strcmp(strings[i], text) == 0) {
            return i;
        }
    }
    return -1;
}

// The pointer stays the browser's own and is valid until that string is removed, the list is
// cleared or the browser is destroyed.
const char* StringBrowser::StringAt(std::int64_t index) const {
    return index >= 0 && index < stringCount ? strings[index] : nullptr;
}

void StringBrowser::Clear() {
    for (std::int64_t i = 0; i < stringCount; ++i) {
        delete[] strings[i];
        strings[i] = nullptr;
    }
    stringCount = 0;
    selectionCount = 0;
    Rebuild();
}

std::int64_t StringBrowser::SelectionSlot(std::int64_t index) const {
    if (index < 0 || index >= stringCount) {
        return -1;
    }
    for (std::int64_t i = 0; i < selectionCount; ++i) {
        // Pointers are compared, so a string with the same text elsewhere in the list does not
        // count as selected.
        if (selection[i] == strings[index]) {
            return i;
        }
    }
    return -1;
}

std::int16_t StringBrowser::IsSelected(std::int64_t index) const {
    return SelectionSlot(index) >= 0 ? 1 : 0;
}

// Turns the i-th selected string, in the order of choosing, into its present list index. It
// searches each time because insertions and removals shift indexes, so a loop over a large
// selection is costly.
std::int64_t StringBrowser::Selection(std::int64_t i) const {
    if (i < 0 || i >= selectionCount) {
        return -1;
    }
    for (std::int64_t k = 0; k < stringCount; ++k) {
        if (strings[k] == selection[i]) {
            return k;
        }
    }
    return -1;
}

void StringBrowser::StyleLine(std::int64_t index, std::int16_t style) {
    const std::int64_t n = index - windowFirst;
    if (n < 0 || n >= static_cast<std::int64_t>(windowShown.size())) {
        return;
    }
    const auto line = static_cast<std::int16_t>(n);
    Layout().SetStyle(line, 0, line, columns, style);
}

void StringBrowser::Select(std::int64_t index) {
    // Refusing a string already selected keeps each pointer in the array at most once, which
    // Unselect relies on when it removes a single slot.
    if (index < 0 || index >= stringCount || IsSelected(index) != 0) {
        return;
    }
    if (!Grow(selection, selectionCapacity, selectionCount)) {
        return;
    }
    selection[selectionCount++] = strings[index];
    StyleLine(index, highlight);
}

void StringBrowser::Unselect(std::int64_t index) {
    std::int64_t slot = SelectionSlot(index);
    if (slot < 0) {
        return;
    }
    // Closes the gap so the remaining entries keep their order of choosing: with 4 selected and
    // slot 1, two entries move down.
    std::memmove(selection + slot, selection + slot + 1,
                 sizeof(char*) * static_cast<std::size_t>(selectionCount - slot - 1));
    --selectionCount;
    StyleLine(index, 0);
}

// The ends may come in either order and both are included; indexes outside the list are ignored by
// Select.
void StringBrowser::SelectRange(std::int64_t a, std::int64_t b) {
    std::int64_t low = a < b ? a : b;
    std::int64_t high = a < b ? b : a;
    for (std::int64_t i = low; i <= high; ++i) {
        Select(i);
    }
}

void StringBrowser::UnselectRange(std::int64_t a, std::int64_t b) {
    std::int64_t low = a < b ? a : b;
    std::int64_t high = a < b ? b : a;
    for (std::int64_t i = low; i <= high; ++i) {
        Unselect(i);
    }
}

void StringBrowser::SelectAll() {
    // A set of what is already chosen keeps this linear for long lists.
    std::unordered_set<const char*> chosen(selection, selection + selectionCount);
    for (std::int64_t i = 0; i < stringCount; ++i) {
        // The set holds string pointers, not places in the array, so it stays valid when Grow
        // moves the selection. Newly chosen strings follow the earlier ones in list order.
        if (chosen.count(strings[i]) == 0 && Grow(selection, selectionCapacity, selectionCount)) {
            selection[selectionCount++] = strings[i];
        }
    }
    // An empty window would give a last line of -1.
    if (!windowShown.empty()) {
        Layout().SetStyle(0, 0, static_cast<std::int16_t>(windowShown.size() - 1),
                          TextLayout::lineEnd, highlight);
    }
}

void StringBrowser::UnselectAll() {
    // Resetting the count is enough: the array keeps its room, and entries beyond the count are
    // not read.
    selectionCount = 0;
    if (!windowShown.empty()) {
        Layout().SetStyle(0, 0, static_cast<std::int16_t>(windowShown.size() - 1),
                          TextLayout::lineEnd, 0);
    }
}

// Feeds HandleEvent a made-up Enter event with no target, so browsing starts through the same path
// as a real one.
void StringBrowser::Browse() {
    Event event;
    event.kind = Enter;
    event.target = nullptr;
    HandleEvent(event);
}
