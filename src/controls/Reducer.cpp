// Reducer: its 25 x 15 glyphs, plain, pressed and mask, as rows from the top.
#include "controls/Reducer.h"

namespace {

// Each entry is one row in the low 25 bits, so 0x01FFFFFF sets the full width. The three tables
// need 15 entries each.
const std::uint32_t maskRows[] = {0x00007C00, 0x0000FE00, 0x0001FF00, 0x003FFFF8, 0x003FFFF8,
                                  0x01FFFFFF, 0x01FFFFFF, 0x01FFFFFF, 0x01FFFFFF, 0x00FFFFFE,
                                  0x003FFFF8, 0x000FFFE0, 0x0003FF80, 0x0000FE00, 0x00003800};
const std::uint32_t plainRows[] = {0x00000000, 0x00007C00, 0x00008200, 0x00010100, 0x003E00F8,
                                   0x00380038, 0x002600C8, 0x00218308, 0x00186C30, 0x000610C0,
                                   0x00019300, 0x00007C00, 0x00001000, 0x00000000, 0x00000000};
const std::uint32_t pressedRows[] = {0x00000000, 0x0000FE00, 0x00010100, 0x00020080, 0x00040040,
                                     0x01F8003F, 0x01C00007, 0x01300019, 0x010C0061, 0x00C30186,
                                     0x0030C618, 0x000C3860, 0x00031180, 0x0000D600, 0x00003800};
// The order is plain, pressed, mask, then width and height, which must agree with the tables
// above.
const Adjuster::GlyphRows rows = {plainRows, pressedRows, maskRows, 25, 15};

// One set for the whole class; each constructor passes it to TakeGlyphs.
Adjuster::Glyphs glyphs;

}  // namespace

// The factor 0.5 is what sets a Reducer apart from other zoomers. The true passed to StretchAlong
// selects horizontal stretching.
Reducer::Reducer(Widget* scrolled) : Zoomer(scrolled, 0.5f) {
    SetClassName("Reducer");
    TakeGlyphs(glyphs, rows);
    StretchAlong(true);
}

Reducer::Reducer(const char* instanceName, Widget* scrolled)
    : Zoomer(instanceName, scrolled, 0.5f) {
    SetClassName("Reducer");
    TakeGlyphs(glyphs, rows);
    StretchAlong(true);
}

Reducer::Reducer(Widget* scrolled, DrawContext* context) : Zoomer(scrolled, 0.5f, context) {
    SetClassName("Reducer");
    TakeGlyphs(glyphs, rows);
    StretchAlong(true);
}

// Hands out the shared set by reference and builds nothing itself, so a Reducer must have been
// constructed first.
const Adjuster::Glyphs& Reducer::SharedGlyphs() {
    return glyphs;
}
