// The text editor widget's set-up: construction, configuration from the
// font, showing a buffer, resizing and repainting.
#include "TextEditor.h"

#include "controls/ViewExtent.h"
#include "core/Narrowing.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/Surface.h"
#include "text/EditBuffer.h"
#include "text/TextLayout.h"
#include "utf8.h"

namespace {}  // namespace

TextEditor::TextEditor(std::int16_t newRows, std::int16_t newColumns, std::int16_t newTabChars,
                       std::int16_t newHighlight) {
    Construct(newRows, newColumns, newTabChars, newHighlight);
}

TextEditor::TextEditor(const char* instanceName, std::int16_t newRows, std::int16_t newColumns,
                       std::int16_t newTabChars, std::int16_t newHighlight)
    : Widget(instanceName) {
    Construct(newRows, newColumns, newTabChars, newHighlight);
}

void TextEditor::Construct(std::int16_t newRows, std::int16_t newColumns, std::int16_t newTabChars,
                           std::int16_t newHighlight) {
    SetClassName("TextEditor");
    buffer = nullptr;
    layout = nullptr;
    caret = 0;
    mark = 0;
    tabChars = newTabChars;
    // Never below 1, here or in ApplyProperties, because TopBufferLine divides by it even when no
    // font has been measured. lineUnit keeps the plain font height, which may be 0.
    lineHeight = 1;
    highlight = newHighlight;
    rows = newRows;
    columns = newColumns;
    alignment = Center;
    charWidth = 0;
    lineUnit = 0;
    textHeight = 0;
    viewBottom = 0;
    viewRows = 0;
    sized = 0;
    base = 0;
    held = 0;
    longest = 0;
    viewExtent = new ViewExtent();  // the creator's reference is the editor's
}

TextEditor::~TextEditor() {
    delete layout;
    Release(viewExtent);
    viewExtent = nullptr;
}

// Attaches on every call because surface changes under the layout: SetBuffer and Rebuild set it to
// null while they work. Callers check layout first, since it is dereferenced here unconditionally.
TextLayout& TextEditor::Layout() {
    layout->Attach(drawContext, surface);
    return *layout;
}

void TextEditor::ApplyProperties() {
    CreateCursors();
    const Font* font = drawContext != nullptr ? drawContext->GetFont() : nullptr;
    charWidth = font != nullptr ? font->Width("n") : std::int16_t{0};
    lineUnit = font != nullptr ? font->Height() : std::int16_t{0};
    SizeSpec sizeSpec;
    // Multiplied in 32 bits: 5000 columns of 8 pixels make 40000, which is more than 16 bits hold,
    // so the product is narrowed only afterwards.
    sizeSpec.width = Clamp16(static_cast<std::int32_t>(columns) * charWidth);
    sizeSpec.height = Clamp16(static_cast<std::int32_t>(rows) * lineUnit);
    sizeSpec.SetAllowances(FillAmount, FillAmount, FillAmount, FillAmount);
    sizeSpec.hunits = charWidth;
    sizeSpec.vunits = lineUnit;
    lineHeight = lineUnit > 0 ? lineUnit : std::int16_t{1};
    if (layout != nullptr) {
        layout->SetLineHeight(lineHeight);
        layout->SetTabWidth(Clamp16(static_cast<std::int32_t>(tabChars) * charWidth));
    }
    SetNaturalSize(sizeSpec);
}

// The cast keeps bytes in 0..255, apart from the -1 for no byte. Where char is signed, byte 0xFF
// would otherwise read as -1 too.
int TextEditor::BufferBytes::operator()(std::int64_t i) const {
    char c;
    if (i < 0 || i >= text->Length() || text->CopyOut(i, &c, 1) != 1) {
        return -1;
    }
    return static_cast<unsigned char>(c);
}

void TextEditor::SetUtf8(bool on) {
    utf8 = on;
}

// The ends of the text count as stops without being tested, and a p outside the text comes back
// unchanged. With a three-byte character at 4 to 6, p = 6 steps back to 4.
TextEditor::Position TextEditor::SnapBackward(Position p) const {
    if (!utf8 || buffer == nullptr) {
        return p;
    }
    const auto byteAt = ByteReader();
    while (p > 0 && p < buffer->Length() && !utf8::IsStop(byteAt, p)) {
        --p;
    }
    return p;
}

// The mirror of SnapBackward: with a three-byte character at 4 to 6 and a new character at 7, p =
// 5 goes to 7.
TextEditor::Position TextEditor::SnapForward(Position p) const {
    if (!utf8 || buffer == nullptr) {
        return p;
    }
    const auto byteAt = ByteReader();
    while (p > 0 && p < buffer->Length() && !utf8::IsStop(byteAt, p)) {
        ++p;
    }
    return p;
}

