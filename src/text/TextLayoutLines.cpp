// Text layout line operations: lines inserted or deleted after or before a
// line, the rest shifted on screen with one copy and only the new or exposed
// rows redrawn; growing the box to hold new lines.
#include <cstring>

#include "text/TextLayout.h"
#include "text/TextLayoutMath.h"

using textlayout::Clamp16;
using textlayout::FloorDiv;
using textlayout::Max;
using textlayout::Min;

// Takes the numbers the lines had before the removal, so call it before widestLine is renumbered.
// A widestWidth of -1 means that the widest line is not known.
void TextLayout::AfterLinesRemoved(std::int64_t first, std::int64_t last) {
    if (widestWidth != -1 && widestLine >= first && widestLine <= last) {
        widestWidth = -1;
    }
}

void TextLayout::InsertLinesAfter(std::int16_t n, std::int16_t count) {
    if (count <= 0) {
        return;
    }
    const std::int64_t oldLast = lastLine;
    const std::int64_t end = static_cast<std::int64_t>(Max(lastLine, n));
    // Line numbers end at 32767: with the last line at 32760 and a count of 10, 7 lines are added.
    // If the array cannot be extended, nothing changes.
    const std::int64_t added = static_cast<std::int64_t>(Min(count, 32767 - end));
    if (added <= 0 || !ReserveLines(Min(firstLine, n), end + added)) {
        return;
    }
    // The caret is taken off the old picture before the copy moves it.
    const bool draw = CanDraw();
    // The caret keeps its line number while the text under it moves, so it is hidden over the old
    // text and shown again over the new.
    const bool caretMoves = caretLine > n;
    if (draw && caretMoves) {
        HideCaret();
    }
    // Runs from the last line down, so that an entry is moved before another one lands on it. The
    // old slot is set to null because the line now belongs to its new number.
    for (std::int64_t i = oldLast; i > n; --i) {
        Entry(i + added) = Entry(i);
        Entry(i) = nullptr;
    }
    if (widestLine > n) {
        widestLine = Clamp16(std::int64_t{widestLine} + added);
    }
    if (draw) {
        // Line n + 1 had its top at Top(n) - lineHeight; everything from there down moves by the
        // height of the new lines, while line n stays.
        MoveRows(ymin, Top(n) - lineHeight, -std::int64_t{added} * lineHeight);
        RedrawPartialLines(ymin, Top(n) - lineHeight);
        if (caretMoves) {
            ShowCaret();
        }
    }
    if (growToFit != 0) {
        const std::int64_t bottom = Top(lastLine) - lineHeight + 1;
        if (bottom < ymin) {
            const std::int16_t old = ymin;
            ymin = Clamp16(bottom);
            // bottomLine must follow the new ymin before the redraw, or DrawLine would still blank
            // the lines that have just come into the box.
            RecomputeBottomLine();
            RedrawClipped(xmin, ymin, xmax, std::int64_t{old} - 1);
        }
    }
}

void TextLayout::DeleteLinesAfter(std::int16_t n, std::int16_t count) {
    // Brings n into the held range, so that the entries after it can be counted from lastLine.
    if (!ReserveLines(n, n)) {
        return;
    }
    // A negative count, or an n that is already the last line, gives no more than 0 and ends the
    // call below.
    const std::int64_t removed = static_cast<std::int64_t>(Min(count, std::int64_t{lastLine} - n));
    if (removed <= 0) {
        return;
    }
    const bool draw = CanDraw();
    const bool caretMoves = caretLine > n;
    if (draw && caretMoves) {
        HideCaret();
    }
    // The lines are freed before the later ones move down into their entries; the other order
    // would lose the pointers.
    for (std::int64_t i = n + 1; i <= n + removed; ++i) {
        FreeLine(i);
    }
    for (std::int64_t i = n + removed + 1; i <= lastLine; ++i) {
        Entry(i - removed) = Entry(i);
        Entry(i) = nullptr;
    }
    lastLine = static_cast<std::int16_t>(lastLine - removed);
    // A widest line among the removed ones makes the width unknown. One further down keeps its
    // width and just gets its new number.
    AfterLinesRemoved(n + 1, n + removed);
    if (widestWidth != -1 && widestLine > n + removed) {
        widestLine = static_cast<std::int16_t>(widestLine - removed);
    }
    if (draw) {
        MoveRows(ymin, Top(n) - lineHeight, std::int64_t{removed} * lineHeight);
        RedrawPartialLines(ymin, Top(n) - lineHeight);
        if (caretMoves) {
            ShowCaret();
        }
    }
}

