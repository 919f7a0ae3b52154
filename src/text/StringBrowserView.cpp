// The string browser's view: its properties and size, the ViewExtent it
// keeps for its scrollers, scrolling, AdjustView and the keys.
#include <cstdlib>
#include <cstring>

#include "controls/ChoiceState.h"
#include "controls/ViewExtent.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "text/StringBrowser.h"
#include "text/TextLayout.h"

namespace {

// Keeps viewBottom, the distance in pixels from the view's bottom edge up from the list's end, as
// the one record of where the view is. Keys and scroller requests change it through ScrollTo,
// which clamps it, publishes the position through viewExtent and then places the layout on a line.
// ApplyProperties has to set lineHeight first, because the conversions between pixels and lines
// multiply or divide by it. Heights run upwards from the bottom, so a larger viewBottom shows
// earlier lines.
constexpr std::int32_t most16 = 32767;

// Clamps before narrowing, since a plain cast would wrap: 40000 becomes 32767 here rather than
// -25536.
std::int16_t Saturate(std::int32_t v) {
    return static_cast<std::int16_t>(v > most16 ? most16 : (v < -most16 - 1 ? -most16 - 1 : v));
}

std::int32_t Min32(std::int32_t a, std::int32_t b) {
    return a < b ? a : b;
}

}  // namespace

void StringBrowser::ApplyProperties() {
    CreateCursors();
    const Font* font = drawContext != nullptr ? drawContext->GetFont() : nullptr;
    charWidth = font != nullptr ? font->Width("n") : 0;
    std::int16_t height = font != nullptr ? font->Height() : 0;
    // Never below 1, even without a font, because PlaceLayoutView, LineUnder and HandleChar divide
    // by it.
    lineHeight = height > 0 ? height : 1;
    SizeSpec sizeSpec;
    sizeSpec.width = Saturate(static_cast<std::int32_t>(columns) * charWidth);
    sizeSpec.height = Saturate(static_cast<std::int32_t>(rows) * lineHeight);
    sizeSpec.hunits = charWidth > 0 ? charWidth : 1;
    sizeSpec.vunits = lineHeight;
    // The list can shrink to one line.
    std::int32_t shrink = sizeSpec.height - lineHeight;
    // With 5 rows of 10 pixels the height is 50 and the shrink 40, leaving one line; with no rows
    // the difference is negative and counts as 0.
    sizeSpec.SetAllowances(FillAmount, FillAmount, shrink > 0 ? shrink : 0, FillAmount);
    const char* value = FindProperty("singleClick");
    // Only the exact text "on" switches it on; a missing property or "On" leaves it off.
    singleClick = value != nullptr && std::strcmp(value, "on") == 0 ? 1 : 0;
    clickDelay = defaultClickDelay;
    if (const char* delay = FindProperty("clickDelay")) {
        char* end = nullptr;
        long ms = std::strtol(delay, &end, 10);
        // When strtol finds no number, end stays at delay and the default holds. Trailing text is
        // ignored, so "250ms" gives 250.
        if (end != delay) {
            clickDelay = static_cast<std::int16_t>(ms < 0 ? 0 : (ms > most16 ? most16 : ms));
        }
    }
    Layout().SetLineHeight(lineHeight);
    SetNaturalSize(sizeSpec);
}

std::int32_t StringBrowser::TotalPixels() const {
    return static_cast<std::int32_t>(stringCount) * lineHeight;
}

void StringBrowser::Publish() {
    ViewExtent& e = *viewExtent;
    std::int32_t total = TotalPixels();
    std::int32_t view = static_cast<std::int32_t>(ymax) + 1;
    std::int32_t bottomY = viewBottom;
    // At a total of 65534 the ratio is one half, so a 400 pixel view is published as 200. The
    // products are formed in double because they could overflow 32 bits.
    if (total > most16) {
        // A list taller than 16 bits of pixels is described in proportion,
        // so that a scroller still sees where the view is; AdjustView scales
        // its requests back by the same ratio.
        bottomY = static_cast<std::int32_t>(static_cast<double>(bottomY) * most16 / total);
        view = static_cast<std::int32_t>(static_cast<double>(view) * most16 / total);
        total = most16;
    }
    e.stepX = charWidth;
    e.stepY = lineHeight;
    e.pageX = static_cast<std::int16_t>(xmax + 1);
    e.pageY = static_cast<std::int16_t>(ymax + 1);
    e.totalWidth = Saturate(static_cast<std::int32_t>(columns) * charWidth);
    e.totalHeight = Saturate(total);
    e.viewWidth = static_cast<std::int16_t>(xmax + 1);
    e.viewHeight = Saturate(view);
    e.viewY = Saturate(bottomY);
    e.NotifyObservers();
}

