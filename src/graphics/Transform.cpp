// The arithmetic of affine transforms: composition, inversion and the mapping
// of points, lists and rectangles.
#include "graphics/Transform.h"

#include <algorithm>
#include <cmath>

#include "graphics/Round.h"

namespace {

// pi / 180 as the 32-bit real the rotation has always used.
constexpr float degreesToRadians = 0.0174532924f;

// Makes the narrowing explicit, so that a value reused in a later step, such as a sine or a
// determinant, already has 32-bit precision.
float Stored(double value) {
    return static_cast<float>(value);
}

}  // namespace

Transform::Transform() {
    Reference();
}

Transform::Transform(const Transform* other) {
    Assign(other);
    Reference();
}

Transform::Transform(float a00, float a01, float a10, float a11, float a20, float a21)
    : m00(a00), m01(a01), m10(a10), m11(a11), m20(a20), m21(a21) {
    Reference();
}

Transform::~Transform() = default;

void Transform::GetValues(float& a00, float& a01, float& a10, float& a11, float& a20,
                          float& a21) const {
    a00 = m00;
    a01 = m01;
    a10 = m10;
    a11 = m11;
    a20 = m20;
    a21 = m21;
}

// Copies the six values and leaves this object's own reference count alone.
void Transform::Assign(const Transform* other) {
    if (other == nullptr) {
        m00 = m11 = 1;
        m01 = m10 = m20 = m21 = 0;
        return;
    }
    m00 = other->m00;
    m01 = other->m01;
    m10 = other->m10;
    m11 = other->m11;
    m20 = other->m20;
    m21 = other->m21;
}

// Changes the offsets alone, since it moves points already mapped. After Scale(2, 2), Translate(3,
// 0) sends (1, 0) to x 5; in the other order the result would be 8.
void Transform::Translate(float dx, float dy) {
    m20 = Stored(double(m20) + dx);
    m21 = Stored(double(m21) + dy);
}

// The offsets are scaled too, because scaling acts on the mapped output: with sx 2, an x offset of
// 10 becomes 20.
void Transform::Scale(float sx, float sy) {
    m00 = Stored(double(m00) * sx);
    m10 = Stored(double(m10) * sx);
    m20 = Stored(double(m20) * sx);
    m01 = Stored(double(m01) * sy);
    m11 = Stored(double(m11) * sy);
    m21 = Stored(double(m21) * sy);
}

// Turns each row, the offsets included, as a vector. At 90 degrees the row (1, 0) becomes about
// (0, 1); the cosine of the 32-bit angle is tiny rather than exactly 0, which is why the shape
// tests below take an eps.
void Transform::Rotate(float degrees) {
    const float radians = Stored(double(degrees) * double(degreesToRadians));
    const double c = Stored(std::cos(double(radians)));
    const double s = Stored(std::sin(double(radians)));
    float* rows[3][2] = {{&m00, &m01}, {&m10, &m11}, {&m20, &m21}};
    for (auto& row : rows) {
        // Both old values are needed for both results, so they are read before the row is written.
        const double a = *row[0];
        const double b = *row[1];
        *row[0] = Stored(a * c - b * s);
        *row[1] = Stored(a * s + b * c);
    }
}

// All values are copied first, because the later lines still need the old ones and other may be
// this transform. If this scales by 2 and other moves by (3, 0), m20 becomes 2 * 3 = 6 and (1, 0)
// goes to x 8.
void Transform::ComposeFirst(const Transform* other) {
    if (other == nullptr) {
        return;
    }
    const double o00 = other->m00, o01 = other->m01, o10 = other->m10;
    const double o11 = other->m11, o20 = other->m20, o21 = other->m21;
    const double a00 = m00, a01 = m01, a10 = m10, a11 = m11, a20 = m20, a21 = m21;
    m00 = Stored(o00 * a00 + o01 * a10);
    m10 = Stored(a00 * o10 + a10 * o11);
    m20 = Stored(a00 * o20 + a10 * o21 + a20);
    m01 = Stored(o00 * a01 + o01 * a11);
    m11 = Stored(a01 * o10 + a11 * o11);
    m21 = Stored(a01 * o20 + a11 * o21 + a21);
}

// The mirror image of ComposeFirst, with the same copies for the same reason. If this scales by 2
// and other moves by (3, 0), m20 becomes 3 and (1, 0) goes to x 5.
void Transform::ComposeThen(const Transform* other) {
    if (other == nullptr) {
        return;
    }
    const double o00 = other->m00, o01 = other->m01, o10 = other->m10;
    const double o11 = other->m11, o20 = other->m20, o21 = other->m21;
    const double a00 = m00, a01 = m01, a10 = m10, a11 = m11, a20 = m20, a21 = m21;
    m00 = Stored(a00 * o00 + a01 * o10);
    m01 = Stored(a00 * o01 + a01 * o11);
    m10 = Stored(a10 * o00 + a11 * o10);
    m11 = Stored(a10 * o01 + a11 * o11);
    m20 = Stored(a20 * o00 + a21 * o10 + o20);
    m21 = Stored(a20 * o01 + a21 * o11 + o21);
}

