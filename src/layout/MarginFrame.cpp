// The margin frame: its size with the margins and how it shares the
// difference between its natural size and its area.
#include "layout/MarginFrame.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Narrowing.h"
#include "core/SizeSpec.h"

namespace {

// Both sides' worth of a one-side value.
std::int16_t BothSides(std::int16_t value) {
    // The doubling is done in int, so 20000 becomes 40000 and is cut to the 16-bit limit instead
    // of wrapping round to a negative margin.
    return Clamp16(2 * value);
}

// Raising negatives to 0 also protects ApplyProperties, whose overflow test subtracts the
// allowance from the 32-bit maximum and would itself overflow with a negative one.
std::int16_t BothSidesAllowance(std::int16_t value) {
    return BothSides(std::max<std::int16_t>(value, 0));
}

// The margins' part of what the frame's total allowance shares out; a
// margin never takes more than all of it.
std::int32_t MarginShare(std::int32_t margin, std::int32_t total, std::int32_t excess) {
    // The caller has to rule out a total of 0. The clamp matters when a negative allowance of the
    // child makes the total smaller than the margins' own part.
    const double ratio = std::clamp(static_cast<double>(margin) / total, 0.0, 1.0);
    // The cast drops the fraction towards zero in both directions: 10 of 30 with an excess of -20
    // gives -6, and the child absorbs the rest.
    return static_cast<std::int32_t>(ratio * excess);
}

// The margin on each side when the frame is length long.
std::int32_t SideMargin(std::int32_t margin, std::int32_t shrink, std::int32_t stretch,
                        std::int32_t length, std::int32_t natural, std::int32_t totalShrink,
                        std::int32_t totalStretch) {
    // With margins of 20, their stretch 10 of a total 40, and a natural length of 100 laid out at
    // 140, the excess is 40, the margins gain 10, and each side gets 15.
    const std::int32_t excess = length - natural;
    // A total of 0 leaves the margins at their natural width, so the whole difference falls to the
    // child; it also keeps the division in MarginShare defined.
    if (excess > 0 && totalStretch != 0) {
        margin += MarginShare(stretch, totalStretch, excess);
    } else if (excess < 0 && totalShrink != 0) {
        // The excess is negative here, so adding the share narrows the margins.
        margin += MarginShare(shrink, totalShrink, excess);
    }
    // An odd sum loses its half: 25 gives 12 a side, and the spare pixel goes to the child.
    return margin / 2;
}

}  // namespace

// The bands are 0 because the margins are kept in fields of their own; Resized adds no band widths
// to them.
MarginFrame::MarginFrame(Widget* content, std::int16_t margin) : Frame(content, 0) {
    SetMargins(margin, 0, 0, margin, 0, 0);
}

MarginFrame::MarginFrame(const char* instanceName, Widget* content, std::int16_t margin)
    : Frame(instanceName, content, 0) {
    SetMargins(margin, 0, 0, margin, 0, 0);
}

MarginFrame::MarginFrame(Widget* content, std::int16_t margin, std::int16_t shrink,
                         std::int16_t stretch)
    : Frame(content, 0) {
    SetMargins(margin, shrink, stretch, margin, shrink, stretch);
}

MarginFrame::MarginFrame(Widget* content, std::int16_t horizontalMargin,
                         std::int16_t verticalMargin)
    : Frame(content, 0) {
    SetMargins(horizontalMargin, 0, 0, verticalMargin, 0, 0);
}

MarginFrame::MarginFrame(Widget* content, std::int16_t horizontalMargin,
                         std::int16_t horizontalShrink, std::int16_t horizontalStretch,
                         std::int16_t verticalMargin, std::int16_t verticalShrink,
                         std::int16_t verticalStretch)
    : Frame(content, 0) {
    SetMargins(horizontalMargin, horizontalShrink, horizontalStretch, verticalMargin,
               verticalShrink, verticalStretch);
}

void MarginFrame::SetMargins(std::int16_t horizontalMargin, std::int16_t horizontalShrink,
                             std::int16_t horizontalStretch, std::int16_t verticalMargin,
                             std::int16_t verticalShrink, std::int16_t verticalStretch) {
    // Frame's constructor has already run, so this replaces the class name "Frame" it set. The
    // child is inserted by then too, before the margin fields have values.
    SetClassName("MarginFrame");
    hmargin = BothSides(horizontalMargin);
    hshrinkMargin = BothSidesAllowance(horizontalShrink);
    hstretchMargin = BothSidesAllowance(horizontalStretch);
    vmargin = BothSides(verticalMargin);
    vshrinkMargin = BothSidesAllowance(verticalShrink);
    vstretchMargin = BothSidesAllowance(verticalStretch);
}

void MarginFrame::ApplyProperties() {
    // This has to come first: it resets naturalSize from the child, so configuring again does not
    // add the margins twice.
    Frame::ApplyProperties();
    SizeSpec& sizeSpec = *naturalSize;
    sizeSpec.width = Clamp16(sizeSpec.width + hmargin);
    sizeSpec.height = Clamp16(sizeSpec.height + vmargin);
    // The stored allowances are small and not negative, so the 32-bit sums
    // only overflow from a child's allowance already at the limit.
    const auto add = [](std::int32_t& allowance, std::int16_t margin) {
        allowance = allowance > std::numeric_limits<std::int32_t>::max() - margin
                        ? std::numeric_limits<std::int32_t>::max()
                        : allowance + margin;
    };
    // From here the totals include the margins' own part, which is what SideMargin divides by: a
    // child stretch of 30 and margins of 10 make 40, so the margins take a quarter.
    add(sizeSpec.hshrink, hshrinkMargin);
    add(sizeSpec.hstretch, hstretchMargin);
    add(sizeSpec.vshrink, vshrinkMargin);
    add(sizeSpec.vstretch, vstretchMargin);
}

void MarginFrame::RedrawArea(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

void MarginFrame::Resized() {
    SetSurfaceBackground();
    const SizeSpec& sizeSpec = *naturalSize;
    // xmax is the last coordinate, not the width, hence the 1 added. The natural size must already
    // include the margins, so ApplyProperties has to have run before.
    const std::int32_t hm = SideMargin(hmargin, hshrinkMargin, hstretchMargin, xmax + 1,
                                       sizeSpec.width, sizeSpec.hshrink, sizeSpec.hstretch);
    const std::int32_t vm = SideMargin(vmargin, vshrinkMargin, vstretchMargin, ymax + 1,
                                       sizeSpec.height, sizeSpec.vshrink, sizeSpec.vstretch);
    // With xmax 139 and a margin of 15 the child spans 15 to 124, 110 pixels. Margins that meet,
    // such as 6 a side with xmax 10, make PlaceChildIn hide it.
    PlaceChildIn(hm, vm, xmax - hm, ymax - vm);
}
