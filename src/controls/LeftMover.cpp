// LeftMover: its 11 x 11 glyphs, plain, pressed and mask, as rows from the top.
#include "controls/LeftMover.h"

namespace {

// Supplies the glyph rows and the direction for a mover that goes left. Each constructor hands
// MoveLeft to Mover, then passes the rows and the shared glyphs to TakeGlyphs and sets the
// stretch. Scrolling itself is left to the base class.
const std::uint32_t maskRows[] = {0x0000, 0x0060, 0x0070, 0x03F8, 0x07FC, 0x07FE,
                                  0x07FC, 0x07F8, 0x07F0, 0x00E0, 0x00C0};
const std::uint32_t plainRows[] = {0x0000, 0x0060, 0x0050, 0x03C8, 0x0604, 0x0602,
                                   0x0604, 0x07C8, 0x07D0, 0x00E0, 0x00C0};
const std::uint32_t pressedRows[] = {0x0000, 0x0000, 0x00C0, 0x00A0, 0x0790, 0x0408,
                                     0x0404, 0x0408, 0x0790, 0x00A0, 0x00C0};
// The order is plain, pressed, mask, unlike the order of the tables above; each table must have 11
// rows to match the height.
const Adjuster::GlyphRows rows = {plainRows, pressedRows, maskRows, 11, 11};

// One set for all instances, filled by the first construction.
Adjuster::Glyphs glyphs;

}  // namespace

LeftMover::LeftMover(Widget* scrolled, std::int16_t repeatDelay)
    : Mover(scrolled, repeatDelay, MoveLeft) {
    SetClassName("LeftMover");
    TakeGlyphs(glyphs, rows);
    // False selects stretching along the vertical axis only.
    StretchAlong(false);
}

LeftMover::LeftMover(const char* instanceName, Widget* scrolled, std::int16_t repeatDelay)
    : Mover(instanceName, scrolled, repeatDelay, MoveLeft) {
    SetClassName("LeftMover");
    TakeGlyphs(glyphs, rows);
    StretchAlong(false);
}

LeftMover::LeftMover(Widget* scrolled, std::int16_t repeatDelay, DrawContext* context)
    : Mover(scrolled, repeatDelay, MoveLeft, context) {
    SetClassName("LeftMover");
    TakeGlyphs(glyphs, rows);
    StretchAlong(false);
}

const Adjuster::Glyphs& LeftMover::SharedGlyphs() {
    return glyphs;
}
