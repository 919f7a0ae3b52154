// The window list: opening, closing and bringing back windows, and the run
// loop that takes closed windows off the desktop between events.
#include "WindowManager.h"

#include "EditorWindow.h"
#include "WindowEntry.h"
#include "core/Alignment.h"
#include "core/Container.h"
#include "core/Desktop.h"
#include "core/Event.h"
#include "core/SizeSpec.h"
#include "shell/Surface.h"
#include "winuser.h"

namespace {

// Where window is on the screen, as the corner that InsertAt with
// BottomLeft takes to put it back there. Read from the native window,
// because the widget's own record follows only once the window's move
// message has been read. A framed window is placed by the left of its frame
// and, below the top of the screen, with its caption above the given top.
// Unchanged without a window.
void ScreenCorner(const Desktop* desktop, const Widget* window, std::int16_t& x, std::int16_t& y) {
    RECT frame{};
    if (window->surface == nullptr || !GetWindowRect(window->surface->Handle(), &frame)) {
        return;
    }
    const std::int32_t top = frame.top + GetSystemMetrics(SM_CYCAPTION);
    x = static_cast<std::int16_t>(frame.left);
    y = static_cast<std::int16_t>(desktop->ymax - top - (window->naturalSize->height - 1));
}

// Brings a window the user minimized back to its frame. The toolkit's
// iconic flag only says how a window is first shown, so the native window
// is restored here.
void Deiconify(Widget* window) {
    if (window->surface != nullptr && IsIconic(window->surface->Handle())) {
        ShowWindow(window->surface->Handle(), SW_RESTORE);
    }
    window->SetIconic(0);
}

// Whether every widget of the tree got its native window: creation stops
// short where the window system has no more windows to give.
bool Whole(Widget* widget) {
    if (widget->surface == nullptr) {
        return false;
    }
    Widget* buffer[Container::listCapacity];
    Widget** list = nullptr;
    std::int16_t count = 0;
    widget->ListChildren(buffer, Container::listCapacity, list, count);
    bool whole = true;
    for (std::int16_t i = 0; i < count && whole; ++i) {
        whole = Whole(list[i]);
    }
    if (list != buffer) {
        delete[] list;
    }
    return whole;
}

}  // namespace

WindowManager::WindowManager(Desktop* screen) : desktop(screen), windows(nullptr), quit(0) {}

WindowManager::~WindowManager() {
    for (WindowEntry* entry = windows; entry != nullptr; entry = entry->next) {
        if (entry->window->parent != nullptr) {
            desktop->Remove(entry->window);
        }
    }
    // Every window goes before any entry: a window's destructor marks its
    // own entry closed.
    for (WindowEntry* entry = windows; entry != nullptr; entry = entry->next) {
        delete entry->window;
        entry->window = nullptr;
    }
    while (windows != nullptr) {
        WindowEntry* next = windows->next;
        delete windows;
        windows = next;
    }
}

void WindowManager::CornerOf(std::int32_t left, std::int32_t top, const Widget* window,
                             std::int16_t& x, std::int16_t& y) const {
    // As ScreenCorner reads it back.
    x = static_cast<std::int16_t>(left);
    y = static_cast<std::int16_t>(desktop->ymax - (top + GetSystemMetrics(SM_CYCAPTION)) -
                                  (window->naturalSize->height - 1));
}

WindowEntry* WindowManager::FindPath(const char* name) const {
    for (WindowEntry* entry = windows; entry != nullptr; entry = entry->next) {
        if (entry->window != nullptr && entry->window->Path() == name) {
            return entry;
        }
    }
    return nullptr;
}

