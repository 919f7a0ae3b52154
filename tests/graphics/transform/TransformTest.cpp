// Transform: the order of composed operations, rounding of mapped points and
// rectangles, inversion (and its refusal on singular transforms), and the
// predicates the device layer uses to choose a drawing path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/Transform.h"

namespace {

using Build = std::function<void(Transform&)>;

// Builds transforms with short functions, maps points, lists and rectangles through them, and
// compares with values worked out by hand or, for composition and inversion, with other mappings.
// The six values are in GetValues order: the first four are the linear part and the last two the
// translation, so x becomes m00 * x + m10 * y + m20 and y becomes m01 * x + m11 * y + m21. Integer
// forms round and clamp their results, real forms do not. Exact comparison of the six values
// checks that an operation left a transform alone.
struct Values {
    float m[6];
};

Values ValuesOf(const Transform& t) {
    Values v{};
    t.GetValues(v.m[0], v.m[1], v.m[2], v.m[3], v.m[4], v.m[5]);
    return v;
}

void ExpectSameValues(const Transform& t, const Values& expected, const std::string& what) {
    const Values v = ValuesOf(t);
    for (int i = 0; i < 6; ++i) {
        // Equality is exact, with NaN matched to NaN, because NaN never equals itself and one of
        // the singular transforms contains it.
        const bool same =
            v.m[i] == expected.m[i] || (std::isnan(v.m[i]) && std::isnan(expected.m[i]));
        EXPECT_TRUE(same) << what << ", value " << i << ": " << v.m[i] << " for " << expected.m[i];
    }
}

struct PointCase {
    const char* name;
    Build build;
    std::int16_t x, y;
    std::int16_t tx, ty;
};

// Each operation applies after those before it: (1, 1) scaled by 2 and then moved by 10 has x 12,
// moved first it has x (1 + 10) * 2 = 22. A half goes away from zero, 2.5 to 3 and -2.5 to -3, and
// 100 * 1000 is clamped to 32767.
TEST(Transform, MapsIntegerPointsWithRounding) {
    const PointCase cases[] = {
        {"identity", [](Transform&) {}, 3, -4, 3, -4},
        {"translate after scale",
         [](Transform& t) {
             t.Scale(2, 2);
             t.Translate(10, 0);
         },
         1, 1, 12, 2},
        {"scale after translate",
         [](Transform& t) {
             t.Translate(10, 0);
             t.Scale(2, 2);
         },
         1, 1, 22, 2},
        {"quarter turn of x axis", [](Transform& t) { t.Rotate(90); }, 1, 0, 0, 1},
        {"quarter turn of y axis", [](Transform& t) { t.Rotate(90); }, 0, 1, -1, 0},
        {"half turn", [](Transform& t) { t.Rotate(180); }, 2, 3, -2, -3},
        {"negative turn", [](Transform& t) { t.Rotate(-90); }, 1, 0, 0, -1},
        {"eighth turn", [](Transform& t) { t.Rotate(45); }, 10, 0, 7, 7},
        {"positive half rounds up", [](Transform& t) { t.Scale(0.5f, 0.5f); }, 5, 5, 3, 3},
        {"negative half rounds down", [](Transform& t) { t.Scale(0.5f, 0.5f); }, -5, -5, -3, -3},
        {"below half", [](Transform& t) { t.Translate(0.49f, -0.49f); }, 0, 0, 0, 0},
        {"far points clamp", [](Transform& t) { t.Scale(1000, 1000); }, 100, -100, 32767, -32768},
        {"mirror", [](Transform& t) { t.Scale(-1, 1); }, 4, 5, -4, 5},
    };
    for (const auto& c : cases) {
        Transform t;
        c.build(t);
        std::int16_t tx = 0, ty = 0;
        t.Apply(c.x, c.y, tx, ty);
        EXPECT_EQ(tx, c.tx) << c.name;
        EXPECT_EQ(ty, c.ty) << c.name;

        // In place, both results must be computed before either is stored. The quarter turn of (1,
        // 0) would otherwise lose x before y is taken from it and end at (0, 0).
        std::int16_t x = c.x, y = c.y;
        t.ApplyInPlace(x, y);
        EXPECT_EQ(x, c.tx) << c.name << " in place";
        EXPECT_EQ(y, c.ty) << c.name << " in place";
    }
}

TEST(Transform, RealApplyDoesNotRound) {
    Transform t;
    t.Scale(0.5f, 0.25f);
    t.Translate(0.125f, 0);
    float tx = 0, ty = 0;
    t.Apply(5.0f, -3.0f, tx, ty);
    EXPECT_FLOAT_EQ(tx, 2.625f);
    EXPECT_FLOAT_EQ(ty, -0.75f);
}

TEST(Transform, ListFormsMapEveryPairAndIgnoreEmptyLists) {
    Transform t;
    // A quarter turn takes (x, y) to (-y, x), so (2, 3) becomes (-3, 2).
    t.Rotate(90);
    std::int16_t xs[] = {1, 0, 2};
    std::int16_t ys[] = {0, 1, 3};
    std::int16_t outXs[3] = {}, outYs[3] = {};
    t.ApplyList(xs, ys, 3, outXs, outYs);
    const std::int16_t expectedXs[] = {0, -1, -3};
    const std::int16_t expectedYs[] = {1, 0, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(outXs[i], expectedXs[i]) << i;
        EXPECT_EQ(outYs[i], expectedYs[i]) << i;
    }
    t.ApplyList(xs, ys, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(xs[i], expectedXs[i]) << i << " in place";
        EXPECT_EQ(ys[i], expectedYs[i]) << i << " in place";
    }

    t.InverseApplyList(xs, ys, 3);
    const std::int16_t originalXs[] = {1, 0, 2};
    const std::int16_t originalYs[] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(xs[i], originalXs[i]) << i << " back";
        EXPECT_EQ(ys[i], originalYs[i]) << i << " back";
    }

