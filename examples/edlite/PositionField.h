// PositionField: the caret's line and column at the right end of the
// prompt line, in a field of its own beside the prompt, so that what the
// prompt says stays readable while the numbers change.
#ifndef CORVEX_EXAMPLES_EDLITE_POSITIONFIELD_H
#define CORVEX_EXAMPLES_EDLITE_POSITIONFIELD_H

#include <cstddef>
#include <cstdint>

#include "controls/Message.h"

class PositionField : public Message {
  public:
    PositionField();

    // "L12 C5": line and column, both counted from 1. Draws only when the
    // text changes. Numbers below 1 show as 1.
    void Show(std::int64_t line, std::int64_t column);
    const char* Text() const { return shown; }

    // The natural size is that of sample, whatever is shown; it shrinks
    // faster than the prompt.
    void ApplyProperties() override;
    // The text at the right end, its left part cut when it is wider.
    void RedrawArea(std::int16_t left, std::int16_t bottom, std::int16_t right,
                    std::int16_t top) override;

    static const char sample[];

  private:
    // The width of the first n characters of chars in the widget's font.
    std::int16_t WidthOf(const char* chars, std::size_t n) const;
    // Where the text's cells start, centred in the field's height.
    std::int16_t TextBottom() const;
    // Clears the area and draws from at x, clipped to the area.
    void Paint(std::int16_t areaLeft, std::int16_t areaBottom, std::int16_t areaRight,
               std::int16_t areaTop, std::int16_t x, const char* from);

    char shown[48];
};

#endif
