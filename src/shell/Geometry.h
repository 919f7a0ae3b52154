// Geometry texts: the X form "[=]WxH+X+Y" in which "-geometry" and the
// "geometry" property say where a top-level window goes and how big it is.
#ifndef CORVEX_SHELL_GEOMETRY_H
#define CORVEX_SHELL_GEOMETRY_H

#include <cstdint>

// The bits ReadGeometry returns.
enum GeometryFlags : std::int16_t {
    HasX = 0x01,         // an x position was given
    HasY = 0x02,         // a y position was given
    HasWidth = 0x04,     // a non-zero width was given
    HasHeight = 0x08,    // a non-zero height was given
    XFromRight = 0x10,   // x was written with a minus sign: it counts from the right edge
    YFromBottom = 0x20,  // y was written with a minus sign: it counts from the bottom edge
};

// The longest geometry text read, counting an '=' whether it is there or
// not; a longer one (or a null one) reads as 0 with nothing written, rather
// than being cut somewhere that changes its meaning.
constexpr int geometryTextMost = 19;
// Numbers of a geometry text are clamped to this.
constexpr std::int16_t geometryNumberMost = 32767;

// Reads text of the form "WxH", "WxH+X+Y", "WxH-X-Y" (either sign for either
// offset) or "+X+Y", with or without a leading '='. Each output is written as
// soon as its part has been read, so a width can be written even when a
// later step makes the result 0; a width or height of 0 is written but does
// not set its flag. A text that starts with a position has no size and
// writes none. A text without '=' that starts with neither a digit nor a
// sign yields 0 and writes nothing, as does one with a first position sign
// but no second.
std::int16_t ReadGeometry(const char* text, std::int16_t& x, std::int16_t& y, std::int16_t& width,
                          std::int16_t& height);

#endif