    // The list serves as both x and y, and the calls below must not write to it: the count is 0 or
    // negative, or a list that is needed is null.
    std::int16_t untouched[] = {7};
    t.ApplyList(untouched, untouched, 0);
    t.ApplyList(untouched, untouched, -1);
    t.ApplyList(nullptr, untouched, 1);
    t.ApplyList(untouched, untouched, 1, nullptr, untouched);
    EXPECT_EQ(untouched[0], 7);
}

// A few unrelated transforms for the composition and inversion laws.
const Build someTransforms[] = {
    [](Transform&) {},
    [](Transform& t) { t.Translate(3, -7); },
    [](Transform& t) {
        t.Scale(2, 0.5f);
        t.Translate(1, 2);
    },
    [](Transform& t) {
        t.Rotate(30);
        t.Translate(-4, 9);
    },
    [](Transform& t) {
        // The turn and the scale act on this earlier shift too, so the origin ends near (-2.7,
        // -20.5) and not at (5, 5). With the determinant -1.5 * 3 = -4.5 it can still be inverted,
        // as the inversion test needs of each entry.
        t.Translate(5, 5);
        t.Rotate(-120);
        t.Scale(-1.5f, 3);
    },
};

TEST(Transform, ComposeFirstAppliesTheOtherBeforeAndComposeThenAfter) {
    // The first three points fix an affine map completely; the fourth lies further out, where
    // rounding errors grow.
    const float points[][2] = {{0, 0}, {1, 0}, {0, 1}, {-13, 27}};
    for (std::size_t i = 0; i < std::size(someTransforms); ++i) {
        for (std::size_t j = 0; j < std::size(someTransforms); ++j) {
            Transform a, b;
            someTransforms[i](a);
            someTransforms[j](b);
            // Composing changes the object it is called on, so copies of a take the results while
            // a and b stay as references.
            Transform first(&a), then(&a);
            first.ComposeFirst(&b);
            then.ComposeThen(&b);
            for (const auto& p : points) {
                float ax, ay, bx, by, abx, aby, bax, bay, rx, ry;
                a.Apply(p[0], p[1], ax, ay);
                b.Apply(p[0], p[1], bx, by);
                b.Apply(ax, ay, abx, aby);  // a, then b
                a.Apply(bx, by, bax, bay);  // b, then a
                first.Apply(p[0], p[1], rx, ry);
                EXPECT_NEAR(rx, bax, 1e-4) << i << " first " << j;
                EXPECT_NEAR(ry, bay, 1e-4) << i << " first " << j;
                then.Apply(p[0], p[1], rx, ry);
                EXPECT_NEAR(rx, abx, 1e-4) << i << " then " << j;
                EXPECT_NEAR(ry, aby, 1e-4) << i << " then " << j;
            }
        }
    }
}

