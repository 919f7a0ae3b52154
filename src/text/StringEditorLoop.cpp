// The string editor's edit loop: keys, a press elsewhere, and the three
// mouse drags (select, drag the text, rate-scroll).
#include "core/Event.h"
#include "graphics/Cursor.h"
#include "shell/EventReader.h"
#include "text/StringEditor.h"
#include "text/TextLayout.h"
#include "windows.h"

namespace {

constexpr std::int16_t noCaret = 0;
constexpr std::int16_t barCaret = 2;
constexpr std::uint8_t firstLatin1 = 128;  // codes typed with an empty text

// The character a key event carries, or 0 when it carries none. A code of
// 128 to 255 with an empty text is a Latin-1 character.
bool KeyCharacter(const Event& event, char& c) {
    if (event.meta != 0) {
        return false;  // Alt with a key is a command of the program's, never text
    }
    if (event.length > 0 && event.text != nullptr && event.text[0] != '\0') {
        c = event.text[0];
        return true;
    }
    if (event.code >= firstLatin1) {
        c = static_cast<char>(event.code);
        return true;
    }
    return false;
}

}  // namespace

void StringEditor::HandleEvent(Event& event) {
    Layout().SetCaretShape(barCaret);
    bool done = false;
    while (!done) {
        if (event.kind == Key) {
            char c = 0;
            if (KeyCharacter(event, c)) {
                done = HandleChar(c) != 0;
            }
        } else if (event.kind == EditKey) {
            HandleEditKey(event.code, event.shift != 0);
        } else if (event.kind == UnicodeKey) {
            HandleUnicode(event.character);
        } else if ((event.kind == ButtonDown && event.target != this) ||
                   event.kind == CloseRequest) {
            // The press belongs to another widget, the close request to the
            // window: they get it once this loop has returned.
            PushBackEvent(event);
            done = true;
        } else if (event.kind == ButtonDown) {
            switch (event.code) {
                case LeftButton:
                    DragSelect(event);
                    break;
                case MiddleButton:
                    DragScroll(event);
                    break;
                case RightButton:
                    RateScroll(event);
                    break;
                default:
                    break;
            }
        }
        if (!done) {
            NextEvent(event);
        }
    }
    Layout().SetCaretShape(noCaret);
}

void StringEditor::DragSelect(Event& event) {
    const std::int16_t anchor = Layout().ColumnAtX(0, event.x, 1);
    bool released = false;
    for (;;) {
        std::int32_t x0 = Layout().CharLeft(0, 0);
        if (event.x < 0) {
            x0 -= event.x;
        } else if (event.x > xmax) {
            x0 -= event.x - xmax;
        }
        if (event.x < 0 || event.x > xmax) {
            ScrollOrigin(ClampOrigin(x0));
        }
        MarkSelection(anchor, Layout().ColumnAtX(0, event.x, 1));
        if (released) {
            break;
        }
        PollPointer(this, event);
        // The position read with the release is where the drag ends: it is
        // handled once more before the loop stops.
        released = event.leftDown == 0;
    }
}

void StringEditor::DragScroll(Event& event) {
    Cursor* previous = GetWindowCursor();
    SetWindowCursor(grabCursor);
    std::int16_t lastX = event.x;
    bool released = false;
    for (;;) {
        std::int32_t x0 = Layout().CharLeft(0, 0);
        ScrollOrigin(ClampOrigin(x0 + event.x - lastX));
        lastX = event.x;
        if (released) {
            break;
        }
        PollPointer(this, event);
        // The position read with the release is where the drag ends: it is
        // handled once more before the loop stops.
        released = event.middleDown == 0;
    }
    SetWindowCursor(previous);
}

void StringEditor::RateScroll(Event& event) {
    Cursor* previous = GetWindowCursor();
    const std::int16_t pressX = event.x;
    bool released = false;
    for (;;) {
        std::int32_t x0 = Layout().CharLeft(0, 0);
        ScrollOrigin(ClampOrigin(x0 + pressX - event.x));
        SetWindowCursor(event.x < pressX ? scrollLeftCursor : scrollRightCursor);
        if (released) {
            break;
        }
        PollPointer(this, event);
        // The position read with the release is where the drag ends: it is
        // handled once more before the loop stops.
        released = event.rightDown == 0;
    }
    SetWindowCursor(previous);
}
