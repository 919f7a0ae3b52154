// BorderFrame: a highlighting frame whose bands are half-tone while the
// pointer is outside and solid while it is inside.
#ifndef CORVEX_LAYOUT_BORDERFRAME_H
#define CORVEX_LAYOUT_BORDERFRAME_H

#include <cstdint>

#include "layout/HighlightFrame.h"

class BorderFrame : public HighlightFrame {
  public:
    BorderFrame(Widget* content, std::int16_t width);
    BorderFrame(const char* instanceName, Widget* content, std::int16_t width);

    // The plain frame's bands, through the half-tone pattern unless
    // highlighted; the draw context's own pattern is put back afterwards.
    void RedrawArea(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) override;
    // Keeps the flag and draws the whole frame again.
    void ShowHighlighted(std::int16_t on) override;

    std::int16_t highlighted = 0;  // 1 while the pointer is inside
};

#endif