// ComposeFirst shifts the origin to 1 and then doubles it to 2; ComposeThen doubles 0 and then
// shifts it to 1.
TEST(Transform, ComposeOrderMatters) {
    Transform shift;
    shift.Translate(1, 0);
    const struct {
        void (Transform::*compose)(const Transform*);
        std::int16_t x;
    } cases[] = {{&Transform::ComposeFirst, 2}, {&Transform::ComposeThen, 1}};
    for (const auto& c : cases) {
        Transform t;
        t.Scale(2, 2);
        (t.*c.compose)(&shift);
        std::int16_t x = -1, y = -1;
        t.Apply(0, 0, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, 0);
    }
    Transform t;
    const Values before = ValuesOf(t);
    t.ComposeFirst(nullptr);
    t.ComposeThen(nullptr);
    ExpectSameValues(t, before, "null compose");
}

TEST(Transform, InvertUndoesTheMapping) {
    const float points[][2] = {{0, 0}, {10, -3}, {-250, 117}};
    for (std::size_t i = 0; i < std::size(someTransforms); ++i) {
        Transform t;
        someTransforms[i](t);
        Transform inverse(&t);
        inverse.Invert();
        for (const auto& p : points) {
            float tx, ty, bx, by;
            t.Apply(p[0], p[1], tx, ty);
            inverse.Apply(tx, ty, bx, by);
            EXPECT_NEAR(bx, p[0], 1e-3) << i;
            EXPECT_NEAR(by, p[1], 1e-3) << i;

            // The inverse mapping gives the same without changing t.
            t.InverseApply(tx, ty, bx, by);
            EXPECT_NEAR(bx, p[0], 1e-3) << i;
            EXPECT_NEAR(by, p[1], 1e-3) << i;

            // The integer mapping rounds on the way out, so the way back can miss by one. With the
            // scale (2, 0.5) and the shift (1, 2), y -3 maps to 0.5, is rounded to 1 and returns
            // as -2.
            std::int16_t ix, iy;
            t.Apply(std::int16_t(p[0]), std::int16_t(p[1]), ix, iy);
            t.InverseApplyInPlace(ix, iy);
            EXPECT_NEAR(ix, p[0], 1) << i;
            EXPECT_NEAR(iy, p[1], 1) << i;
        }
        Transform again(&t);
        again.ComposeThen(&inverse);
        float m00, m01, m10, m11, m20, m21;
        again.GetValues(m00, m01, m10, m11, m20, m21);
        EXPECT_NEAR(m00, 1, 1e-5) << i;
        EXPECT_NEAR(m01, 0, 1e-5) << i;
        EXPECT_NEAR(m10, 0, 1e-5) << i;
        EXPECT_NEAR(m11, 1, 1e-5) << i;
        EXPECT_NEAR(m20, 0, 1e-4) << i;
        EXPECT_NEAR(m21, 0, 1e-4) << i;
    }
}

TEST(Transform, IntegerInverseRoundsHalvesAwayFromZero) {
    Transform t;
    // The inverse halves: 5 gives 2.5 and then 3, -3 gives -1.5 and then -2.
    t.Scale(2, 2);
    const struct {
        std::int16_t x, y, tx, ty;
    } cases[] = {{5, -5, 3, -3}, {4, -4, 2, -2}, {1, -1, 1, -1}, {-3, 3, -2, 2}};
    for (const auto& c : cases) {
        std::int16_t tx = 0, ty = 0;
        t.InverseApply(c.x, c.y, tx, ty);
        EXPECT_EQ(tx, c.tx) << c.x;
        EXPECT_EQ(ty, c.ty) << c.y;
    }
}