void TextLayout::InsertLinesBefore(std::int16_t n, std::int16_t count) {
    if (count <= 0) {
        return;
    }
    const std::int64_t start = static_cast<std::int64_t>(Min(firstLine, n));
    // Line numbers begin at -32768, so start + 32768 is the room left in front of the first line.
    const std::int64_t added = static_cast<std::int64_t>(Min(count, start + 32768));
    if (added <= 0 || !ReserveLines(start - added, Max(lastLine, n))) {
        return;
    }
    const bool draw = CanDraw();
    const bool caretMoves = caretLine < n;
    if (draw && caretMoves) {
        HideCaret();
    }
    // Lines before n take lower numbers and n keeps its own. Going upwards empties a slot before a
    // later line needs it.
    for (std::int64_t i = start; i < n; ++i) {
        Entry(i - added) = Entry(i);
        Entry(i) = nullptr;
    }
    if (widestLine < n) {
        widestLine = Clamp16(std::int64_t{widestLine} - added);
    }
    if (draw) {
        MoveRows(Top(n) + 1, ymax, std::int64_t{added} * lineHeight);
        RedrawPartialLines(Top(n) + 1, ymax);
        if (caretMoves) {
            ShowCaret();
        }
    }
    if (growToFit != 0) {
        const std::int64_t top = Top(firstLine);
        if (top > ymax) {
            // The lines stay where they are; the box reaches up to them.
            const std::int16_t old = ymax;
            const std::int16_t grown = Clamp16(top);
            // Lines are placed from ymax + yOffset, so the offset gives up what ymax gains. With
            // ymax = 100, yOffset = 0, lineHeight = 10 and firstLine = -2, the box grows to 120,
            // yOffset becomes -20 and topLine -2.
            yOffset -= grown - old;
            ymax = grown;
            topLine = Clamp16(-FloorDiv(-std::int64_t{yOffset}, lineHeight));
            RecomputeBottomLine();
            RedrawClipped(xmin, std::int64_t{old} + 1, xmax, ymax);
        }
    }
}

void TextLayout::DeleteLinesBefore(std::int16_t n, std::int16_t count) {
    if (!ReserveLines(n, n)) {
        return;
    }
    const std::int64_t removed = static_cast<std::int64_t>(Min(count, std::int64_t{n} - firstLine));
    if (removed <= 0) {
        return;
    }
    const bool draw = CanDraw();
    const bool caretMoves = caretLine < n;
    if (draw && caretMoves) {
        HideCaret();
    }
    for (std::int64_t i = n - removed; i < n; ++i) {
        FreeLine(i);
    }
    // The lines before the freed ones keep their array entries and take
    // numbers count higher; line n and those after it close the gap.
    const std::int64_t at = n - firstLine;
    const std::int64_t used = lastLine - firstLine + 1;
    std::memmove(lines + at - removed, lines + at,
                 static_cast<std::size_t>(used - at) * sizeof *lines);
    for (std::int64_t i = used - removed; i < used; ++i) {
        lines[i] = nullptr;
    }
    firstLine = static_cast<std::int16_t>(firstLine + removed);
    AfterLinesRemoved(n - removed, n - 1);
    if (widestWidth != -1 && widestLine < n - removed) {
        widestLine = static_cast<std::int16_t>(widestLine + removed);
    }
    if (draw) {
        // Rows above line n move down over the freed lines; line n and those below it stay on the
        // screen.
        MoveRows(Top(n) + 1, ymax, -std::int64_t{removed} * lineHeight);
        RedrawPartialLines(Top(n) + 1, ymax);
        if (caretMoves) {
            ShowCaret();
        }
    }
}
