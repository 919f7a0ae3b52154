// The text editor's pointer drags, grab scrolling with the middle button and
// rate scrolling with the right one, and the three cursors they show.
#include "TextEditor.h"
#include "core/Event.h"
#include "graphics/Cursor.h"
#include "graphics/DrawContext.h"
#include "shell/EventReader.h"
#include "text/StringEditor.h"

Cursor* TextEditor::handCursor = nullptr;
Cursor* TextEditor::scrollDownCursor = nullptr;
Cursor* TextEditor::scrollUpCursor = nullptr;

void TextEditor::CreateCursors() {
    if (handCursor == nullptr) {
        // The same open hand as the string editor's grab cursor.
        StringEditor::MakeVerticalDragCursors(drawContext, &handCursor, &scrollDownCursor,
                                              &scrollUpCursor);
    }
}

void TextEditor::GrabScroll(Event& event) {
    Cursor* previous = GetWindowCursor();
    SetWindowCursor(handCursor);
    std::int16_t previousY = event.y;
    // The poll that finds the button up still moves the text: the pointer
    // may have travelled since the poll before, and dropping that stretch
    // leaves the text short of the pointer by it.
    do {
        PollPointer(this, event);
        ScrollBy(0, static_cast<std::int16_t>(previousY - event.y));
        previousY = event.y;
    } while (event.middleDown != 0);
    SetWindowCursor(previous);
}

void TextEditor::RateScroll(Event& event) {
    Cursor* previous = GetWindowCursor();
    const std::int16_t pressY = event.y;
    for (;;) {
        ScrollBy(0, static_cast<std::int16_t>(event.y - pressY));
        SetWindowCursor(event.y < pressY ? scrollDownCursor : scrollUpCursor);
        PollPointer(this, event);
        if (event.rightDown == 0) {
            break;
        }
    }
    SetWindowCursor(previous);
}
