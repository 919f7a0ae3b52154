// The device's image operations: stencils through a bitmap and its mask,
// pixel maps, and copies of one surface's area onto another.
#include <algorithm>

#include "core/Narrowing.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceState.h"
#include "graphics/DrawContext.h"
#include "graphics/PixelMap.h"
#include "graphics/Transform.h"
#include "graphics/TransformedCopy.h"
#include "shell/Surface.h"
#include "winuser.h"

namespace {

// Paints the selected brush where the source bit is set and leaves the
// destination elsewhere, provided the destination's text colour is black
// and its background white.
constexpr DWORD brushWhereSet = 0x00E20746;

}  // namespace

// Colours the image's set bits with the foreground and its clear bits with the background, but
// only where the mask bit is set; other destination pixels keep their content. It draws on dc as
// it stands, so StencilBitmap calls it between BeginOperation and EndOperation. A null mask counts
// as set everywhere, while a mask object without a handle counts as clear everywhere and nothing
// is painted.
void DeviceState::StencilBlits(std::int16_t left, std::int16_t top, const Bitmap& image,
                               const Bitmap* mask) {
    const INT w = image.Width();
    const INT h = image.Height();
    if (w < 1 || h < 1 || !image.Handle()) {
        return;
    }
    const HDC a = CreateCompatibleDC(dc);
    const HDC i = CreateCompatibleDC(dc);
    const HDC m = CreateCompatibleDC(dc);
    const HBITMAP aBits = CreateBitmap(w, h, 1, 1, nullptr);
    const HBITMAP mBits = CreateBitmap(w, h, 1, 1, nullptr);
    const HGDIOBJ aOld = SelectObject(a, aBits);
    const HGDIOBJ iOld = SelectObject(i, image.Handle());
    const HGDIOBJ mOld = SelectObject(m, mBits);
    // The mask is copied into a work bitmap of the image's size, so a mask of
    // another size is clear where it has no pixels.
    if (mask != nullptr) {
        PatBlt(m, 0, 0, w, h, BLACKNESS);
        if (mask->Handle()) {
            const HDC source = CreateCompatibleDC(dc);
            const HGDIOBJ sourceOld = SelectObject(source, mask->Handle());
            // The copy is cut to the smaller of both sizes: an 8 by 8 mask for a 16 by 16 image
            // leaves all beyond the first 8 columns and rows clear.
            BitBlt(m, 0, 0, std::min<INT>(w, mask->Width()), std::min<INT>(h, mask->Height()),
                   source, 0, 0, SRCCOPY);
            SelectObject(source, sourceOld);
            DeleteDC(source);
        }
    } else {
        PatBlt(m, 0, 0, w, h, WHITENESS);
    }
    // A monochrome source takes the text colour for 0 bits and the
    // background for 1 bits, so these two make the blits paint by the bits.
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    // Colours the pixels whose bit is set in a. The brush is taken out of dc before it is deleted,
    // since GDI objects must not be deleted while selected.
    const auto paint = [&](COLORREF color) {
        const HBRUSH brush = CreateSolidBrush(color);
        const HGDIOBJ old = SelectObject(dc, brush);
        BitBlt(dc, left, top, w, h, a, 0, 0, brushWhereSet);
        SelectObject(dc, old);
        DeleteObject(brush);
    };
    // First pass, mask AND image: mask bits 1100 with image bits 1010 leave 1000, the pixels that
    // take the foreground.
    BitBlt(a, 0, 0, w, h, m, 0, 0, SRCCOPY);
    BitBlt(a, 0, 0, w, h, i, 0, 0, SRCAND);
    paint(ForegroundReference());
    // Second pass. SRCERASE computes source AND NOT destination, so a must hold the plain image
    // again first. The same bits give 1100 AND NOT 1010 = 0100, the pixels that take the
    // background, so no pixel is painted by both passes.
    BitBlt(a, 0, 0, w, h, i, 0, 0, SRCCOPY);
    BitBlt(a, 0, 0, w, h, m, 0, 0, SRCERASE);
    paint(BackgroundReference());
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    // The work bitmaps have to leave their contexts before deletion. The image's own bitmap is
    // only deselected, because it belongs to the Bitmap and GDI allows a bitmap in just one
    // context at a time.
    SelectObject(a, aOld);
    SelectObject(i, iOld);
    SelectObject(m, mOld);
    DeleteObject(aBits);
    DeleteObject(mBits);
    DeleteDC(a);
    DeleteDC(i);
    DeleteDC(m);
}

