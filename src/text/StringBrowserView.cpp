// The string browser's view: its properties and size, the ViewExtent it
// keeps for its scrollers, scrolling, AdjustView and the keys.
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "controls/ChoiceState.h"
#include "controls/ViewExtent.h"
#include "core/Narrowing.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "text/StringBrowser.h"
#include "text/TextLayout.h"
#include "winuser.h"

namespace {

constexpr std::int64_t most16 = 32767;

// A string's length as a layout line holds it.
std::int16_t LengthOf(const char* text) {
    // The length is compared while it is still a size_t, so a string of 40000 characters gives
    // 32767 and not a negative count.
    std::size_t n = std::strlen(text);
    return static_cast<std::int16_t>(n < static_cast<std::size_t>(most16) ? n : most16);
}

std::int64_t Min64(std::int64_t a, std::int64_t b) {
    return a < b ? a : b;
}

}  // namespace

void StringBrowser::ApplyProperties() {
    CreateCursors();
    // Without a draw context or font the character width is 0, but the line height falls back to
    // 1, because the scrolling code divides by it.
    const Font* font = drawContext != nullptr ? drawContext->GetFont() : nullptr;
    charWidth = font != nullptr ? font->Width("n") : 0;
    std::int16_t height = font != nullptr ? font->Height() : 0;
    lineHeight = height > 0 ? height : 1;
    const char* value = FindProperty("singleClick");
    singleClick = value != nullptr && std::strcmp(value, "on") == 0 ? 1 : 0;
    clickDelay = defaultClickDelay;
    if (const char* delay = FindProperty("clickDelay")) {
        char* end = nullptr;
        long ms = std::strtol(delay, &end, 10);
        // strtol leaves end at delay when it finds no number, and the default delay then stands.
        // Otherwise the number is held to 0..32767: "-5" gives 0 and "40000" gives 32767.
        if (end != delay) {
            clickDelay = static_cast<std::int16_t>(ms < 0 ? 0 : (ms > most16 ? most16 : ms));
        }
    }
    Layout().SetLineHeight(lineHeight);
    SetNaturalSize(CountsSize());
}

SizeSpec StringBrowser::CountsSize() const {
    SizeSpec sizeSpec;
    // The products are formed in 64 bits, so they cannot overflow before they are narrowed.
    sizeSpec.width = Clamp16(static_cast<std::int64_t>(columns) * charWidth);
    sizeSpec.height = Clamp16(static_cast<std::int64_t>(rows) * lineHeight);
    sizeSpec.hunits = charWidth > 0 ? charWidth : 1;
    sizeSpec.vunits = lineHeight;
    // The list can shrink to one line.
    std::int32_t shrink = sizeSpec.height - lineHeight;
    sizeSpec.SetAllowances(FillAmount, FillAmount, shrink > 0 ? shrink : 0, FillAmount);
    return sizeSpec;
}

void StringBrowser::SetCounts(std::int16_t rowCount, std::int16_t columnCount) {
    rows = rowCount > 0 ? rowCount : 1;
    columns = columnCount > 0 ? columnCount : 1;
    // A charWidth of 0 means no font has been measured yet; the counts are kept, and
    // ApplyProperties works out the natural size from them later.
    if (charWidth > 0) {
        SetNaturalSize(CountsSize());
    }
}

// The height of the whole list. Vertical positions are pixels counted upwards from the list's end:
// viewBottom is how much of the list lies below the view, so it is largest at the first string and
// shrinks towards the last.
std::int64_t StringBrowser::TotalPixels() const {
    return stringCount * lineHeight;
}

