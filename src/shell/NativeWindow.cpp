// Native windows: creation, placement, showing, hiding, moving and stacking.
#include "shell/NativeWindow.h"

#include <algorithm>
#include <vector>

#include "core/Container.h"
#include "core/Desktop.h"
#include "core/Diagnostics.h"
#include "core/Narrowing.h"
#include "core/SizeSpec.h"
#include "shell/DisplayConnection.h"
#include "shell/EventReader.h"
#include "shell/ScreenSetup.h"
#include "shell/Surface.h"
#include "shell/WindowClassRecord.h"
#include "winuser.h"

namespace {

// Turns toolkit placements into platform window calls and keeps each widget's surface state and
// recorded area in step with them. PlaceWindow and PlaceAtOrigin settle the size, have
// CreateOrMoveWindow make or move the window, then record the area in the container and show the
// window. Later changes go through the map, move, stacking and ResizeTopLevel functions, which
// need the surface made there. Client sizes travel through the code; frame and caption are added
// just before a platform call, for the Grouped and Main kinds only. These are the kinds
// WindowClassRecord gives an overlapped style, so the two choices must agree.
bool IsFramed(const Widget* widget) {
    const std::int16_t kind = widget->GetTopLevelKind();
    return kind == Grouped || kind == Main;
}

// One side's thickness; callers double it for left and right. With no current display the platform
// is asked directly, so the frame arithmetic still has a value.
std::int16_t FrameWidth() {
    const DisplayConnection* display = DisplayConnection::Current();
    return display != nullptr ? display->FrameWidth() : GetSystemMetrics(SM_CXFRAME);
}

std::int16_t FrameHeight() {
    const DisplayConnection* display = DisplayConnection::Current();
    return display != nullptr ? display->FrameHeight() : GetSystemMetrics(SM_CYFRAME);
}

// Added once to a height, unlike the frame, because the caption is at the top only.
std::int16_t CaptionHeight() {
    const DisplayConnection* display = DisplayConnection::Current();
    return display != nullptr ? display->CaptionHeight() : GetSystemMetrics(SM_CYCAPTION);
}

HINSTANCE Instance() {
    const DisplayConnection* display = DisplayConnection::Current();
    return display != nullptr ? display->Instance() : HINSTANCE();
}

// A window size limit: 0..32767.
std::int16_t ClampSize(std::int32_t value) {
    // Limits are clamped, not wrapped: 40000 becomes 32767, where plain narrowing would give
    // -25536.
    return static_cast<std::int16_t>(value < 0 ? 0 : (value > 32767 ? 32767 : value));
}

// Tells the platform the least and greatest size of a top-level widget's
// window: its natural size less its shrink, plus its stretch, frame and
// caption included. An allowance of FillAmount or more sets no limit, and
// neither does an undefined natural size.
void ReportSizeLimits(const Widget* widget) {
    const SizeSpec* natural = widget->naturalSize;
    if (natural == nullptr || widget->surface == nullptr || !natural->IsDefined()) {
        return;
    }
    // A 0 means "no limit", so a real minimum is held to at least 1. Size 200 with shrink 50 gives
    // 150; with shrink 200 it gives 1, not 0.
    auto least = [](std::int32_t size, std::int32_t shrink) -> std::int32_t {
        return shrink >= FillAmount ? 0 : std::max<std::int32_t>(size - shrink, 1);
    };
    auto greatest = [](std::int32_t size, std::int32_t stretch) -> std::int32_t {
        return stretch >= FillAmount ? 0 : size + std::max<std::int32_t>(stretch, 0);
    };
    std::int32_t limits[4] = {
        least(natural->width, natural->hshrink), least(natural->height, natural->vshrink),
        greatest(natural->width, natural->hstretch), greatest(natural->height, natural->vstretch)};
    // Even entries are widths, odd ones heights. An entry of 0 must stay 0, or adding the frame
    // would turn "no limit" into a tiny limit. With a frame of 4 and a caption of 20, a width of
    // 150 becomes 158 and a height of 100 becomes 128.
    if (IsFramed(widget)) {
        for (int i = 0; i < 4; ++i) {
            if (limits[i] != 0) {
                limits[i] += i % 2 == 0 ? 2 * FrameWidth() : 2 * FrameHeight() + CaptionHeight();
            }
        }
    }
    CorvexSetSizeLimits(widget->surface->Handle(), ClampSize(limits[0]), ClampSize(limits[1]),
                        ClampSize(limits[2]), ClampSize(limits[3]));
}

}  // namespace

