// The string browser's browse loop: keys, presses elsewhere, clicks and
// double clicks, drag selection, middle-button drag scrolling, right-button
// rate scrolling, and the browsers' three shared cursors.
#include <cstdint>
#include <cstdlib>

#include "controls/ChoiceState.h"
#include "core/Event.h"
#include "graphics/Cursor.h"
#include "graphics/DrawContext.h"
#include "shell/EventReader.h"
#include "text/StringBrowser.h"
#include "text/StringEditor.h"

Cursor* StringBrowser::grabCursor = nullptr;
Cursor* StringBrowser::scrollDownCursor = nullptr;
Cursor* StringBrowser::scrollUpCursor = nullptr;

namespace {

constexpr std::uint8_t firstLatin1 = 128;        // codes typed with an empty text
constexpr std::int32_t doubleClickDistance = 4;  // x plus y distance must stay below

}  // namespace

void StringBrowser::CreateCursors() {
    if (grabCursor == nullptr) {
        StringEditor::MakeVerticalDragCursors(drawContext, &grabCursor, &scrollDownCursor,
                                              &scrollUpCursor);
    }
}

std::int16_t StringBrowser::HandleKeyEvent(Event& event) {
    if (event.kind == UnicodeKey) {
        if (typeAhead) {
            TypeAheadCharacter(event.character, event.time);
        }
        return 0;
    }
    unsigned char c = 0;
    if (event.length > 0 && event.text != nullptr && event.text[0] != '\0') {
        c = static_cast<unsigned char>(event.text[0]);
    } else if (event.code >= firstLatin1) {
        c = static_cast<unsigned char>(event.code);  // a Latin-1 character: its code, no text
    } else {
        return 0;
    }
    return typeAhead ? TypedKey(c, event) : HandleChar(static_cast<char>(c));
}

void StringBrowser::HandleWheel(const Event& event) {
    if (event.code != 0 || lineHeight <= 0) {
        return;  // the list does not scroll sideways
    }
    const std::int64_t shown = (ymax + 1) / lineHeight;
    const std::int64_t lines = event.shift != 0 ? (shown > 1 ? shown : 1) : 3;
    ScrollLines(-event.delta * lines / WheelNotch);
}

void StringBrowser::HandleEvent(Event& event) {
    if (event.kind == Key || event.kind == UnicodeKey) {
        HandleKeyEvent(event);
        return;
    }
    if (event.kind == EditKey) {
        prefix.clear();
        HandleEditKey(event.code);
        return;
    }
    if (event.kind == Wheel) {
        HandleWheel(event);
        return;
    }
    // The event that starts the loop is handled like the ones after it: a
    // press that reached the browser through the program's loop counts.
    std::int16_t done = 0;
    for (;;) {
        if (event.kind == ButtonDown) {
            prefix.clear();
            done = Press(event);
        } else if (event.kind == Key || event.kind == UnicodeKey) {
            done = HandleKeyEvent(event);
        } else if (event.kind == EditKey) {
            prefix.clear();
            HandleEditKey(event.code);
        } else if (event.kind == Wheel) {
            HandleWheel(event);
        } else if (event.kind == CloseRequest) {
            PushBackEvent(event);  // the window's, once this loop has returned
            break;
        }
        if (done != 0) {
            break;
        }
        NextEvent(event);
    }
}

std::int16_t StringBrowser::Press(Event& event) {
    if (event.target != this) {
        PushBackEvent(event);
        return 1;
    }
    switch (event.code) {
        case LeftButton:
            return LeftPress(event);
        case MiddleButton:
            DragScroll(event);
            return 1;
        case RightButton:
            RateScroll(event);
            return 1;
        default:
            return 1;
    }
}

void StringBrowser::ReportDone() {
    if (state != nullptr && doneChars != nullptr && doneChars[0] != '\0') {
        state->SetValue(static_cast<std::int16_t>(static_cast<unsigned char>(doneChars[0])));
    }
}

