// The string editor's text and selection: construction, the buffer and its
// copy on layout line 0, the character table and the scrolling rule.
#include "text/StringEditor.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "controls/ChoiceState.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/Clipboard.h"
#include "text/EditBuffer.h"
#include "text/TextLayout.h"
#include "utf8.h"
#include "windows.h"

const char StringEditorDone[] = {DoneAccept, DoneNextField, DoneCancel, DoneEscape, 0};

namespace {

constexpr std::int16_t inverseStyle = 4;  // DrawContext::Inverse, the selection's look

enum ControlChar : unsigned char {
    ControlA = 1,   // to the start of the line
    ControlB = 2,   // one character back
    ControlD = 4,   // delete forwards
    ControlE = 5,   // to the end of the line
    ControlF = 6,   // one character on
    Backspace = 8,  // delete backwards
    ControlU = 21,  // select everything
    ControlW = 23,  // take in the word before the selection
    ControlY = 25,  // paste the clipboard's text
    FirstPrintable = 32,
    Delete = 127,  // delete backwards, as backspace
};

std::int16_t Min(std::int16_t a, std::int16_t b) {
    return a < b ? a : b;
}

std::int16_t Max(std::int16_t a, std::int16_t b) {
    return a > b ? a : b;
}

}  // namespace

StringEditor::StringEditor(ChoiceState* choice, const char* sampleText, const char* done) {
    Construct(choice, sampleText, done);
}

StringEditor::StringEditor(const char* instanceName, ChoiceState* choice, const char* sampleText,
                           const char* done)
    : Widget(instanceName) {
    Construct(choice, sampleText, done);
}

void StringEditor::Construct(ChoiceState* newState, const char* newSample, const char* done) {
    SetClassName("StringEditor");
    storageSize = textCapacity;
    // One byte beyond the text, so that a full buffer still ends in a zero.
    storage = new char[storageSize + 1]();
    buffer = new EditBuffer(storage, 0, storageSize);
    selectionStart = 0;
    selectionEnd = 0;
    state = newState;
    doneChars = done;
    sample = newSample;
    if (state != nullptr) {
        state->AddObserver(this);
    }
    layout = new TextLayout(0);
    layout->SetCaretShape(0);
    auto* filter = new EventFilter();
    filter->Accept(Key);
    // Control-A and control-B share their codes with the buttons, which a
    // filter for keys alone leaves out.
    filter->AcceptCode(Key, ControlA);
    filter->AcceptCode(Key, ControlB);
    filter->Accept(ButtonDown);
    filter->Accept(EditKey);
    filter->Accept(UnicodeKey);  // typed in UTF-8, refused with the bell in code page 1252
    inputFilter = filter;        // the creator's reference becomes the widget's
    SetText(sample);
}

StringEditor::~StringEditor() {
    if (state != nullptr) {
        state->RemoveObserver(this);
    }
    delete buffer;
    delete[] storage;
    delete layout;
}

TextLayout& StringEditor::Layout() {
    layout->Attach(drawContext, surface);
    return *layout;
}

void StringEditor::ApplyProperties() {
    CreateCursors();
    const Font* font = drawContext != nullptr ? drawContext->GetFont() : nullptr;
    SizeSpec sizeSpec;
    if (font != nullptr) {
        const char* text = sample != nullptr ? sample : "";
        std::size_t n = std::strlen(text);
        const auto count = static_cast<std::int16_t>(n < 32767 ? n : 32767);
        sizeSpec.width = utf8 ? font->Utf8Width(text, count) : font->Width(text, count);
        sizeSpec.height = font->Height();
    }
    sizeSpec.SetAllowances(FillAmount, FillAmount, 0, 0);
    Layout().SetLineHeight(sizeSpec.height);
    SetNaturalSize(sizeSpec);
}

void StringEditor::Resized() {
    Layout().SetBounds(0, 0, xmax, ymax);
    Select(selectionStart, selectionEnd);
}