void DefaultSize(std::int16_t& width, std::int16_t& height) {
    // At 96 pixels per inch this is 192, so 0 x 50 becomes 192 x 50: each side is decided on its
    // own.
    const auto twoInches = Wrap16(2 * PixelsPerInch());
    if (width == 0) {
        width = twoInches;
    }
    if (height == 0) {
        height = twoInches;
    }
}

void FitToScreen(std::int16_t& width, std::int16_t& height) {
    const std::int16_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const std::int16_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Screen metrics of 0 or less give nothing to fit to, so the size stays as asked.
    if (screenWidth <= 0 || screenHeight <= 0 || (width <= screenWidth && height <= screenHeight)) {
        return;
    }
    const std::int16_t fittedWidth = width <= screenWidth ? width : screenWidth;
    const std::int16_t fittedHeight = height <= screenHeight ? height : screenHeight;
    // Reported before the assignments below, because width and height still hold the size asked
    // for. A size of 5000 x 300 on a 1920 x 1080 screen becomes 1920 x 300.
    Diagnostic("Window size %dx%d is larger than the screen of %dx%d: %dx%d used\n", width, height,
               screenWidth, screenHeight, fittedWidth, fittedHeight);
    width = fittedWidth;
    height = fittedHeight;
}

void CreateOrMoveWindow(Container* container, Widget* widget, std::int16_t x, std::int16_t y,
                        std::int16_t width, std::int16_t height) {
    if (container == nullptr || widget == nullptr) {
        return;
    }
    HWND parentWindow;
    // A container without a parent is the Desktop. Both branches settle the widget's kind first,
    // since the frame arithmetic and the window style below depend on it.
    if (container->parent != nullptr) {
        if (container->surface == nullptr) {
            return;
        }
        parentWindow = container->surface->Handle();
        if (widget->GetTopLevelKind() != NotTopLevel) {
            widget->SetTopLevelKind(NotTopLevel);
        }
    } else {
        if (widget->GetTopLevelKind() == NotTopLevel) {
            widget->SetTopLevelKind(Grouped);
        }
        // A dependent window (a dialog, a message) is owned by its owner's
        // top-level window, so that a window manager keeps it with that one.
        const Widget* ownerTop = widget->GetOwner();
        // Climbs from the owner to its ancestor directly under this container. A chain that ends
        // elsewhere, or at the Desktop itself, fails the parent test below.
        while (ownerTop != nullptr && ownerTop->parent != nullptr &&
               ownerTop->parent != container) {
            ownerTop = ownerTop->parent;
        }
        if (ownerTop != nullptr && ownerTop != widget && ownerTop->surface != nullptr &&
            ownerTop->parent == container) {
            parentWindow = ownerTop->surface->Handle();
        }
    }

    // Held in 32 bits so that adding frame and caption to a large client size does not overflow
    // before Wrap16 narrows it.
    std::int32_t windowY = y;
    std::int32_t windowWidth = width;
    std::int32_t windowHeight = height;
    if (IsFramed(widget)) {
        // A window at the top of the screen keeps its caption on the screen.
        if (windowY >= CaptionHeight()) {
            windowY -= CaptionHeight();
        }
        windowHeight += 2 * FrameHeight() + CaptionHeight();
        windowWidth += 2 * FrameWidth();
    }

    if (widget->surface != nullptr) {
        MoveWindow(widget->surface->Handle(), x, Wrap16(windowY), Wrap16(windowWidth),
                   Wrap16(windowHeight), TRUE);
    } else {
        // ClassNameFor registers a new class on each call for a top-level widget, so it is called
        // only when a window is to be made. Title and style do not depend on it, so the order in
        // which the arguments are evaluated does not matter.
        WindowClassRecord* record = widget->windowClass;
        const HWND window =
            CreateWindow(record->ClassNameFor(), record->WindowTitle(), record->WindowStyle(), x,
                         Wrap16(windowY), Wrap16(windowWidth), Wrap16(windowHeight), parentWindow,
                         HMENU(), Instance(), nullptr);
        // On failure the surface stays null, which the other functions here test for, and a later
        // call tries again. Messages sent while CreateWindow runs arrive before the surface and
        // the map entry exist.
        if (window) {
            widget->surface = new Surface(window);
            if (DisplayConnection* display = DisplayConnection::Current()) {
                display->AddWindow(window, widget);
            }
        }
    }
    if (container->parent == nullptr) {
        ReportSizeLimits(widget);
    }
    if (widget->activeFilter == nullptr) {
        widget->activeFilter = widget->inputFilter;
    }
}

