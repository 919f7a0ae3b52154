// Text layout changes within a line (insertion, deletion, replacement) and
// styles, each repainting only what it changed; the widest-line cache and
// growing the box sideways.
#include <cstring>
#include <vector>

#include "graphics/DrawContext.h"
#include "text/TextLayout.h"
#include "text/TextLayoutMath.h"
#include "utf8.h"

using textlayout::Clamp16;
using textlayout::Max;
using textlayout::Min;

namespace {

bool HoldsTab(const LayoutLine* line, std::int64_t from) {
    for (std::int64_t i = from; i < line->Length(); ++i) {
        if (line->chars[i] == '\t') {
            return true;
        }
    }
    return false;
}

}  // namespace

// Keeps the cached widest line right after line n has changed. widened lets n take over as the
// widest; narrowed covers the case where n was the widest and shrank. If it falls from 200 to 150,
// another line may be 180 wide, so the cache becomes unknown instead of 150.
void TextLayout::MeasureAfterChange(std::int16_t n, bool widened, bool narrowed) {
    if (drawContext == nullptr || widestWidth == -1) {
        return;
    }
    const std::int64_t width = LineWidth(n);
    if (widened && width > widestWidth) {
        widestWidth = width;
        widestLine = n;
    } else if (narrowed && n == widestLine && width < widestWidth) {
        widestWidth = -1;
    }
}

// With growToFit set, moves the right edge out until the widest line fits; the box is not made
// narrower here. For a box 0..99 and a content width of 130, xmax becomes 129 and 100..129 is
// drawn, including a character that the old edge cut.
void TextLayout::GrowWidth() {
    if (growToFit == 0 || drawContext == nullptr) {
        return;
    }
    const std::int64_t content = ContentWidth();
    const std::int64_t box = xmax - xmin + 1;
    if (content <= box) {
        return;
    }
    const std::int16_t old = xmax;
    xmax = Clamp16(std::int64_t{xmax} + content - box);
    RedrawClipped(std::int64_t{old} + 1, ymin, xmax, ymax);
}

// Inserts unstyled characters and reuses the pixels of the text after them where it can. A column
// outside the line is moved to its nearest end, and a count that would pass maxLength is cut.
// chars must not point into this line, because its arrays are moved before chars is read.
void TextLayout::InsertText(std::int16_t n, std::int64_t column, const char* chars,
                            std::int64_t count) {
    if (chars == nullptr || count < 1) {
        return;
    }
    LayoutLine* line = LineForWriting(n);
    if (line == nullptr) {
        return;
    }
    const std::int64_t length = line->Length();
    const std::int64_t at = static_cast<std::int64_t>(Min(Max(column, 0), length));
    const std::int64_t added =
        static_cast<std::int64_t>(Min(count, LayoutLine::maxLength - length));
    // Reserve takes the last index needed, not a count. It comes before any drawing, so a failure
    // leaves both line and screen as they were.
    if (added <= 0 || !line->Reserve(length + added - 1)) {
        return;
    }
    const bool draw = CanDraw();
    bool redrawToEnd = false;
    std::int64_t left = 0;
    std::int64_t right = 0;
    if (draw) {
        if (n == caretLine) {
            HideCaret();
        }
        // These positions describe the old text still on the screen. They must be taken before the
        // arrays change, because the copy below needs to know where the old pixels are.
        const std::vector<std::int64_t>& lefts = Measure(line);
        left = lefts[static_cast<std::size_t>(at)];
        right = std::int64_t{lefts[static_cast<std::size_t>(length)]} - 1;
        // A tab after the insertion changes width instead of moving.
        redrawToEnd = HoldsTab(line, at);
    }

    // The tail overlaps its new place, hence memmove; characters and styles must move by the same
    // amount to stay paired.
    std::memmove(line->chars + at + added, line->chars + at, static_cast<std::size_t>(length - at));
    std::memmove(line->styles + at + added, line->styles + at,
                 static_cast<std::size_t>(length - at));
    std::memcpy(line->chars + at, chars, static_cast<std::size_t>(added));
    std::memset(line->styles + at, 0, static_cast<std::size_t>(added));
    line->lastIndex = length + added - 1;
    // The stored width is for the old text; it is marked unknown before Measure and
    // MeasureAfterChange use the line again.
    line->width = -1;
    line->Changed();

    if (draw) {
        if (redrawToEnd) {
            DrawLine(n, at, lineEnd);
        } else {
            const std::vector<std::int64_t>& lefts = Measure(line);
            // The width of the insertion is measured in the new line, from the old left edge to
            // where the first character after it now begins.
            const std::int64_t w = lefts[static_cast<std::size_t>(at + added)] - left;
            const std::int64_t from = Max(left, xmin);
            // Pixels that would land beyond xmax are left out of the copy. With xmax = 99 and w =
            // 16 the source ends at 83 at the latest.
            const std::int64_t to = Min(right, std::int64_t{xmax} - w);
            std::int64_t bottom = 0;
            std::int64_t top = 0;
            Band(n, bottom, top);
            if (w > 0 && to >= from) {
                CopyBoxArea(from, bottom, to, top, w, 0);
                // What the copy did not fill: the new characters and, when
                // the insertion lies left of the box, what moved in after them.
                std::int64_t last = at + added - 1;
                if (left < xmin) {
                    last = static_cast<std::int64_t>(Max(
                        last, ColumnAt(line, static_cast<std::int64_t>(from + w) - Base(), false)));
                }
                DrawLine(n, at, last);
            } else if (right >= left) {
                DrawLine(n, at, lineEnd);
            } else {
                // Text added at the end of the line has nothing to shift, and the right area
                // beyond it already shows the right style.
                DrawLine(n, at, at + added - 1);
            }
        }
        FixEdges(n, true, true);
    }
    MeasureAfterChange(n, true, false);
    GrowWidth();
    // The insertion does not change caretColumn. If it was made before the caret, the caret now
    // stands on another character until SetCaret is called.
    if (n == caretLine) {
        ShowCaret();
    }
}

