// The vertical box: its axes and where a child goes in its span.
#include "layout/VBox.h"

#include <algorithm>

#include "core/SizeSpec.h"
#include "shell/NativeWindow.h"

// Maps a vertical layout onto the axis-neutral AxisSizes: height is the main axis and width the
// cross axis. Every constructor goes through Initialise, and the overrides translate sizes in both
// directions. Placement then turns positions counted down from the top into coordinates counted up
// from the bottom.
VBox::VBox() {
    Initialise();
}

VBox::VBox(const char* instanceName) : Box(instanceName) {
    Initialise();
}

VBox::VBox(Widget* c1, Widget* c2, Widget* c3, Widget* c4, Widget* c5, Widget* c6, Widget* c7) {
    Initialise();
    InsertChildren(c1, c2, c3, c4, c5, c6, c7);
}

void VBox::Initialise() {
    SetClassName("VBox");
    alignment = Left;
    naturalSize->SetAllowances(FillAmount, FillAmount, 0, 0);
}

void VBox::ComputeSizeSpec(SizeSpec& sizeSpec) {
    AxisSizes total;
    CombineChildren(total);
    sizeSpec.height = total.natural;
    sizeSpec.vstretch = total.stretch;
    sizeSpec.vshrink = total.shrink;
    sizeSpec.width = total.crossNatural;
    sizeSpec.hstretch = total.crossStretch;
    sizeSpec.hshrink = total.crossShrink;
}

void VBox::GetAxisExtents(std::int16_t& length, std::int16_t& span) {
    length = static_cast<std::int16_t>(ymax + 1);
    span = static_cast<std::int16_t>(xmax + 1);
}

// A negative allowance is raised to 0, so a stretch of -5 counts as rigid; the natural sizes pass
// unclamped.
void VBox::GetAxisSizes(const SizeSpec& sizeSpec, AxisSizes& sizes) {
    sizes.natural = sizeSpec.height;
    sizes.stretch = std::max<std::int32_t>(sizeSpec.vstretch, 0);
    sizes.shrink = std::max<std::int32_t>(sizeSpec.vshrink, 0);
    sizes.crossNatural = sizeSpec.width;
    sizes.crossStretch = std::max<std::int32_t>(sizeSpec.hstretch, 0);
    sizes.crossShrink = std::max<std::int32_t>(sizeSpec.hshrink, 0);
}

void VBox::PlaceAlongAxis(Widget* child, std::int16_t position, std::int16_t length,
                          std::int16_t span, std::int16_t crossSize) {
    const auto slack = static_cast<std::int16_t>(span - crossSize);
    std::int16_t offset = 0;
    if (alignment == Right) {
        offset = slack;
    } else if (alignment == Center) {
        offset = static_cast<std::int16_t>(slack / 2);
    }
    // Both edges are inclusive. With ymax 99, position 10 and length 20 the child runs from 89
    // down to 70; a span of 50 and a crossSize of 20 centre it from 15 to 34.
    const auto top = static_cast<std::int16_t>(ymax - position);
    PlaceWindow(this, child, offset, static_cast<std::int16_t>(top - length + 1),
                static_cast<std::int16_t>(offset + crossSize - 1), top, 1);
}