void PlaceWindow(Container* container, Widget* widget, std::int16_t left, std::int16_t bottom,
                 std::int16_t right, std::int16_t top, std::int16_t show) {
    if (container == nullptr || widget == nullptr) {
        return;
    }
    // Flips the y axis: with a container ymax of 599, a top of 499 lies 100 rows below the upper
    // edge.
    const auto y = Wrap16(container->ymax - top);
    // Both edges are inclusive: left 10 and right 109 give 100. A right edge one less than left
    // gives 0, which DefaultSize then replaces.
    auto width = Wrap16(right - left + 1);
    auto height = Wrap16(top - bottom + 1);
    DefaultSize(width, height);
    CreateOrMoveWindow(container, widget, left, y, width, height);
    container->AssignArea(widget, left, bottom, width, height);
    if (show == 0 || widget->GetTopLevelKind() == Icon) {
        return;
    }
    if (widget->GetIconic() == 0) {
        MapWindow(widget, 1);
        return;
    }
    Widget* icon = widget->GetIconWidget();
    if (icon == nullptr) {
        return;
    }
    // The icon's geometry is set before the Desktop inserts it. The surface is tested again
    // afterwards, as the insertion is skipped when the mapped root is not a Desktop.
    if (icon->surface == nullptr) {
        if (widget->GetIconGeometry() != nullptr) {
            icon->SetGeometry(widget->GetIconGeometry());
        }
        if (auto* desktop = dynamic_cast<Desktop*>(widget->MappedRoot())) {
            desktop->InsertIcon(icon);
        }
    }
    if (icon->surface != nullptr) {
        ShowWindow(icon->surface->Handle(), SW_SHOW);
    }
}

void PlaceAtOrigin(Desktop* desktop, Widget* widget, std::int16_t width, std::int16_t height) {
    if (desktop == nullptr || widget == nullptr) {
        return;
    }
    DefaultSize(width, height);
    CreateOrMoveWindow(desktop, widget, 0, 0, width, height);
    // An icon, or a widget whose window could not be made, still gets its area recorded but is not
    // shown.
    if (widget->GetTopLevelKind() == Icon || widget->surface == nullptr) {
        desktop->AssignArea(widget, 0, 0, width, height);
        return;
    }
    const HWND window = widget->surface->Handle();
    if (!IsWindowVisible(window)) {
        ShowWindow(window, SW_SHOW);
    }
    BringWindowToTop(window);
    desktop->AssignArea(widget, 0, 0, width, height);
    widget->surface->SetState(Surface::Mapped);
}

void MapWindow(Widget* widget, std::int16_t raise) {
    if (widget == nullptr || widget->surface == nullptr) {
        return;
    }
    const HWND window = widget->surface->Handle();
    // IsWindowVisible also counts the ancestors, so a child of a hidden parent gets SW_SHOW again,
    // which does no harm.
    if (!IsWindowVisible(window)) {
        ShowWindow(window, SW_SHOW);
    }
    if (raise != 0) {
        BringWindowToTop(window);
    }
    widget->surface->SetState(Surface::Mapped);
}

