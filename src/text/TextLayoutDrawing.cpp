// Text layout drawing: one line over a range of columns with its edge areas,
// Redraw, ScrollTo, the shifts of rows, and the caret.
#include <vector>

#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "text/TextLayout.h"
#include "text/TextLayoutMath.h"
#include "utf8.h"

using textlayout::Clamp16;
using textlayout::FloorDiv;
using textlayout::Max;
using textlayout::Min;

namespace {

// The character of a measured line that holds x, as ColumnAtX without
// nearest: -1 left of column 0, the length at the line's right edge and the
// length plus one beyond.
std::int64_t ColumnIn(const std::vector<std::int64_t>& lefts, std::int64_t x) {
    // lefts has one entry more than the line has characters, so even an empty line has lefts[0],
    // and the last entry is the right edge of the text.
    if (x < lefts[0]) {
        return -1;
    }
    const std::int64_t length = static_cast<std::int64_t>(lefts.size()) - 1;
    for (std::int64_t i = 0; i < length; ++i) {
        // A character of no width is passed over, because its right edge does not lie beyond x.
        // With lefts 10, 18, 18, 26 an x of 18 gives 2 and not 1, 26 gives 3 (the length) and 27
        // gives 4.
        if (lefts[static_cast<std::size_t>(i) + 1] > x) {
            return i;
        }
    }
    return x == lefts[static_cast<std::size_t>(length)] ? length : length + 1;
}

constexpr std::uint8_t inverseBit = DrawContext::Inverse;

}  // namespace

// Clips to the box before drawing. A rectangle wholly outside the box ends up with left > right or
// bottom > top and is dropped, so callers can pass positions they have not clipped.
void TextLayout::ClearArea(std::int64_t left, std::int64_t bottom, std::int64_t right,
                           std::int64_t top) {
    left = Max(left, xmin);
    right = Min(right, xmax);
    bottom = Max(bottom, ymin);
    top = Min(top, ymax);
    if (left > right || bottom > top) {
        return;
    }
    drawContext->ClearRectangle(surface, Clamp16(left), Clamp16(bottom), Clamp16(right),
                                Clamp16(top));
}

void TextLayout::PaintArea(std::int64_t left, std::int64_t bottom, std::int64_t right,
                           std::int64_t top, std::uint8_t style) {
    // An area without glyphs depends on the inverse bit alone: set, the area is filled; clear, it
    // is blanked whatever the other bits say.
    if ((style & inverseBit) == 0) {
        ClearArea(left, bottom, right, top);
        return;
    }
    left = Max(left, xmin);
    right = Min(right, xmax);
    bottom = Max(bottom, ymin);
    top = Min(top, ymax);
    if (left > right || bottom > top) {
        return;
    }
    drawContext->FillRectangle(surface, Clamp16(left), Clamp16(bottom), Clamp16(right),
                               Clamp16(top));
}

void TextLayout::CopyBoxArea(std::int64_t left, std::int64_t bottom, std::int64_t right,
                             std::int64_t top, std::int64_t dx, std::int64_t dy) {
    // Both the source and where it lands stay inside the box.
    left = Max(Max(left, xmin), xmin - dx);
    // In a box from 0 to 99 with dx = 20, a source of 0..99 shrinks to 0..79, which lands on
    // 20..99. What lands nowhere or is left uncovered is up to the caller to redraw.
    right = Min(Min(right, xmax), xmax - dx);
    bottom = Max(Max(bottom, ymin), ymin - dy);
    top = Min(Min(top, ymax), ymax - dy);
    if (left > right || bottom > top || (dx == 0 && dy == 0)) {
        return;
    }
    // The target is given by its lower left corner. Source and target share one surface and
    // overlap whenever the shift is smaller than the area, so CopyArea has to cope with overlap.
    drawContext->CopyArea(surface, Clamp16(left), Clamp16(bottom), Clamp16(right), Clamp16(top),
                          surface, Clamp16(left + dx), Clamp16(bottom + dy));
}

void TextLayout::DrawLine(std::int16_t n, std::int64_t first, std::int64_t last) {
    DrawLine(n, first, last, xmin, xmax);
}