TextEditor::Position TextEditor::CharactersFrom(Position p, Position n) const {
    if (buffer == nullptr) {
        return p;
    }
    const Position length = buffer->Length();
    if (!utf8) {
        if (n >= 0) {
            // Compares n with the room left instead of adding first, so a huge n cannot overflow:
            // from 10 in a text of 100, any n of 90 or more gives 100.
            return n < length - p ? p + n : length;
        }
        return -n < p ? p + n : 0;
    }
    const auto byteAt = ByteReader();
    // Characters differ in length, so UTF-8 text is walked one stop at a time and the cost grows
    // with n.
    for (; n > 0 && p < length; --n) {
        p = utf8::NextStop(byteAt, p, length);
    }
    for (; n < 0 && p > 0; ++n) {
        p = utf8::PreviousStop(byteAt, p);
    }
    return p;
}

void TextEditor::SetBuffer(EditBuffer* newBuffer, Position position) {
    if (newBuffer == nullptr) {
        return;
    }
    buffer = newBuffer;
    // The new layout has no styles and its caret at the start: there is no
    // old selection left to unmark.
    caret = 0;
    mark = 0;
    longest = buffer->LongestLineLength();
    textHeight = TextHeight();
    viewRows = static_cast<std::int64_t>(ymax) + 1;
    // Puts the top of the view at the top of the text: a text of 3000 pixels in a view of 400
    // gives 2600. A shorter text gives a negative value, 100 in 400 being -300.
    viewBottom = textHeight - viewRows;
    // Nothing is drawn until the whole widget is redrawn at the end: the
    // surface is detached meanwhile.
    Surface* const shown = surface;
    surface = nullptr;
    Rebuild(buffer->LineNumberOf(position));
    ViewExtent& e = *viewExtent;
    // Assigned outright, because Rebuild only ever raises this total and would keep the width of a
    // wider buffer shown before.
    e.totalWidth = TextWidth();
    e.viewWidth = static_cast<std::int64_t>(xmax) + 1;
    e.viewX = 0;
    PublishView();
    e.NotifyObservers();
    Select(position);
    ScrollToCaret(1);
    surface = shown;
    if (surface != nullptr) {
        Layout().Redraw(0, 0, xmax, ymax);
    }
}

std::int64_t TextEditor::TextHeight() const {
    return buffer != nullptr ? buffer->LineCount() * lineHeight : 0;
}

std::int64_t TextEditor::TextWidth() {
    if (layout == nullptr) {
        return 0;
    }
    const std::int64_t measured = Layout().ContentWidth();
    if (base == 0 && held == buffer->LineCount()) {
        return measured;
    }
    // The lines outside the window are not measured, so their width is guessed: 200 characters at
    // 8 pixels give 1600. A held line measured wider than that wins.
    const std::int64_t estimate = longest * charWidth;
    return measured > estimate ? measured : estimate;
}

std::int64_t TextEditor::TopBufferLine() const {
    const std::int64_t distance = textHeight - viewBottom - viewRows;
    std::int64_t line = distance / lineHeight;
    // Division truncates towards zero: with the view starting 30 pixels above the text, -30 / 20
    // gives -1, but the view's top lies in line -2.
    if (distance < 0 && distance % lineHeight != 0) {
        --line;  // rounded towards minus infinity
    }
    return line;
}

std::int16_t TextEditor::LayoutLineOf(std::int64_t n) const {
    return n >= base && n < base + held ? static_cast<std::int16_t>(n - base) : std::int16_t{-1};
}

// Only raises the value, so a line that gets shorter leaves it alone; SetBuffer takes a fresh one
// from the buffer.
void TextEditor::NoteLineLength(Position p) {
    const Position length = buffer->LineEnd(p) - buffer->LineStart(p);
    longest = length > longest ? length : longest;
}

void TextEditor::Rebuild(std::int64_t centre) {
    const std::int64_t lines = buffer->LineCount();
    if (lines <= wholeTextLines) {
        base = 0;
        held = lines;
    } else {
        // Three pages before and after the view; never fewer than a hundred
        // lines each side, so short views do not rebuild at every step.
        const std::int64_t page = PageLines() > 0 ? PageLines() : 1;
        const std::int64_t margin = 3 * page > 100 ? 3 * page : 100;
        base = centre - margin > 0 ? centre - margin : 0;
        const std::int64_t last = centre + page + margin < lines ? centre + page + margin : lines;
        held = last - base;
    }
    // Any reference got from Layout() or GetLayout() before this call dangles afterwards and must
    // be fetched again.
    delete layout;
    layout = new TextLayout(0);
    Surface* const shown = surface;
    // Layout() now attaches the new layout to no surface, so filling it draws nothing.
    surface = nullptr;
    TextLayout& l = Layout();
    l.SetLineHeight(lineHeight);
    l.SetTabWidth(Clamp16(static_cast<std::int32_t>(tabChars) * charWidth));
    l.SetUtf8(utf8);
    for (std::int64_t n = 0; n < held; ++n) {
        const Position start = buffer->PositionOfLine(base + n);
        const Position end = buffer->LineEnd(start);
        l.ReplaceLine(static_cast<std::int16_t>(n), buffer->Span(start, end - start), end - start);
    }
    l.SetBounds(0, 0, xmax, ymax);
    // The lines now held may be wider than any known so far; the observers
    // hear of it with the next move of the view.
    const std::int64_t width = TextWidth();
    viewExtent->totalWidth = width > viewExtent->totalWidth ? width : viewExtent->totalWidth;
    // The selection and the caret as they were, on the lines now held.
    if (caret != mark) {
        // The new lines carry no styles, so the whole selection is highlighted again, not just a
        // change to it.
        l.SetCaretShape(TextLayout::NoCaret);
        StyleStretch(SelectionStart(), SelectionEnd(), true);
    } else {
        l.SetCaret(LayoutLineOf(buffer->LineNumberOf(caret)), buffer->ColumnOf(caret));
    }
    PlaceLayout();
    surface = shown;
    // When SetBuffer calls, the surface was null already and stays so; SetBuffer then does the one
    // redraw itself.
    if (surface != nullptr) {
        Layout().Redraw(0, 0, xmax, ymax);
    }
}