// Deletes up to count characters and closes the gap with a copy to the left. Column and count are
// cut to the line, so a negative count or a column at the end deletes nothing.
void TextLayout::DeleteText(std::int16_t n, std::int64_t column, std::int64_t count) {
    LayoutLine* line = LineForWriting(n);
    if (line == nullptr) {
        return;
    }
    const std::int64_t length = line->Length();
    const std::int64_t at = static_cast<std::int64_t>(Min(Max(column, 0), length));
    const std::int64_t removed = static_cast<std::int64_t>(Min(Max(count, 0), length - at));
    if (removed == 0) {
        return;
    }
    const bool draw = CanDraw();
    bool redrawToEnd = false;
    std::int64_t leftAt = 0;
    std::int64_t leftAfter = 0;
    std::int64_t right = 0;
    if (draw) {
        if (n == caretLine) {
            HideCaret();
        }
        const std::vector<std::int64_t>& lefts = Measure(line);
        leftAt = lefts[static_cast<std::size_t>(at)];
        leftAfter = lefts[static_cast<std::size_t>(at + removed)];
        // Pixels beyond the box cannot be copied, so the old text counts as ending at xmax at the
        // latest.
        right = Min(std::int64_t{lefts[static_cast<std::size_t>(length)]} - 1, xmax);
        redrawToEnd = HoldsTab(line, at);
    }

    const std::int64_t rest = length - at - removed;
    std::memmove(line->chars + at, line->chars + at + removed, static_cast<std::size_t>(rest));
    std::memmove(line->styles + at, line->styles + at + removed, static_cast<std::size_t>(rest));
    // The places freed at the end of both arrays are set to zero once the rest has moved down.
    std::memset(line->chars + at + rest, 0, static_cast<std::size_t>(removed));
    std::memset(line->styles + at + rest, 0, static_cast<std::size_t>(removed));
    line->lastIndex = length - removed - 1;
    line->width = -1;
    line->Changed();

    if (draw) {
        if (redrawToEnd) {
            DrawLine(n, at, lineEnd);
        } else {
            const std::int64_t w = leftAfter - leftAt;
            if (w > 0) {
                std::int64_t bottom = 0;
                std::int64_t top = 0;
                Band(n, bottom, top);
                // With characters 10 wide in a box 0..79 and ten of them from x = 0, deleting two
                // at column 3 gives w = 20. Pixels 50..79 are copied to 30..59, and 60..79 is then
                // redrawn from column 6, which brings in characters that were outside the box.
                CopyBoxArea(Max(leftAfter, std::int64_t{xmin} + w), bottom, right, top, -w, 0);
                // The vacated right end, from the character now under it.
                const std::int64_t vacated =
                    ColumnAt(line, static_cast<std::int64_t>(right - w + 1) - Base(), false);
                DrawLine(n, static_cast<std::int64_t>(Max(vacated, at)), lineEnd);
            }
        }
        FixEdges(n, true, true);
    }
    MeasureAfterChange(n, false, true);
    if (n == caretLine) {
        ShowCaret();
    }
}

