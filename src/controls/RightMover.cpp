// RightMover: its 11 x 11 glyphs, plain, pressed and mask, as rows from the top.
#include "controls/RightMover.h"

namespace {

// Each entry is one row in the low 11 bits, and each table needs 11 entries.
const std::uint32_t maskRows[] = {0x0000, 0x0030, 0x0070, 0x00FE, 0x01FE, 0x03FE,
                                  0x07FE, 0x03FE, 0x01FC, 0x00F0, 0x0060};
const std::uint32_t plainRows[] = {0x0000, 0x0030, 0x0050, 0x009E, 0x0102, 0x0202,
                                   0x0702, 0x039E, 0x01DC, 0x00F0, 0x0060};
const std::uint32_t pressedRows[] = {0x0000, 0x0000, 0x0060, 0x00A0, 0x013C, 0x0204,
                                     0x0404, 0x0204, 0x013C, 0x00A0, 0x0060};
// Plain, pressed and mask must stay in this order, followed by the width and height of the tables.
const Adjuster::GlyphRows rows = {plainRows, pressedRows, maskRows, 11, 11};

// Shared by the whole class; each constructor passes it to TakeGlyphs.
Adjuster::Glyphs glyphs;

}  // namespace

// Fixes the direction to MoveRight, so AdjustStep increases viewX. The false passed to
// StretchAlong selects vertical stretching.
RightMover::RightMover(Widget* scrolled, std::int16_t repeatDelay)
    : Mover(scrolled, repeatDelay, MoveRight) {
    SetClassName("RightMover");
    TakeGlyphs(glyphs, rows);
    StretchAlong(false);
}

RightMover::RightMover(const char* instanceName, Widget* scrolled, std::int16_t repeatDelay)
    : Mover(instanceName, scrolled, repeatDelay, MoveRight) {
    SetClassName("RightMover");
    TakeGlyphs(glyphs, rows);
    StretchAlong(false);
}

RightMover::RightMover(Widget* scrolled, std::int16_t repeatDelay, DrawContext* context)
    : Mover(scrolled, repeatDelay, MoveRight, context) {
    SetClassName("RightMover");
    TakeGlyphs(glyphs, rows);
    StretchAlong(false);
}

// Builds nothing itself, so the glyphs exist only after a RightMover has been constructed.
const Adjuster::Glyphs& RightMover::SharedGlyphs() {
    return glyphs;
}
