// DisplayConnection: the program's link to the screen: the screen device
// context, the hidden tick window and its timer, the frame metrics and the
// map from native windows to the widgets that own them.
#ifndef CORVEX_SHELL_DISPLAYCONNECTION_H
#define CORVEX_SHELL_DISPLAYCONNECTION_H

#include <cstdint>

#include "wintypes.h"

class HashTable;
class Widget;
struct WNDCLASS;

class DisplayConnection {
  public:
    static constexpr const char* tickClassName = "DummyClass";
    static constexpr const char* childClassName = "QKChild";
    static constexpr UINT tickTimerId = 16;
    static constexpr UINT tickInterval = 200;            // milliseconds
    static constexpr std::int16_t windowMapSize = 2048;  // buckets
    // Class registration is tried this many times; after that the class is
    // left unregistered and the windows of it fail to be created.
    static constexpr int registrationAttempts = 4;

    // Opens the screen device context, makes the tick window with its
    // 200-millisecond timer, reads the frame metrics and registers the shared
    // child class, all for the instance WinMain was given. The instance
    // handles, the desktop window and the window map are left for the screen
    // set-up.
    DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;
    // Deletes the screen context, stops the timer, destroys the tick window
    // (whose destruction posts the quit message) and unregisters its class;
    // frees the window map. The connection stops being the current one.
    ~DisplayConnection();

    // The process-wide current connection, null when there is none.
    static DisplayConnection* Current();
    // Makes connection (null allowed) the current one.
    static void SetCurrent(DisplayConnection* connection);

    std::int16_t FrameWidth() const { return frameWidth; }
    std::int16_t FrameHeight() const { return frameHeight; }
    std::int16_t CaptionHeight() const { return captionHeight; }
    HWND TickWindow() const { return tickWindow; }
    HINSTANCE Instance() const { return instance; }
    HINSTANCE PreviousInstance() const { return previousInstance; }
    HWND DesktopWindow() const { return desktopWindow; }
    HDC ScreenDC() const { return screenDC; }

    void SetInstances(HINSTANCE instance, HINSTANCE previousInstance);
    void SetDesktopWindow(HWND window);

    // Creates the window map of windowMapSize buckets, replacing any earlier
    // one.
    void CreateWindowMap();
    // The window map: native handle, zero-extended, to widget. Null before
    // CreateWindowMap.
    HashTable* WindowMap() const { return windowMap; }
    // Maps window to widget; nothing happens without a window map.
    void AddWindow(HWND window, Widget* widget);
    // Forgets the newest mapping of window.
    void RemoveWindow(HWND window);
    // The widget of window, or null.
    Widget* FindWidget(HWND window) const;

  private:
    std::int16_t frameWidth;
    std::int16_t frameHeight;
    std::int16_t captionHeight;
    HWND tickWindow;  // never shown; receives the tick timer
    HINSTANCE instance;
    HINSTANCE previousInstance;
    HWND desktopWindow;
    HDC screenDC;  // for measuring and screen queries, never for drawing
    HashTable* windowMap = nullptr;
};

// Registers windowClass, trying up to DisplayConnection::registrationAttempts
// times. Returns the class atom, or 0 when every attempt failed.
ATOM RegisterClassRetried(const WNDCLASS& windowClass);

#endif
