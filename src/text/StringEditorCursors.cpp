// The string editor's three shared cursors and the pictures they are made of.
#include <cstdint>

#include "graphics/Bitmap.h"
#include "graphics/Cursor.h"
#include "graphics/DrawContext.h"
#include "text/StringEditor.h"

// Turns 16-row pictures into cursors: PictureBitmap packs the rows into a Bitmap, and MakeCursor
// joins an image and a mask bitmap into a Cursor. CreateCursors fills these three static pointers
// once for all editors; until it has run they are null, and DragScroll and RateScroll pass them to
// SetWindowCursor as they stand. MakeVerticalDragCursors builds a separate set for its caller and
// leaves these pointers alone.
Cursor* StringEditor::grabCursor = nullptr;
Cursor* StringEditor::scrollLeftCursor = nullptr;
Cursor* StringEditor::scrollRightCursor = nullptr;

// Used by both CreateCursors and MakeVerticalDragCursors, so an edit to the hand changes the
// cursors of both.
const std::uint16_t StringEditor::handImage[cursorRows] = {
    0x0080, 0x0940, 0x1648, 0x1254, 0x1254, 0x5264, 0xB264, 0xB268,
    0x9248, 0x924A, 0x8015, 0x4019, 0x4012, 0x4004, 0x2008, 0x2010};
const std::uint16_t StringEditor::handMask[cursorRows] = {
    0x0080, 0x09C0, 0x1FC8, 0x1FDC, 0x1FDC, 0x5FFC, 0xFFFC, 0xFFF8,
    0xFFF8, 0xFFFA, 0xFFF7, 0x7FFF, 0x7FFE, 0x7FFC, 0x3FF8, 0x3FF0};

const std::uint16_t StringEditor::scrollDownImage[cursorRows] = {
    0x0000, 0x7FFC, 0x2008, 0x1010, 0x0820, 0x0440, 0x0280, 0x0100,
    0x7FFC, 0x2008, 0x1010, 0x0820, 0x0440, 0x0280, 0x0100, 0x0000};
const std::uint16_t StringEditor::scrollDownMask[cursorRows] = {
    0xFFFE, 0xFFFE, 0x7FFC, 0x3FF8, 0x1FF0, 0x0FE0, 0x07C0, 0xFFFE,
    0xFFFE, 0x7FFC, 0x3FF8, 0x1FF0, 0x0FE0, 0x07C0, 0x0380, 0x0100};
const std::uint16_t StringEditor::scrollUpImage[cursorRows] = {
    0x0000, 0x0100, 0x0280, 0x0440, 0x0820, 0x1010, 0x2008, 0x7FFC,
    0x0100, 0x0280, 0x0440, 0x0820, 0x1010, 0x2008, 0x7FFC, 0x0000};
const std::uint16_t StringEditor::scrollUpMask[cursorRows] = {
    0x0100, 0x0380, 0x07C0, 0x0FE0, 0x1FF0, 0x3FF8, 0x7FFC, 0xFFFE,
    0xFFFE, 0x07C0, 0x0FE0, 0x1FF0, 0x3FF8, 0x7FFC, 0xFFFE, 0xFFFE};

namespace {

const std::uint16_t leftImage[StringEditor::cursorRows] = {
    0x0000, 0x4080, 0x60C0, 0x50A0, 0x4890, 0x4488, 0x4284, 0x4182,
    0x4284, 0x4488, 0x4890, 0x50A0, 0x60C0, 0x4080, 0x0000, 0x0000};
const std::uint16_t leftMask[StringEditor::cursorRows] = {
    0xC180, 0xE1C0, 0xF1E0, 0xF9F0, 0xFDF8, 0xFFFC, 0xFFFE, 0xFFFF,
    0xFFFE, 0xFFFC, 0xFDF8, 0xF9F0, 0xF1E0, 0xE1C0, 0xC180, 0x0000};
const std::uint16_t rightImage[StringEditor::cursorRows] = {
    0x0000, 0x0102, 0x0306, 0x050A, 0x0912, 0x1122, 0x2142, 0x4182,
    0x2142, 0x1122, 0x0912, 0x050A, 0x0306, 0x0102, 0x0000, 0x0000};
const std::uint16_t rightMask[StringEditor::cursorRows] = {
    0x0183, 0x0387, 0x078F, 0x0F9F, 0x1FBF, 0x3FFF, 0x7FFF, 0xFFFF,
    0x7FFF, 0x3FFF, 0x1FBF, 0x0F9F, 0x078F, 0x0387, 0x0183, 0x0000};

// A bitmap from picture rows: each row is two bytes of X bitmap data, low
// byte first, whose low bit is the leftmost pixel.
Bitmap* PictureBitmap(const std::uint16_t* rows, std::int16_t originX, std::int16_t originY) {
    // This buffer is on the stack and ends with the call, so the pointer given to Bitmap is good
    // only while its constructor runs.
    std::uint8_t bits[StringEditor::cursorRows * 2];
    for (int r = 0; r < StringEditor::cursorRows; ++r) {
        // Splitting by value keeps the byte order the same on any host: a row 0x1234 becomes 0x34,
        // then 0x12.
        bits[2 * r] = static_cast<std::uint8_t>(rows[r] & 0xFF);
        bits[2 * r + 1] = static_cast<std::uint8_t>(rows[r] >> 8);
    }
    // cursorRows serves as the width too, since a two-byte row holds 16 pixels.
    return new Bitmap(bits, StringEditor::cursorRows, StringEditor::cursorRows, originX, originY);
}

}  // namespace

Cursor* StringEditor::MakeCursor(const std::uint16_t* image, const std::uint16_t* mask,
                                 std::int16_t originX, std::int16_t originY, Color* foreground,
                                 Color* background) {
    Bitmap* imageBitmap = PictureBitmap(image, originX, originY);
    // Only the image bitmap carries the origin; the mask gets 0, 0 whatever the caller passed.
    Bitmap* maskBitmap = PictureBitmap(mask, 0, 0);
    auto* cursor = new Cursor(imageBitmap, maskBitmap, foreground, background);
    // Never referenced, so the first release destroys each.
    Release(imageBitmap);
    Release(maskBitmap);
    return cursor;
}

// Makes three new cursors on every call and overwrites the callers' pointers without looking at
// what they held. A null context gives null colours.
void StringEditor::MakeVerticalDragCursors(DrawContext* context, Cursor** hand, Cursor** down,
                                           Cursor** up) {
    Color* foreground = context != nullptr ? context->GetForeground() : nullptr;
    Color* background = context != nullptr ? context->GetBackground() : nullptr;
    *hand = MakeCursor(handImage, handMask, 8, 8, foreground, background);
    *down = MakeCursor(scrollDownImage, scrollDownMask, 8, 7, foreground, background);
    *up = MakeCursor(scrollUpImage, scrollUpMask, 8, 8, foreground, background);
}

void StringEditor::CreateCursors() {
    // grabCursor stands for all three, as they are made together. The colours of the first editor
    // to get here therefore stay for later ones, even if their draw contexts differ.
    if (grabCursor != nullptr) {
        return;
    }
    Color* foreground = drawContext != nullptr ? drawContext->GetForeground() : nullptr;
    Color* background = drawContext != nullptr ? drawContext->GetBackground() : nullptr;
    grabCursor = MakeCursor(handImage, handMask, 8, 8, foreground, background);
    scrollLeftCursor = MakeCursor(leftImage, leftMask, 8, 7, foreground, background);
    scrollRightCursor = MakeCursor(rightImage, rightMask, 7, 7, foreground, background);
}