bool WindowManager::Open(const char* name) {
    if (name == nullptr) {
        name = "";
    }
    if (WindowEntry* entry = FindPath(name)) {
        if (entry->closed != 0) {
            if (entry->window->parent == nullptr) {
                desktop->InsertAt(entry->window, entry->x, entry->y, BottomLeft);
            }
            entry->closed = 0;
        } else {
            Deiconify(entry->window);
            desktop->Raise(entry->window);
        }
        return true;
    }
    auto* entry = new WindowEntry();
    entry->window = new EditorWindow(this, name);
    WindowEntry* previous = windows;
    entry->next = previous;
    windows = entry;
    if (previous == nullptr) {
        desktop->Insert(entry->window);
        entry->x = entry->window->left;
        entry->y = entry->window->bottom;
        ScreenCorner(desktop, entry->window, entry->x, entry->y);
        if (entry->window->surface != nullptr) {
            GetWindowRect(entry->window->surface->Handle(), &frame);
        }
    } else {
        // The frame's top-left the corner stands for, moved on; the frames
        // are all of the first one's size (the new window's own is known
        // once it is on the desktop).
        const std::int32_t caption = GetSystemMetrics(SM_CYCAPTION);
        const std::int32_t height = previous->window->naturalSize->height;
        const std::int32_t left = previous->x + nextWindowRight;
        const std::int32_t top =
            desktop->ymax - previous->y - (height - 1) - caption + nextWindowDown;
        const bool fits = left >= 0 && top >= 0 &&
                          left + (frame.right - frame.left) <= GetSystemMetrics(SM_CXSCREEN) &&
                          top + (frame.bottom - frame.top) <= GetSystemMetrics(SM_CYSCREEN);
        CornerOf(fits ? left : 0, fits ? top : 0, previous->window, entry->x, entry->y);
        desktop->InsertAt(entry->window, entry->x, entry->y, BottomLeft);
    }
    if (!Whole(entry->window)) {
        // Half a window (no prompt, no scroll bar) could not even be closed:
        // it goes whole, and the list is as it was.
        if (entry->window->parent != nullptr) {
            desktop->Remove(entry->window);
        }
        windows = previous;
        delete entry->window;
        delete entry;
        Complain();
        return false;
    }
    return true;
}

void WindowManager::Close(EditorWindow* window) {
    for (WindowEntry* entry = windows; entry != nullptr; entry = entry->next) {
        if (entry->window == window) {
            entry->closed = 1;
            return;
        }
    }
}

void WindowManager::Close(const char* name) {
    if (WindowEntry* entry = FindPath(name != nullptr ? name : "")) {
        entry->closed = 1;
    }
}

std::int16_t WindowManager::OpenCount() const {
    std::int16_t open = 0;
    for (const WindowEntry* entry = windows; entry != nullptr; entry = entry->next) {
        if (entry->closed == 0) {
            ++open;
        }
    }
    return open;
}

void WindowManager::RemoveClosed() {
    for (WindowEntry* entry = windows; entry != nullptr; entry = entry->next) {
        if (entry->closed != 0 && entry->window->parent != nullptr) {
            // Its entry keeps the corner it was opened at, where it comes
            // back; the frame it has now may be a maximized one.
            desktop->Remove(entry->window);
        }
    }
}

void WindowManager::Run() {
    Event event;
    while (quit == 0 && OpenCount() > 0) {
        desktop->NextEvent(event);
        if (event.target == nullptr) {
            break;
        }
        event.target->HandleEvent(event);
        RemoveClosed();
    }
}

void WindowManager::Complain() {
    desktop->RingBell(1);
}

void WindowManager::AskAgain(EditorCommand command, const EditorWindow* window,
                             const std::string& argument) {
    askedAgain = true;
    askedCommand = command;
    askedWindow = window;
    askedArgument = argument;
}

bool WindowManager::TakeAgain(EditorCommand command, const EditorWindow* window,
                              const std::string& argument) {
    const bool same = askedAgain && command == askedCommand &&
                      (askedWindow == nullptr || askedWindow == window) &&
                      argument == askedArgument;
    askedAgain = false;
    return same;
}

std::vector<const EditorWindow*> WindowManager::Unsaved() const {
    std::vector<const EditorWindow*> unsaved;
    for (const WindowEntry* entry = windows; entry != nullptr; entry = entry->next) {
        if (entry->closed == 0 && entry->window != nullptr && entry->window->Modified()) {
            unsaved.push_back(entry->window);
        }
    }
    return unsaved;
}
