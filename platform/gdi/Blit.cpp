// BitBlt: source pixels combined with the pattern and the destination,
// converted between monochrome and colour by the contexts' colours.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/Canvas.h"
#include "gdi/GdiState.h"

using namespace platform;

namespace platform {

namespace {

enum class Conversion {
    None,         // same format
    MonoToColor,  // 0 bits take the text colour, 1 bits the background colour
    ColorToMono,  // the source's background colour becomes white, all else black
};

}  // namespace

}  // namespace platform

BOOL BitBlt(HDC dc, INT x, INT y, INT width, INT height, HDC source, INT sx, INT sy, DWORD rop) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || (rop >> 24) != 0 || !d->Target()) {
        return FALSE;
    }
    RopIndex index = static_cast<RopIndex>(rop >> 16);
    bool usesSource = RopUsesSource(index);
    DeviceContextObject* s = nullptr;
    if (usesSource) {
        s = FindDC(source);
        if (!s || !s->Target()) {
            return FALSE;
        }
    }
    if (width <= 0 || height <= 0) {
        return TRUE;
    }
    Canvas canvas(*d);
    if (!canvas.Ok()) {
        return TRUE;
    }
    Paint paint;
    if (RopUsesPattern(index)) {
        paint = BrushPaint(*d, d->brush);
        if (paint.empty) {
            return TRUE;
        }
    }
    Framebuffer* target = canvas.Target();

    // The destination box in framebuffer coordinates, cut to the source pixels
    // that exist.
    int dx0 = x + d->originX, dy0 = y + d->originY;
    int dx1 = dx0 + width, dy1 = dy0 + height;
    int offX = 0, offY = 0;  // source framebuffer position minus destination framebuffer position
    Framebuffer* src = nullptr;
    Conversion conversion = Conversion::None;
    std::uint32_t zero = 0, one = 0, match = 0;
    if (usesSource) {
        src = s->Target();
        offX = (sx + s->originX) - dx0;
        offY = (sy + s->originY) - dy0;
        dx0 = std::max(dx0, -offX);
        dy0 = std::max(dy0, -offY);
        dx1 = std::min(dx1, src->Width() - offX);
        dy1 = std::min(dy1, src->Height() - offY);
        if (src->IsMonochrome() && !target->IsMonochrome()) {
            conversion = Conversion::MonoToColor;
            zero = DeviceColor(*d, d->textColor);
            one = DeviceColor(*d, d->bkColor);
        } else if (!src->IsMonochrome() && target->IsMonochrome()) {
            conversion = Conversion::ColorToMono;
            match = ResolveColor(*s, s->bkColor);
        }
    }
    Region area = canvas.Clip();
    area.Intersect(Region::Box{dx0, dy0, dx1, dy1});
    if (area.IsEmpty()) {
        return TRUE;
    }
    Region::Box bounds = area.Bounds();

    // Copies on read. A plain copy of a whole bitmap's worth from another
    // framebuffer is only noted; given back whole where it came from, while
    // those pixels are still there, it is a copy within that framebuffer, and
    // the bitmap goes on holding the pixels where they landed.
    bool plainCopy = usesSource && index == 0xCC && conversion == Conversion::None;
    bool oneBox = area.Boxes().size() == 1;
    auto isWhole = [&](const Framebuffer& bitmap, int ox, int oy) {
        Region::Box b = bitmap.Bounds().Shifted(-ox, -oy);
        return oneBox && b.left == bounds.left && b.top == bounds.top && b.right == bounds.right &&
               b.bottom == bounds.bottom;
    };
    if (plainCopy && src != target && !target->IsTracking() && isWhole(*target, 0, 0)) {
        target->BorrowFrom(*src, offX, offY);
        target->NoteCopyOf(*src, bounds, offX, offY);
        return TRUE;
    }
    Framebuffer* lender = nullptr;  // a bitmap giving back target's own pixels
    int lentX = 0, lentY = 0;       // where they lie on target, relative to the bitmap
    int givenX = offX, givenY = offY;
    if (plainCopy && src != target && src->Borrows(*target, &lentX, &lentY)) {
        if (isWhole(*src, offX, offY)) {
            lender = src;
            lender->Unborrow();
            src = target;
            offX += lentX;
            offY += lentY;
            if (offX == 0 && offY == 0) {
                lender->BorrowFrom(*target, -givenX, -givenY);
                return TRUE;
            }
        } else {
            src->Settle();
        }
    }

    // Within one framebuffer the source may be overwritten before it is read:
    // copy it aside unless rows can be moved in a safe order.
    bool same = src == target;
    bool inPlace =
        same && conversion == Conversion::None && index == 0xCC && area.Boxes().size() == 1;
    std::vector<std::uint32_t> saved;
    int savedWidth = 0;
    if (same && !inPlace) {
        savedWidth = bounds.right - bounds.left;
        saved.resize(static_cast<std::size_t>(savedWidth) * (bounds.bottom - bounds.top));
        for (int row = bounds.top; row < bounds.bottom; ++row) {
            const std::uint32_t* p = src->Row(row + offY) + bounds.left + offX;
            std::copy(p, p + savedWidth,
                      saved.data() + static_cast<std::size_t>(row - bounds.top) * savedWidth);
        }
    }
    if (same && index == 0xCC && offX == 0 && offY == 0) {
        return TRUE;
    }
    // Text moves with a plain copy of its pixels, whatever the framebuffers and
    // however many boxes the clip has; taken before any pixel changes, as
    // the copy reads the source as it was.
    Framebuffer::CarriedText carried;
    if (usesSource && index == 0xCC && conversion == Conversion::None) {
        carried = src->TextCarriedTo(area, -offX, -offY);
    }

    std::vector<std::uint32_t> line;
    for (const Region::Box& b : area.Boxes()) {
        int n = b.right - b.left;
        if (n <= 0) {
            continue;
        }
        line.resize(static_cast<std::size_t>(n));
        bool upward = inPlace && offY < 0;  // destination below the source: last row first
        for (int i = 0; i < b.bottom - b.top; ++i) {
            int row = upward ? b.bottom - 1 - i : b.top + i;
            std::uint32_t* out = target->Row(row) + b.left;
            const std::uint32_t* in = nullptr;
            if (usesSource) {
                if (!saved.empty()) {
                    in = saved.data() + static_cast<std::size_t>(row - bounds.top) * savedWidth +
                         (b.left - bounds.left);
                } else {
                    in = src->Row(row + offY) + b.left + offX;
                }
                if (conversion == Conversion::MonoToColor) {
                    for (int k = 0; k < n; ++k) {
                        line[k] = in[k] ? one : zero;
                    }
                    in = line.data();
                } else if (conversion == Conversion::ColorToMono) {
                    for (int k = 0; k < n; ++k) {
                        line[k] = in[k] == match ? 0xFFFFFFu : 0u;
                    }
                    in = line.data();
                }
            }
            ApplyRow(index, out, n, in, paint, b.left - d->originX, row - d->originY);
        }
    }
    // A plain copy of one box moves pixels when they come from the target
    // itself, straight or through a bitmap that still holds them unchanged
    // (a scroll done as two copies): a display that shows them can move
    // them too instead of being sent them again.
    bool plain =
        usesSource && index == 0xCC && conversion == Conversion::None && area.Boxes().size() == 1;
    int fromX = offX, fromY = offY;  // where the pixels lay on the target, relative
    bool moved = false;
    if (plain && target->IsTracking()) {
        int viaX = 0, viaY = 0;
        if (same) {
            moved = true;
        } else if (src->HoldsCopyOf(*target, bounds.Shifted(offX, offY), &viaX, &viaY)) {
            fromX += viaX;
            fromY += viaY;
            moved = true;
        }
    }
    // Whatever was written over is forgotten, then what the copy brought
    // is remembered where it landed.
    for (const Region::Box& b : area.Boxes()) {
        if (moved) {
            canvas.PaintedOver(b);
        } else {
            canvas.Changed(b);
        }
    }
    canvas.SettleText();
    target->AddCarriedText(std::move(carried));
    canvas.Finish();
    if (moved) {
        target->AddMove(bounds.Shifted(fromX, fromY), -fromX, -fromY);
    } else if (plain) {
        target->NoteCopyOf(*src, bounds, offX, offY);
    }
    if (lender) {
        lender->BorrowFrom(*target, -givenX, -givenY);
    }
    return TRUE;
}