void StringBrowser::Resized() {
    if (atTop != 0) {
        viewExtent->viewX = 0;
        // Puts the list's first line at the top of the view, once. Later sizes keep viewBottom, so
        // the bottom edge is what stays in place.
        viewBottom = TotalPixels() - ymax - 1;
        atTop = 0;
    }
    Publish();
    TextLayout& l = Layout();
    l.SetLineHeight(lineHeight);
    l.SetBounds(0, 0, xmax, ymax);
    // The line at the top follows from the view, which a new height moves.
    PlaceLayoutView();
}

void StringBrowser::RedrawArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    Layout().Redraw(x1, y1, x2, y2);
}

void StringBrowser::PlaceLayoutView() {
    std::int32_t top = TotalPixels() - (static_cast<std::int32_t>(ymax) + 1) - viewBottom;
    std::int32_t line = top / lineHeight;
    Layout().ScrollTo(Saturate(line), 0, ymax);
}

void StringBrowser::ScrollTo(std::int32_t y) {
    std::int32_t highest = TotalPixels() - (static_cast<std::int32_t>(ymax) + 1);
    // Up to lineHeight - 1 blank pixels may lie under the last line, so that it can be shown whole
    // when the view is no multiple of lineHeight. For 20 lines of 10 pixels in a view of 35, the
    // range is -9 to 165. A list shorter than the view has highest below that limit, and both
    // bounds meet there, pinning it to the top.
    std::int32_t lowest = Min32(highest, 1 - lineHeight);
    viewBottom = y > highest ? highest : (y < lowest ? lowest : y);
    Publish();
    PlaceLayoutView();
}

void StringBrowser::ScrollBy(std::int32_t dy) {
    ScrollTo(viewBottom + dy);
}

void StringBrowser::ScrollLines(std::int32_t n) {
    // Negated because moving on to later lines lowers viewBottom.
    ScrollBy(-n * lineHeight);
}

void StringBrowser::ScrollToShow(std::int16_t index) {
    const std::int32_t b = viewBottom;
    // The height of the line's lower edge above the view's bottom: over ymax the line is above the
    // view, below 0 it is under it.
    const std::int32_t a = TotalPixels() - static_cast<std::int32_t>(lineHeight) * (index + 1) - b;
    const std::int32_t view = static_cast<std::int32_t>(ymax) + 1;
    if (a > ymax) {
        ScrollTo(b + a - ymax);
    } else if (a < 0) {
        // PlaceLayoutView rounds the top line down, which would cut off the wanted line in a view
        // of 35 with 10 pixel lines. Going one line further leaves it whole.
        ScrollTo(b + a - (view % lineHeight == 0 ? 0 : lineHeight));
    }
}

void StringBrowser::AdjustView(ViewExtent& requested) {
    std::int32_t offset = static_cast<std::int32_t>(requested.viewY) - requested.totalY;
    std::int32_t own = TotalPixels();
    double y = offset;
    // An empty list (or an empty request) has no ratio to scale by.
    if (own != 0 && requested.totalHeight != 0) {
        // Undoes Publish's scaling: if 65534 pixels were published as 32767, an offset of 100
        // becomes 200.
        y = static_cast<double>(offset) / (static_cast<double>(requested.totalHeight) / own);
    }
    // Converting a double outside the 32-bit range is undefined, so it is limited before the cast.
    if (y > 2147483647.0 || y < -2147483647.0) {
        y = y > 0 ? 2147483647.0 : -2147483647.0;
    }
    ScrollTo(static_cast<std::int32_t>(y));
}

std::int16_t StringBrowser::LineUnder(std::int16_t y) const {
    std::int16_t view = static_cast<std::int16_t>(ymax + 1);
    // The strip below the last whole line: a view of 35 with 10 pixel lines leaves 5, so y = 0 is
    // raised into the third line.
    std::int16_t lowest = static_cast<std::int16_t>(view % lineHeight);
    if (y < lowest) {
        y = lowest;
    }
    // Also covers a view lower than one line, where lowest equals view and would lie outside it.
    if (y > view - 1) {
        y = static_cast<std::int16_t>(view - 1);
    }
    return layout->LineAtY(y);
}

std::int16_t StringBrowser::HandleChar(char c) {
    const auto code = static_cast<unsigned char>(c);
    const std::int16_t page = static_cast<std::int16_t>((ymax + 1) / lineHeight);
    const std::int16_t first = Selection(0);
    auto step = [this, first](std::int32_t to) {
        Unselect(first);
        if (stringCount == 0) {
            return;
        }
        std::int16_t i = static_cast<std::int16_t>(to < 0 ? 0 : Min32(to, stringCount - 1));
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
            ScrollToShow(static_cast<std::int16_t>(stringCount - 1));
            break;
        case '<':
            Unselect(first);
            Select(LineUnder(ymax));
            break;
        case '>':
            Unselect(first);
            Select(LineUnder(0));
            break;
        case 'n':
            step(static_cast<std::int32_t>(first) + 1);
            break;
        case 'p':
            step(static_cast<std::int32_t>(first) - 1);
            break;
        case 'a':
            if (uniqueSelection == 0) {
                SelectAll();
            }
            break;
        // The keys above take precedence: one of them in doneChars still performs its command and
        // does not end the loop.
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
