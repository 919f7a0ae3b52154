// SizeSpec: a widget's natural size with the amounts it may grow and shrink
// by, which the boxes share out when they lay out their children.
#ifndef CORVEX_CORE_SIZESPEC_H
#define CORVEX_CORE_SIZESPEC_H

#include <cstdint>

// The stretch or shrink that stands for an unlimited amount, and the
// allowance a new SizeSpec has.
constexpr std::int32_t FillAmount = 3000;

// A plain value: copy it freely. A width of 0 means the size is undefined.
class SizeSpec {
  public:
    SizeSpec() = default;

    // A fixed square: width = height = size, no stretch or shrink, aspect 1.
    void SetSquare(std::int16_t size);
    // A fixed rectangle: no stretch or shrink (aspect is left alone).
    void SetRect(std::int16_t newWidth, std::int16_t newHeight);
    void SetAllowances(std::int32_t newHshrink, std::int32_t newHstretch, std::int32_t newVshrink,
                       std::int32_t newVstretch);
    // width = height = 0; the allowances stay.
    void Clear();
    bool IsDefined() const { return width != 0; }

    std::int16_t width = 0;  // pixels
    std::int16_t height = 0;
    std::int32_t hstretch = FillAmount;  // how far the width may grow
    std::int32_t vstretch = FillAmount;
    std::int32_t hshrink = FillAmount;  // how far the width may shrink
    std::int32_t vshrink = FillAmount;
    std::int16_t aspect = 0;  // 1 when width and height must stay equal
    std::int16_t hunits = 1;  // size steps
    std::int16_t vunits = 1;
};

#endif
