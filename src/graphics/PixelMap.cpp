// Pixel maps: colour images in screen-compatible platform bitmaps, read from
// a window or made blank, with pixel access in toolkit coordinates.
#include "graphics/PixelMap.h"

#include "graphics/Color.h"
#include "graphics/MemoryContext.h"
#include "shell/DisplayConnection.h"
#include "shell/Surface.h"
#include "winuser.h"

namespace {

// The screen device context a compatible bitmap is made for: the current
// display connection's, or one of our own when there is no connection yet.
HDC ScreenContext() {
    if (DisplayConnection* connection = DisplayConnection::Current()) {
        if (connection->ScreenDC()) {
            return connection->ScreenDC();
        }
    }
    // Made on first need and kept for the rest of the program, so callers must not delete it.
    static const HDC own = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    return own;
}

}  // namespace

// A width or height of 0 makes Handle return null at each call, and the other methods then find no
// pixel to work on.
PixelMap::PixelMap(std::int16_t w, std::int16_t h)
    : width(w < 0 ? std::int16_t(0) : w), height(h < 0 ? std::int16_t(0) : h), handle() {}

PixelMap::PixelMap(const Surface* surface, std::int16_t x, std::int16_t y, std::int16_t w,
                   std::int16_t h)
    : PixelMap(w, h) {
    // Calling Handle here makes the bitmap before it is selected below; without a window it is
    // left unmade until someone asks for it.
    if (surface == nullptr || !surface->Handle() || !Handle()) {
        return;
    }
    MemoryContext memory(handle);
    const HDC window = GetDC(surface->Handle());
    if (memory.Get() && window) {
        // The rectangle's top row, in window coordinates.
        const auto top = static_cast<INT>(surface->Height() - y - height);
        // With a surface 100 high, y 10 and height 20, top is 70: window rows 70 to 89 are copied,
        // and row 89 is toolkit row 10.
        BitBlt(memory.Get(), 0, 0, width, height, window, x, top, SRCCOPY);
    }
    // The window's context is given back even when the memory context failed and nothing was
    // copied.
    if (window) {
        ReleaseDC(surface->Handle(), window);
    }
}

// Reads other.handle directly, so copying a map that has no bitmap yet makes none for either map.
PixelMap::PixelMap(const PixelMap& other) : PixelMap(other.width, other.height) {
    if (!other.handle || !Handle()) {
        return;
    }
    MemoryContext from(other.handle);
    MemoryContext to(handle);
    if (from.Get() && to.Get()) {
        BitBlt(to.Get(), 0, 0, width, height, from.Get(), 0, 0, SRCCOPY);
    }
}

PixelMap::~PixelMap() {
    if (handle) {
        DeleteObject(handle);
    }
}

// A failed creation leaves handle null, so the next call tries again.
HBITMAP PixelMap::Handle() {
    if (!handle && width > 0 && height > 0) {
        if (const HDC screen = ScreenContext()) {
            handle = CreateCompatibleBitmap(screen, width, height);
        }
    }
    return handle;
}

COLORREF PixelMap::Peek(std::int16_t x, std::int16_t y) {
    // The range tests come before Handle, so asking for a pixel outside does not create a bitmap.
    if (x < 0 || x >= width || y < 0 || y >= height || !Handle()) {
        return CLR_INVALID;
    }
    MemoryContext memory(handle);
    if (!memory.Get()) {
        return CLR_INVALID;
    }
    // Turns the y-up row into a top-down one: in a map 20 high, y 0 reads row 19.
    return GetPixel(memory.Get(), x, static_cast<INT>(height - y - 1));
}

void PixelMap::Poke(std::int16_t x, std::int16_t y, const Color* color) {
    if (color == nullptr || x < 0 || x >= width || y < 0 || y >= height || !Handle()) {
        return;
    }
    std::int16_t red = 0;
    std::int16_t green = 0;
    std::int16_t blue = 0;
    color->GetEntryComponents(red, green, blue);
    MemoryContext memory(handle);
    if (memory.Get()) {
        SetPixel(memory.Get(), x, static_cast<INT>(height - y - 1),
                 RGB(BYTE(red), BYTE(green), BYTE(blue)));
    }
}

// Depends on the size alone, not on the screen's colour depth or on whether the bitmap has been
// made.
std::int32_t PixelMap::ByteSize() const {
    return std::int32_t(width) * height * 4;
}
