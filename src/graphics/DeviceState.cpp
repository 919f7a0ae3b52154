// The device state's own life: its flags, XOR mode, the clip region, and the
// loading and unloading of a window's device context around each operation.
#include "graphics/DeviceState.h"

#include "graphics/Color.h"
#include "graphics/ColorPalette.h"
#include "graphics/DrawContext.h"
#include "graphics/FillPattern.h"
#include "graphics/Font.h"
#include "graphics/Transform.h"
#include "shell/Surface.h"
#include "winuser.h"

// Keeps the colours, font, pattern, XOR flag and clip region that shape GDI output, and loads them
// into a window's device context around an operation. BeginOperation gets the context and selects
// pens, brush, font and region through Select, which remembers what was there first. EndOperation
// selects those back, deletes the operation's own pen and brush and releases the context. The two
// must be paired when BeginOperation returns true; after false there is nothing to end.
DeviceState::DeviceState() : fillPattern(solidPattern) {}

DeviceState::DeviceState(const DeviceState& other)
    : foreground(other.foreground),
      background(other.background),
      font(other.font),
      fillPattern(other.fillPattern),
      fillBackground(other.fillBackground),
      xorMode(other.xorMode) {
    // The stored right and bottom are one past the edge while SetClipRectangle takes inclusive
    // ones, so 1 comes off first: a stored 20 goes in as 19 and is stored as 20 again.
    if (other.clipping) {
        SetClipRectangle(other.clipLeft, other.clipTop,
                         static_cast<std::int16_t>(other.clipRight - 1),
                         static_cast<std::int16_t>(other.clipBottom - 1));
    }
}

DeviceState::~DeviceState() {
    if (clipRegion) {
        DeleteObject(clipRegion);
    }
}

void DeviceState::BeginXorMode() {
    // A second call changes nothing. The former foreground and pattern are not kept here, so
    // EndXorMode has to be handed them.
    if (xorMode) {
        return;
    }
    xorMode = 1;
    foreground = black;
    fillPattern = nullptr;
}

void DeviceState::EndXorMode(Color* contextForeground, FillPattern* contextPattern) {
    if (!xorMode) {
        return;
    }
    xorMode = 0;
    foreground = contextForeground;
    fillPattern = contextPattern;
}

void DeviceState::SetClipRectangle(std::int16_t left, std::int16_t top, std::int16_t right,
                                   std::int16_t bottom) {
    clipLeft = left;
    clipTop = top;
    // CreateRectRgn leaves out its right and bottom edges, hence the added 1: columns 10 to 19
    // become 10 and 20.
    clipRight = static_cast<std::int16_t>(right + 1);
    clipBottom = static_cast<std::int16_t>(bottom + 1);
    if (clipRegion) {
        DeleteObject(clipRegion);
    }
    clipRegion = CreateRectRgn(clipLeft, clipTop, clipRight, clipBottom);
    clipping = 1;
}

void DeviceState::ClearClipRectangle() {
    if (clipRegion) {
        DeleteObject(clipRegion);
    }
    // The handle is emptied so that neither the destructor nor a later SetClipRectangle deletes
    // the same region twice.
    clipRegion = HRGN();
    clipping = 0;
}

bool DeviceState::IsWindowSurface(const Surface* surface) {
    return surface != nullptr && surface->Handle() && IsWindow(surface->Handle());
}

bool DeviceState::NeedsPlacement(const Transform* transform, std::int16_t w, std::int16_t h) {
    if (transform == nullptr) {
        return false;
    }
    std::int16_t ox;
    std::int16_t oy;
    std::int16_t hx;
    std::int16_t hy;
    std::int16_t wx;
    std::int16_t wy;
    // Maps the origin and the ends of the height and width. A pure shift keeps both differences:
    // with w = 10 a doubling transform gives wx - ox = 20, so the result is true.
    transform->Apply(std::int16_t{0}, std::int16_t{0}, ox, oy);
    transform->Apply(std::int16_t{0}, h, hx, hy);
    transform->Apply(w, std::int16_t{0}, wx, wy);
    return hx - ox != 0 || hy - oy - h != 0 || wx - ox - w != 0 || wy - oy != 0;
}