// Replaces the text of line n and drops its styles, repainting from the first column that can
// differ. chars is read after the old line is freed, so it must not point into this line. A null
// chars or negative count leaves the line empty.
void TextLayout::ReplaceLine(std::int16_t n, const char* chars, std::int64_t count) {
    LayoutLine* line = LineForWriting(n);
    if (line == nullptr) {
        return;
    }
    if (n == caretLine) {
        // Hiding repaints from the line's contents, so it has to come before these are freed.
        HideCaret();
    }
    std::int64_t length = chars == nullptr || count < 0 ? 0 : count;
    if (length > LayoutLine::maxLength) {
        length = LayoutLine::maxLength;
    }
    // What the old line shows of the new one stays on the screen: the
    // characters up to the first that differs (at a caret stop, so that a
    // character keeps its marks), when they and the area left of them are
    // unstyled, as the new line is. Their cells measure the same, since a
    // cell depends only on the characters before it.
    std::int64_t same = -1;
    if (line->leftStyle == 0) {
        const std::int64_t shared = Min(line->Length(), length);
        same = 0;
        while (same < shared && line->chars[same] == chars[same] && line->styles[same] == 0) {
            ++same;
        }
        if (utf8) {
            const auto byteAt = [chars, length](std::int64_t k) {
                return k >= 0 && k < length ? static_cast<int>(static_cast<unsigned char>(chars[k]))
                                            : -1;
            };
            while (same > 0 && !utf8::IsStop(byteAt, same)) {
                --same;
            }
        }
        // With nothing in common, drawing starts at -1, which takes in the area left of the text
        // too.
        if (same == 0) {
            same = -1;
        }
    }
    line->Free();
    if (length > 0 && line->Reserve(length - 1)) {
        std::memcpy(line->chars, chars, static_cast<std::size_t>(length));
        line->lastIndex = length - 1;
        line->Changed();
    }
    line->leftStyle = 0;
    line->rightStyle = 0;
    // Replacing an unstyled abcdef with abc gives same = 3, so the three letters stay and just the
    // area after them is painted.
    DrawLine(n, same, lineEnd);
    // The new text may be wider or narrower than the old, so both cases are passed.
    MeasureAfterChange(n, true, true);
    GrowWidth();
    if (n == caretLine) {
        ShowCaret();
    }
}

void TextLayout::ChangeStyle(std::int16_t line1, std::int64_t column1, std::int16_t line2,
                             std::int64_t column2, std::int16_t bits, StyleMode mode) {
    if (line1 > line2) {
        return;
    }
    std::int64_t first = line1;
    std::int64_t last = line2;
    if (!ReserveLines(first, last)) {
        // Too many lines to hold: style the ones there are.
        first = static_cast<std::int64_t>(Max(first, firstLine));
        last = static_cast<std::int64_t>(Min(last, lastLine));
    }
    const std::uint8_t value = static_cast<std::uint8_t>(bits);
    // For a style of 5, Assign with 2 gives 2, Add with 2 gives 7 and Remove with 4 gives 1.
    auto apply = [value, mode](std::uint8_t& style) {
        switch (mode) {
            case Assign:
                style = value;
                break;
            case Add:
                style = static_cast<std::uint8_t>(style | value);
                break;
            case Remove:
                style = static_cast<std::uint8_t>(style & ~value);
                break;
        }
    };
    // The counter is wider than a line number, so the loop also ends when last is 32767.
    for (std::int64_t n = first; n <= last; ++n) {
        LayoutLine* line = LineForWriting(static_cast<std::int16_t>(n));
        if (line == nullptr) {
            continue;
        }
        const std::int64_t c1 = n == line1 ? column1 : -lineEnd;
        const std::int64_t c2 = n == line2 ? column2 : lineEnd;
        // On a single line with column1 after column2 the range is empty, and nothing is styled or
        // drawn.
        if (c1 > c2) {
            continue;
        }
        if (c1 < 0) {
            apply(line->leftStyle);
        }
        const std::int64_t end = static_cast<std::int64_t>(Min(c2, line->lastIndex));
        for (std::int64_t i = static_cast<std::int64_t>(Max(c1, 0)); i <= end; ++i) {
            apply(line->styles[i]);
        }
        // A range reaching past the last character also styles the right area; on an empty line a
        // c2 of 0 is enough.
        if (c2 > line->lastIndex) {
            apply(line->rightStyle);
        }
        DrawLine(static_cast<std::int16_t>(n), c1, c2);
    }
    // DrawLine may have painted over the caret, so it is drawn once more after the lines are done.
    if (caretLine >= line1 && caretLine <= line2) {
        DrawCaret();
    }
}

void TextLayout::SetStyle(std::int16_t line1, std::int64_t column1, std::int16_t line2,
                          std::int64_t column2, std::int16_t style) {
    ChangeStyle(line1, column1, line2, column2, style, Assign);
}

void TextLayout::AddStyle(std::int16_t line1, std::int64_t column1, std::int16_t line2,
                          std::int64_t column2, std::int16_t bits) {
    ChangeStyle(line1, column1, line2, column2, bits, Add);
}

void TextLayout::RemoveStyle(std::int16_t line1, std::int64_t column1, std::int16_t line2,
                             std::int64_t column2, std::int16_t bits) {
    ChangeStyle(line1, column1, line2, column2, bits, Remove);
}
