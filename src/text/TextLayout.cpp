// Text layout set-up, geometry and measuring, and the array of lines.
#include "text/TextLayout.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "text/TextLayoutMath.h"
#include "utf8.h"

using textlayout::Clamp16;
using textlayout::FloorDiv;
using textlayout::Max;
using textlayout::Min;

namespace {

// The array of lines keeps 10 spare entries, and its size is a 16-bit count.
constexpr std::int64_t spareLines = 10;
// ReserveLines allocates last - first + 10 entries, so 32757 lines need 32766, which still fits
// the 16-bit linesAllocated.
constexpr std::int64_t maxLines = 32767 - spareLines;

}  // namespace

// A failed allocation leaves lines null with a size of 0. The readers test for that, and
// ReserveLines tries again at the next write.
TextLayout::TextLayout(std::int16_t grow) : growToFit(grow) {
    lines = new (std::nothrow) LayoutLine*[spareLines]();
    linesAllocated = lines != nullptr ? std::int16_t{spareLines} : std::int16_t{0};
}

TextLayout::~TextLayout() {
    if (lines != nullptr) {
        for (std::int64_t n = firstLine; n <= lastLine; ++n) {
            delete Entry(n);
        }
    }
    delete[] lines;
}

void TextLayout::Attach(DrawContext* context, Surface* target) {
    drawContext = context;
    surface = target;
}

void TextLayout::SetLineHeight(std::int16_t h) {
    // The height is a divisor in LineAt and RecomputeBottomLine, so it must not reach 0.
    lineHeight = h < 1 ? std::int16_t{1} : h;
}

void TextLayout::SetTabWidth(std::int16_t w) {
    tabWidth = w < 0 ? std::int16_t{0} : w;
}

void TextLayout::SetUtf8(bool on) {
    if (on == utf8) {
        return;
    }
    utf8 = on;
    // Every kept measure is void: a sentinel no font entry equals.
    measuredLine = nullptr;
    // Null would not do as the sentinel, because LineWidth uses null for a context without a font
    // and would then take the old widths as current.
    widthsFont = this;
    widestWidth = -1;
}

void TextLayout::SetBounds(std::int16_t left, std::int16_t bottom, std::int16_t right,
                           std::int16_t top) {
    xmin = left;
    ymin = bottom;
    xmax = right;
    ymax = top;
    // bottomLine depends on both ymin and, through Top, ymax, so all four edges must be stored
    // first.
    RecomputeBottomLine();
}

void TextLayout::GetBounds(std::int16_t& left, std::int16_t& bottom, std::int16_t& right,
                           std::int16_t& top) const {
    left = xmin;
    bottom = ymin;
    right = xmax;
    top = ymax;
}

std::int64_t TextLayout::Top(std::int64_t n) const {
    return ymax + static_cast<std::int64_t>(yOffset) - n * lineHeight;
}

std::int64_t TextLayout::LineAt(std::int64_t y) const {
    return FloorDiv(ymax + static_cast<std::int64_t>(yOffset) - y, lineHeight);
}

void TextLayout::RecomputeBottomLine() {
    bottomLine = Clamp16(topLine + FloorDiv(Top(topLine) - ymin + 1, lineHeight) - 1);
}

void TextLayout::Band(std::int16_t n, std::int64_t& bottom, std::int64_t& top) const {
    bottom = Top(n) - lineHeight + 1;
    const Font* font = drawContext != nullptr ? drawContext->GetFont() : nullptr;
    const std::int64_t cell = font != nullptr ? font->Height() : 0;
    // The band stands on the slot's bottom row, so a taller font cell reaches up into the slot
    // above: bottom 70 with a cell of 14 and a lineHeight of 10 gives top 83.
    top = bottom + Max(cell, lineHeight) - 1;
}

std::int16_t TextLayout::LineTop(std::int16_t n) const {
    return Clamp16(Top(n));
}