// With no usable determinant both Invert and the inverse mappings leave the values as they are,
// instead of producing infinities or NaN. For the parallel rows it is 1 * 4 - 2 * 2 = 0; for 1e20
// it is 1e40, beyond the range of a 32-bit real.
TEST(Transform, SingularTransformsAreNeitherInvertedNorInverseMapped) {
    const struct {
        const char* name;
        Transform t;
    } cases[] = {
        {"collapsed x", Transform(0, 0, 0, 1, 5, 5)},
        {"all zero", Transform(0, 0, 0, 0, 0, 0)},
        {"parallel rows", Transform(1, 2, 2, 4, 3, -1)},
        // The determinant 1e-60 is not 0 in 64 bits, but it is as a 32-bit
        // real, and dividing by it would give infinities.
        {"underflowing determinant", Transform(1e-30f, 0, 0, 1e-30f, 0, 0)},
        {"overflowing determinant", Transform(1e20f, 0, 0, 1e20f, 0, 0)},
        {"not a number", Transform(std::nanf(""), 0, 0, 1, 0, 0)},
    };
    for (const auto& c : cases) {
        Transform t(&c.t);
        EXPECT_FALSE(t.IsInvertible()) << c.name;
        const Values before = ValuesOf(t);
        t.Invert();
        ExpectSameValues(t, before, c.name);

        float rx = 0, ry = 0;
        t.InverseApply(2.5f, -7.0f, rx, ry);
        EXPECT_EQ(rx, 2.5f) << c.name;
        EXPECT_EQ(ry, -7.0f) << c.name;

        std::int16_t x = 0, y = 0;
        t.InverseApply(12, -3, x, y);
        EXPECT_EQ(x, 12) << c.name;
        EXPECT_EQ(y, -3) << c.name;

        // The rectangle is not mapped but still comes out with its lower corner first, the same
        // order a mapped one has.
        std::int16_t x1 = 9, y1 = 8, x2 = 1, y2 = 2;
        t.InverseApplyToRectangle(x1, y1, x2, y2);
        EXPECT_EQ(x1, 1) << c.name;
        EXPECT_EQ(y1, 2) << c.name;
        EXPECT_EQ(x2, 9) << c.name;
        EXPECT_EQ(y2, 8) << c.name;
    }
}

TEST(Transform, DeterminantIsComputedInSixtyFourBits) {
    EXPECT_EQ(Transform(3, 1, 2, 5, 7, 7).Determinant(), 13.0);
    // The product, about 1e40, would be infinite if it were computed as a 32-bit real.
    EXPECT_EQ(Transform(1e20f, 0, 0, 1e20f, 0, 0).Determinant(), double(1e20f) * double(1e20f));
}

// Rectangles are x1, y1, x2, y2: the input may start at any corner, the result has the minimum
// first. The inverse flag picks the function to call.
struct RectangleCase {
    const char* name;
    Build build;
    bool inverse;
    std::int16_t in[4];
    std::int16_t out[4];
};

// All four corners have to be mapped. In the eighth turn, (0, 0) and (10, 10) both land on x 0,
// and the width from -7 to 7 comes from the other two. The quarter turn takes (x, y) to (-y, x),
// which gives x from -5 to -2 and y from 1 to 3.
TEST(Transform, RectanglesBecomeTheBoundingBoxOfTheirMappedCorners) {
    const RectangleCase cases[] = {
        {"corners in any order", [](Transform&) {}, false, {5, 5, 1, 1}, {1, 1, 5, 5}},
        {"mixed corners", [](Transform&) {}, false, {1, 5, 5, 1}, {1, 1, 5, 5}},
        {"quarter turn", [](Transform& t) { t.Rotate(90); }, false, {1, 2, 3, 5}, {-5, 1, -2, 3}},
        {"eighth turn", [](Transform& t) { t.Rotate(45); }, false, {0, 0, 10, 10}, {-7, 0, 7, 14}},
        {"mirror", [](Transform& t) { t.Scale(-1, -1); }, false, {1, 2, 3, 4}, {-3, -4, -1, -2}},
        // Rounding comes after the minimum and maximum are taken.
        {"halves", [](Transform& t) { t.Scale(0.5f, 0.5f); }, false, {1, 1, 3, 3}, {1, 1, 2, 2}},
        {"negative halves",
         [](Transform& t) { t.Scale(0.5f, 0.5f); },
         false,
         {-3, -3, -1, -1},
         {-2, -2, -1, -1}},
        {"inverse scale", [](Transform& t) { t.Scale(2, 2); }, true, {6, 6, 2, 2}, {1, 1, 3, 3}},
        {"inverse turn", [](Transform& t) { t.Rotate(90); }, true, {-5, 1, -2, 3}, {1, 2, 3, 5}},
    };
    for (const auto& c : cases) {
        Transform t;
        c.build(t);
        std::int16_t r[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        if (c.inverse) {
            t.InverseApplyToRectangle(r[0], r[1], r[2], r[3]);
        } else {
            t.ApplyToRectangle(r[0], r[1], r[2], r[3]);
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r[i], c.out[i]) << c.name << ", coordinate " << i;
        }
    }

    Transform half;
    half.Scale(0.5f, 0.5f);
    // Real rectangles are ordered in the same way but not rounded: x 3 and -1 become -0.5 and 1.5.
    float x1 = 3, y1 = 3, x2 = -1, y2 = 1;
    half.ApplyToRectangle(x1, y1, x2, y2);
    EXPECT_EQ(x1, -0.5f);
    EXPECT_EQ(y1, 0.5f);
    EXPECT_EQ(x2, 1.5f);
    EXPECT_EQ(y2, 1.5f);
}