void UnmapWindow(Widget* widget) {
    if (widget == nullptr || widget->surface == nullptr) {
        return;
    }
    // The window and its surface are kept, so MapWindow can show the same window again.
    ShowWindow(widget->surface->Handle(), SW_HIDE);
    widget->surface->SetState(Surface::Unmapped);
}

void MoveWindowOf(Container* container, Widget* child, std::int16_t x, std::int16_t y,
                  std::int16_t alignment) {
    if (container == nullptr || child == nullptr) {
        return;
    }
    // From here on x and y are the child's bottom-left corner, whichever point the alignment
    // named.
    Container::AlignedToBottomLeft(alignment, child->naturalSize->width, child->naturalSize->height,
                                   x, y);
    child->left = x;
    child->bottom = y;
    container->MoveChild(child, x, y);
    if (child->surface == nullptr) {
        return;
    }
    const Surface& surface = *child->surface;
    // With a container ymax of 599, y of 100 and a child ymax of 49, top is 450, so the child
    // covers rows 450 to 499.
    const std::int32_t top = container->ymax - y - child->ymax;
    if (IsFramed(child)) {
        MoveWindow(surface.Handle(), x, Wrap16(top - CaptionHeight()),
                   Wrap16(surface.Width() + 2 * FrameWidth()),
                   Wrap16(surface.Height() + 2 * FrameHeight() + CaptionHeight()), TRUE);
    } else {
        MoveWindow(surface.Handle(), x, Wrap16(top), surface.Width(), surface.Height(), TRUE);
    }
}

void RaiseWindowOf(Container* container, Widget* child) {
    if (container == nullptr || child == nullptr) {
        return;
    }
    // The container's order changes even when the child has no window yet.
    container->RaiseChild(child);
    if (child->surface != nullptr) {
        BringWindowToTop(child->surface->Handle());
    }
}

void LowerWindowOf(Container* container, Widget* child) {
    if (container == nullptr || child == nullptr) {
        return;
    }
    container->LowerChild(child);
    if (child->surface == nullptr) {
        return;
    }
    // The zero position and size are ignored because of the NOMOVE and NOSIZE flags; NOACTIVATE
    // leaves the active window as it is.
    SetWindowPos(child->surface->Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ResizeTopLevel(Widget* widget) {
    if (widget == nullptr || widget->surface == nullptr) {
        return;
    }
    ReportSizeLimits(widget);  // the natural size, and with it the limits, changed
    // A hidden window gets its new limits but keeps its size.
    if (widget->surface->State() != Surface::Mapped) {
        return;
    }
    std::int16_t width = widget->naturalSize->width;
    std::int16_t height = widget->naturalSize->height;
    // FitToScreen leaves a side of 0 alone, so DefaultSize can still fill it in afterwards.
    FitToScreen(width, height);
    DefaultSize(width, height);
    // Moving a window to the size it already has brings no size message, so the widget is told
    // directly.
    if (widget->surface->Width() == width && widget->surface->Height() == height) {
        widget->Resized();
        return;
    }
    std::int16_t x = 0;
    std::int16_t y = 0;
    ClientOrigin(widget, x, y);
    const HWND window = widget->surface->Handle();
    // Works outwards from the client origin so that the contents stay put. With a frame of 4 and a
    // caption of 20, a client area of 200 x 100 at (104, 124) needs a window of 208 x 128 at (100,
    // 100).
    if (IsFramed(widget)) {
        MoveWindow(window, Wrap16(x - FrameWidth()), Wrap16(y - FrameHeight() - CaptionHeight()),
                   Wrap16(width + 2 * FrameWidth()),
                   Wrap16(height + 2 * FrameHeight() + CaptionHeight()), TRUE);
    } else {
        MoveWindow(window, x, y, width, height, TRUE);
    }
}