void StringBrowser::Publish() {
    // In pixels as they are, however long the list: the scrollers and the
    // movers step exactly one line and one page.
    ViewExtent& e = *viewExtent;
    e.stepX = charWidth;
    e.stepY = lineHeight;
    e.pageX = static_cast<std::int64_t>(xmax) + 1;
    e.pageY = static_cast<std::int64_t>(ymax) + 1;
    e.totalWidth = static_cast<std::int64_t>(columns) * charWidth;
    e.totalHeight = TotalPixels();
    e.viewWidth = static_cast<std::int64_t>(xmax) + 1;
    e.viewHeight = static_cast<std::int64_t>(ymax) + 1;
    e.viewY = viewBottom;
    // Observers are told last, when the sizes and the position agree with each other.
    e.NotifyObservers();
}

void StringBrowser::Resized() {
    // A pending atTop puts the first string at the top edge. It waits for this call because the
    // position depends on ymax, and it is cleared so that later resizes keep the user's place.
    if (atTop != 0) {
        viewExtent->viewX = 0;
        viewBottom = TotalPixels() - ymax - 1;
        atTop = 0;
    }
    TextLayout& l = Layout();
    l.SetLineHeight(lineHeight);
    l.SetBounds(0, 0, xmax, ymax);
    // A new height moves the ends the view may reach: the view is held
    // within them as a scroll would be, so a taller widget shows no blank
    // rows above the list's top.
    ScrollTo(viewBottom);
}

void StringBrowser::RedrawArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    Layout().Redraw(x1, y1, x2, y2);
}

// Fills the layout with just the strings near the view, so its 16-bit line numbers are counted
// from windowFirst and not from the list's start. LineUnder adds windowFirst back.
void StringBrowser::PlaceLayoutView() {
    const std::int64_t view = static_cast<std::int64_t>(ymax) + 1;
    // The pixels of the list hidden above the view. With 10 strings of 10 pixels, a view of 25 and
    // viewBottom 30, top is 45 and the window starts at string 4.
    const std::int64_t top = TotalPixels() - view - viewBottom;
    std::int64_t first = top > 0 ? top / lineHeight : 0;
    // Keeps after, and with it count, from going negative, since count becomes a vector size
    // below.
    if (first > stringCount) {
        first = stringCount;
    }
    // The whole rows, the partial one below them, and one more for a view
    // that stops between two lines.
    const std::int64_t room = view / lineHeight + 2;
    const std::int64_t after = stringCount - first;
    const std::int64_t count = after < room ? after : room;
    TextLayout& l = Layout();
    const bool moved = first != windowFirst;
    windowFirst = first;
    // Selected strings looked up in a set once the selection is long.
    std::unordered_set<const char*> chosen;
    const bool useSet = selectionCount > 16;
    if (useSet) {
        // The set hashes the pointers, not the characters, so it gives the same answer as the loop
        // below: a string is selected by its address.
        chosen.insert(selection, selection + selectionCount);
    }
    auto selected = [&](const char* s) {
        if (useSet) {
            return chosen.count(s) != 0;
        }
        for (std::int64_t i = 0; i < selectionCount; ++i) {
            if (selection[i] == s) {
                return true;
            }
        }
        return false;
    };
    const auto had = static_cast<std::int64_t>(windowShown.size());
    windowShown.resize(static_cast<std::size_t>(count), nullptr);
    for (std::int64_t n = 0; n < count; ++n) {
        const char* s = strings[first + n];
        auto& shown = windowShown[static_cast<std::size_t>(n)];
        // A row is kept when the window has not moved and the row holds the same pointer. Its
        // style is not looked at again here, so a change of selection alone does not restyle it.
        if (!moved && n < had && shown == s) {
            continue;  // drawn already, with its style
        }
        shown = s;
        const auto line = static_cast<std::int16_t>(n);
        l.ReplaceLine(line, s, LengthOf(s));
        if (selected(s)) {
            l.SetStyle(line, 0, line, columns, highlight);
        }
    }
    // The window got shorter, so the layout drops the lines left over from the last call; with
    // count 0 the line passed is -1.
    if (had > count) {
        l.DeleteLinesAfter(static_cast<std::int16_t>(count - 1),
                           static_cast<std::int16_t>(had - count));
    }
    l.ScrollTo(0, 0, ymax);
}

