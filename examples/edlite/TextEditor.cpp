// The text editor widget's set-up: construction, configuration from the
// font, showing a buffer, resizing and repainting.
#include "TextEditor.h"

#include "controls/ViewExtent.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/Surface.h"
#include "text/EditBuffer.h"
#include "text/TextLayout.h"

namespace {

std::int16_t Clamp16(std::int32_t v) {
    if (v > 32767) {
        return 32767;
    }
    if (v < -32768) {
        return -32768;
    }
    return static_cast<std::int16_t>(v);
}

}  // namespace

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
    viewScale = 1;
    viewExtent = new ViewExtent();  // the creator's reference is the editor's
}

TextEditor::~TextEditor() {
    delete layout;
    Release(viewExtent);
    viewExtent = nullptr;
}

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

void TextEditor::SetBuffer(EditBuffer* newBuffer, std::int16_t position) {
    if (newBuffer == nullptr) {
        return;
    }
    delete layout;
    buffer = newBuffer;
    layout = new TextLayout(0);
    // The new layout has no styles and its caret at the start: there is no
    // old selection left to unmark.
    caret = 0;
    mark = 0;
    // Nothing is drawn until the whole widget is redrawn at the end: the
    // surface is detached meanwhile.
    Surface* const shown = surface;
    surface = nullptr;
    TextLayout& l = Layout();
    l.SetLineHeight(lineHeight);
    l.SetTabWidth(Clamp16(static_cast<std::int32_t>(tabChars) * charWidth));
    // Counted in 32 bits: a buffer of 32767 newlines would have 32768 lines,
    // one more than line numbers reach.
    std::int32_t count =
        static_cast<std::int32_t>(buffer->NewlinesBetween(0, buffer->Length())) + 1;
    if (count > 32767) {
        count = 32767;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const auto line = static_cast<std::int16_t>(i);
        const std::int16_t start = buffer->PositionOfLine(line);
        l.ReplaceLine(line, buffer->TextAt(start),
                      static_cast<std::int16_t>(buffer->LineEnd(start) - start));
    }
    textHeight = LayoutHeight();
    viewRows = static_cast<std::int32_t>(ymax) + 1;
    viewBottom = textHeight - viewRows;
    ViewExtent& e = *viewExtent;
    e.totalWidth = l.ContentWidth();
    e.viewWidth = Clamp16(static_cast<std::int32_t>(xmax) + 1);
    e.viewX = 0;
    PublishView();
    e.NotifyObservers();
    l.SetBounds(0, 0, xmax, ymax);
    Select(position);
    ScrollToCaret(1);
    surface = shown;
    if (surface != nullptr) {
        Layout().Redraw(0, 0, xmax, ymax);
    }
}

std::int32_t TextEditor::LayoutHeight() const {
    if (layout == nullptr) {
        return 0;
    }
    return (static_cast<std::int32_t>(layout->LastLine()) - layout->FirstLine() + 1) *
           layout->LineHeight();
}

void TextEditor::PublishView() {
    ViewExtent& e = *viewExtent;
    // The smallest scale that brings every vertical value into 16 bits.
    std::int32_t scale = 1;
    std::int32_t largest = textHeight;
    for (std::int32_t v : {viewBottom, -viewBottom, viewRows}) {
        largest = v > largest ? v : largest;
    }
    if (largest > 32767) {
        scale = (largest + 32766) / 32767;
    }
    viewScale = scale;
    e.totalX = 0;
    e.totalY = 0;
    e.totalHeight = static_cast<std::int16_t>(textHeight / scale);
    e.viewY = static_cast<std::int16_t>(viewBottom / scale);
    e.viewHeight = static_cast<std::int16_t>(viewRows / scale);
    if (sized == 0) {
        return;  // the steps are set by the first resize
    }
    const std::int32_t page = viewRows - lineUnit;
    if (scale == 1) {
        e.stepY = lineUnit;
        e.pageY = Clamp16(page);
    } else {
        // Steps of at least one unit, so that the movers still move.
        e.stepY = static_cast<std::int16_t>(lineUnit / scale > 0 ? lineUnit / scale : 1);
        e.pageY = static_cast<std::int16_t>(page / scale > 0 ? page / scale : 1);
    }
}

std::int16_t TextEditor::LineStep() const {
    // A step of 0 (no resize yet, or no font) counts as one line.
    return sized != 0 && lineUnit > 0 ? lineUnit : lineHeight;
}

void TextEditor::UpdateTotals() {
    if (surface == nullptr || layout == nullptr) {
        return;
    }
    const std::int32_t newHeight = LayoutHeight();
    const std::int16_t newWidth = Layout().ContentWidth();
    ViewExtent& e = *viewExtent;
    if (newHeight == textHeight && newWidth == e.totalWidth) {
        return;
    }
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
    std::int32_t newHeight = 0;
    if (layout != nullptr) {
        Layout().SetBounds(0, 0, xmax, ymax);
        newHeight = LayoutHeight();
        e.totalWidth = Layout().ContentWidth();
    }
    sized = 1;
    e.stepX = charWidth;
    e.pageX = Clamp16(static_cast<std::int32_t>(xmax) + 1 - charWidth);
    // The distance between the top of the text and the top of the view
    // stays, so the first line shown stays the same.
    const std::int32_t newRows = static_cast<std::int32_t>(ymax) + 1;
    viewBottom = newHeight - (textHeight - viewBottom - viewRows) - newRows;
    textHeight = newHeight;
    viewRows = newRows;
    e.viewWidth = Clamp16(static_cast<std::int32_t>(xmax) + 1);
    PublishView();
    e.NotifyObservers();
}

void TextEditor::RedrawArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    if (surface == nullptr || layout == nullptr) {
        return;
    }
    Layout().Redraw(x1, y1, x2, y2);
}