// Draws columns first to last of line n. A first below 0 takes in the area left of the text, and a
// last at or past the length takes in the area right of it. areaLeft and areaRight limit the blank
// areas alone; characters are drawn whole even where they reach past them. The caret is painted
// over and not put back, so callers must draw it again.
void TextLayout::DrawLine(std::int16_t n, std::int64_t first, std::int64_t last,
                          std::int64_t areaLeft, std::int64_t areaRight) {
    if (!CanDraw()) {
        return;
    }
    std::int64_t bottom = 0;
    std::int64_t top = 0;
    Band(n, bottom, top);
    if (n < topLine || n > bottomLine) {
        // Cut by the box: blank, never partly drawn. Only its own slot is
        // cleared, so a cell taller than the slot does not wipe a neighbour.
        ClearArea(areaLeft, bottom, areaRight, Top(n));
        return;
    }
    const LayoutLine* line = GetLine(n);
    const std::vector<std::int64_t>& lefts = Measure(line);
    const std::int64_t length = static_cast<std::int64_t>(lefts.size()) - 1;
    // The clamp is needed because from can reach length + 2 when the text ends left of the box,
    // and to can be -2 when it begins right of it.
    auto leftOf = [&lefts, length](std::int64_t c) {
        return lefts[static_cast<std::size_t>(Min(Max(c, 0), length))];
    };
    auto styleOf = [line, length](std::int64_t c) -> std::uint8_t {
        if (c < 0) {
            return line != nullptr ? line->leftStyle : 0;
        }
        if (c >= length) {
            return line != nullptr ? line->rightStyle : 0;
        }
        return line->styles[c];
    };

    // Only characters wholly inside the box are drawn.
    std::int64_t from =
        static_cast<std::int64_t>(Max(Max(first, 0), ColumnIn(lefts, std::int64_t{xmin} - 1) + 1));
    if (utf8 && line != nullptr) {
        // Drawing starts where a character does.
        const auto byteAt = [line, length](std::int64_t k) {
            return k >= 0 && k < length
                       ? static_cast<int>(static_cast<unsigned char>(line->chars[k]))
                       : -1;
        };
        while (from > 0 && from < length && !utf8::IsStop(byteAt, from)) {
            ++from;
        }
    }
    const std::int64_t to = static_cast<std::int64_t>(
        Min(Min(last, length - 1), ColumnIn(lefts, std::int64_t{xmax} + 1) - 1));

    // A character cut by the left edge is shown as a blank in its own style. With xmin = 12 and
    // lefts 10, 18, 26, from is 1 and 12..17 is painted in the style of character 0; with from = 0
    // the left area's style is used.
    if (first < from && xmin < leftOf(from)) {
        PaintArea(Max(xmin, areaLeft), bottom, Min(leftOf(from) - 1, areaRight), top,
                  styleOf(static_cast<std::int64_t>(Min(from, length)) - 1));
    }

    const Font* font = drawContext->GetFont();
    const std::int64_t cellTop = bottom + (font != nullptr ? font->Height() : 0) - 1;
    std::int64_t i = from;
    while (i <= to) {
        const std::uint8_t style = line->styles[i];
        const char c = line->chars[i];
        // A tab has no glyph, so its cell is painted as an area in its style, over the full height
        // of the band.
        if (c == '\t') {
            PaintArea(lefts[static_cast<std::size_t>(i)], bottom,
                      std::int64_t{lefts[static_cast<std::size_t>(i) + 1]} - 1, top, style);
            ++i;
            continue;
        }
        if (c == '\0') {
            ++i;  // measures 0 and shows nothing
            continue;
        }
        // Neighbours of one style are gathered into a run and drawn with a single DrawString. Tabs
        // and NULs end the run because they are handled above and must not reach the string.
        std::int64_t end = i;
        while (end + 1 <= to && line->styles[end + 1] == style && line->chars[end + 1] != '\t' &&
               line->chars[end + 1] != '\0') {
            ++end;
        }
        const std::int64_t runLeft = lefts[static_cast<std::size_t>(i)];
        const std::int64_t runRight = lefts[static_cast<std::size_t>(end) + 1] - 1;
        drawContext->SetTextStyle(
            static_cast<std::int16_t>(utf8 ? style | DrawContext::Utf8 : style));
        drawContext->SetCurrentPoint(Clamp16(runLeft), Clamp16(bottom));
        drawContext->DrawString(surface, line->chars + i, static_cast<std::int16_t>(end - i + 1));
        // With bottom = 100, top = 115 and a font 13 high, cellTop is 112 and rows 113..115 are
        // painted here. Without this, old pixels would stay above the glyphs.
        if (cellTop < top) {
            // Rows of a slot taller than the font's cell belong to the run.
            PaintArea(runLeft, cellTop + 1, runRight, top, style);
        }
        i = end + 1;
    }
    // The context keeps its text style between calls, so the last run's style must not be left set
    // for whoever draws next.
    drawContext->SetTextStyle(0);

    // Character to + 1 is either cut by the right edge or past the end of the text. styleOf gives
    // its own style in the first case and the right area's in the second, and the blank runs on to
    // areaRight.
    if (to < last) {
        const std::int64_t right = leftOf(std::int64_t{to} + 1) - 1;
        if (right < xmax) {
            PaintArea(Max(right + 1, areaLeft), bottom, areaRight, top, styleOf(to + 1));
        }
    }
}