COLORREF DeviceState::ForegroundReference() const {
    return foreground != nullptr ? foreground->DeviceColor() : 0;
}

COLORREF DeviceState::BackgroundReference() const {
    return background != nullptr ? background->DeviceColor() : 0x00FFFFFF;
}

void DeviceState::Select(HGDIOBJ object, HGDIOBJ& saved) {
    const HGDIOBJ previous = SelectObject(dc, object);
    // Several objects may pass through one slot in an operation, and the first one replaced is the
    // context's own. Keeping a later one would make EndOperation put back a brush or pen it is
    // about to delete.
    if (!saved) {
        saved = previous;
    }
}

bool DeviceState::BeginOperation(const Surface& surface) {
    dc = GetDC(surface.Handle());
    if (!dc) {
        // EndOperation won't run after a failure, so the fill flag is cleared here or it would
        // leak into the next operation.
        filling = 0;
        return false;
    }
    ColorPalette::Toolkit().SelectInto(dc);
    if (foreground != nullptr && background != nullptr) {
        SetBkColor(dc, BackgroundReference());
        SetTextColor(dc, ForegroundReference());
        // Every GDI outline is one pixel wide whatever the brush: wide and
        // dashed outlines are the rasterizer's.
        ownPen = CreatePen(PS_SOLID, 1, ForegroundReference());
        Select(ownPen, savedPen);
    }
    if (!fillBackground) {
        SetBkMode(dc, TRANSPARENT);
    }
    // With the null brush as the starting point, outline operations leave the interior alone, and
    // so does a fill whose pattern is null.
    Select(GetStockObject(NULL_BRUSH), savedBrush);
    if (filling) {
        if (fillPattern == solidPattern && foreground != nullptr) {
            ownBrush = CreateSolidBrush(ForegroundReference());
            Select(ownBrush, savedBrush);
        } else if (fillPattern != nullptr && fillPattern->BrushHandle()) {
            Select(fillPattern->BrushHandle(), savedBrush);
        }
        // A fill has no outline. The operation's own pen is replaced here but stays in ownPen, so
        // EndOperation still deletes it.
        Select(GetStockObject(NULL_PEN), savedPen);
    }
    if (font != nullptr && font->Handle()) {
        Select(font->Handle(), savedFont);
    }
    if (xorMode) {
        SetROP2(dc, R2_XORPEN);
        Select(GetStockObject(WHITE_PEN), savedPen);
    }
    if (clipping) {
        // Selecting a region clips to a copy of it and returns its
        // complexity, not a handle, so there is nothing to select back: the
        // context is released at the end of the operation anyway.
        SelectObject(dc, clipRegion);
    }
    return true;
}

void DeviceState::EndOperation(const Surface& surface) {
    // The old objects go back before the deletes, because GDI does not delete a pen or brush that
    // is still selected in a context.
    if (savedBrush) {
        SelectObject(dc, savedBrush);
    }
    if (savedPen) {
        SelectObject(dc, savedPen);
    }
    if (savedFont) {
        SelectObject(dc, savedFont);
    }
    if (ownBrush) {
        DeleteObject(ownBrush);
    }
    if (ownPen) {
        DeleteObject(ownPen);
    }
    ReleaseDC(surface.Handle(), dc);
    dc = HDC();
    ownBrush = HBRUSH();
    ownPen = HPEN();
    // Select stores into empty slots only, so stale handles here would keep the next operation
    // from saving its own.
    savedBrush = HGDIOBJ();
    savedPen = HGDIOBJ();
    savedFont = HGDIOBJ();
    filling = 0;
}