TEST(Transform, PredicatesForTheDrawingPath) {
    // Wide enough to hide what rounding leaves of a turn, such as the diagonal of about -4.4e-8
    // after 90 degrees, and far below the factors used here.
    const float eps = 1e-6f;
    const struct {
        const char* name;
        Build build;
        // A mirror counts as unequal because its factors have different signs. The scaled quarter
        // turn does not, although its factors are 2 and 3, so a false here says little unless
        // quarter turns are ruled out first.
        bool rotation, quarterTurn, unequal;
    } cases[] = {
        {"identity", [](Transform&) {}, false, false, false},
        {"translation", [](Transform& t) { t.Translate(4, 5); }, false, false, false},
        {"unequal scale", [](Transform& t) { t.Scale(2, 3); }, false, false, true},
        {"mirror", [](Transform& t) { t.Scale(-1, 1); }, false, false, true},
        {"quarter turn", [](Transform& t) { t.Rotate(90); }, true, true, false},
        {"three quarter turn", [](Transform& t) { t.Rotate(270); }, true, true, false},
        {"scaled quarter turn",
         [](Transform& t) {
             t.Rotate(90);
             t.Scale(2, 3);
         },
         true, true, false},
        {"eighth turn", [](Transform& t) { t.Rotate(45); }, true, false, false},
        {"whole turn", [](Transform& t) { t.Rotate(360); }, false, false, false},
    };
    for (const auto& c : cases) {
        Transform t;
        c.build(t);
        EXPECT_EQ(t.HasRotation(eps), c.rotation) << c.name;
        EXPECT_EQ(t.IsQuarterTurn(eps), c.quarterTurn) << c.name;
        EXPECT_EQ(t.ScalesUnequally(eps), c.unequal) << c.name;
    }
}

TEST(Transform, QuarterTurnLeavesTinyDiagonalNotZero) {
    Transform t;
    t.Rotate(90);
    float m00, m01, m10, m11, m20, m21;
    t.GetValues(m00, m01, m10, m11, m20, m21);
    // The 32-bit radians overshoot pi/2 slightly, so the cosine is about
    // -4.4e-8 rather than 0.
    EXPECT_LT(m00, 0);
    EXPECT_GT(m00, -1e-7);
    // Both are the same cosine, so they agree exactly, while the sine is so close to 1 that it
    // rounds to it.
    EXPECT_EQ(m00, m11);
    EXPECT_EQ(m01, 1);
    EXPECT_EQ(m10, -1);
}

TEST(Transform, EqualityIsExact) {
    Transform identity;
    Transform turned;
    turned.Rotate(360);
    // The 32-bit angle is slightly more than a whole turn, which leaves a sine of about 1.7e-7 off
    // the diagonal. The predicates with a tolerance ignore it; Equals does not.
    EXPECT_FALSE(turned.Equals(&identity));
    EXPECT_TRUE(turned.NotEquals(&identity));

    Transform copy(&turned);
    EXPECT_TRUE(copy.Equals(&turned));
    Transform assigned(2, 0, 0, 2, 0, 0);
    assigned.Assign(&turned);
    EXPECT_TRUE(assigned.Equals(&turned));

    // Null stands for the identity wherever a transform is taken.
    EXPECT_TRUE(Transform(nullptr).Equals(&identity));
    EXPECT_TRUE(identity.Equals(nullptr));
    EXPECT_FALSE(turned.Equals(nullptr));
    assigned.Assign(nullptr);
    EXPECT_TRUE(assigned.Equals(&identity));

    Transform slightly(1, 0, 0, 1, 0, 1e-7f);
    EXPECT_FALSE(slightly.Equals(&identity));
}

TEST(Transform, ConstructorsTakeTheCreatorsReference) {
    // The count starts at 1, so a Reference must be matched by one Unreference before the last
    // one. These objects made with new end that way and must not be used afterwards; those on the
    // stack in the other tests never call Unreference.
    Transform* made[] = {new Transform(), new Transform(nullptr), new Transform(1, 2, 3, 4, 5, 6)};
    for (Transform* t : made) {
        EXPECT_EQ(t->Count(), 1);
        t->Reference();
        t->Unreference();
        EXPECT_EQ(t->Count(), 1);
        t->Unreference();  // the creator's: destroys it
    }
}

}  // namespace
