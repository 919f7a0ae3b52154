// DrawContext: the drawing state through which a widget draws on its Surface
// (colours, fill pattern, brush, font, text style, current point, origin,
// transform and clip), the mapping of toolkit points to the device and the
// curves it flattens before the device draws them.
#ifndef CORVEX_GRAPHICS_DRAWCONTEXT_H
#define CORVEX_GRAPHICS_DRAWCONTEXT_H

#include <cstdint>

#include "core/RefCounted.h"

class Bitmap;
class Brush;
class Color;
class DeviceState;
class FillPattern;
class Font;
class LineDrawer;
class PixelMap;
class Surface;
class Transform;

// Toolkit coordinates have (0, 0) at the bottom-left pixel of the surface
// and y growing upwards; corners and line ends are inclusive. Every drawing
// operation maps its points to the device, y down, through the transform (if
// any), then the origin, then the flip. Drawing on a null surface, or on one
// that has no live window, does nothing. A new DrawContext has a reference
// count of 0.
class DrawContext : public RefCounted {
  public:
    // Flags of SetTextStyle; other bits have no effect.
    enum TextStyle : std::int16_t {
        Overstrike = 1,  // the text again one device pixel to the left
        TopRule = 2,     // a line with the brush along the top row of the cells
        Inverse = 4,     // foreground and background swapped while drawing
        Utf8 = 8,        // the bytes are UTF-8 (else one character of the font each)
    };

    // Black on white, the solid pattern, a filled background, the single
    // brush, the standard font, no style, origin and current point (0, 0), no
    // transform, no clip. The first construction makes the predefined
    // patterns and brush.
    DrawContext();
    // The same objects as other (the transform shared, not copied) and a
    // copy of its device state, XOR mode and clip included.
    explicit DrawContext(const DrawContext& other);
    DrawContext& operator=(const DrawContext&) = delete;
    ~DrawContext() override;

    // Ends XOR mode, then replaces each colour that is not null.
    void SetColors(Color* foreground, Color* background);
    Color* GetForeground() const { return foreground; }
    Color* GetBackground() const { return background; }
    // Ends XOR mode. A null pattern makes fills paint nothing.
    void SetFillPattern(FillPattern* pattern);
    FillPattern* GetFillPattern() const { return fillPattern; }
    // Ends XOR mode. A dashed brush draws outlines in software; a null or
    // solid brush draws them solid, one pixel wide.
    void SetBrush(Brush* brush);
    Brush* GetBrush() const { return brush; }
    // Keeps XOR mode. A null font selects none.
    void SetFont(Font* font);
    Font* GetFont() const { return font; }
    void SetTextStyle(std::int16_t style) { textStyle = style; }
    std::int16_t GetTextStyle() const { return textStyle; }
    // Null is the identity. The transform is shared, not copied.
    void SetTransform(Transform* transform);
    Transform* GetTransform() const { return transform; }
    void SetCurrentPoint(std::int16_t x, std::int16_t y);
    void GetCurrentPoint(std::int16_t& x, std::int16_t& y) const;
    void SetOrigin(std::int16_t x, std::int16_t y);
    void GetOrigin(std::int16_t& x, std::int16_t& y) const;

    // Change the transform in place (making one first when there is none),
    // so every context sharing it sees the change. The identity cases (no
    // shift, unit scale, whole turns) change nothing and make no transform.
    void Translate(float dx, float dy);
    void Scale(float sx, float sy);
    void Rotate(float degrees);

    // Ends XOR mode when the flag changes.
    void SetFillBackground(bool fill);
    bool FillsBackground() const;

    // Clips later drawing (but not DrawPixelMap's plain copy or CopyArea) to
    // the rectangle with these corners in surface coordinates, neither
    // transformed nor moved by the origin, corners in any order, inclusive. A
    // rectangle covering exactly the whole surface removes the clip.
    void SetClip(const Surface* surface, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                 std::int16_t y2);
    void ClearClip(const Surface* surface);
    // Outlines are inverted while XOR mode is on, so drawing the same figure
    // twice leaves the surface as it was; fills paint only their outline.
    void BeginXorMode();
    void EndXorMode();

    // The device point of a toolkit point; a null surface counts as height 0.
    void Map(const Surface* surface, std::int16_t x, std::int16_t y, std::int16_t& dx,
             std::int16_t& dy) const;

