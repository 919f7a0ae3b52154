// DragOutline: temporary feedback drawn in XOR mode while the user drags, so
// that drawing it a second time removes it; the base of the box family.
#ifndef CORVEX_GRAPHICS_DRAGOUTLINE_H
#define CORVEX_GRAPHICS_DRAGOUTLINE_H

#include <cstdint>

#include "core/RefCounted.h"

class DrawContext;
class Surface;

// A user calls Draw once, Track for every pointer move and Erase at the end,
// then reads the final shape. A new outline has a reference count of 0.
class DragOutline : public RefCounted {
  public:
    ~DragOutline() override;

    // Draws the outline at its current shape unless it is on the surface.
    virtual void Draw();
    // Draws it whatever the surface shows, as after an expose.
    virtual void Redraw();
    // Removes the outline if it is on the surface.
    virtual void Erase();
    // Moves the tracking point, redrawing the outline; the same point again
    // changes nothing.
    virtual void Track(std::int16_t x, std::int16_t y);
    // Uses context itself (referenced, not copied) and puts it into XOR mode;
    // null draws nothing from then on.
    virtual void SetDrawContext(DrawContext* context);
    virtual void SetSurface(const Surface* target);

    bool IsDrawn() const { return drawn != 0; }
    DrawContext* GetDrawContext() const { return drawContext; }
    void GetTrackingPoint(std::int16_t& x, std::int16_t& y) const;

  protected:
    // Draws with a copy of context (a default context for null) in XOR mode.
    DragOutline(const DrawContext* context, const Surface* target, std::int16_t startX,
                std::int16_t startY, std::int16_t xOffset, std::int16_t yOffset);

    // XORs the figure of the current shape onto the surface once.
    virtual void DrawFigure() = 0;
    // A rectangle with these corners, or a line when it has no width or no
    // height, offsets added.
    void DrawBox(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
    // The box family's figure: DrawBox on the corners box.GetCurrent gives.
    template <class Box>
    void DrawCurrentBox(const Box& box) {
        std::int16_t x0;
        std::int16_t y0;
        std::int16_t x1;
        std::int16_t y1;
        box.GetCurrent(x0, y0, x1, y1);
        DrawBox(x0, y0, x1, y1);
    }

    DrawContext* drawContext;  // held; in XOR mode
    const Surface* surface;
    std::int16_t drawn = 0;  // the outline is on the surface
    std::int16_t trackX;     // last pointer position given to Track
    std::int16_t offsetX;    // added to every x when drawing
    std::int16_t trackY;
    std::int16_t offsetY;  // added to every y when drawing
};

// The direction from (x0, y0) to (x1, y1) in degrees, in [-90, 270).
float Angle(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
// The length of the segment.
float Distance(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);

#endif
