// The display connection: screen context, tick window and timer, frame
// metrics, the shared child class and the window map.
#include "shell/DisplayConnection.h"

#include <cstdint>

#include "core/HashTable.h"
#include "graphics/Font.h"
#include "shell/Entry.h"
#include "shell/WindowProcedure.h"

namespace {

// Holds the resources tied to the screen and the process-wide pointer through which other code
// reaches them. The constructor acquires the context, the tick window with its timer and the child
// class; the destructor gives back the context, timer, tick window and map. Making a connection
// current also hands its screen context to Font, so the two change together. Window lookups work
// only after CreateWindowMap.
DisplayConnection* currentDisplay = nullptr;

// Insert, Remove and Find must all derive the key here, or a window stored under one key would be
// sought under another.
std::uint32_t MapKey(HWND window) {
    return window.value;
}

}  // namespace

// The attempts follow one another without a pause, and the first nonzero atom ends the loop.
ATOM RegisterClassRetried(const WNDCLASS& windowClass) {
    for (int attempt = 0; attempt < DisplayConnection::registrationAttempts; ++attempt) {
        const ATOM atom = RegisterClass(&windowClass);
        if (atom != 0) {
            return atom;
        }
    }
    return 0;
}

DisplayConnection::DisplayConnection()
    : instance(EntryInstance()), previousInstance(EntryPreviousInstance()) {
    screenDC = CreateDC("DISPLAY", nullptr, nullptr, nullptr);

    // The value-initialised structure leaves every member not set below at zero or null.
    WNDCLASS tickClass{};
    tickClass.lpfnWndProc = QKWINDOWPROC;
    tickClass.hInstance = instance;
    tickClass.lpszClassName = tickClassName;
    // The class must be registered before CreateWindow names it, or the window can't be created.
    RegisterClass(&tickClass);
    tickWindow = CreateWindow(tickClassName, "Timer", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(),
                              instance, nullptr);
    // Without its window the timer would belong to no window and could never
    // be stopped by id.
    if (tickWindow) {
        SetTimer(tickWindow, tickTimerId, tickInterval, nullptr);
    }

    frameWidth = GetSystemMetrics(SM_CXFRAME);
    frameHeight = GetSystemMetrics(SM_CYFRAME);
    captionHeight = GetSystemMetrics(SM_CYCAPTION);

    WNDCLASS childClass{};
    childClass.style = CS_HREDRAW | CS_VREDRAW;
    childClass.lpfnWndProc = QKWINDOWPROC;
    childClass.hInstance = instance;
    childClass.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    childClass.lpszClassName = childClassName;
    RegisterClassRetried(childClass);
}

DisplayConnection::~DisplayConnection() {
    // This has to come before DeleteDC: SetCurrent(nullptr) also makes Font drop the screen
    // context, which would otherwise be left with a deleted one. A connection that isn't current
    // leaves the other's setting alone.
    if (currentDisplay == this) {
        SetCurrent(nullptr);
    }
    DeleteDC(screenDC);
    if (tickWindow) {
        // The timer is identified by window and id together, so it is stopped while the window
        // still exists.
        KillTimer(tickWindow, tickTimerId);
        DestroyWindow(tickWindow);
    }
    // Windows refuses to unregister a class that still has windows, so the tick window goes first.
    UnregisterClass(tickClassName, instance);
    delete windowMap;
}

DisplayConnection* DisplayConnection::Current() {
    return currentDisplay;
}

void DisplayConnection::SetCurrent(DisplayConnection* connection) {
    currentDisplay = connection;
    Font::SetScreenContext(connection != nullptr ? connection->screenDC : HDC());
}

void DisplayConnection::SetInstances(HINSTANCE newInstance, HINSTANCE newPrevious) {
    instance = newInstance;
    previousInstance = newPrevious;
}

void DisplayConnection::SetDesktopWindow(HWND window) {
    desktopWindow = window;
}

void DisplayConnection::CreateWindowMap() {
    // The old map goes with all its entries, so windows added earlier must be added again to be
    // found. Deleting null on the first call does nothing.
    delete windowMap;
    windowMap = new HashTable(windowMapSize);
}

void DisplayConnection::AddWindow(HWND window, Widget* widget) {
    if (windowMap != nullptr) {
        windowMap->Insert(MapKey(window), widget);
    }
}

void DisplayConnection::RemoveWindow(HWND window) {
    if (windowMap != nullptr) {
        windowMap->Remove(MapKey(window));
    }
}

Widget* DisplayConnection::FindWidget(HWND window) const {
    void* widget = nullptr;
    // Find returns 0 for an unknown window and otherwise delivers the stored pointer through its
    // second argument.
    if (windowMap == nullptr || windowMap->Find(MapKey(window), &widget) == 0) {
        return nullptr;
    }
    return static_cast<Widget*>(widget);
}