// The offsets play no part, so moving a mapping cannot make it singular.
double Transform::Determinant() const {
    return double(m00) * m11 - double(m01) * m10;
}

// Tests the narrowed determinant because that is what Invert and InverseExact divide by. Scales of
// 1e-25 on both axes give 1e-50, which is not 0 in 64 bits but is 0 as a 32-bit real.
bool Transform::IsInvertible() const {
    const float d = Stored(Determinant());
    return d != 0 && std::isfinite(d);
}

void Transform::Invert() {
    if (!IsInvertible()) {
        return;
    }
    const double d = Stored(Determinant());
    const double a00 = m00, a01 = m01, a10 = m10, a11 = m11, a20 = m20, a21 = m21;
    // The offsets of the inverse undo the old ones through the inverted matrix. For scale 2 and
    // offset (10, 0), d is 4, m20 becomes -2 * 10 / 4 = -5 and m00 becomes 2 / 4 = 0.5, so 12 goes
    // back to 1.
    m20 = Stored((a10 * a21 - a11 * a20) / d);
    m21 = Stored((a20 * a01 - a21 * a00) / d);
    m00 = Stored(a11 / d);
    m11 = Stored(a00 / d);
    m10 = Stored(-a10 / d);
    m01 = Stored(-a01 / d);
}

void Transform::Apply(float x, float y, float& tx, float& ty) const {
    const double rx = x, ry = y;
    const double nx = m00 * rx + m10 * ry + m20;
    const double ny = m01 * rx + m11 * ry + m21;
    tx = Stored(nx);
    ty = Stored(ny);
}

// Rounds the 64-bit sum straight to a pixel, with no 32-bit step between that could push a value
// onto a half. At scale 0.5, 5 maps to 2.5 and gives 3.
void Transform::Apply(std::int16_t x, std::int16_t y, std::int16_t& tx, std::int16_t& ty) const {
    const double rx = x, ry = y;
    const double nx = m00 * rx + m10 * ry + m20;
    const double ny = m01 * rx + m11 * ry + m21;
    tx = Round(nx);
    ty = Round(ny);
}

void Transform::ApplyInPlace(std::int16_t& x, std::int16_t& y) const {
    // Each result depends on both old coordinates, so the pair is copied before either is
    // overwritten.
    const std::int16_t x0 = x, y0 = y;
    Apply(x0, y0, x, y);
}

void Transform::ApplyList(std::int16_t* xs, std::int16_t* ys, std::int16_t n) const {
    // Each point is read before it is written, so the lists may be their own
    // output.
    ApplyList(xs, ys, n, xs, ys);
}

// The output lists may be the input lists themselves, but must not overlap them shifted: with
// outXs at xs + 1, the first write would destroy the second point before it is read.
void Transform::ApplyList(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n,
                          std::int16_t* outXs, std::int16_t* outYs) const {
    if (xs == nullptr || ys == nullptr || outXs == nullptr || outYs == nullptr) {
        return;
    }
    for (std::int16_t i = 0; i < n; ++i) {
        Apply(xs[i], ys[i], outXs[i], outYs[i]);
    }
}

// Solves for the point directly instead of building an inverse: it takes off the offsets, divides
// by the determinant, then multiplies by the swapped matrix terms. For scale 2 and x offset 10, x
// 12 gives u = 2 / 4 = 0.5 and tx = 2 * 0.5 = 1. The last bits may differ from Invert followed by
// Apply.
void Transform::InverseExact(double x, double y, double& tx, double& ty) const {
    if (!IsInvertible()) {
        tx = x;
        ty = y;
        return;
    }
    // The same narrowed value that IsInvertible has just tested, so it is not 0 here.
    const double d = Stored(Determinant());
    const double u = Stored((x - m20) / d);
    const double v = Stored((y - m21) / d);
    tx = m11 * u - m10 * v;
    ty = m00 * v - m01 * u;
}

void Transform::InverseApply(float x, float y, float& tx, float& ty) const {
    double nx = 0, ny = 0;
    InverseExact(x, y, nx, ny);
    tx = Stored(nx);
    ty = Stored(ny);
}

// Mapping a pixel forward and back need not return it: at scale 0.5, 5 maps to 3, and 3 maps back
// to 6.
void Transform::InverseApply(std::int16_t x, std::int16_t y, std::int16_t& tx,
                             std::int16_t& ty) const {
    double nx = 0, ny = 0;
    InverseExact(x, y, nx, ny);
    tx = Round(nx);
    ty = Round(ny);
}