    void DrawPoint(const Surface* s, std::int16_t x, std::int16_t y);
    // Null arrays or a count below 1 draw nothing; so for the other lists.
    void DrawPoints(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                    std::int16_t n);
    void DrawLine(const Surface* s, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                  std::int16_t y2);
    // The rectangles take opposite corners in any order.
    void DrawRectangle(const Surface* s, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2);
    void FillRectangle(const Surface* s, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2);
    // Solid in the background colour, whatever the brush. Ends XOR mode.
    void ClearRectangle(const Surface* s, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                        std::int16_t y2);
    void DrawCircle(const Surface* s, std::int16_t x, std::int16_t y, std::int16_t r);
    void FillCircle(const Surface* s, std::int16_t x, std::int16_t y, std::int16_t r);
    // Always a closed B-spline of eight control points.
    void DrawEllipse(const Surface* s, std::int16_t x, std::int16_t y, std::int16_t rx,
                     std::int16_t ry);
    void FillEllipse(const Surface* s, std::int16_t x, std::int16_t y, std::int16_t rx,
                     std::int16_t ry);
    void DrawPolyline(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                      std::int16_t n);
    // Closed: a closing segment is added when the last point is not the first.
    void DrawPolygon(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                     std::int16_t n);
    void FillPolygon(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                     std::int16_t n);
    // Uniform cubic B-splines; the open one starts at the first point and
    // ends at the last. Fewer than three points are joined straight.
    void DrawBSpline(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                     std::int16_t n);
    void DrawClosedBSpline(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                           std::int16_t n);
    void FillClosedBSpline(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                           std::int16_t n);
    void DrawBezier(const Surface* s, std::int16_t x0, std::int16_t y0, std::int16_t x1,
                    std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t x3,
                    std::int16_t y3);
    // From the current point, which then becomes (x3, y3).
    void BezierTo(const Surface* s, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                  std::int16_t y2, std::int16_t x3, std::int16_t y3);

    // Text at the current point, whose x then grows by the text's width. The
    // bottom-left pixel of the first character cell is the point. A length
    // must not exceed the text; a null text or a length below 1 draws nothing.
    void DrawString(const Surface* s, const char* text);
    void DrawString(const Surface* s, const char* text, std::int16_t length);
    // Zero-terminated text at (x, y); the current point stays.
    void DrawStringAt(const Surface* s, const char* text, std::int16_t x, std::int16_t y);

    // Paints the foreground where the image and the mask are set and the
    // background where only the mask is set, with the image's hot spot at
    // (x, y); pixels where the mask is clear are left alone. A null mask is
    // all set; a null image draws nothing.
    void StencilBitmap(const Surface* s, std::int16_t x, std::int16_t y, const Bitmap* image,
                       const Bitmap* mask);
    // Copies the pixel map with its bottom-left pixel at (x, y).
    void DrawPixelMap(const Surface* s, std::int16_t x, std::int16_t y, PixelMap* pixelMap);
    // Copies the rectangle (x1, y1)-(x2, y2) of source so that (x1, y1) lands
    // on (x, y) of target; the part outside the source is not copied.
    void CopyArea(const Surface* source, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                  std::int16_t y2, const Surface* target, std::int16_t x, std::int16_t y);

    // The device side of this context, for the device layer and the
    // rasterizer.
    DeviceState& Device() const { return *device; }
    LineDrawer* GetLineDrawer() const { return lineDrawer; }

  private:
    // Whether drawing goes through the software rasterizer.
    bool UsesLineDrawer() const;
    // The device points of n toolkit points, in the shared control-point
    // buffer; false when it cannot hold them.
    bool MapList(const Surface* s, const std::int16_t* xs, const std::int16_t* ys, std::int16_t n);
    // The device point of a real toolkit point, for the ellipse.
    void MapReal(const Surface* s, float x, float y, std::int16_t& dx, std::int16_t& dy) const;
    void Rectangle(const Surface* s, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                   std::int16_t y2, bool fill);
    void Circle(const Surface* s, std::int16_t x, std::int16_t y, std::int16_t r, bool fill);
    void Ellipse(const Surface* s, std::int16_t x, std::int16_t y, std::int16_t rx, std::int16_t ry,
                 bool fill);
    void Polygon(const Surface* s, const std::int16_t* xs, const std::int16_t* ys, std::int16_t n,
                 bool fill);
    void ClosedBSpline(const Surface* s, const std::int16_t* xs, const std::int16_t* ys,
                       std::int16_t n, bool fill);
    // Draws the curve points as a polyline, or fills them as a polygon.
    void DrawCurve(const Surface* s, bool fill);
    void Text(const Surface* s, const char* text, std::int16_t length, std::int16_t x,
              std::int16_t y);
    // Makes the identity transform that Translate, Scale and Rotate change
    // when the context has none.
    void EnsureTransform();

    Color* foreground = nullptr;  // lines, points, text and set pattern bits
    Color* background = nullptr;  // text cells, clear pattern bits, ClearRectangle
    FillPattern* fillPattern = nullptr;
    Brush* brush = nullptr;  // dashes and width of outlines
    Font* font = nullptr;
    std::int16_t textStyle = 0;  // TextStyle flags
    std::int16_t currentX = 0;   // used and advanced by DrawString and BezierTo
    std::int16_t currentY = 0;
    std::int16_t originX = 0;  // added after the transform
    std::int16_t originY = 0;
    Transform* transform = nullptr;    // null is the identity
    LineDrawer* lineDrawer = nullptr;  // owned; only while a dashed brush is set
    DeviceState* device;               // owned
};

// The predefined patterns and brush, made by the first DrawContext, each with
// one permanent reference; null before.
extern FillPattern* solidPattern;  // dither 0xFFFF
extern FillPattern* clearPattern;  // dither 0x0000
extern FillPattern* sparseDither;  // dither 0x8020
extern FillPattern* halfDither;    // dither 0xA5A5
extern FillPattern* denseDither;   // dither 0xFAFA
extern Brush* singleBrush;         // solid, width 0

// The context widgets inherit, made by the Desktop at start-up; null before.
extern DrawContext* defaultDrawContext;

#endif
