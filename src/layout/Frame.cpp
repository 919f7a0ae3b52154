// The plain frame: its size from its child's, its bands and where the child
// goes inside them.
#include "layout/Frame.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Narrowing.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "shell/NativeWindow.h"
#include "shell/Surface.h"

namespace {}  // namespace

Frame::Frame(Widget* content, std::int16_t width) {
    Initialise(content, width, width, width, width);
}

Frame::Frame(const char* instanceName, Widget* content, std::int16_t width) {
    SetInstanceName(instanceName);
    Initialise(content, width, width, width, width);
}

Frame::Frame(Widget* content, std::int16_t leftBand, std::int16_t bottomBand,
             std::int16_t rightBand, std::int16_t topBand) {
    Initialise(content, leftBand, bottomBand, rightBand, topBand);
}

Frame::Frame(const char* instanceName, Widget* content, std::int16_t leftBand,
             std::int16_t bottomBand, std::int16_t rightBand, std::int16_t topBand) {
    SetInstanceName(instanceName);
    Initialise(content, leftBand, bottomBand, rightBand, topBand);
}

void Frame::Initialise(Widget* content, std::int16_t leftBand, std::int16_t bottomBand,
                       std::int16_t rightBand, std::int16_t topBand) {
    SetClassName("Frame");
    leftWidth = Width8(leftBand);
    bottomWidth = Width8(bottomBand);
    rightWidth = Width8(rightBand);
    topWidth = Width8(topBand);
    Insert(content);  // a null child leaves the frame empty
}

std::int8_t Frame::Width8(std::int16_t width) {
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(width & 0xFF));
}

void Frame::ApplyProperties() {
    // Starting afresh each time keeps repeated configuration of an empty
    // frame from adding the bands again and again.
    *naturalSize = child != nullptr ? *child->naturalSize : SizeSpec();
    naturalSize->width = Clamp16(naturalSize->width + leftWidth + rightWidth);
    naturalSize->height = Clamp16(naturalSize->height + bottomWidth + topWidth);
}

void Frame::RedrawArea(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
    DrawBands(a, b, c, d);
}

void Frame::DrawBands(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
    const std::int32_t l = leftWidth;
    const std::int32_t bw = bottomWidth;
    const std::int32_t r = rightWidth;
    const std::int32_t t = topWidth;
    const std::int32_t x = xmax;
    const std::int32_t y = ymax;
    if (a < l) {
        FillBand(0, 0, l - 1, y - t);
    }
    if (b < bw) {
        FillBand(l, 0, x, bw - 1);
    }
    if (x - r < c) {
        FillBand(x - r + 1, bw, x, y);
    }
    if (y - t < d) {
        FillBand(0, y - t + 1, x - r, y);
    }
}

void Frame::FillBand(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // A band of width 0 or less, or one a small frame squeezes out, would
    // otherwise be drawn with its corners swapped.
    if (drawContext == nullptr || x1 > x2 || y1 > y2) {
        return;
    }
    drawContext->FillRectangle(surface, Clamp16(x1), Clamp16(y1), Clamp16(x2), Clamp16(y2));
}

void Frame::Resized() {
    SetSurfaceBackground();
    PlaceChildIn(leftWidth, bottomWidth, std::int32_t{xmax} - rightWidth,
                 std::int32_t{ymax} - topWidth);
}

void Frame::SetSurfaceBackground() {
    if (drawContext != nullptr && surface != nullptr) {
        surface->SetBackground(drawContext->GetBackground());
    }
}

void Frame::PlaceChildIn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (child == nullptr) {
        return;
    }
    if (x1 > x2 || y1 > y2) {
        // The window placement would turn an empty side into two inches.
        if (child->surface != nullptr && child->surface->State() == Surface::Mapped) {
            UnmapWindow(child);
        }
        return;
    }
    PlaceWindow(this, child, Clamp16(x1), Clamp16(y1), Clamp16(x2), Clamp16(y2), 1);
}
