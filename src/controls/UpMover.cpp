// UpMover: its 11 x 11 glyphs, plain, pressed and mask, as rows from the top.
#include "controls/UpMover.h"

namespace {

const std::uint32_t maskRows[] = {0x0000, 0x0020, 0x0070, 0x00F8, 0x01FC, 0x03FE,
                                  0x07FE, 0x07F8, 0x01F8, 0x01F8, 0x01F0};
const std::uint32_t plainRows[] = {0x0000, 0x0020, 0x0050, 0x0088, 0x0104, 0x0202,
                                   0x078E, 0x0788, 0x0188, 0x01F8, 0x01F0};
const std::uint32_t pressedRows[] = {0x0000, 0x0000, 0x0040, 0x00A0, 0x0110, 0x0208,
                                     0x0404, 0x071C, 0x0110, 0x0110, 0x01F0};
// The pointers go in the order plain, pressed, mask. Each table must keep eleven entries to match
// the two 11s.
const Adjuster::GlyphRows rows = {plainRows, pressedRows, maskRows, 11, 11};

// One object for the whole class, handed to TakeGlyphs by each constructor.
Adjuster::Glyphs glyphs;

}  // namespace

// The three constructors make the same three calls after the base is built, so a change to this
// setup has to be made in all of them.
UpMover::UpMover(Widget* scrolled, std::int16_t repeatDelay)
    : Mover(scrolled, repeatDelay, MoveUp) {
    SetClassName("UpMover");
    TakeGlyphs(glyphs, rows);
    StretchAlong(true);
}

UpMover::UpMover(const char* instanceName, Widget* scrolled, std::int16_t repeatDelay)
    : Mover(instanceName, scrolled, repeatDelay, MoveUp) {
    SetClassName("UpMover");
    TakeGlyphs(glyphs, rows);
    StretchAlong(true);
}

UpMover::UpMover(Widget* scrolled, std::int16_t repeatDelay, DrawContext* context)
    : Mover(scrolled, repeatDelay, MoveUp, context) {
    SetClassName("UpMover");
    TakeGlyphs(glyphs, rows);
    StretchAlong(true);
}

// Returns a reference to the shared object, not a copy. Before the first UpMover is constructed,
// nothing here has yet passed it to TakeGlyphs.
const Adjuster::Glyphs& UpMover::SharedGlyphs() {
    return glyphs;
}
