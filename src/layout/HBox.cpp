// The horizontal box: its axes and where a child goes in its span.
#include "layout/HBox.h"

#include <algorithm>

#include "core/SizeSpec.h"
#include "shell/NativeWindow.h"

// Translates between the box's neutral terms, axis and cross direction, and widths and heights.
// GetAxisSizes turns a SizeSpec into axis terms and ComputeSizeSpec turns the combined totals
// back; GetAxisExtents and PlaceAlongAxis do the same for the box's own area and a child's
// rectangle.
HBox::HBox() {
    Initialise();
}

HBox::HBox(const char* instanceName) : Box(instanceName) {
    Initialise();
}

HBox::HBox(Widget* c1, Widget* c2, Widget* c3, Widget* c4, Widget* c5, Widget* c6, Widget* c7) {
    Initialise();
    InsertChildren(c1, c2, c3, c4, c5, c6, c7);
}

void HBox::Initialise() {
    SetClassName("HBox");
    alignment = Bottom;
    naturalSize->SetAllowances(0, 0, FillAmount, FillAmount);
}

void HBox::ComputeSizeSpec(SizeSpec& sizeSpec) {
    AxisSizes total;
    CombineChildren(total);
    sizeSpec.width = total.natural;
    sizeSpec.hstretch = total.stretch;
    sizeSpec.hshrink = total.shrink;
    sizeSpec.height = total.crossNatural;
    sizeSpec.vstretch = total.crossStretch;
    sizeSpec.vshrink = total.crossShrink;
}

void HBox::GetAxisExtents(std::int16_t& length, std::int16_t& span) {
    // xmax and ymax are the last coordinates inside the box, so an xmax of 99 means a length of
    // 100.
    length = static_cast<std::int16_t>(xmax + 1);
    span = static_cast<std::int16_t>(ymax + 1);
}

void HBox::GetAxisSizes(const SizeSpec& sizeSpec, AxisSizes& sizes) {
    sizes.natural = sizeSpec.width;
    // A negative allowance counts as 0, so it cannot cancel another child's in a sum.
    sizes.stretch = std::max<std::int32_t>(sizeSpec.hstretch, 0);
    sizes.shrink = std::max<std::int32_t>(sizeSpec.hshrink, 0);
    sizes.crossNatural = sizeSpec.height;
    sizes.crossStretch = std::max<std::int32_t>(sizeSpec.vstretch, 0);
    sizes.crossShrink = std::max<std::int32_t>(sizeSpec.vshrink, 0);
}

void HBox::PlaceAlongAxis(Widget* child, std::int16_t position, std::int16_t length,
                          std::int16_t span, std::int16_t crossSize) {
    const auto slack = static_cast<std::int16_t>(span - crossSize);
    std::int16_t offset = 0;
    if (alignment == Top) {
        offset = slack;
    } else if (alignment == Center) {
        // A span of 21 and a crossSize of 10 leave 11, halved to 5: the child covers 5 to 14.
        offset = static_cast<std::int16_t>(slack / 2);
    }
    PlaceWindow(this, child, position, offset, static_cast<std::int16_t>(position + length - 1),
                static_cast<std::int16_t>(offset + crossSize - 1), 1);
}
