// The event reader: message handling, conversion into events, the keyboard
// target, painting, placement, pointer tracking and polling, and point
// translation between widgets.
#include "shell/EventReader.h"

#include <initializer_list>

#include "core/Container.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "core/Narrowing.h"
#include "core/Widget.h"
#include "graphics/Cursor.h"
#include "shell/DisplayConnection.h"
#include "shell/Surface.h"
#include "shell/WindowClassRecord.h"
#include "windows.h"

namespace {

// Takes one message at a time from the queue and either deals with it here or turns it into an
// event for a widget. ReadPlatformEvent is the centre: moves, sizes, paints and the timer end
// there, while input goes on to the widget's filter and, if unwanted, to the parent window.
// TrackPointer compares the window under the pointer with the last one and posts enter and leave
// messages, which come back through the same reader. The three variables here carry pointer and
// capture state between calls. Native coordinates run down from the top, widget coordinates up
// from the bottom, so y is flipped with ymax wherever the two meet.
HWND lastPointerWindow;          // held the pointer at the last check; 0 after changes
HWND pointerWindow;              // the latest WindowFromPoint
std::int16_t captureButton = 0;  // 0 none, 1 left, 2 middle, 3 right

bool IsMouseMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

bool IsUnwantedInputToPass(UINT message) {
    switch (message) {
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_UNICHAR:
        case EditKeyMessage:
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
        case WM_RBUTTONUP:
            return true;
        default:
            return false;
    }
}

// A mouse message's point, in from's client coordinates, into to's.
LPARAM ConvertPoint(LPARAM lParam, HWND from, HWND to) {
    POINT point{static_cast<INT>(LOWORD(static_cast<DWORD>(lParam))),
                static_cast<INT>(HIWORD(static_cast<DWORD>(lParam)))};
    ClientToScreen(from, &point);
    ScreenToClient(to, &point);
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// Gives the message to another window; a mouse message's point follows, so
// that the receiver sees where the pointer really is.
void Retarget(MSG& message, HWND window) {
    if (!window || window == message.hwnd) {
        return;
    }
    if (IsMouseMessage(message.message)) {
        // The point is converted while message.hwnd still names the old window; after the
        // assignment below the source coordinates would be lost.
        message.lParam = ConvertPoint(message.lParam, message.hwnd, window);
    }
    message.hwnd = window;
}

// Enter and leave mean something only to a widget: a foreign window would
// pass them to DefWindowProc for nothing.
void PostToWidget(HWND window, UINT message, HWND other) {
    if (window && WidgetForWindow(window) != nullptr) {
        // The other window travels in wParam, where ReadPlatformEvent reads it to decide how far
        // up the message goes.
        PostMessage(window, message, other.value, 0);
    }
}

void Paint(Widget* widget, HWND window) {
    PAINTSTRUCT paint{};
    BeginPaint(window, &paint);
    const RECT& r = paint.rcPaint;
    if (r.right - r.left > 0 && r.bottom - r.top > 0) {
        widget->RedrawArea(r.left, Wrap16(widget->ymax - r.bottom), r.right,
                           Wrap16(widget->ymax - r.top));
    }
    EndPaint(window, &paint);
}

std::int16_t ButtonNumber(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            return 1;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            return 2;
        default:
            return 3;
    }
}

bool IsDown(INT virtualKey) {
    // The top bit of the result means the key is down now, which makes the signed value negative.
    return GetAsyncKeyState(virtualKey) < 0;
}

bool IsEditKey(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_INSERT:
        case VK_DELETE:
            return true;
        default:
            return false;
    }
}

// Where a drag whose held buttons were those of wasDown was let go, from the
// releases still waiting in the queue; point is left alone when none is. A
// held button's release is taken before any other (a click made after the
// drag, read together with it, is no part of it), and among those the
// earliest.
bool DragReleaseWaiting(const bool wasDown[3], POINT& point) {
    const UINT ups[3] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
    bool found = false;
    bool foundHeld = false;
    DWORD earliest = 0;
    for (int i = 0; i < 3; ++i) {
        MSG message{};
        if (!PeekMessage(&message, HWND(), ups[i], ups[i], PM_NOREMOVE | PM_NOYIELD)) {
            continue;
        }
        const bool earlier = static_cast<std::int32_t>(message.time - earliest) < 0;
        if (!found || (wasDown[i] && !foundHeld) || (wasDown[i] == foundHeld && earlier)) {
            found = true;
            foundHeld = wasDown[i];
            earliest = message.time;
            point = message.pt;
        }
    }
    return found;
}