// Chooses between a transformed copy and a plain blit. Both run inside one BeginOperation and
// EndOperation pair, and a failed BeginOperation returns without the closing call.
void DeviceState::StencilBitmap(const DrawContext& context, const Surface& s, std::int16_t x,
                                std::int16_t y, const Bitmap& image, const Bitmap* mask) {
    if (!BeginOperation(s)) {
        return;
    }
    const Transform* t = context.GetTransform();
    if (NeedsPlacement(t, image.Width(), image.Height())) {
        TransformedCopy copy(image, TransformedCopy::BoxAt(image, x, y));
        if (mask != nullptr) {
            copy.SetMask(*mask, TransformedCopy::BoxAt(*mask, x, y));
        }
        std::int16_t ox;
        std::int16_t oy;
        context.GetOrigin(ox, oy);
        copy.Paint(dc, *t, s.Height(), ox, oy, ForegroundReference(), BackgroundReference());
    } else {
        std::int16_t left;
        std::int16_t top;
        // The image's own offsets are added before mapping: x = 10 with Left() = 2 maps 12. The
        // result serves as the blit's upper left device pixel.
        context.Map(&s, static_cast<std::int16_t>(x + image.Left()),
                    static_cast<std::int16_t>(y + image.Top()), left, top);
        StencilBlits(left, top, image, mask);
    }
    EndOperation(s);
}