std::int64_t StringBrowser::TopShown() const {
    const std::int64_t top = TotalPixels() - (static_cast<std::int64_t>(ymax) + 1) - viewBottom;
    // The layout shows whole lines from the top of the widget, the one the
    // view reaches into first.
    return top > 0 ? top / lineHeight : 0;
}

std::int64_t StringBrowser::BottomShown() const {
    const std::int64_t top = TotalPixels() - (static_cast<std::int64_t>(ymax) + 1) - viewBottom;
    const std::int64_t first = top > 0 ? top / lineHeight : 0;
    // Counts whole lines only: a view of 25 pixels with lines of 10 holds two, so from first 4 the
    // last is 5. An empty list gives -1.
    std::int64_t last = first + (static_cast<std::int64_t>(ymax) + 1) / lineHeight - 1;
    return last < stringCount - 1 ? last : stringCount - 1;
}

void StringBrowser::ScrollTo(std::int64_t y) {
    std::int64_t highest = TotalPixels() - (static_cast<std::int64_t>(ymax) + 1);
    // The view may pass the list's end by up to a line less one pixel, because the layout starts
    // with a whole line and the last string may need that room to show whole. With 10 lines of 10
    // and a view of 25 the range is -9..75. A list much shorter than the view has both limits
    // equal and stays at the top.
    std::int64_t lowest = Min64(highest, 1 - lineHeight);
    viewBottom = y > highest ? highest : (y < lowest ? lowest : y);
    Publish();
    PlaceLayoutView();
}

void StringBrowser::ScrollBy(std::int64_t dy) {
    ScrollTo(viewBottom + dy);
}

void StringBrowser::ScrollLines(std::int64_t n) {
    // A positive n moves towards the list's end, which lowers viewBottom, hence the minus sign.
    ScrollBy(-n * lineHeight);
}

void StringBrowser::ScrollToShow(std::int64_t index) {
    const std::int64_t b = viewBottom;
    // The height of the line's lowest pixel above the view's bottom edge: above ymax the line is
    // over the view, below 0 it reaches under it.
    const std::int64_t a = TotalPixels() - static_cast<std::int64_t>(lineHeight) * (index + 1) - b;
    const std::int64_t view = static_cast<std::int64_t>(ymax) + 1;
    if (a > ymax) {
        // Leaves the line's lowest pixel on the view's top row; the layout rounds down to a whole
        // line and so shows this one first.
        ScrollTo(b + a - ymax);
    } else if (a < 0) {
        // When the view is no whole number of lines, the bottom row is cut, so the view goes one
        // line further. For string 5, lines of 10 and a view of 25, top becomes 45 and strings 4
        // and 5 show whole.
        ScrollTo(b + a - (view % lineHeight == 0 ? 0 : lineHeight));
    }
}

void StringBrowser::AdjustView(ViewExtent& requested) {
    std::int64_t offset = static_cast<std::int64_t>(requested.viewY) - requested.totalY;
    std::int64_t own = TotalPixels();
    double y = static_cast<double>(offset);
    // An empty list (or an empty request) has no ratio to scale by.
    if (own != 0 && requested.totalHeight != 0) {
        // Scales the offset from the requester's height to this list's: offset 50 of 200 becomes
        // 250 in a list of 1000 pixels.
        y = static_cast<double>(offset) /
            (static_cast<double>(requested.totalHeight) / static_cast<double>(own));
    }
    // Converting a double outside the 64-bit range is undefined, so it is held inside first;
    // ScrollTo then applies the real limits.
    const double far = 9.0e18;
    if (y > far || y < -far) {
        y = y > 0 ? far : -far;
    }
    ScrollTo(static_cast<std::int64_t>(y));
}

