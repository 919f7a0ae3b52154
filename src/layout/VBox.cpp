// The vertical box: its axes and where a child goes in its span.
#include "layout/VBox.h"

#include <algorithm>

#include "core/SizeSpec.h"
#include "shell/NativeWindow.h"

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

void VBox::ComputeSizeSpec(SizeSpec& spec) {
    AxisSizes total;
    CombineChildren(total);
    spec.height = total.natural;
    spec.vstretch = total.stretch;
    spec.vshrink = total.shrink;
    spec.width = total.crossNatural;
    spec.hstretch = total.crossStretch;
    spec.hshrink = total.crossShrink;
}

void VBox::GetAxisExtents(std::int16_t& length, std::int16_t& span) {
    length = static_cast<std::int16_t>(ymax + 1);
    span = static_cast<std::int16_t>(xmax + 1);
}

void VBox::GetAxisSizes(const SizeSpec& spec, AxisSizes& sizes) {
    sizes.natural = spec.height;
    sizes.stretch = std::max<std::int32_t>(spec.vstretch, 0);
    sizes.shrink = std::max<std::int32_t>(spec.vshrink, 0);
    sizes.crossNatural = spec.width;
    sizes.crossStretch = std::max<std::int32_t>(spec.hstretch, 0);
    sizes.crossShrink = std::max<std::int32_t>(spec.hshrink, 0);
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
    const auto top = static_cast<std::int16_t>(ymax - position);
    PlaceWindow(this, child, offset, static_cast<std::int16_t>(top - length + 1),
                static_cast<std::int16_t>(offset + crossSize - 1), top, 1);
}
