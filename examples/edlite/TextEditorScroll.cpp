// The text editor's view: keeping the caret in view, scrolling by distances
// and to positions, the requests of scrollers and movers, and the text
// position under a point.
#include <cmath>
#include <limits>

#include "TextEditor.h"
#include "controls/ViewExtent.h"
#include "text/EditBuffer.h"
#include "text/TextLayout.h"

namespace {

// How much of the free space around the caret's cell an alignment puts on
// its left (horizontal) or below it (vertical): none, half or all.
enum Share : std::int16_t { NoShare = 0, HalfShare = 1, AllShare = 2 };

Share HorizontalShare(std::int16_t alignment) {
    switch (alignment) {
        case TopCenter:
        case Center:
        case BottomCenter:
        case HorizontalCenter:
            return HalfShare;
        case TopRight:
        case CenterRight:
        case BottomRight:
        case Right:
            return AllShare;
        default:  // left alignments and those without a horizontal part
            return NoShare;
    }
}

Share VerticalShare(std::int16_t alignment) {
    switch (alignment) {
        case BottomLeft:
        case BottomCenter:
        case BottomRight:
        case Bottom:
            return NoShare;
        case TopLeft:
        case TopCenter:
        case TopRight:
        case Top:
            return AllShare;
        default:
            return HalfShare;
    }
}

std::int32_t Apply(Share share, std::int32_t space) {
    return share == NoShare ? 0 : (share == HalfShare ? space / 2 : space);
}

std::int32_t Clamp(std::int32_t v, std::int32_t low, std::int32_t high) {
    return v < low ? low : (v > high ? high : v);
}

// A real scroll request truncated towards zero into 32 bits; NaN is 0.
std::int32_t Truncate(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (v >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(v);
}

}  // namespace

void TextEditor::ScrollToCaret(std::int16_t force) {
    if (buffer == nullptr) {
        return;
    }
    TextLayout& l = Layout();
    const std::int16_t line = buffer->LineNumberOf(caret);
    const std::int16_t column = buffer->ColumnOf(caret);
    const std::int32_t cellLeft = l.CharLeft(line, column);
    const std::int32_t cellRight = l.CharRight(line, column);
    // The rows in 32 bits: far from the view they need not fit in 16.
    const std::int32_t top = static_cast<std::int32_t>(ymax) + l.YOffset() -
                             static_cast<std::int32_t>(line) * l.LineHeight();
    const std::int32_t cellBottom = top - l.LineHeight() + 1;
    const std::int32_t dx = Apply(HorizontalShare(alignment), xmax - (cellRight - cellLeft));
    const std::int32_t dy = Apply(VerticalShare(alignment), ymax - (top - cellBottom));
    const std::int32_t sx = force != 0 || cellLeft < 0 || cellRight > xmax ? cellLeft - dx : 0;
    const std::int32_t sy = force != 0 || cellBottom < 0 || top > ymax ? cellBottom - dy : 0;
    if (sx != 0 || sy != 0) {
        MoveView(static_cast<std::int32_t>(viewExtent->viewX) + sx, viewBottom + sy);
    }
}

void TextEditor::ScrollToPoint(std::int16_t x, std::int16_t y) {
    const std::int16_t dx = x < 0 ? x : (x > xmax ? static_cast<std::int16_t>(x - xmax) : 0);
    const std::int16_t dy = y < 0 ? y : (y > ymax ? static_cast<std::int16_t>(y - ymax) : 0);
    ScrollBy(dx, dy);
}

void TextEditor::ScrollBy(std::int16_t dx, std::int16_t dy) {
    if (dx != 0 || dy != 0) {
        MoveView(static_cast<std::int32_t>(viewExtent->viewX) + dx, viewBottom + dy);
    }
}

void TextEditor::ScrollViewTo(std::int16_t x, std::int16_t y) {
    MoveView(x, y);
}

void TextEditor::MoveView(std::int32_t x, std::int32_t y) {
    ViewExtent& e = *viewExtent;
    const std::int32_t highest = textHeight - viewRows;
    const std::int32_t lowest = highest < -(viewRows / 2) ? highest : -(viewRows / 2);
    viewBottom = Clamp(y, lowest, highest);
    const std::int32_t rightmost = static_cast<std::int32_t>(e.totalWidth) - e.viewWidth / 2;
    e.viewX = static_cast<std::int16_t>(Clamp(x, 0, rightmost > 0 ? rightmost : 0));
    PublishView();
    e.NotifyObservers();
    if (layout == nullptr) {
        return;
    }
    // Line 0's top goes to ymax + distance, where distance is how far the
    // top of the view lies below the top of the text. The layout is given
    // the line at the top of the view instead of line 0, with the same
    // effect, so that a tall text's offset need not fit in 16 bits.
    TextLayout& l = Layout();
    const std::int32_t distance = textHeight - viewBottom - viewRows;
    const std::int32_t step = l.LineHeight();
    std::int32_t line = distance / step;
    if (distance < 0 && distance % step != 0) {
        --line;  // rounded towards minus infinity
    }
    const std::int32_t y0 = static_cast<std::int32_t>(ymax) + distance - line * step;
    l.ScrollTo(static_cast<std::int16_t>(Clamp(line, -32768, 32767)),
               static_cast<std::int16_t>(-e.viewX), static_cast<std::int16_t>(y0));
}

void TextEditor::AdjustView(ViewExtent& requested) {
    ViewExtent& e = *viewExtent;
    // The requester's units may differ from the editor's; a requested total
    // of 0 scales by 1.
    const double s = requested.totalHeight != 0
                         ? static_cast<double>(e.totalHeight) / requested.totalHeight
                         : 1.0;
    const double x = e.totalX + std::trunc(s * (requested.viewX - requested.totalX));
    const double y = e.totalY + std::trunc(s * (requested.viewY - requested.totalY));
    // Vertically the extent holds pixels divided by viewScale.
    MoveView(Truncate(x), Truncate(y * viewScale));
    requested = e;
}

std::int16_t TextEditor::PositionAt(std::int16_t x, std::int16_t y) {
    if (buffer == nullptr) {
        return 0;
    }
    TextLayout& l = Layout();
    const std::int16_t line = l.LineAtY(y);
    if (line >= buffer->LineCount() && buffer->LineCount() > 0) {
        return buffer->Length();
    }
    const std::int16_t start = buffer->PositionOfLine(line);
    const std::int16_t column = l.ColumnAtX(line, x, 1);
    // Along the line only: a column never reaches past its newline.
    const std::int16_t end = buffer->LineEnd(start);
    const std::int32_t p = static_cast<std::int32_t>(start) + (column > 0 ? column : 0);
    return static_cast<std::int16_t>(p < end ? p : end);
}