// Redraws whatever lines touch the rectangle. It reads the current offsets and line entries, so
// these must be up to date before the call. Lines that exist are repainted over their full height
// and in whole characters, which may reach outside the rectangle.
void TextLayout::RedrawClipped(std::int64_t left, std::int64_t bottom, std::int64_t right,
                               std::int64_t top) {
    if (!CanDraw()) {
        return;
    }
    left = Max(left, xmin);
    right = Min(right, xmax);
    bottom = Max(bottom, ymin);
    top = Min(top, ymax);
    if (left > right || bottom > top) {
        return;
    }
    // y grows upwards while line numbers grow downwards, so the top of the rectangle gives the
    // lowest number.
    const std::int64_t firstRow = LineAt(top);
    const std::int64_t lastRow = LineAt(bottom);
    for (std::int64_t n64 = firstRow; n64 <= lastRow; ++n64) {
        // Rows can lie beyond the 16-bit line numbers after scrolling to either end. No line can
        // be there, so the part of the row's slot inside the rectangle is cleared.
        if (n64 < -32768 || n64 > 32767) {
            ClearArea(left, Max(Top(n64) - lineHeight + 1, bottom), right, Min(Top(n64), top));
            continue;
        }
        const std::int16_t n = static_cast<std::int16_t>(n64);
        const LayoutLine* line = GetLine(n);
        const std::int64_t c1 = ColumnAt(line, static_cast<std::int64_t>(left) - Base(), false);
        const std::int64_t c2 = ColumnAt(line, static_cast<std::int64_t>(right) - Base(), false);
        if (line != nullptr) {
            DrawLine(n, c1, c2, left, right);
        } else {
            ClearArea(left, Max(Top(n) - lineHeight + 1, bottom), right, Min(Top(n), top));
        }
        // DrawLine has just painted over the caret if it stood in these columns, so it is drawn
        // again on top.
        if (n == caretLine) {
            // By pixels, not columns: a caret before characters of no width
            // stands on the cell of the next one, which was just repainted.
            const std::vector<std::int64_t>& lefts = Measure(line);
            const std::int64_t column = CaretColumnIn(line);
            const std::int64_t cellLeft = lefts[static_cast<std::size_t>(column)];
            const std::int64_t cellRight =
                Max(lefts[static_cast<std::size_t>(
                        Min(column + 1, static_cast<std::int64_t>(lefts.size()) - 1))] -
                        1,
                    cellLeft);
            if ((c1 <= column && column <= c2) || (cellLeft <= right && cellRight >= left)) {
                DrawCaret();
            }
        }
    }
}

void TextLayout::Redraw(std::int16_t left, std::int16_t bottom, std::int16_t right,
                        std::int16_t top) {
    RedrawClipped(left, bottom, right, top);
}