// Only the transformed path uses dc and therefore BeginOperation; the plain path takes a device
// context of its own from the window and gives it back.
void DeviceState::DrawPixelMap(const DrawContext& context, const Surface& s, std::int16_t x,
                               std::int16_t y, PixelMap& pixelMap) {
    const std::int16_t w = pixelMap.Width();
    const std::int16_t h = pixelMap.Height();
    const Transform* t = context.GetTransform();
    if (NeedsPlacement(t, w, h)) {
        if (!BeginOperation(s)) {
            return;
        }
        TransformedCopy copy(pixelMap, TransformedCopy::Box{x, y, w, h});
        std::int16_t ox;
        std::int16_t oy;
        context.GetOrigin(ox, oy);
        copy.Paint(dc, *t, s.Height(), ox, oy, ForegroundReference(), BackgroundReference());
        EndOperation(s);
        return;
    }
    const HBITMAP bits = pixelMap.Handle();
    if (!bits) {
        return;
    }
    std::int16_t dx;
    std::int16_t dy;
    // Logical y grows upwards while device rows grow downwards, so the blit starts from the
    // topmost row: y = 10 and h = 20 map 29.
    context.Map(&s, x, static_cast<std::int16_t>(y + h - 1), dx, dy);
    const HDC window = GetDC(s.Handle());
    if (!window) {
        return;
    }
    const HDC memory = CreateCompatibleDC(window);
    const HGDIOBJ old = SelectObject(memory, bits);
    BitBlt(window, dx, dy, w, h, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(s.Handle(), window);
}

// Maps the area's corners, copies their bounding box pixel for pixel, and puts it where the corner
// (x1, y1) lands on the mapped (x, y). The transform decides which pixels are taken and where they
// go; the pixels themselves are not turned or scaled.
void DeviceState::CopyArea(const DrawContext& context, const Surface& source, std::int16_t x1,
                           std::int16_t y1, std::int16_t x2, std::int16_t y2, const Surface& target,
                           std::int16_t x, std::int16_t y) {
    const Transform identity;
    const Transform& t = context.GetTransform() != nullptr ? *context.GetTransform() : identity;
    const std::int16_t cornersX[4] = {x1, x2, x2, x1};
    const std::int16_t cornersY[4] = {y1, y1, y2, y2};
    std::int16_t mx[4];
    std::int16_t my[4];
    t.ApplyList(cornersX, cornersY, 4, mx, my);
    std::int16_t px;
    std::int16_t py;
    t.Apply(x, y, px, py);
    const std::int32_t minX = *std::min_element(mx, mx + 4);
    const std::int32_t maxX = *std::max_element(mx, mx + 4);
    const std::int32_t minY = *std::min_element(my, my + 4);
    const std::int32_t maxY = *std::max_element(my, my + 4);
    std::int16_t ox;
    std::int16_t oy;
    context.GetOrigin(ox, oy);
    // Corners are inclusive, hence the + 1. For the area (10, 10) to (19, 29) copied to (50, 40),
    // untransformed with origin 0, w is 10, h is 20 and both shifts are 40 and 30. A source 100
    // high gives sy = 70, and a target 200 high gives dy = 140.
    std::int32_t w = maxX - minX + 1;
    std::int32_t h = maxY - minY + 1;
    std::int32_t sx = minX + ox;
    std::int32_t sy = source.Height() - 1 - (maxY + oy);
    const std::int32_t shiftX = px - mx[0] + ox;  // from a mapped point to the target's device x
    const std::int32_t shiftY = py - my[0] + oy;
    std::int32_t dx = minX + shiftX;
    std::int32_t dy = target.Height() - 1 - (maxY + shiftY);
    // Only what lies on the source is copied, on every side.
    if (sx < 0) {
        // Cutting the left or top also moves the destination, so the remaining pixels keep their
        // place: sx = -5 with w = 10 leaves w = 5 and dx five further right.
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    w = std::min<std::int32_t>(w, source.Width() - sx);
    h = std::min<std::int32_t>(h, source.Height() - sy);
    if (w <= 0 || h <= 0) {
        return;
    }
    // True when an edge is neither horizontal nor vertical. After a quarter turn the bounding box
    // still equals the area, so no polygon is needed.
    const bool rotated = (mx[3] != mx[0] && my[3] != my[0]) || (mx[1] != mx[0] && my[1] != my[0]);

    const HDC sourceDc = GetDC(source.Handle());
    if (!sourceDc) {
        return;
    }
    const HDC memory = CreateCompatibleDC(sourceDc);
    const HBITMAP bits = CreateCompatibleBitmap(sourceDc, Clamp16(w), Clamp16(h));
    const HGDIOBJ old = SelectObject(memory, bits);
    // Going through a bitmap in memory keeps the copy right when source and target are the same
    // surface and the areas overlap, and lets the source context be released before the target's
    // is taken.
    BitBlt(memory, 0, 0, Clamp16(w), Clamp16(h), sourceDc, Clamp16(sx), Clamp16(sy), SRCCOPY);
    ReleaseDC(source.Handle(), sourceDc);
    const HDC targetDc = GetDC(target.Handle());
    HRGN clip;
    if (targetDc) {
        if (rotated) {
            POINT polygon[4];
            for (int k = 0; k < 4; ++k) {
                // The same shift and vertical flip as for dx and dy, so the polygon lies exactly
                // over the blitted box and keeps the box's corners outside the area from being
                // copied.
                polygon[k] =
                    POINT{Clamp16(mx[k] + shiftX), Clamp16(target.Height() - 1 - (my[k] + shiftY))};
            }
            clip = CreatePolygonRgn(polygon, 4, WINDING);
            if (clip) {
                SelectClipRgn(targetDc, clip);
            }
        }
        BitBlt(targetDc, Clamp16(dx), Clamp16(dy), Clamp16(w), Clamp16(h), memory, 0, 0, SRCCOPY);
        ReleaseDC(target.Handle(), targetDc);
    }
    if (clip) {
        DeleteObject(clip);
    }
    SelectObject(memory, old);
    DeleteObject(bits);
    DeleteDC(memory);
}
