// Surface: one widget's native window with its mapped state, its client size
// and the brush that erases it.
#ifndef CORVEX_SHELL_SURFACE_H
#define CORVEX_SHELL_SURFACE_H

#include <cstdint>

#include "wintypes.h"

class Color;

class Surface {
  public:
    enum State : std::int16_t {
        Mapped = 0,    // the window is shown
        Unmapped = 1,  // the window is hidden; every surface starts so
    };

    // Wraps window: unmapped, 0 x 0, erased with the stock white brush.
    explicit Surface(HWND window);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // Destroys the window, unless it is null or the desktop window, together
    // with its own class when it is a top-level window, and takes it out of
    // the current display's window map. Deletes the background brush.
    ~Surface();

    HWND Handle() const { return handle; }
    std::int16_t State() const { return state; }
    void SetState(std::int16_t newState) { state = newState; }
    std::int16_t Width() const { return width; }
    std::int16_t Height() const { return height; }
    void SetSize(std::int16_t newWidth, std::int16_t newHeight);

    // Erases with a solid brush of the colour's device components from now
    // on. A null colour, or a brush the platform cannot make, leaves the stock
    // white brush.
    void SetBackground(const Color* color);
    // The brush the window procedure erases with.
    HBRUSH BackgroundBrush() const { return background; }

  private:
    void DeleteBackground();

    HWND handle;
    std::int16_t state;
    std::int16_t width;
    std::int16_t height;
    HBRUSH background;  // the stock white brush or one of our own
};

#endif
