// Enlarger: its 25 x 15 glyphs, plain, pressed and mask, as rows from the top.
#include "controls/Enlarger.h"

namespace {

// Supplies the glyph rows and the zoom factor for a zoomer that enlarges the content. Each
// constructor hands the factor 2 to Zoomer, then passes the rows and the shared glyphs to
// TakeGlyphs and sets the stretch. Zooming itself is left to the base class.
const std::uint32_t maskRows[] = {0x00000000, 0x00000000, 0x00001000, 0x0000FE00, 0x0007FFC0,
                                  0x001FFFF0, 0x001FFFF0, 0x003FFFF8, 0x003FFFF8, 0x003FFFF8,
                                  0x003FFFF8, 0x0007FFC0, 0x0007FFC0, 0x0007FFC0, 0x0007FFC0};
const std::uint32_t plainRows[] = {0x00000000, 0x00000000, 0x00000000, 0x00003800, 0x0000C600,
                                   0x00030180, 0x000C0060, 0x00300018, 0x003F01F8, 0x00220088,
                                   0x003C0078, 0x0007FFC0, 0x00040040, 0x00040040, 0x0007FFC0};
const std::uint32_t pressedRows[] = {0x00000000, 0x00000000, 0x00001000, 0x0000EE00, 0x000701C0,
                                     0x00180030, 0x001F83F0, 0x00110110, 0x001FFFF0, 0x00020080,
                                     0x0003FF80, 0x00000000, 0x00000000, 0x00000000, 0x00000000};
// The order is plain, pressed, mask, then width and height; each table must have 15 rows, and a
// row of 25 pixels needs the 32-bit elements.
const Adjuster::GlyphRows rows = {plainRows, pressedRows, maskRows, 25, 15};

// One set for all instances, filled by the first construction.
Adjuster::Glyphs glyphs;

}  // namespace

Enlarger::Enlarger(Widget* scrolled) : Zoomer(scrolled, 2.0f) {
    SetClassName("Enlarger");
    TakeGlyphs(glyphs, rows);
    // True selects stretching along the horizontal axis only.
    StretchAlong(true);
}

Enlarger::Enlarger(const char* instanceName, Widget* scrolled)
    : Zoomer(instanceName, scrolled, 2.0f) {
    SetClassName("Enlarger");
    TakeGlyphs(glyphs, rows);
    StretchAlong(true);
}

Enlarger::Enlarger(Widget* scrolled, DrawContext* context) : Zoomer(scrolled, 2.0f, context) {
    SetClassName("Enlarger");
    TakeGlyphs(glyphs, rows);
    StretchAlong(true);
}

const Adjuster::Glyphs& Enlarger::SharedGlyphs() {
    return glyphs;
}