std::int16_t TextLayout::LineBottom(std::int16_t n) const {
    return Clamp16(Top(n) - lineHeight + 1);
}

std::int16_t TextLayout::LineAtY(std::int16_t y) const {
    return Clamp16(LineAt(y));
}

TextLayout::CharWidths::CharWidths(const Font* measuring, std::int64_t tab, bool utf8Text)
    : font(measuring),
      table(measuring != nullptr ? measuring->CharacterWidths() : nullptr),
      tabWidth(tab),
      utf8(utf8Text) {}

std::int64_t TextLayout::CharWidths::At(const char* chars, std::int64_t length, std::int64_t i,
                                        std::int64_t sum, std::int64_t* size) const {
    *size = 1;
    if (!utf8 || static_cast<unsigned char>(chars[i]) < 0x80) {
        return Of(chars[i], sum);
    }
    char32_t c = utf8::replacement;
    const int n = utf8::SequenceAt(chars + i, length - i, &c);
    if (n > 0) {
        *size = n;
    }
    // A mark at the start of a line has no character to combine with, so it keeps its own width.
    if (font == nullptr || (i > 0 && utf8::IsCombiningMark(c))) {
        return 0;
    }
    return font->CharacterWidth(c);
}

std::int64_t TextLayout::CharWidths::Of(char c, std::int64_t sum) const {
    if (c == '\t') {
        // Stops are counted from the start of the line, not of the box, so scrolling does not
        // change them. With tabWidth 40, a tab at sum 50 takes 30, and one exactly on a stop at 40
        // takes a full 40.
        return tabWidth > 0 ? tabWidth - sum % tabWidth : 0;
    }
    if (c == '\0') {
        return 0;
    }
    if (table != nullptr) {
        // The cast keeps bytes of 128 and up from becoming negative indexes where char is signed.
        return table[static_cast<unsigned char>(c)];
    }
    return font != nullptr ? font->Width(&c, 1) : 0;
}

TextLayout::CharWidths TextLayout::Widths() const {
    // Reads the context without a test, so callers must have ruled out null.
    return CharWidths(drawContext->GetFont(), tabWidth, utf8);
}

std::int64_t TextLayout::Width(const LayoutLine* line, std::int64_t c) const {
    if (drawContext == nullptr || line == nullptr) {
        return 0;
    }
    const std::int64_t end = static_cast<std::int64_t>(Min(Max(c, 0), line->Length()));
    const CharWidths widths = Widths();
    std::int64_t sum = 0;
    const std::int64_t length = line->Length();
    // A character is added whole at its first byte, so a c inside a UTF-8 sequence gives the x
    // after that character, as Measure does.
    for (std::int64_t i = 0, size = 1; i < end; i += size) {
        sum += widths.At(line->chars, length, i, sum, &size);
    }
    return sum;
}

const std::vector<std::int64_t>& TextLayout::Measure(const LayoutLine* line) const {
    const Font* font = drawContext != nullptr ? drawContext->GetFont() : nullptr;
    const void* fontEntry = font != nullptr ? &font->Entry() : nullptr;
    const std::int64_t base = Base();
    // A null line does not match here, so it is laid out afresh; that also keeps line->stamp from
    // being read through null. The stamp is compared because the same LayoutLine can hold other
    // text.
    if (line != nullptr && line == measuredLine && line->stamp == measuredStamp &&
        fontEntry == measuredFont && tabWidth == measuredTab && base == measuredBase &&
        (drawContext != nullptr) == measuredWithContext) {
        return measured;
    }
    measuredLine = line;
    measuredStamp = line != nullptr ? line->stamp : 0;
    measuredFont = fontEntry;
    measuredTab = tabWidth;
    measuredBase = base;
    measuredWithContext = drawContext != nullptr;
    std::vector<std::int64_t>& lefts = measured;
    const std::int64_t length = line != nullptr ? line->Length() : 0;
    // One entry more than there are bytes: the last is the right end of the text.
    lefts.resize(static_cast<std::size_t>(length) + 1);
    lefts[0] = base;
    if (drawContext == nullptr) {
        std::fill(lefts.begin(), lefts.end(), base);
        return lefts;
    }
    const CharWidths widths = Widths();
    std::int64_t sum = 0;
    for (std::int64_t i = 0, size = 1; i < length; i += size) {
        sum += widths.At(line->chars, length, i, sum, &size);
        // Columns inside a sequence get the x after it: with base 5, a two-byte character of width
        // 8 gives 5, 13, 13.
        for (std::int64_t k = 1; k <= size; ++k) {
            lefts[static_cast<std::size_t>(i + k)] = base + sum;
        }
    }
    return lefts;
}

