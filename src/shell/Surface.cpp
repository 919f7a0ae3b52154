// A widget's native window: its state, size and erasing brush, and the
// clean-up of the window and its class.
#include "shell/Surface.h"

#include <cstring>

#include "graphics/Color.h"
#include "shell/DisplayConnection.h"
#include "shell/Entry.h"
#include "windows.h"

namespace {

HBRUSH StockWhite() {
    return HBRUSH(GetStockObject(WHITE_BRUSH));
}

}  // namespace

Surface::Surface(HWND window)
    : handle(window), state(Unmapped), width(0), height(0), background(StockWhite()) {}

Surface::~Surface() {
    if (handle && handle != GetDesktopWindow()) {
        DisplayConnection* display = DisplayConnection::Current();
        // The whole name, not the 8 characters a class record holds, so
        // that a longer name is not mistaken for another class.
        char className[256] = {};
        GetClassName(handle, className, sizeof className);
        DestroyWindow(handle);
        if (className[0] != '\0' &&
            std::strcmp(className, DisplayConnection::childClassName) != 0) {
            // A top-level window's class is its own.
            UnregisterClass(className, display != nullptr ? display->Instance() : EntryInstance());
        }
        if (display != nullptr) {
            display->RemoveWindow(handle);
        }
    }
    DeleteBackground();
}

void Surface::SetSize(std::int16_t newWidth, std::int16_t newHeight) {
    width = newWidth;
    height = newHeight;
}

void Surface::SetBackground(const Color* color) {
    if (color == nullptr) {
        return;
    }
    std::int16_t red = 0, green = 0, blue = 0;
    color->GetEntryComponents(red, green, blue);
    DeleteBackground();
    background = CreateSolidBrush(
        RGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue)));
    if (!background) {
        background = StockWhite();
    }
}

void Surface::DeleteBackground() {
    if (background && background != StockWhite()) {
        DeleteObject(background);
    }
    background = StockWhite();
}
