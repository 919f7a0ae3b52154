// The setters of a widget's natural size.
#include "core/SizeSpec.h"

// Sets the natural size; both shape setters pass zeros to SetAllowances, which keeps the size
// fixed until new allowances are given.
void SizeSpec::SetSquare(std::int16_t size) {
    width = size;
    height = size;
    SetAllowances(0, 0, 0, 0);
    aspect = 1;
}

void SizeSpec::SetRect(std::int16_t newWidth, std::int16_t newHeight) {
    width = newWidth;
    height = newHeight;
    SetAllowances(0, 0, 0, 0);
}

void SizeSpec::SetAllowances(std::int32_t newHshrink, std::int32_t newHstretch,
                             std::int32_t newVshrink, std::int32_t newVstretch) {
    hshrink = newHshrink;
    hstretch = newHstretch;
    vshrink = newVshrink;
    vstretch = newVstretch;
}

// A width of 0 is what IsDefined takes as undefined; aspect stays too.
void SizeSpec::Clear() {
    width = 0;
    height = 0;
}
