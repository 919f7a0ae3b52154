// Placing top-level widgets on the screen: at the position asked for, at their
// geometry's position, or at the top-left corner; and the first widget's
// taking of the Desktop's own window properties.
#include <cstring>

#include "core/Desktop.h"
#include "core/SizeSpec.h"
#include "shell/Geometry.h"
#include "shell/NativeWindow.h"
#include "shell/Surface.h"

namespace {

// Process-wide: only the first widget placed on any Desktop takes the
// Desktop's geometry and title.
bool firstPlacement = true;

}  // namespace

void Desktop::ApplyFirstPlacement(Widget* child) {
    // The Desktop's own levels are the ones left on the search stack.
    const char* geometry = FindProperty("geometry");
    if (geometry != nullptr) {
        child->SetGeometry(geometry);
    }
    const char* iconGeometry = FindProperty("iconGeometry");
    if (iconGeometry != nullptr) {
        child->SetIconGeometry(iconGeometry);
    }
    const char* iconic = FindProperty("iconic");
    if (iconic != nullptr && std::strcmp(iconic, "on") == 0) {
        child->SetIconic(1);
    } else if (iconic != nullptr && std::strcmp(iconic, "off") == 0) {
        child->SetIconic(0);
    }
    const char* title = FindProperty("title");
    if (title != nullptr) {
        child->SetTitle(title);
    }
}

void Desktop::PlaceChild(Widget* child, std::int16_t isPlaced, std::int16_t& x, std::int16_t& y) {
    if (child == nullptr) {
        return;
    }
    std::int16_t width = child->naturalSize->width;
    std::int16_t height = child->naturalSize->height;
    if (firstPlacement) {
        firstPlacement = false;
        ApplyFirstPlacement(child);
    }

    if (isPlaced != 0 && width != 0 && height != 0) {
        FitToScreen(width, height);
        PlaceWindow(this, child, x, y, static_cast<std::int16_t>(x + width - 1),
                    static_cast<std::int16_t>(y + height - 1), 1);
    } else {
        std::int16_t gx = 0;
        std::int16_t gy = 0;
        std::int16_t gWidth = 0;
        std::int16_t gHeight = 0;
        const std::int16_t flags = ReadGeometry(child->GetGeometry(), gx, gy, gWidth, gHeight);
        // A size in the geometry counts even without a position: "-geometry
        // =300x200" asks for that size at the usual place.
        if ((flags & HasWidth) != 0) {
            width = gWidth;
        }
        if ((flags & HasHeight) != 0) {
            height = gHeight;
        }
        FitToScreen(width, height);
        if ((flags & (HasX | HasY)) != 0 && width != 0 && height != 0) {
            if ((flags & HasX) == 0) {
                x = 0;
            } else if ((flags & XFromRight) != 0) {
                x = static_cast<std::int16_t>(xmax - width + 1 + gx);
            } else {
                x = gx;
            }
            if ((flags & HasY) == 0) {
                y = static_cast<std::int16_t>(ymax - height + 1);
            } else if ((flags & YFromBottom) != 0) {
                y = static_cast<std::int16_t>(-gy);
            } else {
                y = static_cast<std::int16_t>(ymax - gy - height + 1);
            }
            PlaceWindow(this, child, x, y, static_cast<std::int16_t>(x + width - 1),
                        static_cast<std::int16_t>(y + height - 1), 1);
        } else if (child->GetTopLevelKind() == Floating && width != 0 && height != 0) {
            // A floating window without a position is centred on the screen.
            x = static_cast<std::int16_t>(xmax / 2);
            y = static_cast<std::int16_t>(ymax / 2);
            AlignedToBottomLeft(Center, width, height, x, y);
            PlaceWindow(this, child, x, y, static_cast<std::int16_t>(x + width - 1),
                        static_cast<std::int16_t>(y + height - 1), 1);
        } else {
            PlaceAtOrigin(this, child, width, height);
        }
    }

    if (child->surface != nullptr) {
        for (const Placed& entry : placed) {
            if (entry.widget == child && entry.window == child->surface->Handle()) {
                return;
            }
        }
        placed.push_back(Placed{child, child->surface->Handle()});
    }
}

void Desktop::ChildChanged(Widget* child) {
    ResizeTopLevel(child);
}
