// WindowClassRecord: the native window class a widget's window is made of,
// the title and style that window gets, and the icon made for a top-level
// class.
#ifndef CORVEX_SHELL_WINDOWCLASSRECORD_H
#define CORVEX_SHELL_WINDOWCLASSRECORD_H

#include <cstdint>

#include "wintypes.h"

class Widget;

class WindowClassRecord {
  public:
    static constexpr int classNameSize = 9;  // 8 characters and a zero
    static constexpr std::int16_t iconSize = 32;
    static constexpr int iconPlaneBytes = iconSize * iconSize / 8;

    explicit WindowClassRecord(Widget* owner);
    WindowClassRecord(const WindowClassRecord&) = delete;
    WindowClassRecord& operator=(const WindowClassRecord&) = delete;
    // Destroys the icon made for the class, if any.
    ~WindowClassRecord();

    // The class for the widget's next window: "QKChild" for a child window.
    // A top-level widget gets a class of its own, registered here with its
    // icon, under a name no other class of the process has had (upper-case
    // hexadecimal of a process-wide counter). The class is unregistered with
    // the window (Surface). Registration failing every attempt leaves the
    // class unregistered, so that the window is not made.
    const char* ClassNameFor();
    // The widget's title; else its instance name; else the instance name of
    // its mapped root; else null.
    const char* WindowTitle() const;
    // By the widget's TopLevelKind: a clipped child, a framed overlapped
    // window (Grouped, Main) or an unframed popup (the rest).
    DWORD WindowStyle() const;

    const char* ClassName() const { return className; }
    HICON IconHandle() const { return icon; }

    // The icon planes for a 32 x 32 bitmap and mask as GetBitmapBits gives
    // them: AND is the mask, XOR word by word NOT (bitmap OR mask).
    static void MakeIconPlanes(const std::uint8_t* bitmapBits, const std::uint8_t* maskBits,
                               std::uint8_t* andPlane, std::uint8_t* xorPlane);

  private:
    // The icon for a new top-level class; made here (and kept) from the
    // widget's icon bitmap and mask when both are 32 x 32, otherwise the
    // shared application icon, which is not kept.
    HICON MakeIcon();

    char className[classNameSize];
    Widget* widget;
    HICON icon;  // made for the class; null if none (the shared icon is never kept)
};

#endif