// The ancestor of widget that sits directly on the Desktop (the widget
// itself when it does), and the offset of widget's origin inside it.
const Widget* TopLevelOf(const Widget* widget, std::int32_t& x, std::int32_t& y) {
    // The top-level ancestor's own position isn't added. A widget at (5, 7) in a box at (10, 20)
    // directly inside the top level adds (15, 27) to x and y. The sums are 32-bit, so deep nesting
    // doesn't wrap before the caller narrows the result.
    while (widget->parent != nullptr && widget->parent->parent != nullptr) {
        x += widget->left;
        y += widget->bottom;
        widget = widget->parent;
    }
    return widget;
}

}  // namespace

Widget* WidgetForWindow(HWND window) {
    const DisplayConnection* display = DisplayConnection::Current();
    return display != nullptr && window ? display->FindWidget(window) : nullptr;
}

void ForgetPointerWindow() {
    // With no last window, the next TrackPointer posts an enter message even if the pointer is
    // still over the same widget.
    lastPointerWindow = HWND();
}

void ResetEventReader() {
    lastPointerWindow = HWND();
    pointerWindow = HWND();
    // The capture is released only if this reader took it for a button; the variable is cleared
    // with it, so the next press can capture again.
    if (captureButton != 0) {
        captureButton = 0;
        ReleaseCapture();
    }
}

std::int16_t CaptureButton() {
    return captureButton;
}

void TrackPointer() {
    POINT point{};
    GetCursorPos(&point);
    pointerWindow = WindowFromPoint(point);
    if (pointerWindow == lastPointerWindow) {
        return;
    }
    // Going from a window into its own descendant posts no leave, since the ancestor still
    // contains the pointer. Moving between siblings posts a leave to the old one and an enter to
    // the new one.
    if (!IsChild(lastPointerWindow, pointerWindow)) {
        PostToWidget(lastPointerWindow, PointerLeftMessage, pointerWindow);
        if (IsChild(pointerWindow, lastPointerWindow)) {
            // Back out from a child into an ancestor, which never lost the
            // pointer.
            lastPointerWindow = pointerWindow;
            return;
        }
    }
    PostToWidget(pointerWindow, PointerEnteredMessage, lastPointerWindow);
    lastPointerWindow = pointerWindow;
}

HWND KeyboardTarget() {
    const HWND focus = GetFocus();
    // Keys go to the window under the pointer when it lies inside the focus window, otherwise to
    // the focus window. pointerWindow is as old as the last TrackPointer call.
    if (focus && pointerWindow && IsChild(focus, pointerWindow)) {
        return pointerWindow;
    }
    return focus;
}

void ClientOrigin(const Widget* widget, std::int16_t& x, std::int16_t& y) {
    if (widget == nullptr || widget->surface == nullptr) {
        return;
    }
    const HWND window = widget->surface->Handle();
    RECT rect{};
    if (!GetWindowRect(window, &rect)) {
        return;
    }
    POINT corner{rect.left, rect.top};
    if (widget->parent != nullptr && widget->parent->parent != nullptr) {
        ScreenToClient(GetParent(window), &corner);
    } else {
        const std::int16_t kind = widget->GetTopLevelKind();
        const DisplayConnection* display = DisplayConnection::Current();
        if ((kind == Grouped || kind == Main) && display != nullptr) {
            corner.x = Wrap16(corner.x + display->FrameWidth());
            corner.y = Wrap16(corner.y + display->FrameHeight() + display->CaptionHeight());
        }
    }
    x = corner.x;
    y = corner.y;
}

void SetPlacement(Widget* widget, std::int16_t x, std::int16_t y, std::int16_t width,
                  std::int16_t height) {
    if (widget == nullptr || widget->surface == nullptr) {
        return;
    }
    widget->left = x;
    if (widget->parent != nullptr) {
        widget->bottom = Wrap16(widget->parent->ymax - y - height + 1);
    }
    Surface& surface = *widget->surface;
    if (surface.Width() == width && surface.Height() == height) {
        return;
    }
    surface.SetSize(width, height);
    widget->xmax = Wrap16(width - 1);
    widget->ymax = Wrap16(height - 1);
    widget->Resized();
}

void PollPointer(Event& event) {
    PollPointer(nullptr, event);
}