std::int64_t TextLayout::CharLeft(std::int16_t n, std::int64_t c) const {
    return Base() + Width(GetLine(n), c);
}

std::int64_t TextLayout::CharRight(std::int16_t n, std::int64_t c) const {
    const LayoutLine* line = GetLine(n);
    if (line == nullptr || line->Length() == 0) {
        return Base();
    }
    // The last pixel of c is one before the left of c + 1. The test keeps a huge c, such as
    // lineEnd, from being stepped further; Width clamps it to the length.
    return Base() + Width(line, c < LayoutLine::maxLength ? c + 1 : c) - 1;
}

std::int64_t TextLayout::ColumnAt(const LayoutLine* line, std::int64_t x, bool nearest) const {
    // This comes before the test for an empty line, so left of an empty line the answer without
    // nearest is still -1.
    if (x < 0) {
        return nearest ? 0 : -1;
    }
    if (drawContext == nullptr || line == nullptr || line->Length() == 0) {
        return 0;
    }
    const std::int64_t length = line->Length();
    const CharWidths widths = Widths();
    std::int64_t sum = 0;
    for (std::int64_t i = 0, size = 1; i < length; i += size) {
        const std::int64_t w = widths.At(line->chars, length, i, sum, &size);
        sum += w;
        // Characters of width 0 leave sum unchanged, so a hit falls on one that has room on
        // screen.
        if (sum > x) {
            // For a character of width 8 starting at 0, sum is 8: x up to 4 gives the boundary
            // before it, x from 5 on the one after. The test for bytes of 0x80 and up below stops
            // at a tab or NUL of width 0, which is a character of its own.
            if (nearest && x > sum - w / 2) {
                std::int64_t after = i + size;
                // Past the marks that combine with the character too.
                for (std::int64_t next = 1;
                     after < length && widths.At(line->chars, length, after, sum, &next) == 0 &&
                     static_cast<unsigned char>(line->chars[after]) >= 0x80;
                     after += next) {
                }
                return after;
            }
            return i;
        }
    }
    // With two characters of width 8, x 16 gives 2 and x 17 gives 3 unless nearest is set.
    if (nearest || x == sum) {
        return length;
    }
    return length + 1;
}

std::int64_t TextLayout::ColumnAtX(std::int16_t n, std::int64_t x, std::int16_t nearest) const {
    return ColumnAt(GetLine(n), x - Base(), nearest != 0);
}

std::int64_t TextLayout::LineWidth(std::int64_t n) {
    if (drawContext == nullptr || lines == nullptr) {
        return 0;
    }
    // Widths are the font's, so a different font or tab width voids them all.
    const Font* font = drawContext->GetFont();
    const void* measuredWith = font != nullptr ? &font->Entry() : nullptr;
    // One font and tab width are recorded for all lines, so a mismatch must void every line's
    // width before any is read; voiding only line n would leave stale widths that look current.
    if (measuredWith != widthsFont || tabWidth != widthsTab) {
        for (std::int64_t i = firstLine; i <= lastLine; ++i) {
            if (Entry(i) != nullptr) {
                Entry(i)->width = -1;
            }
        }
        widthsFont = measuredWith;
        widthsTab = tabWidth;
    }
    // Entry does no range check, so n must lie in firstLine to lastLine.
    LayoutLine* line = Entry(n);
    if (line == nullptr) {
        return 0;
    }
    if (line->width == -1) {
        line->width = Width(line, LayoutLine::maxLength);
    }
    return line->width;
}

