// Round and Truncate: the two ways reals become 16-bit pixel coordinates,
// shared by the transforms, the draw context, the line drawer and the curve
// generator.
#ifndef CORVEX_GRAPHICS_ROUND_H
#define CORVEX_GRAPHICS_ROUND_H

#include <cmath>
#include <cstdint>

// A whole real held to -32768..32767.
inline std::int16_t Held16(double whole) {
    if (whole >= 32767.0) {
        return 32767;
    }
    if (whole <= -32768.0) {
        return -32768;
    }
    return static_cast<std::int16_t>(whole);
}

// Rounds halves away from zero (2.5 gives 3, -2.5 gives -3). Values beyond
// the 16-bit range are clamped to -32768..32767 rather than wrapped, so a far
// point stays on its side of the screen; NaN gives 0. std::round is exact
// where r + 0.5 is not (0.49999999999999994 + 0.5 rounds up to 1 in doubles).
inline std::int16_t Round(double r) {
    return std::isnan(r) ? 0 : Held16(std::round(r));
}

// Truncates towards zero, clamped the same way; NaN gives 0.
inline std::int16_t Truncate(double r) {
    return std::isnan(r) ? 0 : Held16(std::trunc(r));
}

#endif