// Shifts the picture between lo and hi by delta, upwards when positive, and redraws the rows this
// uncovers. For lo = 0, hi = 99 and delta = 20, rows 0..79 are copied to 20..99 and 0..19 are
// redrawn. Offsets or line entries must already be changed, since the uncovered rows are drawn
// from them.
void TextLayout::MoveRows(std::int64_t lo, std::int64_t hi, std::int64_t delta) {
    lo = Max(lo, ymin);
    hi = Min(hi, ymax);
    if (lo > hi || delta == 0 || !CanDraw()) {
        return;
    }
    // A shift by the full height or more leaves no row to reuse.
    if (delta >= hi - lo + 1 || -delta >= hi - lo + 1) {
        RedrawClipped(xmin, lo, xmax, hi);
        return;
    }
    if (delta > 0) {
        CopyBoxArea(xmin, lo, xmax, hi - delta, 0, delta);
        RedrawClipped(xmin, lo, xmax, lo + delta - 1);
    } else {
        CopyBoxArea(xmin, lo - delta, xmax, hi, 0, delta);
        RedrawClipped(xmin, hi + delta + 1, xmax, hi);
    }
}

// A copy can carry part of a line that was whole to the top or bottom of the box, where it is now
// cut. Redrawing the strips above topLine and below bottomLine blanks such pieces; lo and hi keep
// this to the rows that were shifted.
void TextLayout::RedrawPartialLines(std::int64_t lo, std::int64_t hi) {
    const std::int64_t top = Top(topLine);
    if (top < ymax && top + 1 <= hi) {
        RedrawClipped(xmin, Max(top + 1, lo), xmax, Min(ymax, hi));
    }
    const std::int64_t bottom = Top(bottomLine) - lineHeight + 1;
    if (bottom > ymin && bottom - 1 >= lo) {
        RedrawClipped(xmin, Max(ymin, lo), xmax, Min(bottom - 1, hi));
    }
}

// After a sideways copy, a character that was whole may be cut by a box edge and still show part
// of its glyph. Drawing that one column again replaces the piece with a blank in its style.
void TextLayout::FixEdges(std::int16_t n, bool left, bool right) {
    if (!CanDraw() || n < topLine || n > bottomLine) {
        return;
    }
    const LayoutLine* line = GetLine(n);
    if (line == nullptr) {
        return;
    }
    const std::vector<std::int64_t>& lefts = Measure(line);
    const std::int64_t length = line->Length();
    if (left) {
        const std::int64_t c = ColumnIn(lefts, xmin);
        if (c >= 0 && c < length && lefts[static_cast<std::size_t>(c)] < xmin) {
            DrawLine(n, c, c);
        }
    }
    if (right) {
        const std::int64_t c = ColumnIn(lefts, xmax);
        if (c >= 0 && c < length && lefts[static_cast<std::size_t>(c) + 1] - 1 > xmax) {
            DrawLine(n, c, c);
        }
    }
}

void TextLayout::ScrollTo(std::int16_t n, std::int64_t x, std::int16_t y) {
    // Whatever line was named, the top line is the one whose top lands in
    // the box's top line slot, (ymax - lineHeight, ymax].
    std::int64_t offset = std::int64_t{y} - ymax + std::int64_t{n} * lineHeight;
    std::int64_t top = -FloorDiv(-offset, lineHeight);
    // Past the ends of the 16-bit range the scroll stops at the last possible line, and offset is
    // rebuilt so that this line's top falls exactly on ymax.
    if (top < -32768 || top > 32767) {
        top = Clamp16(top);
        offset = top * lineHeight;
    }
    const std::int64_t dy = offset - yOffset;
    yOffset = static_cast<std::int64_t>(offset);
    topLine = static_cast<std::int16_t>(top);
    RecomputeBottomLine();
    if (dy != 0 && CanDraw()) {
        MoveRows(ymin, ymax, dy);
        RedrawPartialLines(ymin, ymax);
    }

    // The vertical move is finished before xOffset changes. Rows uncovered by it are thus drawn
    // with the old horizontal offset, matching the copied ones, and the sideways copy then moves
    // them together.
    const std::int64_t newOffset = x - xmin;
    const std::int64_t dx = newOffset - xOffset;
    xOffset = newOffset;
    if (dx == 0 || !CanDraw()) {
        return;
    }
    const std::int64_t width = xmax - xmin + 1;
    if (dx >= width || -dx >= width) {
        RedrawClipped(xmin, ymin, xmax, ymax);
        return;
    }
    if (dx > 0) {
        CopyBoxArea(xmin, ymin, xmax - dx, ymax, dx, 0);
        RedrawClipped(xmin, ymin, xmin + dx - 1, ymax);
    } else {
        CopyBoxArea(xmin - dx, ymin, xmax, ymax, dx, 0);
        RedrawClipped(xmax + dx + 1, ymin, xmax, ymax);
    }
    for (std::int64_t line = topLine; line <= bottomLine; ++line) {
        // Moving left can cut characters at the left edge, moving right at the right edge; the
        // opposite side was just redrawn.
        FixEdges(static_cast<std::int16_t>(line), dx<0, dx> 0);
    }
}

