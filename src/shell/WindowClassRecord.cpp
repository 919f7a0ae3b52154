// Window classes for widgets: the shared child class, a class of its own for
// each top-level window with the icon made for it, and the title and style
// of the window.
#include "shell/WindowClassRecord.h"

#include <cstdio>
#include <cstring>

#include "core/TopLevelAttributes.h"
#include "core/Widget.h"
#include "graphics/Bitmap.h"
#include "shell/DisplayConnection.h"
#include "shell/Entry.h"
#include "shell/WindowProcedure.h"
#include "wingdi.h"

namespace {

// Names top-level classes. A far address printed in hexadecimal no longer
// fits the 8 characters on a 64-bit host and could repeat once memory is
// reused while an old class still exists; a counter does neither.
std::uint32_t classCounter = 0;

HINSTANCE CurrentInstance() {
    DisplayConnection* display = DisplayConnection::Current();
    return display != nullptr ? display->Instance() : EntryInstance();
}

bool IsIconSized(const Bitmap* bitmap) {
    return bitmap != nullptr && bitmap->Width() == WindowClassRecord::iconSize &&
           bitmap->Height() == WindowClassRecord::iconSize && bitmap->Handle();
}

}  // namespace

WindowClassRecord::WindowClassRecord(Widget* owner) : className{}, widget(owner), icon() {}

WindowClassRecord::~WindowClassRecord() {
    if (icon) {
        DestroyIcon(icon);
    }
}

const char* WindowClassRecord::ClassNameFor() {
    if (widget == nullptr || widget->GetTopLevelKind() == NotTopLevel) {
        std::snprintf(className, sizeof className, "%s", DisplayConnection::childClassName);
        return className;
    }
    ++classCounter;
    if (classCounter == 0) {
        classCounter = 1;
    }
    std::snprintf(className, sizeof className, "%lX", static_cast<unsigned long>(classCounter));

    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = QKWINDOWPROC;
    windowClass.hInstance = CurrentInstance();
    windowClass.hIcon = MakeIcon();
    windowClass.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    RegisterClassRetried(windowClass);
    return className;
}

const char* WindowClassRecord::WindowTitle() const {
    if (widget == nullptr) {
        return nullptr;
    }
    if (widget->GetTitle() != nullptr) {
        return widget->GetTitle();
    }
    if (widget->InstanceName() != nullptr) {
        return widget->InstanceName();
    }
    Widget* root = widget->MappedRoot();
    return root != nullptr ? root->InstanceName() : nullptr;
}

DWORD WindowClassRecord::WindowStyle() const {
    std::int16_t kind = widget != nullptr ? widget->GetTopLevelKind() : std::int16_t{NotTopLevel};
    switch (kind) {
        case NotTopLevel:
            return WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        case Grouped:
        case Main:
            return WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        default:
            return WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    }
}

void WindowClassRecord::MakeIconPlanes(const std::uint8_t* bitmapBits, const std::uint8_t* maskBits,
                                       std::uint8_t* andPlane, std::uint8_t* xorPlane) {
    std::memcpy(andPlane, maskBits, iconPlaneBytes);
    // Byte by byte is word by word: NOT and OR do not carry between bytes.
    for (int i = 0; i < iconPlaneBytes; ++i) {
        xorPlane[i] = static_cast<std::uint8_t>(~(bitmapBits[i] | maskBits[i]));
    }
}

HICON WindowClassRecord::MakeIcon() {
    // The class the old icon was made for went with its window.
    if (icon) {
        DestroyIcon(icon);
        icon = HICON();
    }
    Bitmap* bitmap = widget->GetIconBitmap();
    Bitmap* mask = widget->GetIconMask();
    if (!IsIconSized(bitmap) || !IsIconSized(mask)) {
        return LoadIcon(HINSTANCE(), IDI_APPLICATION);
    }
    std::uint8_t bitmapBits[iconPlaneBytes] = {};
    std::uint8_t maskBits[iconPlaneBytes] = {};
    GetBitmapBits(bitmap->Handle(), iconPlaneBytes, bitmapBits);
    GetBitmapBits(mask->Handle(), iconPlaneBytes, maskBits);
    std::uint8_t andPlane[iconPlaneBytes];
    std::uint8_t xorPlane[iconPlaneBytes];
    MakeIconPlanes(bitmapBits, maskBits, andPlane, xorPlane);
    icon = CreateIcon(CurrentInstance(), iconSize, iconSize, 1, 1, andPlane, xorPlane);
    if (!icon) {
        return LoadIcon(HINSTANCE(), IDI_APPLICATION);
    }
    return icon;
}
