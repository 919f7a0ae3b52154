// Frame: the one-child container that surrounds its child with a solid band
// on each side, drawn in its draw context's colours and fill pattern.
#ifndef CORVEX_LAYOUT_FRAME_H
#define CORVEX_LAYOUT_FRAME_H

#include <cstdint>

#include "core/SingleContainer.h"

// Band widths are signed 8-bit: a constructor keeps the low 8 bits of each
// width it is given, so 200 is stored as -56. A null child makes an empty
// frame; a child is inserted through Insert (so EncloseChild applies) and
// owned by the frame.
class Frame : public SingleContainer {
  public:
    Frame(Widget* content, std::int16_t width);
    Frame(const char* instanceName, Widget* content, std::int16_t width);
    Frame(Widget* content, std::int16_t leftBand, std::int16_t bottomBand, std::int16_t rightBand,
          std::int16_t topBand);
    Frame(const char* instanceName, Widget* content, std::int16_t leftBand, std::int16_t bottomBand,
          std::int16_t rightBand, std::int16_t topBand);

    // The child's SizeSpec (the defaults without a child) with the bands
    // added to the natural width and height.
    void ApplyProperties() override;
    // Fills each band the area touches, one rectangle per band.
    void RedrawArea(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) override;
    // Erases in the background colour and places the child inside the bands.
    void Resized() override;

    std::int8_t leftWidth;  // band widths, read with sign extension
    std::int8_t bottomWidth;
    std::int8_t rightWidth;
    std::int8_t topWidth;

  protected:
    // The low 8 bits of a width, as the constructors store it.
    static std::int8_t Width8(std::int16_t width);
    // The four bands that the area (a, b, c, d) touches.
    void DrawBands(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d);
    // One FillRectangle of the inclusive rectangle, unless it is empty.
    void FillBand(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // Sets the surface's background as the single container does.
    void SetSurfaceBackground();
    // Places the child, shown, in the inclusive rectangle; when the bands
    // leave no room for it, hides it instead of giving it a size it cannot
    // have.
    void PlaceChildIn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

  private:
    void Initialise(Widget* content, std::int16_t leftBand, std::int16_t bottomBand,
                    std::int16_t rightBand, std::int16_t topBand);
};

#endif
