// DrawContextBuffers: the two process-wide point buffers of the draw
// contexts, one for mapped control points and one for flattened curve points.
// Private to the DrawContext files.
#ifndef CORVEX_GRAPHICS_DRAWCONTEXTBUFFERS_H
#define CORVEX_GRAPHICS_DRAWCONTEXTBUFFERS_H

#include <cstdint>

// Both are kept between calls and never freed; an operation completes before
// the next one reuses them. Allocation failures are reported, never thrown.
class DrawContextBuffers {
  public:
    // Polyline and Polygon take a 16-bit count, so no buffer holds more.
    static constexpr std::int32_t maxPoints = 32767;
    static constexpr std::int32_t firstCapacity = 100;

    // Room for n control points, the old contents discarded: an empty buffer
    // is replaced by one of max(n, 100) points, a smaller one by max(n, twice
    // its capacity). False when the room cannot be had.
    static bool ReserveControls(std::int32_t n);
    static std::int16_t* ControlXs() { return controlXs; }
    static std::int16_t* ControlYs() { return controlYs; }

    // Empties the curve points and forgets an earlier failure.
    static void ResetCurve();
    // Appends the segment from (ax, ay) to (bx, by): its start first when the
    // buffer is empty, then its end. The buffer starts at 100 points and
    // doubles keeping its points; when it cannot grow, the curve is marked
    // failed and nothing more is appended.
    static void AppendSegment(double ax, double ay, double bx, double by);
    static bool CurveFailed() { return curveFailed; }
    static const std::int16_t* CurveXs() { return curveXs; }
    static const std::int16_t* CurveYs() { return curveYs; }
    static std::int16_t CurveCount() { return static_cast<std::int16_t>(curveCount); }

  private:
    static bool GrowCurve();
    static void AppendPoint(double x, double y);

    static std::int16_t* controlXs;
    static std::int16_t* controlYs;
    static std::int32_t controlCapacity;
    static std::int16_t* curveXs;
    static std::int16_t* curveYs;
    static std::int32_t curveCapacity;
    static std::int32_t curveCount;
    static bool curveFailed;  // a point could not be stored: the curve is not drawn
};

#endif
