// DeviceState: the device side of one DrawContext, and the drawing of its
// operations with GDI: each operation takes the window's device context,
// loads it with what it needs, draws and gives everything back.
#ifndef CORVEX_GRAPHICS_DEVICESTATE_H
#define CORVEX_GRAPHICS_DEVICESTATE_H

#include <cstdint>

#include "wingdi.h"

class Bitmap;
class Color;
class DrawContext;
class FillPattern;
class Font;
class LineDrawer;
class PixelMap;
class Surface;
class Transform;

// Coordinates here are device pixels of the window's client area (y down),
// already mapped by the context. Every operation is given the drawer to use,
// or null for the GDI path; in XOR mode the context never gives one. Nothing
// stays selected in a device context between operations except the toolkit
// palette's effect; only the clip region lives longer, while clipping.
class DeviceState {
  public:
    // No colours or font, the solid pattern, a filled background, no XOR,
    // no clip.
    DeviceState();
    // Colours, font, pattern, flags and clip rectangle of other, with a clip
    // region of its own.
    explicit DeviceState(const DeviceState& other);
    DeviceState& operator=(const DeviceState&) = delete;
    // Deletes the clip region.
    ~DeviceState();

    // The device colours differ from the context's only in XOR mode.
    void SetForeground(Color* color) { foreground = color; }
    void SetBackground(Color* color) { background = color; }
    void SetFont(Font* newFont) { font = newFont; }
    void SetFillPattern(FillPattern* pattern) { fillPattern = pattern; }
    Color* Foreground() const { return foreground; }
    Color* Background() const { return background; }
    Font* GetFont() const { return font; }
    FillPattern* GetFillPattern() const { return fillPattern; }
    void SetFillBackground(bool fill) { fillBackground = fill ? 1 : 0; }
    bool FillsBackground() const { return fillBackground != 0; }

    bool IsXorMode() const { return xorMode != 0; }
    // Outlines in the white pen with R2_XORPEN; the device foreground is
    // black and fills have no pattern until EndXorMode.
    void BeginXorMode();
    // Takes the device foreground and pattern again from the context.
    void EndXorMode(Color* contextForeground, FillPattern* contextPattern);

    // Inclusive device corners, left <= right and top <= bottom.
    void SetClipRectangle(std::int16_t left, std::int16_t top, std::int16_t right,
                          std::int16_t bottom);
    void ClearClipRectangle();
    bool IsClipping() const { return clipping != 0; }
    HRGN ClipRegion() const { return clipRegion; }

    // Whether drawing on surface can do anything: it must have a live window.
    static bool IsWindowSurface(const Surface* surface);
    // Whether a transform moves text or an image of w x h pixels by anything
    // but a shift, so that it must be placed piece by piece.
    static bool NeedsPlacement(const Transform* transform, std::int16_t w, std::int16_t h);

    // Takes the window's device context and loads it; false (and nothing to
    // end) when the surface is not a window or the platform gives no context.
    bool BeginOperation(const Surface& surface);
    // Puts back what BeginOperation selected and releases the context.
    void EndOperation(const Surface& surface);
    // The device context of the running operation.
    HDC Context() const { return dc; }

    void DrawPoint(const Surface& s, LineDrawer* drawer, std::int16_t x, std::int16_t y);
    void DrawPoints(const Surface& s, LineDrawer* drawer, const std::int16_t* xs,
                    const std::int16_t* ys, std::int16_t n);
    void DrawLine(const Surface& s, LineDrawer* drawer, std::int16_t x1, std::int16_t y1,
                  std::int16_t x2, std::int16_t y2);
    // Inclusive corners, ordered. A fill paints every pixel from left to right
    // and top to bottom with the pattern.
    void DrawRectangle(const Surface& s, LineDrawer* drawer, std::int16_t left, std::int16_t top,
                       std::int16_t right, std::int16_t bottom, bool fill);
    // The mapped corners (x - r, y + r) and (x + r, y - r) for GDI; the
    // mapped centre and the radius for the drawer.
    void DrawCircle(const Surface& s, LineDrawer* drawer, std::int16_t left, std::int16_t top,
                    std::int16_t right, std::int16_t bottom, std::int16_t cx, std::int16_t cy,
                    std::int16_t r, bool fill);
    void DrawPolyline(const Surface& s, LineDrawer* drawer, const std::int16_t* xs,
                      const std::int16_t* ys, std::int16_t n);
    // close adds the first point again at the end for GDI.
    void DrawPolygon(const Surface& s, LineDrawer* drawer, const std::int16_t* xs,
                     const std::int16_t* ys, std::int16_t n, bool close, bool fill);
    // Curve points: a polyline, or a filled polygon.
    void DrawCurve(const Surface& s, LineDrawer* drawer, const std::int16_t* xs,
                   const std::int16_t* ys, std::int16_t n, bool fill);

    // Text at toolkit (x, y) with the context's font, style, transform and
    // colours.
    void DrawText(DrawContext& context, const Surface& s, const char* text, std::int16_t n,
                  std::int16_t x, std::int16_t y);
    void StencilBitmap(const DrawContext& context, const Surface& s, std::int16_t x, std::int16_t y,
                       const Bitmap& image, const Bitmap* mask);
    void DrawPixelMap(const DrawContext& context, const Surface& s, std::int16_t x, std::int16_t y,
                      PixelMap& pixelMap);
    void CopyArea(const DrawContext& context, const Surface& source, std::int16_t x1,
                  std::int16_t y1, std::int16_t x2, std::int16_t y2, const Surface& target,
                  std::int16_t x, std::int16_t y);

  private:
    // The colour references GDI is given.
    COLORREF ForegroundReference() const;
    COLORREF BackgroundReference() const;
    // Selects object, keeping what it replaced in saved unless something is
    // kept there already.
    void Select(HGDIOBJ object, HGDIOBJ& saved);
    // Runs paint, the GDI call that fills the current shape. A pattern fill
    // without its background paints only the pattern's set pixels: GDI
    // ignores the background mode for pattern brushes, so the shape is
    // painted twice, first cutting the set pixels to black and then
    // merging the foreground into them.
    template <typename Paint>
    void PaintFill(Paint paint);
    // One character or the whole text at device (dx, dy), twice with
    // overstrike, in an operation of its own.
    void TextRun(const Surface& s, std::int16_t dx, std::int16_t dy, const char* text,
                 std::int16_t n, bool overstrike, bool utf8);
    void StencilBlits(std::int16_t left, std::int16_t top, const Bitmap& image, const Bitmap* mask);

    Color* foreground = nullptr;  // not counted; the context holds it
    Color* background = nullptr;
    Font* font = nullptr;
    FillPattern* fillPattern;  // initially the solid pattern
    std::int16_t clipLeft = 0;
    std::int16_t clipBottom = 0;  // one past the last row
    std::int16_t clipRight = 0;   // one past the last column
    std::int16_t clipTop = 0;
    std::int16_t fillBackground = 1;
    std::int16_t xorMode = 0;
    std::int16_t clipping = 0;  // clipRegion is in force
    std::int16_t filling = 0;   // for the one fill operation running
    HDC dc;                     // only while an operation runs
    HBRUSH ownBrush;            // solid brush of this operation
    HGDIOBJ savedBrush;
    HGDIOBJ savedPen;
    HGDIOBJ savedFont;
    HPEN ownPen;      // pen of this operation
    HRGN clipRegion;  // kept while clipping
};

#endif