void StringEditor::RedrawArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    Layout().Redraw(x1, y1, x2, y2);
}

void StringEditor::SetText(const char* text) {
    buffer->Delete(0, buffer->Length());
    if (text != nullptr) {
        // Measured before narrowing: a text of 40000 characters must not turn
        // into a negative count.
        std::size_t n = std::strlen(text);
        buffer->Insert(0, text, Fitting(text, static_cast<std::int64_t>(n), textCapacity));
    }
    std::int16_t lineEnd = buffer->LineEnd(0);
    Layout().ReplaceLine(0, storage, lineEnd);
    // The new line has no styles, so the old selection has nothing left to
    // unmark and must not keep the new one out of the line.
    selectionStart = 0;
    selectionEnd = 0;
    Select(lineEnd);
}

void StringEditor::SetUtf8(bool on) {
    if (on == utf8) {
        return;
    }
    utf8 = on;
    Layout().SetUtf8(on);
    // The same bytes, measured and drawn the new way; the selection's styles
    // go with the old line and are set again.
    const std::int16_t start = selectionStart;
    const std::int16_t end = selectionEnd;
    Layout().ReplaceLine(0, storage, buffer->LineEnd(0));
    selectionStart = 0;
    selectionEnd = 0;
    Select(start, end);
}

std::int16_t StringEditor::Fitting(const char* chars, std::int64_t count, std::int16_t room) const {
    if (count <= room) {
        return static_cast<std::int16_t>(count);
    }
    if (room <= 0) {
        return 0;
    }
    if (!utf8) {
        return room;
    }
    // Back to the start of the character that the room cuts, if it cuts one.
    auto byteAt = [chars, count](std::int64_t i) {
        return i >= 0 && i < count ? static_cast<unsigned char>(chars[i]) : -1;
    };
    std::int16_t n = room;
    while (n > 0 && !utf8::IsBoundary(byteAt, n)) {
        --n;
    }
    return n;
}

std::int16_t StringEditor::Next(std::int16_t p) const {
    const std::int16_t length = buffer->Length();
    if (!utf8) {
        return Min(static_cast<std::int16_t>(p + 1), length);
    }
    const char* text = storage;
    auto byteAt = [text, length](std::int64_t i) {
        return i >= 0 && i < length ? static_cast<unsigned char>(text[i]) : -1;
    };
    return static_cast<std::int16_t>(utf8::NextStop(byteAt, p, length));
}

std::int16_t StringEditor::Previous(std::int16_t p) const {
    if (!utf8) {
        return Max(0, static_cast<std::int16_t>(p - 1));
    }
    const char* text = storage;
    const std::int16_t length = buffer->Length();
    auto byteAt = [text, length](std::int64_t i) {
        return i >= 0 && i < length ? static_cast<unsigned char>(text[i]) : -1;
    };
    return static_cast<std::int16_t>(utf8::PreviousStop(byteAt, p));
}

void StringEditor::Edit(const char* text, std::int16_t start, std::int16_t end) {
    SetText(text);
    Select(start, end);
    Event event;
    event.kind = Enter;
    event.target = nullptr;
    HandleEvent(event);
}

void StringEditor::ClampToLine(std::int16_t& start, std::int16_t& end) const {
    std::int16_t lineStart = buffer->LineStart(selectionStart);
    std::int16_t lineEnd = buffer->LineEnd(selectionEnd);
    std::int16_t low = Min(start, end);
    std::int16_t high = Max(start, end);
    // Both ends are held inside the line: a caret moved past the line's end
    // (control-F at the end) stays a caret at the end.
    start = Min(Max(low, lineStart), lineEnd);
    end = Min(Max(high, lineStart), lineEnd);
    if (utf8) {
        // A position inside a character (or before a combining mark) widens
        // to the whole character: the start back, the end on.
        const char* text = storage;
        const std::int16_t length = buffer->Length();
        auto byteAt = [text, length](std::int64_t i) {
            return i >= 0 && i < length ? static_cast<unsigned char>(text[i]) : -1;
        };
        while (start > lineStart && !utf8::IsStop(byteAt, start)) {
            --start;
        }
        while (end < lineEnd && !utf8::IsStop(byteAt, end)) {
            ++end;
        }
        if (low == high) {
            end = start;  // a caret stays one
        }
    }
}