void Transform::InverseApplyInPlace(std::int16_t& x, std::int16_t& y) const {
    const std::int16_t x0 = x, y0 = y;
    InverseApply(x0, y0, x, y);
}

void Transform::InverseApplyList(std::int16_t* xs, std::int16_t* ys, std::int16_t n) const {
    // Each point is read before it is written, so the lists may be their own
    // output.
    InverseApplyList(xs, ys, n, xs, ys);
}

void Transform::InverseApplyList(const std::int16_t* xs, const std::int16_t* ys, std::int16_t n,
                                 std::int16_t* outXs, std::int16_t* outYs) const {
    if (xs == nullptr || ys == nullptr || outXs == nullptr || outYs == nullptr) {
        return;
    }
    for (std::int16_t i = 0; i < n; ++i) {
        InverseApply(xs[i], ys[i], outXs[i], outYs[i]);
    }
}

namespace {

// The bounding box of the four corners of (x1, y1)-(x2, y2) under map, which
// maps one real point.
template <typename Map>
void BoundCorners(float& x1, float& y1, float& x2, float& y2, Map map) {
    // All four corners are needed, and are copied before the references are overwritten. Under a
    // 45 degree turn, (0, 0) and (2, 2) both land on x 0, while the other two corners reach about
    // -1.41 and 1.41.
    const float xs[4] = {x1, x2, x2, x1};
    const float ys[4] = {y1, y1, y2, y2};
    float tx[4], ty[4];
    for (int i = 0; i < 4; ++i) {
        map(xs[i], ys[i], tx[i], ty[i]);
    }
    x1 = *std::min_element(tx, tx + 4);
    y1 = *std::min_element(ty, ty + 4);
    x2 = *std::max_element(tx, tx + 4);
    y2 = *std::max_element(ty, ty + 4);
}

// The bounding box of (x1, y1)-(x2, y2) under map, which bounds one real
// rectangle in place, rounded back to pixels.
template <typename Map>
void RoundedRectangle(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2, std::int16_t& y2,
                      Map map) {
    // The corners stay real until the box is known, so each edge is rounded to a pixel once. A
    // 32-bit real holds any 16-bit integer exactly.
    float rx1 = x1, ry1 = y1, rx2 = x2, ry2 = y2;
    map(rx1, ry1, rx2, ry2);
    x1 = Round(rx1);
    y1 = Round(ry1);
    x2 = Round(rx2);
    y2 = Round(ry2);
}

}  // namespace

void Transform::ApplyToRectangle(float& x1, float& y1, float& x2, float& y2) const {
    BoundCorners(x1, y1, x2, y2,
                 [this](float x, float y, float& tx, float& ty) { Apply(x, y, tx, ty); });
}

void Transform::ApplyToRectangle(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                                 std::int16_t& y2) const {
    // The real arguments pick the real overload, so this does not call itself.
    RoundedRectangle(x1, y1, x2, y2, [this](float& rx1, float& ry1, float& rx2, float& ry2) {
        ApplyToRectangle(rx1, ry1, rx2, ry2);
    });
}

void Transform::InverseApplyToRectangle(float& x1, float& y1, float& x2, float& y2) const {
    BoundCorners(x1, y1, x2, y2,
                 [this](float x, float y, float& tx, float& ty) { InverseApply(x, y, tx, ty); });
}

void Transform::InverseApplyToRectangle(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                                        std::int16_t& y2) const {
    RoundedRectangle(x1, y1, x2, y2, [this](float& rx1, float& ry1, float& rx2, float& ry2) {
        InverseApplyToRectangle(rx1, ry1, rx2, ry2);
    });
}

// 0 and -0 compare equal, while a value that is not a number makes a transform unequal even to
// itself.
bool Transform::Equals(const Transform* other) const {
    const Transform identity;
    const Transform& o = other != nullptr ? *other : identity;
    return m00 == o.m00 && m01 == o.m01 && m10 == o.m10 && m11 == o.m11 && m20 == o.m20 &&
           m21 == o.m21;
}

// Looks at the off-diagonal terms, so a shear counts as rotation, while a half turn, whose terms
// there are close to 0, does not for an ordinary small eps.
bool Transform::HasRotation(float eps) const {
    return std::fabs(m01) > eps || std::fabs(m10) > eps;
}

// HasRotation is asked first so that a mapping with all terms near 0 does not pass as a turn.
bool Transform::IsQuarterTurn(float eps) const {
    return HasRotation(eps) && std::fabs(m00) <= eps && std::fabs(m11) <= eps;
}

// The signs count: a mirroring with m00 1 and m11 -1 differs by 2. The off-diagonal terms are not
// looked at, so a quarter turn scaled by 2 and 3 has both diagonal terms near 0 and counts as
// equal.
bool Transform::ScalesUnequally(float eps) const {
    return std::fabs(double(m00) - m11) > eps;
}