std::int16_t StringBrowser::LeftPress(Event& event) {
    const auto time = static_cast<std::int32_t>(event.time);
    const std::int16_t x = event.x;
    const std::int16_t y = event.y;
    if (clickRemembered != 0) {
        // Subtracted with wraparound, so that a pair across the clock's wrap
        // is measured right; then taken absolute in 64 bits.
        auto apart = static_cast<std::int32_t>(static_cast<std::uint32_t>(time) -
                                               static_cast<std::uint32_t>(lastClickTime));
        std::int64_t gap = std::llabs(static_cast<std::int64_t>(apart));
        std::int32_t distance = std::abs(static_cast<std::int32_t>(x) - lastClickX) +
                                std::abs(static_cast<std::int32_t>(y) - lastClickY);
        if (gap < clickDelay && distance < doubleClickDistance) {
            ReportDone();
            return 1;
        }
    }
    const std::int64_t f = LineUnder(y);
    if (uniqueSelection != 0) {
        const std::int64_t s0 = Selection(0);
        if (s0 >= 0) {
            Unselect(s0);
            if (event.shift == 0) {
                Select(f);
            }
        } else {
            Select(f);
        }
    } else {
        dragFirst = f;
        dragLast = f;
        if (event.shift != 0 && IsSelected(f) != 0) {
            Unselect(f);
            DragSelect(event, false);
        } else {
            if (event.shift == 0) {
                UnselectAll();
            }
            Select(f);
            DragSelect(event, true);
        }
    }
    lastClickTime = time;
    lastClickX = x;
    lastClickY = y;
    clickRemembered = 1;
    if (singleClick != 0) {
        ReportDone();
        return 1;
    }
    return 0;
}

void StringBrowser::DragSelect(Event& event, bool selecting) {
    bool released = false;
    for (;;) {
        if (event.y > ymax) {
            ScrollBy(event.y - ymax);
        } else if (event.y < 0) {
            ScrollBy(event.y);
        }
        ExtendDrag(LineUnder(event.y), selecting);
        if (released) {
            break;
        }
        PollPointer(this, event);
        // The position read with the release is where the drag ends: it is
        // handled once more before the loop stops.
        released = event.leftDown == 0;
    }
}

void StringBrowser::ExtendDrag(std::int64_t to, bool selecting) {
    auto order = [](std::int64_t a, std::int64_t b, std::int64_t& low, std::int64_t& high) {
        low = a < b ? a : b;
        high = a < b ? b : a;
    };
    std::int64_t d = 0, e = 0, p = 0, q = 0;
    order(dragFirst, dragLast, d, e);
    order(dragFirst, to, p, q);
    dragLast = to;
    if (q < d || e < p) {
        if (selecting) {
            UnselectRange(d, e);
            SelectRange(p, q);
        } else {
            UnselectRange(p, q);
        }
        return;
    }
    // Lines that joined the range at either end.
    auto joined = [this, selecting](std::int64_t a, std::int64_t b) {
        if (a <= b) {
            if (selecting) {
                SelectRange(a, b);
            } else {
                UnselectRange(a, b);
            }
        }
    };
    joined(p, d - 1);
    joined(e + 1, q);
    if (selecting) {
        // Lines that left it.
        if (d < p) {
            UnselectRange(d, p - 1);
        }
        if (q < e) {
            UnselectRange(q + 1, e);
        }
    }
}

void StringBrowser::DragScroll(Event& event) {
    Cursor* previous = GetWindowCursor();
    SetWindowCursor(grabCursor);
    std::int16_t lastY = event.y;
    bool released = false;
    for (;;) {
        // The list follows the pointer: up shows what lies further down.
        ScrollBy(-(static_cast<std::int32_t>(event.y) - lastY));
        lastY = event.y;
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

void StringBrowser::RateScroll(Event& event) {
    Cursor* previous = GetWindowCursor();
    const std::int16_t pressY = event.y;
    bool released = false;
    for (;;) {
        ScrollBy(static_cast<std::int32_t>(event.y) - pressY);
        SetWindowCursor(event.y < pressY ? scrollDownCursor : scrollUpCursor);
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