std::int16_t StringEditor::ClampOrigin(std::int32_t x0) {
    std::int32_t leftmost = static_cast<std::int32_t>(xmax) - Layout().ContentWidth();
    if (leftmost > 0) {
        leftmost = 0;
    }
    if (x0 < leftmost) {
        x0 = leftmost;
    }
    if (x0 > 0) {
        x0 = 0;
    }
    return static_cast<std::int16_t>(x0);
}

void StringEditor::ScrollOrigin(std::int16_t x0) {
    Layout().ScrollTo(0, x0, ymax);
}

void StringEditor::Select(std::int16_t position) {
    Select(position, position);
}

void StringEditor::Select(std::int16_t start, std::int16_t end) {
    ClampToLine(start, end);
    TextLayout& l = Layout();
    std::int32_t x0 = l.CharLeft(0, 0);
    // The characters on both sides of the caret are brought into view: one
    // before it and two after it.
    std::int16_t before = l.CharLeft(0, static_cast<std::int16_t>(end - 1));
    std::int16_t after = l.CharRight(0, static_cast<std::int16_t>(end + 1));
    if (utf8) {
        before = l.CharLeft(0, Previous(end));
        const std::int16_t beyond = Next(Next(end));
        after = l.CharRight(0, beyond > end ? beyond - 1 : end);
    }
    if (before < 0) {
        x0 += xmax / 2 - before;
    } else if (after > xmax) {
        x0 += xmax / 2 - after;
    }
    ScrollOrigin(ClampOrigin(x0));
    MarkSelection(start, end);
}

void StringEditor::MarkSelection(std::int16_t start, std::int16_t end) {
    ClampToLine(start, end);
    TextLayout& l = Layout();
    const std::int16_t oldStart = selectionStart;
    const std::int16_t oldEnd = selectionEnd;
    // Characters a..b - 1 of line 0 get style.
    auto style = [&l](std::int16_t a, std::int16_t b, std::int16_t s) {
        if (a < b) {
            l.SetStyle(0, a, 0, static_cast<std::int16_t>(b - 1), s);
        } else if (b < a) {
            l.SetStyle(0, b, 0, static_cast<std::int16_t>(a - 1), s);
        }
    };
    if (end < oldStart || oldEnd < start) {
        style(oldStart, oldEnd, 0);
        style(start, end, inverseStyle);
    } else {
        // Only the ends change: what joined the selection is inverted, what
        // left it is cleared.
        style(start, oldStart, start < oldStart ? inverseStyle : 0);
        style(oldEnd, end, end > oldEnd ? inverseStyle : 0);
    }
    selectionStart = start;
    selectionEnd = end;
    if (start == end) {
        l.SetCaret(0, start);
    } else {
        l.SetCaret(-1, start);
    }
}

void StringEditor::ReplaceSelection(const char* chars, std::int16_t count) {
    TextLayout& l = Layout();
    if (selectionEnd > selectionStart) {
        std::int16_t n = static_cast<std::int16_t>(selectionEnd - selectionStart);
        buffer->Delete(selectionStart, n);
        l.DeleteText(0, selectionStart, n);
        selectionEnd = selectionStart;
    }
    std::int16_t accepted = 0;
    if (count > 0) {
        const auto room = static_cast<std::int16_t>(storageSize - buffer->Length());
        accepted = buffer->Insert(selectionStart, chars, Fitting(chars, count, room));
        if (accepted > 0) {
            l.InsertText(0, selectionStart, chars, accepted);
        }
    }
    Select(static_cast<std::int16_t>(selectionStart + accepted));
}