// A shape outside LineCaret..BoxCaret shows no caret, nor does a line that is cut by the box,
// since such a line is blank.
bool TextLayout::CaretDrawable() const {
    return CanDraw() && caretShape >= LineCaret && caretShape <= BoxCaret && caretLine >= topLine &&
           caretLine <= bottomLine;
}

// The stored column may lie past the end of the line. It is limited here for drawing and left
// unchanged, so the caret returns to it once the line is long enough.
std::int64_t TextLayout::CaretColumnIn(const LayoutLine* line) const {
    const std::int64_t length = line != nullptr ? line->Length() : 0;
    if (caretColumn < 0) {
        return 0;
    }
    return caretColumn > length ? length : caretColumn;
}

void TextLayout::DrawCaret() {
    if (!CaretDrawable()) {
        return;
    }
    const LayoutLine* line = GetLine(caretLine);
    const std::vector<std::int64_t>& lefts = Measure(line);
    const std::int64_t column = CaretColumnIn(line);
    const std::int64_t length = static_cast<std::int64_t>(lefts.size()) - 1;
    const std::int64_t left = lefts[static_cast<std::size_t>(column)];
    // A cell of no width (the end of the line, a NUL) is one pixel wide.
    const std::int64_t right = static_cast<std::int64_t>(
        Max(lefts[static_cast<std::size_t>(Min(column + 1, length))] - 1, left));
    // The caret is drawn whole or not at all, so a caret cell that reaches past the right edge of
    // the box shows nothing.
    if (left < xmin || left > xmax || right > xmax) {
        return;
    }
    const std::int16_t bottom = Clamp16(Top(caretLine) - lineHeight + 1);
    const std::int16_t top = Clamp16(Top(caretLine));
    switch (caretShape) {
        case LineCaret:
        case BarCaret:
            drawContext->DrawLine(surface, Clamp16(left), bottom, Clamp16(left), top);
            break;
        // The underline is two rows high, or one when the line itself is a single row.
        case UnderlineCaret:
            drawContext->FillRectangle(surface, Clamp16(left), bottom, Clamp16(right),
                                       bottom < top ? static_cast<std::int16_t>(bottom + 1) : top);
            break;
        case BoxCaret:
            drawContext->DrawRectangle(surface, Clamp16(left), bottom, Clamp16(right), top);
            break;
        default:
            break;
    }
}

void TextLayout::ShowCaret() {
    DrawCaret();
}

// Removes the caret by repainting the text beneath it, so it must run while the line, its caret
// position and the offsets still match the screen.
void TextLayout::HideCaret() {
    if (!CaretDrawable()) {
        return;
    }
    const LayoutLine* line = GetLine(caretLine);
    std::int64_t column = CaretColumnIn(line);
    // The caret stands on the left edge of its character; characters of no
    // width there leave that edge to the next one.
    std::int64_t last = column;
    if (line != nullptr && drawContext != nullptr) {
        const std::vector<std::int64_t>& lefts = Measure(line);
        // At the end of the line last becomes the length, which makes DrawLine repaint the right
        // area, where the caret then stands.
        while (last < line->Length() &&
               lefts[static_cast<std::size_t>(last) + 1] == lefts[static_cast<std::size_t>(last)]) {
            ++last;
        }
    }
    DrawLine(caretLine, column - 1, last);
}

void TextLayout::SetCaret(std::int16_t n, std::int64_t column) {
    // The old caret is found through caretLine and caretColumn, so it has to be hidden before they
    // change.
    HideCaret();
    caretLine = n;
    caretColumn = column;
    ShowCaret();
}

void TextLayout::SetCaretShape(std::int16_t shape) {
    // CaretDrawable tests the shape: setting an undrawable one first would make HideCaret return
    // early and leave the old caret on the screen.
    HideCaret();
    caretShape = shape;
    ShowCaret();
}