void PollPointer(Widget* widget, Event& event) {
    if (widget == nullptr) {
        widget = event.target;
    }
    // Each read takes in the input that has come meanwhile, and one read of
    // the input can bring a release between two moves. The position is read
    // before the buttons, so that it is never newer than they are: a
    // position from after the release, reported with the button still down,
    // would drag past where it was let go, and a scroll that stops at the
    // end of the text would not come back. Once the buttons are up, the
    // place of the release itself is reported: that of a button the event
    // had down, the one the drag was made with.
    const bool wasDown[3] = {event.leftDown != 0, event.middleDown != 0, event.rightDown != 0};
    POINT point{};
    GetCursorPos(&point);
    event.control = IsDown(VK_CONTROL) ? 1 : 0;
    event.shift = IsDown(VK_SHIFT) ? 1 : 0;
    event.leftDown = IsDown(VK_LBUTTON) ? 1 : 0;
    event.middleDown = IsDown(VK_MBUTTON) ? 1 : 0;
    event.rightDown = IsDown(VK_RBUTTON) ? 1 : 0;
    if (event.leftDown == 0 && event.middleDown == 0 && event.rightDown == 0) {
        DragReleaseWaiting(wasDown, point);
    }
    event.screenX = point.x;
    event.screenY = point.y;
    if (widget != nullptr && widget->surface != nullptr) {
        ScreenToClient(widget->surface->Handle(), &point);
        event.x = point.x;
        event.y = Wrap16(widget->ymax - point.y);
    }
    event.desktop = widget != nullptr ? widget->MappedRoot() : nullptr;
}

void TranslateTo(const Widget* widget, std::int16_t& x, std::int16_t& y, const Widget* other) {
    if (widget == nullptr) {
        return;
    }
    if (widget->parent == nullptr) {
        if (other == nullptr || other->parent == nullptr) {
            return;
        }
        std::int16_t originX = 0;
        std::int16_t originY = 0;
        TranslateTo(other, originX, originY, nullptr);
        x = Wrap16(x - originX);
        y = Wrap16(y - originY);
        return;
    }
    std::int32_t pointX = x;
    std::int32_t pointY = y;
    const Widget* top = TopLevelOf(widget, pointX, pointY);
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    const Widget* otherTop = other != nullptr && other->parent != nullptr
                                 ? TopLevelOf(other, offsetX, offsetY)
                                 : nullptr;
    if (otherTop == top) {
        x = Wrap16(pointX - offsetX);
        y = Wrap16(pointY - offsetY);
        return;
    }
    const Widget* target = other != nullptr ? other : top->parent;
    if (widget->surface == nullptr || target == nullptr || target->surface == nullptr) {
        return;
    }
    POINT point{x, Wrap16(widget->ymax - y)};
    ClientToScreen(widget->surface->Handle(), &point);
    ScreenToClient(target->surface->Handle(), &point);
    x = point.x;
    y = Wrap16(target->ymax - point.y);
}

void ApplyCursor(Cursor* cursor) {
    if (cursor == nullptr) {
        cursor = standardCursor;
    }
    const HCURSOR handle =
        cursor != nullptr ? cursor->Handle() : LoadCursor(HINSTANCE(), IDC_ARROW);
    // A null handle would make SetCursor remove the pointer from the screen, so the present shape
    // is kept instead.
    if (handle) {
        SetCursor(handle);
    }
}