std::int64_t StringBrowser::LineUnder(std::int16_t y) const {
    std::int16_t view = static_cast<std::int16_t>(ymax + 1);
    // y counts upwards, and the cut row lies at the bottom. With a view of 25 and lines of 10, y
    // from 0 to 4 is raised to 5, in the last whole line.
    std::int16_t lowest = static_cast<std::int16_t>(view % lineHeight);
    if (y < lowest) {
        y = lowest;
    }
    if (y > view - 1) {
        y = static_cast<std::int16_t>(view - 1);
    }
    return windowFirst + layout->LineAtY(y);
}

void StringBrowser::HandleEditKey(std::uint8_t virtualKey) {
    if (stringCount == 0) {
        return;
    }
    const std::int64_t shown = (ymax + 1) / lineHeight;
    const std::int64_t page = shown > 1 ? shown : 1;
    // A negative index is taken as no selection: Up and Page Up then start at the first string,
    // Page Down at the last of the first page.
    const std::int64_t first = Selection(0);
    std::int64_t to = first;
    switch (virtualKey) {
        case VK_UP:
            to = first < 0 ? 0 : first - 1;
            break;
        case VK_DOWN:
            to = first + 1;
            break;
        case VK_PRIOR:
            to = first < 0 ? 0 : first - page;
            break;
        case VK_NEXT:
            to = first < 0 ? page - 1 : first + page;
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = stringCount - 1;
            break;
        default:
            // Other keys leave before Choose, which would drop the selection.
            return;
    }
    Choose(to);
}

void StringBrowser::Choose(std::int64_t index) {
    if (stringCount == 0) {
        return;
    }
    // With 9 strings, 10 becomes 8 and -3 becomes 0. The empty list has returned above, as its
    // upper limit would be -1.
    const std::int64_t i = index < 0 ? 0 : Min64(index, stringCount - 1);
    UnselectAll();
    Select(i);
    ScrollToShow(i);
}

std::int16_t StringBrowser::HandleChar(char c) {
    const auto code = static_cast<unsigned char>(c);
    const std::int16_t page = static_cast<std::int16_t>((ymax + 1) / lineHeight);
    const std::int64_t first = Selection(0);
    // Unlike Choose, this unselects just the first selected string, so others in a longer
    // selection stay selected.
    auto step = [this, first](std::int64_t to) {
        Unselect(first);
        if (stringCount == 0) {
            return;
        }
        std::int64_t i = to < 0 ? 0 : Min64(to, stringCount - 1);
        Select(i);
        ScrollToShow(i);
    };
    switch (code) {
        case 8:
        case 127:
            UnselectAll();
            break;
        case ' ':
            ScrollLines(page);
            break;
        case 'b':
            ScrollLines(-page);
            break;
        case 'd':
            ScrollLines(page / 2);
            break;
        case 'u':
            ScrollLines(-(page / 2));
            break;
        case 'j':
            ScrollLines(1);
            break;
        case 'k':
            ScrollLines(-1);
            break;
        case 'g':
            ScrollToShow(0);
            break;
        case 'G':
            ScrollToShow(stringCount - 1);
            break;
        case '<':
            Unselect(first);
            // ymax is the view's top row, so '<' picks the top line and '>' the last whole one.
            Select(LineUnder(ymax));
            break;
        case '>':
            Unselect(first);
            Select(LineUnder(0));
            break;
        case 'n':
            step(first + 1);
            break;
        case 'p':
            step(first - 1);
            break;
        case 'a':
            if (uniqueSelection == 0) {
                SelectAll();
            }
            break;
        // Done characters are looked up after the commands, so one that is also a command, such as
        // 'n', acts as the command and does not return 1. StringEditor::HandleChar tests them
        // first.
        default:
            // The zero that ends doneChars is no done character.
            if (code != 0 && doneChars != nullptr && std::strchr(doneChars, c) != nullptr) {
                if (state != nullptr) {
                    state->SetValue(static_cast<std::int16_t>(code));
                }
                return 1;
            }
            break;
    }
    return 0;
}
