// The drop-shadow frame: its band widths from the depths and the pieces of
// outline and shadow it draws.
#include "layout/DropShadowFrame.h"

#include <cstdint>

DropShadowFrame::DropShadowFrame(Widget* content, std::int16_t verticalDepth,
                                 std::int16_t horizontalDepth)
    : Frame(content, 1) {
    AddDepths(verticalDepth, horizontalDepth);
}

DropShadowFrame::DropShadowFrame(const char* instanceName, Widget* content,
                                 std::int16_t verticalDepth, std::int16_t horizontalDepth)
    : Frame(instanceName, content, 1) {
    AddDepths(verticalDepth, horizontalDepth);
}

void DropShadowFrame::AddDepths(std::int16_t verticalDepth, std::int16_t horizontalDepth) {
    if (verticalDepth > 0) {
        bottomWidth = Width8(static_cast<std::int16_t>(bottomWidth + verticalDepth));
    } else {
        topWidth = Width8(static_cast<std::int16_t>(topWidth - verticalDepth));
    }
    if (horizontalDepth > 0) {
        rightWidth = Width8(static_cast<std::int16_t>(rightWidth + horizontalDepth));
    } else {
        leftWidth = Width8(static_cast<std::int16_t>(leftWidth - horizontalDepth));
    }
}

void DropShadowFrame::RedrawArea(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
    const std::int32_t l = leftWidth;
    const std::int32_t bw = bottomWidth;
    const std::int32_t r = rightWidth;
    const std::int32_t t = topWidth;
    const std::int32_t x = xmax;
    const std::int32_t y = ymax;
    const std::int32_t h = l + r - 2;   // how far the shadow is offset sideways
    const std::int32_t v = bw + t - 2;  // and up or down

    // The outline, just outside the child's rectangle.
    if (a < l) {
        FillBand(l - 1, bw - 1, l - 1, y - t);
    }
    if (b < bw) {
        FillBand(l, bw - 1, x - r + 1, bw - 1);
    }
    if (x - r < c) {
        FillBand(x - r + 1, bw, x - r + 1, y - t + 1);
    }
    if (y - t < d) {
        FillBand(l - 1, y - t + 1, x - r, y - t + 1);
    }

    // The shadow bands, on the sides wider than the outline.
    const bool leftShadow = l > 1 && a < l - 1;
    const bool bottomShadow = bw > 1 && b < bw - 1;
    const bool rightShadow = r > 1 && x - r + 1 < c;
    const bool topShadow = t > 1 && y - t + 1 < d;
    if (leftShadow) {
        FillBand(0, v, l - 2, y - v);
    }
    if (bottomShadow) {
        FillBand(h, 0, x - h, bw - 2);
    }
    if (rightShadow) {
        FillBand(x - r + 2, v, x, y - v);
    }
    if (topShadow) {
        FillBand(h, y - t + 2, x - h, y);
    }

    // The corner where the two shadow bands meet.
    if (leftShadow && bottomShadow) {
        FillBand(0, 0, h - 1, v - 1);
    } else if (leftShadow && topShadow) {
        FillBand(0, y - v + 1, h - 1, y);
    } else if (rightShadow && bottomShadow) {
        FillBand(x - h + 1, 0, x, v - 1);
    } else if (rightShadow && topShadow) {
        FillBand(x - h + 1, y - v + 1, x, y);
    }
}