std::int16_t Widget::ReadPlatformEvent(Event& event, std::int16_t remove) {
    MSG& message = *event.message;
    GetMessage(&message, HWND(), 0, 0);
    Widget* owner = WidgetForWindow(message.hwnd);

    switch (message.message) {
        case WM_MOVE:
            if (owner != nullptr && owner->surface != nullptr) {
                SetPlacement(owner, static_cast<INT>(LOWORD(static_cast<DWORD>(message.lParam))),
                             static_cast<INT>(HIWORD(static_cast<DWORD>(message.lParam))),
                             owner->surface->Width(), owner->surface->Height());
            }
            ForgetPointerWindow();
            TrackPointer();
            return 0;
        case WM_TIMER:
            TrackPointer();
            return 0;
        case WM_SIZE:
            if (owner != nullptr) {
                if (message.wParam == SIZE_MINIMIZED) {
                    if (owner->GetIconName() != nullptr) {
                        SetWindowText(message.hwnd, owner->GetIconName());
                    }
                } else if (const char* title = owner->windowClass->WindowTitle()) {
                    SetWindowText(message.hwnd, title);
                }
                std::int16_t x = owner->left;
                std::int16_t y = 0;
                ClientOrigin(owner, x, y);
                SetPlacement(owner, x, y,
                             static_cast<INT>(LOWORD(static_cast<DWORD>(message.lParam))),
                             static_cast<INT>(HIWORD(static_cast<DWORD>(message.lParam))));
            }
            ForgetPointerWindow();
            TrackPointer();
            return 0;
        case WM_PAINT:
            if (owner != nullptr) {
                Paint(owner, message.hwnd);
            } else {
                PAINTSTRUCT paint{};
                BeginPaint(message.hwnd, &paint);
                EndPaint(message.hwnd, &paint);
            }
            return 0;
        case WM_SHOWWINDOW:
            if (owner != nullptr && owner->surface != nullptr) {
                if (message.wParam != 0) {
                    owner->surface->SetState(Surface::Mapped);
                    owner->Shown();
                } else {
                    owner->surface->SetState(Surface::Unmapped);
                    owner->Hidden();
                }
            }
            ForgetPointerWindow();
            TrackPointer();
            return 0;
        case WM_KEYDOWN:
            Retarget(message, KeyboardTarget());
            TranslateMessage(&message);
            if (!IsEditKey(message.wParam)) {
                return 0;
            }
            // Read on as the toolkit's own message, which a window that does
            // not want it passes to its parent as it does a character.
            message.message = EditKeyMessage;
            message.lParam = static_cast<LPARAM>((GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) |
                                                 (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0));
            break;
        case WM_SYSKEYDOWN:
            // A key typed with Alt held: its character comes as WM_SYSCHAR.
            Retarget(message, KeyboardTarget());
            TranslateMessage(&message);
            DefWindowProc(message.hwnd, message.message, message.wParam, message.lParam);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case EditKeyMessage:
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
        case WM_SYSCHAR:
        case WM_CHAR:
        case WM_UNICHAR:
        case WM_CLOSE:
        case PointerEnteredMessage:
        case PointerLeftMessage:
            break;
        case WM_MOUSEMOVE: {
            const DisplayConnection* display = DisplayConnection::Current();
            if (owner != nullptr && display != nullptr &&
                message.hwnd != display->DesktopWindow()) {
                ApplyCursor(owner->GetWindowCursor());
            }
            TrackPointer();
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN:
            if (captureButton == 0) {
                captureButton = ButtonNumber(message.message);
                SetCapture(message.hwnd);
            }
            break;
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
        case WM_RBUTTONUP:
            if (captureButton == ButtonNumber(message.message)) {
                captureButton = 0;
                ReleaseCapture();
                Retarget(message, KeyboardTarget());
            }
            break;
        default:
            DefWindowProc(message.hwnd, message.message, message.wParam, message.lParam);
            return 0;
    }

    Widget* widget = WidgetForWindow(message.hwnd);
    if (widget == nullptr) {
        if (message.message == WM_CLOSE) {
            DefWindowProc(message.hwnd, message.message, message.wParam, message.lParam);
        }
        return 0;
    }
    if (message.message == PointerEnteredMessage || message.message == PointerLeftMessage) {
        const HWND parentWindow = GetParent(message.hwnd);
        const HWND other(message.wParam);
        if (parentWindow && parentWindow != other && !IsChild(parentWindow, other)) {
            PostToWidget(parentWindow, message.message, other);
        }
    }
    if (widget->activeFilter == nullptr || widget->activeFilter->Wants(event) == 0) {
        if (message.message == WM_CLOSE) {
            // No widget answers: the platform's own answer destroys the window.
            DefWindowProc(message.hwnd, message.message, message.wParam, message.lParam);
            return 0;
        }
        const HWND parentWindow = GetParent(message.hwnd);
        if (parentWindow && IsUnwantedInputToPass(message.message)) {
            const LPARAM lParam = IsMouseMessage(message.message)
                                      ? ConvertPoint(message.lParam, message.hwnd, parentWindow)
                                      : message.lParam;
            PostMessage(parentWindow, message.message, message.wParam, lParam);
        }
        return 0;
    }
    event.target = widget;
    event.y = Wrap16(widget->ymax - event.y);
    if (remove == 0) {
        PostMessage(message.hwnd, message.message, message.wParam, message.lParam);
    }
    return 1;
}
