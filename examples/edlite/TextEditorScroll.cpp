// The text editor's view: keeping the caret in view, scrolling by distances
// and to positions, the requests of scrollers and movers, and the text
// position under a point.
#include <algorithm>
#include <cmath>
#include <limits>

#include "TextEditor.h"
#include "controls/ViewExtent.h"
#include "core/Narrowing.h"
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

std::int64_t Apply(Share share, std::int64_t space) {
    return share == NoShare ? 0 : (share == HalfShare ? space / 2 : space);
}

std::int64_t Clamp(std::int64_t v, std::int64_t low, std::int64_t high) {
    return v < low ? low : (v > high ? high : v);
}

// A real scroll request truncated towards zero into 64 bits; NaN is 0.
std::int64_t Truncate(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    // Far beyond any text, and still far from overflowing when added to.
    constexpr double limit = 4611686018427387904.0;  // 2^62
    if (v <= -limit) {
        return -(std::int64_t{1} << 62);
    }
    if (v >= limit) {
        return std::int64_t{1} << 62;
    }
    return static_cast<std::int64_t>(v);
}

}  // namespace

void TextEditor::ScrollToCaret(std::int16_t force) {
    if (buffer == nullptr) {
        return;
    }
    const std::int64_t line = buffer->LineNumberOf(caret);
    const Position column = buffer->ColumnOf(caret);
    // The caret's line must be held to be measured.
    if (LayoutLineOf(line) < 0) {
        Rebuild(line);
    }
    TextLayout& l = Layout();
    const std::int16_t inLayout = LayoutLineOf(line);
    const std::int64_t cellLeft = l.CharLeft(inLayout, column);
    const std::int64_t cellRight = l.CharRight(inLayout, column);
    // Line 0's top lies the view's distance from the text's top above ymax.
    const std::int64_t distance = textHeight - viewBottom - viewRows;
    const std::int64_t top = static_cast<std::int64_t>(ymax) + distance - line * lineHeight;
    const std::int64_t cellBottom = top - lineHeight + 1;
    // A cell larger than the view (a tab in a narrow window) has no free
    // space to share: its left edge, where the caret stands, and its top
    // come into view.
    const std::int64_t dx =
        Apply(HorizontalShare(alignment), std::max<std::int64_t>(0, xmax - (cellRight - cellLeft)));
    const std::int64_t dy =
        Apply(VerticalShare(alignment), std::max<std::int64_t>(0, ymax - (top - cellBottom)));
    const std::int64_t sx = force != 0 || cellLeft < 0 || cellRight > xmax ? cellLeft - dx : 0;
    const std::int64_t sy = force != 0 || cellBottom < 0 || top > ymax ? cellBottom - dy : 0;
    if (sx != 0 || sy != 0) {
        MoveView(viewExtent->viewX + sx, viewBottom + sy);
    }
}

void TextEditor::ScrollToPoint(std::int16_t x, std::int16_t y) {
    const std::int64_t dx = x < 0 ? x : (x > xmax ? x - xmax : 0);
    const std::int64_t dy = y < 0 ? y : (y > ymax ? y - ymax : 0);
    ScrollBy(dx, dy);
}

void TextEditor::ScrollBy(std::int64_t dx, std::int64_t dy) {
    if (dx != 0 || dy != 0) {
        MoveView(viewExtent->viewX + dx, viewBottom + dy);
    }
}

void TextEditor::ScrollViewTo(std::int64_t x, std::int64_t y) {
    MoveView(x, y);
}

void TextEditor::MoveView(std::int64_t x, std::int64_t y) {
    ViewExtent& e = *viewExtent;
    const std::int64_t highest = textHeight - viewRows;
    const std::int64_t lowest = highest < -(viewRows / 2) ? highest : -(viewRows / 2);
    viewBottom = Clamp(y, lowest, highest);
    const std::int64_t rightmost = e.totalWidth - e.viewWidth / 2;
    e.viewX = Clamp(x, 0, rightmost > 0 ? rightmost : 0);
    PublishView();
    e.NotifyObservers();
    if (layout == nullptr) {
        return;
    }
    if (KeepViewInWindow()) {
        return;  // filled anew, and drawn at the new view
    }
    PlaceLayout();
}

void TextEditor::PlaceLayout() {
    // The layout is given the line at the top of the view instead of its
    // line 0, so that a tall text's offset need not fit in 16 bits; the top
    // line's offset within the view's top row is less than a line.
    const std::int64_t distance = textHeight - viewBottom - viewRows;
    const std::int64_t line = TopBufferLine();
    const std::int64_t y0 = static_cast<std::int64_t>(ymax) + distance - line * lineHeight;
    Layout().ScrollTo(Clamp16(line - base), -viewExtent->viewX, static_cast<std::int16_t>(y0));
}

void TextEditor::AdjustView(ViewExtent& requested) {
    ViewExtent& e = *viewExtent;
    // The requester's units may differ from the editor's; a requested total
    // of 0 scales by 1, and so does the editor's own total, exactly.
    const bool own = requested.totalHeight == 0 || requested.totalHeight == e.totalHeight;
    const double s = own ? 1.0 : static_cast<double>(e.totalHeight) / requested.totalHeight;
    const std::int64_t x =
        own ? e.totalX + (requested.viewX - requested.totalX)
            : Truncate(static_cast<double>(e.totalX) +
                       std::trunc(s * static_cast<double>(requested.viewX - requested.totalX)));
    const std::int64_t y =
        own ? e.totalY + (requested.viewY - requested.totalY)
            : Truncate(static_cast<double>(e.totalY) +
                       std::trunc(s * static_cast<double>(requested.viewY - requested.totalY)));
    MoveView(x, y);
    requested = e;
}

TextEditor::Position TextEditor::PositionAt(std::int16_t x, std::int16_t y) {
    if (buffer == nullptr) {
        return 0;
    }
    TextLayout& l = Layout();
    const std::int64_t line = base + l.LineAtY(y);
    if (line >= buffer->LineCount() && buffer->LineCount() > 0) {
        return buffer->Length();
    }
    const Position start = buffer->PositionOfLine(line);
    const std::int16_t inLayout = LayoutLineOf(line);
    const Position column = inLayout >= 0 ? l.ColumnAtX(inLayout, x, 1) : 0;
    // Along the line only: a column never reaches past its newline.
    const Position end = buffer->LineEnd(start);
    const Position p = start + (column > 0 ? column : 0);
    return p < end ? p : end;
}
