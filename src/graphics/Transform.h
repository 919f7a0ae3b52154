// Transform: a two-dimensional affine mapping held as six 32-bit reals, shared
// by draw contexts and bitmaps and asked by the device layer whether it can
// take a fast path.
#ifndef CORVEX_GRAPHICS_TRANSFORM_H
#define CORVEX_GRAPHICS_TRANSFORM_H

#include <cstdint>

#include "core/RefCounted.h"

// A point (x, y) maps to (m00 x + m10 y + m20, m01 x + m11 y + m21). Values
// are stored as 32-bit reals; every product and sum is formed in 64 bits and
// rounded back only when stored, so results do not depend on the compiler's
// choice of intermediate precision.
//
// Every constructor takes one reference on behalf of its creator, so the count
// is 1 when it returns; a transform made on the stack for the length of one
// operation simply goes out of scope.
//
// A singular transform (its determinant, as a 32-bit real, is 0 or not a
// number) has no inverse: Invert leaves it unchanged and the inverse mappings
// return their points unchanged.
class Transform : public RefCounted {
  public:
    // The identity.
    Transform();
    // A copy of other's six values; a null other gives the identity.
    explicit Transform(const Transform* other);
    Transform(float m00, float m01, float m10, float m11, float m20, float m21);
    ~Transform() override;

    void GetValues(float& m00, float& m01, float& m10, float& m11, float& m20, float& m21) const;
    // Copies other's values; a null other makes this the identity.
    void Assign(const Transform* other);

    // Each of these applies after the existing mapping.
    void Translate(float dx, float dy);
    void Scale(float sx, float sy);
    // Counter-clockwise in the y-up toolkit coordinates.
    void Rotate(float degrees);

    // The result applies other first and then the old mapping. A null other
    // is the identity and changes nothing.
    void ComposeFirst(const Transform* other);
    // The result applies the old mapping first and then other. A null other
    // changes nothing.
    void ComposeThen(const Transform* other);
    // Replaces the mapping by its inverse; a singular transform is unchanged.
    void Invert();
    double Determinant() const;
    // Whether Invert and the inverse mappings can work.
    bool IsInvertible() const;

    // The real forms do no rounding; the integer forms Round each exact
    // result.
    void Apply(float x, float y, float& tx, float& ty) const;
    void Apply(std::int16_t x, std::int16_t y, std::int16_t& tx, std::int16_t& ty) const;
    void ApplyInPlace(std::int16_t& x, std::int16_t& y) const;
    // The list forms do nothing for a null array or a count below 1.
    void ApplyList(std::int16_t* xs, std::int16_t* ys, std::int16_t n) const;
    void ApplyList(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n,
                   std::int16_t* outXs, std::int16_t* outYs) const;

    // Map through the inverse without changing the transform.
    void InverseApply(float x, float y, float& tx, float& ty) const;
    void InverseApply(std::int16_t x, std::int16_t y, std::int16_t& tx, std::int16_t& ty) const;
    void InverseApplyInPlace(std::int16_t& x, std::int16_t& y) const;
    void InverseApplyList(std::int16_t* xs, std::int16_t* ys, std::int16_t n) const;
    void InverseApplyList(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n,
                          std::int16_t* outXs, std::int16_t* outYs) const;

    // Replace the two corners by the bounding box of the four mapped corners,
    // so the result always has x1 <= x2 and y1 <= y2.
    void ApplyToRectangle(float& x1, float& y1, float& x2, float& y2) const;
    void ApplyToRectangle(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                          std::int16_t& y2) const;
    void InverseApplyToRectangle(float& x1, float& y1, float& x2, float& y2) const;
    void InverseApplyToRectangle(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                                 std::int16_t& y2) const;

    // Exact comparison of all six values; a null other stands for the
    // identity.
    bool Equals(const Transform* other) const;
    bool NotEquals(const Transform* other) const { return !Equals(other); }

    bool HasRotation(float eps) const;
    // A turn that swaps the axes, possibly with scaling or mirroring.
    bool IsQuarterTurn(float eps) const;
    bool ScalesUnequally(float eps) const;

  private:
    // The inverse mapping in 64 bits, before the final rounding.
    void InverseExact(double x, double y, double& tx, double& ty) const;

    float m00 = 1;  // x' contribution of x
    float m01 = 0;  // y' contribution of x
    float m10 = 0;  // x' contribution of y
    float m11 = 1;  // y' contribution of y
    float m20 = 0;  // x' offset
    float m21 = 0;  // y' offset
};

#endif
