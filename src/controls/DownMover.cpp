// DownMover: its 11 x 11 glyphs, plain, pressed and mask, as rows from the top.
#include "controls/DownMover.h"

namespace {

// Supplies the glyph rows and the direction for a mover that goes down. Each constructor hands
// MoveDown to Mover, then passes the rows and the shared glyphs to TakeGlyphs and sets the
// stretch. Scrolling itself is left to the base class.
const std::uint32_t maskRows[] = {0x0000, 0x00F8, 0x01F8, 0x01F8, 0x03FE, 0x07FE,
                                  0x07FC, 0x03F8, 0x01F0, 0x00E0, 0x0040};
const std::uint32_t plainRows[] = {0x0000, 0x00F8, 0x0188, 0x0188, 0x038E, 0x0602,
                                   0x0704, 0x0388, 0x01D0, 0x00E0, 0x0040};
const std::uint32_t pressedRows[] = {0x0000, 0x0000, 0x01F0, 0x0110, 0x0110, 0x071C,
                                     0x0404, 0x0208, 0x0110, 0x00A0, 0x0040};
// The order is plain, pressed, mask, unlike the order of the tables above; each table must have 11
// rows to match the height.
const Adjuster::GlyphRows rows = {plainRows, pressedRows, maskRows, 11, 11};

// One set for all instances, filled by the first construction.
Adjuster::Glyphs glyphs;

}  // namespace

DownMover::DownMover(Widget* scrolled, std::int16_t repeatDelay)
    : Mover(scrolled, repeatDelay, MoveDown) {
    SetClassName("DownMover");
    TakeGlyphs(glyphs, rows);
    // True selects stretching along the horizontal axis only.
    StretchAlong(true);
}

DownMover::DownMover(const char* instanceName, Widget* scrolled, std::int16_t repeatDelay)
    : Mover(instanceName, scrolled, repeatDelay, MoveDown) {
    SetClassName("DownMover");
    TakeGlyphs(glyphs, rows);
    StretchAlong(true);
}

DownMover::DownMover(Widget* scrolled, std::int16_t repeatDelay, DrawContext* context)
    : Mover(scrolled, repeatDelay, MoveDown, context) {
    SetClassName("DownMover");
    TakeGlyphs(glyphs, rows);
    StretchAlong(true);
}

const Adjuster::Glyphs& DownMover::SharedGlyphs() {
    return glyphs;
}