void StringEditor::Paste(bool primary) {
    std::string text;
    Clipboard::Take(primary ? Clipboard::Which::Primary : Clipboard::Which::Clipboard,
                    utf8 ? Clipboard::Encoding::Utf8 : Clipboard::Encoding::Cp1252, &text);
    // The field shows one line: the text up to its first line end.
    text.resize(std::min(text.find_first_of("\n\r"), text.size()));
    if (text.empty()) {
        MessageBeep(0);
        return;
    }
    // What the buffer does not hold is left out, as with typing.
    const auto count = static_cast<std::int16_t>(std::min<std::size_t>(text.size(), 0x7FFF));
    ReplaceSelection(text.data(), count);
}

void StringEditor::HandleEditKey(std::uint8_t virtualKey, bool shift) {
    if (virtualKey == VK_INSERT && shift) {
        Paste(true);  // Shift-Insert: the primary selection, as in X programs
        return;
    }
    // The arrows, Home, End and Delete do what their control keys do.
    switch (virtualKey) {
        case VK_LEFT:
            HandleChar(static_cast<char>(ControlB));
            break;
        case VK_RIGHT:
            HandleChar(static_cast<char>(ControlF));
            break;
        case VK_HOME:
            HandleChar(static_cast<char>(ControlA));
            break;
        case VK_END:
            HandleChar(static_cast<char>(ControlE));
            break;
        case VK_DELETE:
            HandleChar(static_cast<char>(ControlD));
            break;
        default:
            break;
    }
}

std::int16_t StringEditor::HandleChar(char c) {
    const auto code = static_cast<unsigned char>(c);
    // The zero that ends doneChars is no done character.
    if (code != 0 && doneChars != nullptr && std::strchr(doneChars, c) != nullptr) {
        if (state != nullptr) {
            state->SetValue(static_cast<std::int16_t>(code));
        }
        return 1;
    }
    const std::int16_t length = buffer->Length();
    switch (code) {
        case ControlA:
            Select(buffer->LineStart(selectionStart));
            break;
        case ControlB:
            Select(Previous(selectionStart));
            break;
        case ControlD:
            if (selectionStart == selectionEnd) {
                // Not past the line's end either: the newline after it is
                // text the field does not show.
                std::int16_t end = buffer->LineEnd(selectionEnd);
                MarkSelection(selectionStart, Min(Next(selectionEnd), end));
            }
            ReplaceSelection(nullptr, 0);
            break;
        case ControlE:
            Select(buffer->LineEnd(selectionEnd));
            break;
        case ControlF:
            Select(Next(selectionEnd));
            break;
        case Backspace:
        case Delete:
            if (selectionStart == selectionEnd) {
                MarkSelection(Previous(selectionStart), selectionEnd);
            }
            ReplaceSelection(nullptr, 0);
            break;
        case ControlU:
            Select(0, length);
            break;
        case ControlW:
            Select(buffer->WordStart(Max(0, static_cast<std::int16_t>(selectionStart - 1))),
                   selectionEnd);
            break;
        case ControlY:
            Paste(false);
            break;
        default:
            if (utf8 && code >= 0x80) {
                HandleUnicode(utf8::FromCp1252(code));  // a key types code page 1252
            } else if (code >= FirstPrintable) {
                ReplaceSelection(&c, 1);
            }
            break;
    }
    return 0;
}

void StringEditor::HandleUnicode(char32_t c) {
    // A cp1252 text has no byte for it; nor has any text a character for
    // U+FFFD standing for one of the bytes code page 1252 leaves undefined.
    if (!utf8 || c == utf8::replacement || c < FirstPrintable || c == Delete || c > 0x10FFFF ||
        (c >= 0xD800 && c <= 0xDFFF)) {
        MessageBeep(0);
        return;
    }
    std::string bytes;
    utf8::Append(bytes, c);
    ReplaceSelection(bytes.data(), static_cast<std::int16_t>(bytes.size()));
}