bool TextEditor::KeepViewInWindow() {
    if (layout == nullptr || (base == 0 && held == buffer->LineCount())) {
        return false;
    }
    const std::int64_t top = TopBufferLine();
    const std::int64_t lines = buffer->LineCount();
    const std::int64_t first = top > 0 ? top : 0;
    const std::int64_t below = top + PageLines() + 1;
    const std::int64_t last = below < lines - 1 ? below : lines - 1;
    if (first >= base && last < base + held) {
        return false;
    }
    Rebuild(top);
    return true;
}

// Writes the vertical values and leaves the widths and the call to NotifyObservers to the caller,
// so observers hear once of a complete extent.
void TextEditor::PublishView() {
    ViewExtent& e = *viewExtent;
    e.totalX = 0;
    e.totalY = 0;
    e.totalHeight = textHeight;
    e.viewY = viewBottom;
    e.viewHeight = viewRows;
    if (sized == 0) {
        return;  // the steps are set by the first resize
    }
    e.stepY = lineUnit;
    // A page is one line short of the view: 400 pixels with lines of 20 move by 380, keeping one
    // line in sight.
    e.pageY = viewRows - lineUnit;
}

std::int16_t TextEditor::LineStep() const {
    // A step of 0 (no resize yet, or no font) counts as one line.
    return sized != 0 && lineUnit > 0 ? lineUnit : lineHeight;
}

// Call it after the layout lines are refreshed, since TextWidth measures them.
void TextEditor::UpdateTotals() {
    if (surface == nullptr || layout == nullptr) {
        return;
    }
    const std::int64_t newHeight = TextHeight();
    const std::int64_t newWidth = TextWidth();
    ViewExtent& e = *viewExtent;
    if (newHeight == textHeight && newWidth == e.totalWidth) {
        return;
    }
    // Must come before textHeight is overwritten. Two new lines of 20 pixels raise the height from
    // 3000 to 3040 and viewBottom from 2530 to 2570, so the top stays 70 pixels down.
    viewBottom += newHeight - textHeight;
    textHeight = newHeight;
    e.totalWidth = newWidth;
    PublishView();
    e.NotifyObservers();
}

void TextEditor::Resized() {
    if (surface == nullptr) {
        return;
    }
    ViewExtent& e = *viewExtent;
    std::int64_t newHeight = 0;
    if (layout != nullptr) {
        Layout().SetBounds(0, 0, xmax, ymax);
        newHeight = TextHeight();
        e.totalWidth = TextWidth();
    }
    // Set before PublishView, which would otherwise return without writing the vertical steps.
    sized = 1;
    e.stepX = charWidth;
    e.pageX = static_cast<std::int64_t>(xmax) + 1 - charWidth;
    // The distance between the top of the text and the top of the view
    // stays, so the first line shown stays the same.
    const std::int64_t newRows = static_cast<std::int64_t>(ymax) + 1;
    // Uses the old textHeight and viewRows, so both are replaced only below. At 70 pixels down a
    // text of 3000, a view growing from 400 to 600 gets 3000 - 70 - 600 = 2330.
    viewBottom = newHeight - (textHeight - viewBottom - viewRows) - newRows;
    textHeight = newHeight;
    viewRows = newRows;
    e.viewWidth = static_cast<std::int64_t>(xmax) + 1;
    PublishView();
    e.NotifyObservers();
    if (layout != nullptr) {
        // A taller view can reach past the lines held; the check comes last because it reads the
        // new view.
        KeepViewInWindow();
    }
}

// Draws from the lines already held; a repaint does not move or refill the window.
void TextEditor::RedrawArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    if (surface == nullptr || layout == nullptr) {
        return;
    }
    Layout().Redraw(x1, y1, x2, y2);
}
