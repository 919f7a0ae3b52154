// The painter every drawing call goes through: it maps device coordinates to
// the framebuffer, clips to the context's drawable region, applies the raster
// operation and records what changed.
#ifndef CORVEX_PLATFORM_GDI_CANVAS_H
#define CORVEX_PLATFORM_GDI_CANVAS_H

#include <array>
#include <cstdint>
#include <vector>

#include "gdi/GdiObject.h"

namespace platform {

// What a span is painted with: one colour or an 8 x 8 pattern aligned to the
// device origin (entry (y & 7) * 8 + (x & 7) for device pixel (x, y)).
struct Paint {
    bool solid = true;
    bool empty = false;  // a null pen or brush: paints nothing
    std::uint32_t color = 0;
    std::array<std::uint32_t, 64> pattern{};
};

// A ternary raster operation: bits 16 to 23 of the DWORD form.
using RopIndex = std::uint8_t;

RopIndex RopOfRop2(int rop2);
bool RopUsesSource(RopIndex rop);
bool RopUsesPattern(RopIndex rop);
// The general rule: each result bit is bit (P * 4 + S * 2 + D) of the index.
inline std::uint32_t ApplyRop(RopIndex rop, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t r = 0;
    if (rop & 0x01) {
        r |= ~p & ~s & ~d;
    }
    if (rop & 0x02) {
        r |= ~p & ~s & d;
    }
    if (rop & 0x04) {
        r |= ~p & s & ~d;
    }
    if (rop & 0x08) {
        r |= ~p & s & d;
    }
    if (rop & 0x10) {
        r |= p & ~s & ~d;
    }
    if (rop & 0x20) {
        r |= p & ~s & d;
    }
    if (rop & 0x40) {
        r |= p & s & ~d;
    }
    if (rop & 0x80) {
        r |= p & s & d;
    }
    return r & 0xFFFFFFu;
}

// Applies rop to n pixels of dest, with the source pixels s (null when the
// operation takes none) and the paint at device column px of device row py.
void ApplyRow(RopIndex rop, std::uint32_t* dest, int n, const std::uint32_t* s, const Paint& paint,
              int px, int py);

// The paints of a context: its pen, its brush (or another brush).
Paint PenPaint(const DeviceContextObject& dc);
Paint BrushPaint(const DeviceContextObject& dc, const BrushObject* brush);

class Canvas {
  public:
    explicit Canvas(DeviceContextObject& dc);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Ok() const { return framebuffer != nullptr && !clip.IsEmpty(); }
    Framebuffer* Target() const { return framebuffer; }
    int OriginX() const { return originX; }
    int OriginY() const { return originY; }
    // Framebuffer coordinates.
    const Region& Clip() const { return clip; }
    // The clip's bounds in device coordinates.
    Region::Box DeviceBounds() const;

    // Paints device pixels x0 .. x1 - 1 of row y.
    void Span(int y, int x0, int x1, const Paint& paint, RopIndex rop);
    // Paints device pixels y0 .. y1 - 1 of column x: the pixels a Span a
    // row would paint, recorded as one box.
    void Column(int x, int y0, int y1, const Paint& paint, RopIndex rop);
    // Paints a device box in one colour, whatever is below (PATCOPY of a
    // solid brush): the fill of screens and backgrounds, at memory speed.
    void SolidBox(int x, int y, int w, int h, std::uint32_t color);
    // Records that pixels in a framebuffer box changed (for painters that write
    // the framebuffer themselves).
    void Changed(const Region::Box& framebufferBox);
    // Records that a framebuffer box was painted over without changing a pixel
    // (a fill in the colour already there): it counts for the text below it,
    // but there is nothing to show again.
    void PaintedOver(const Region::Box& framebufferBox);
    // Forgets the characters the painting so far covers, all spans taken
    // together (a fill drawn row by row covers a cell no single row does).
    // Done when the canvas ends; a painter that adds text calls it first.
    void SettleText();
    // Settles the text and records the damage now, as the end of the canvas
    // would; for a painter that notes more about the framebuffer afterwards.
    void Finish();

  private:
    void Damaged(const Region::Box& framebufferBox);  // the damage half of Changed

    Framebuffer* framebuffer;
    int originX;
    int originY;
    const Region& clip;  // the context's, which no drawing call changes
    Region::Box touched{0, 0, 0, 0};
    bool any = false;
    Region::BoxList painted;  // changed boxes that meet text, not yet settled
};

}  // namespace platform

#endif