std::int64_t TextLayout::ContentWidth() {
    // Without a context nothing can be measured, so an unknown width stays -1 and is returned as
    // such.
    if (widestWidth == -1 && drawContext != nullptr) {
        std::int64_t widest = 0;
        widestLine = firstLine;
        for (std::int64_t n = firstLine; n <= lastLine && lines != nullptr; ++n) {
            const std::int64_t w = LineWidth(n);
            // The strict comparison leaves widestLine at the first of equally wide lines, or at
            // firstLine when no line has any width.
            if (w > widest) {
                widest = w;
                widestLine = static_cast<std::int16_t>(n);
            }
        }
        widestWidth = widest;
    }
    return widestWidth;
}

std::int16_t TextLayout::ContentHeight() const {
    return Clamp16((static_cast<std::int64_t>(lastLine) - firstLine + 1) * lineHeight);
}

const LayoutLine* TextLayout::GetLine(std::int16_t n) const {
    if (lines == nullptr || n < firstLine || n > lastLine) {
        return nullptr;
    }
    return lines[n - firstLine];
}

std::int64_t TextLayout::LineLength(std::int16_t n) const {
    const LayoutLine* line = GetLine(n);
    return line != nullptr ? line->Length() : 0;
}

bool TextLayout::ReserveLines(std::int64_t first, std::int64_t last) {
    // The range is only widened here, so a request inside it keeps both ends as they are.
    first = static_cast<std::int64_t>(Min(first, firstLine));
    last = static_cast<std::int64_t>(Max(last, lastLine));
    if (first < -32768 || last > 32767 || last - first + 1 > maxLines) {
        return false;
    }
    const std::int64_t used = lastLine - firstLine + 1;
    if (lines == nullptr || last - first >= linesAllocated) {
        const std::int64_t size = last - first + spareLines;
        // The trailing parentheses set the entries to null, which marks lines without text. A
        // failure returns before any member has changed.
        LayoutLine** grown = new (std::nothrow) LayoutLine*[static_cast<std::size_t>(size)]();
        if (grown == nullptr) {
            return false;
        }
        if (lines != nullptr) {
            std::memcpy(grown, lines, static_cast<std::size_t>(used) * sizeof *lines);
        }
        delete[] lines;
        lines = grown;
        linesAllocated = static_cast<std::int16_t>(size);
    }
    if (first < firstLine) {
        const std::int64_t shift = firstLine - first;
        // The old lines sit at the front of the array and move back by the number of lines added
        // before them. The ranges can overlap, hence memmove, and the vacated slots still hold
        // copies of pointers owned elsewhere in the array, so they must be nulled.
        std::memmove(lines + shift, lines, static_cast<std::size_t>(used) * sizeof *lines);
        for (std::int64_t i = 0; i < shift; ++i) {
            lines[i] = nullptr;
        }
    }
    // Set last, because used and shift above are worked out from the old range.
    firstLine = static_cast<std::int16_t>(first);
    lastLine = static_cast<std::int16_t>(last);
    return true;
}

LayoutLine* TextLayout::LineForWriting(std::int16_t n) {
    if (!ReserveLines(n, n)) {
        return nullptr;
    }
    // The reference is taken after ReserveLines, which may have replaced the array. If the
    // allocation below fails, the line stays in the range without text and the caller gets null.
    LayoutLine*& entry = Entry(n);
    if (entry == nullptr) {
        entry = new (std::nothrow) LayoutLine;
    }
    return entry;
}

void TextLayout::FreeLine(std::int64_t n) {
    LayoutLine*& entry = Entry(n);
    delete entry;
    // The line keeps its number and slot; null keeps a later delete or read from reaching the
    // freed object.
    entry = nullptr;
}
