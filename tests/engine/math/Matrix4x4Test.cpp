/*
 * Checks matrix construction, inversion, point and vector transforms, and storage order. Random
 * transforms and dense matrices are multiplied by their inverses and compared with the identity,
 * while small fixed matrices pin exact elements and the singular case. The generators have fixed
 * seeds and are local to their tests, so no test depends on another having run. Tolerances differ
 * by test because errors grow with the size of the coordinates involved.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "MathTestSupport.h"
#include "engine/core/Error.h"
#include "engine/math/Matrix4x4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::near;
using mathtest::sameRotation;

namespace {

::testing::AssertionResult nearIdentity(const Matrix4x4& m, float tolerance) {
    // Stops at the first element out of tolerance and names it by row and column. The tolerance is
    // absolute, which suits an identity whose elements are 0 or 1.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const float want = row == col ? 1.0f : 0.0f;
            if (std::fabs(m(row, col) - want) > tolerance) {
                return ::testing::AssertionFailure() << "element (" << row << ", " << col << ") is " << m(row, col);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Keeps the parts a matrix was built from, so that a test can compare them with what the matrix
// gives back.
struct RandomTrs {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Draws a transform that can be inverted: scale factors have a magnitude of at least 0.1, so no
// axis collapses. Angles run past a full turn on purpose. With allowMirror, each axis is negated
// with probability 0.3.
RandomTrs randomTrs(std::mt19937& rng, bool allowMirror) {
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    std::uniform_real_distribution<float> angle(-400.0f, 400.0f);
    std::uniform_real_distribution<float> factor(0.1f, 10.0f);
    std::bernoulli_distribution mirror(allowMirror ? 0.3 : 0.0);
    auto scaled = [&] { return factor(rng) * (mirror(rng) ? -1.0f : 1.0f); };
    RandomTrs t;
    t.position = {coordinate(rng), coordinate(rng), coordinate(rng)};
    t.rotation = Quaternion::euler(angle(rng), angle(rng), angle(rng));
    t.scale = {scaled(), scaled(), scaled()};
    return t;
}

TEST(Matrix4x4Test, InverseUndoesRandomTrs) {
    std::mt19937 rng(20240611);
    for (int i = 0; i < 200; ++i) {
        const RandomTrs t = randomTrs(rng, true);
        const Matrix4x4 m = Matrix4x4::trs(t.position, t.rotation, t.scale);
        const Matrix4x4 inv = m.inverse();
        SCOPED_TRACE(i);
        // Both orders are checked, as rounding errors differ between the two products.
        EXPECT_TRUE(nearIdentity(m * inv, 1e-4f));
        EXPECT_TRUE(nearIdentity(inv * m, 1e-4f));
        const Vector3 p(1.5f, -7.0f, 3.25f);
        EXPECT_TRUE(near(inv.multiplyPoint3x4(m.multiplyPoint3x4(p)), p, 1e-3f));
    }
}

TEST(Matrix4x4Test, InverseOfDenseMatrices) {
    // TRS and projection matrices leave most of the bottom row zero; dense ones exercise every
    // cofactor. The added diagonal keeps them well conditioned.
    std::mt19937 rng(99);
    // Entries lie in -1 to 1, so adding 3 puts the diagonal between 2 and 4.
    std::uniform_real_distribution<float> entry(-1.0f, 1.0f);
    for (int i = 0; i < 100; ++i) {
        Matrix4x4 m;
        for (float& e : m.m) e = entry(rng);
        for (int d = 0; d < 4; ++d) m(d, d) += 3.0f;
        SCOPED_TRACE(i);
        EXPECT_TRUE(nearIdentity(m * m.inverse(), 1e-5f));
    }
}

TEST(Matrix4x4Test, InverseOfProjectiveAndSingularMatrices) {
    // Perspective-like: the bottom row copies z into w.
    Matrix4x4 projective = Matrix4x4::zero();
    // For the point (3, -2, 10) used below, w becomes z = 10. That gives x = 4.5 / 10 = 0.45, y =
    // -4 / 10 = -0.4 and z = (10.02 - 0.2002) / 10 = 0.98198.
    projective(0, 0) = 1.5f;
    projective(1, 1) = 2.0f;
    projective(2, 2) = 1.002f;
    projective(2, 3) = -0.2002f;
    projective(3, 2) = 1.0f;
    EXPECT_TRUE(nearIdentity(projective * projective.inverse(), 1e-5f));
    const Vector3 p(3.0f, -2.0f, 10.0f);
    // The round trip works only because multiplyPoint divides by w in both directions.
    EXPECT_TRUE(near(projective.inverse().multiplyPoint(projective.multiplyPoint(p)), p, 1e-4f));
    EXPECT_TRUE(near(projective.multiplyPoint(p), Vector3(0.45f, -0.4f, 0.98198f), 1e-5f));

    // A matrix with no inverse yields the zero matrix instead of throwing.
    EXPECT_EQ(Matrix4x4::scale(Vector3(1.0f, 0.0f, 1.0f)).inverse(), Matrix4x4::zero());
    EXPECT_FLOAT_EQ(Matrix4x4::scale(Vector3(2.0f, 3.0f, -1.0f)).determinant(), -6.0f);
}

TEST(Matrix4x4Test, TrsComposesScaleRotateTranslate) {
    std::mt19937 rng(7);
    for (int i = 0; i < 50; ++i) {
        // Mirroring is off because signs cannot be recovered uniquely: negating two axes is the
        // same as a half turn, so lossyScale() and rotation() could split it differently.
        const RandomTrs t = randomTrs(rng, false);
        const Matrix4x4 m = Matrix4x4::trs(t.position, t.rotation, t.scale);
        SCOPED_TRACE(i);
        const Vector3 p(0.5f, 2.0f, -1.0f);
        // The order is scale, rotate, translate. The multiplyVector check below leaves the
        // position out, since directions do not move.
        const Vector3 expected = t.position + t.rotation * Vector3::scale(t.scale, p);
        EXPECT_TRUE(near(m.multiplyPoint3x4(p), expected, 1e-3f));
        EXPECT_TRUE(near(m.multiplyPoint(p), expected, 1e-3f));
        EXPECT_TRUE(near(m.multiplyVector(p), t.rotation * Vector3::scale(t.scale, p), 1e-3f));
        const Matrix4x4 composed =
            Matrix4x4::translate(t.position) * Matrix4x4::rotate(t.rotation) * Matrix4x4::scale(t.scale);
        EXPECT_TRUE(nearIdentity(composed * m.inverse(), 1e-4f));
        EXPECT_TRUE(near(m.lossyScale(), t.scale, 1e-4f));
        EXPECT_TRUE(sameRotation(m.rotation(), t.rotation, 1e-5f));
    }
}

// The unscaled case skips the products by one; every element must still be the rotation's
// times its column's scale, to the bit, signed zeros and all.
TEST(Matrix4x4Test, TrsIsTheRotationTimesTheScaleBitForBit) {
    // Includes a quaternion that is not of unit length and one with a negative zero, where a
    // shortcut could change the bits.
    const Quaternion rotations[] = {Quaternion::identity(), Quaternion::euler(0, 90, 0), Quaternion::euler(30, -45, 170),
                                    Quaternion(0.1f, -0.7f, 0.2f, 0.6f), Quaternion(0, 0, 1, 0), Quaternion(-0.0f, 0, 0, -1)};
    // The last scale is just above one in z, so it must not be treated as unscaled.
    const Vector3 scales[] = {Vector3::one(), {1, 1, -1}, {2, 1, 1}, {1, 0.5f, 1}, {0, 0, 0}, {-1, -1, -1}, {1, 1, 1.0000001f}};
    for (const Quaternion& q : rotations)
        for (const Vector3& sc : scales) {
            const Matrix4x4 m = Matrix4x4::trs({1, -2, 3}, q, sc);
            Matrix4x4 want = Matrix4x4::rotate(q);
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) want(row, col) = want(row, col) * sc[col];
            want(0, 3) = 1;
            want(1, 3) = -2;
            want(2, 3) = 3;
            // Bits are compared because == would accept 0 for -0.
            for (size_t k = 0; k < 16; ++k)
                EXPECT_EQ(std::bit_cast<uint32_t>(m.m[k]), std::bit_cast<uint32_t>(want.m[k]))
                    << "element " << k << " scale " << sc.x << "," << sc.y << "," << sc.z;
        }
}

TEST(Matrix4x4Test, LayoutAndAccess) {
    const Matrix4x4 m = Matrix4x4::trs(Vector3(4.0f, 5.0f, 6.0f), Quaternion::euler(0, 90, 0), Vector3::one());
    // Column-major: translation is the last column, stored at 12..14.
    EXPECT_EQ(m.m[12], 4.0f);
    EXPECT_EQ(m(1, 3), 5.0f);
    EXPECT_EQ(m.getColumn(3), Vector4(4.0f, 5.0f, 6.0f, 1.0f));
    EXPECT_EQ(m.getRow(3), Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m.transpose().getRow(3), m.getColumn(3));
    EXPECT_TRUE(near(Vector3(m.getColumn(2)), Vector3::right()));  // forward maps to right
    EXPECT_THROW(m.getColumn(4), engine::IndexOutOfRange);

    // The constructor takes columns, so element (2, 1) is the third entry of the second vector, 7.
    Matrix4x4 built(Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8), Vector4(9, 10, 11, 12), Vector4(13, 14, 15, 16));
    EXPECT_EQ(built(2, 1), 7.0f);
    // Clearing row 0 touches the first entry of each column, which turns the last column into 0,
    // 14, 15, 16.
    built.setRow(0, Vector4(0, 0, 0, 0));
    EXPECT_EQ(built.getColumn(3), Vector4(0, 14, 15, 16));
    // Multiplying by (0, 0, 0, 1) picks out the last column.
    const Vector4 v = built * Vector4(0, 0, 0, 1);
    EXPECT_EQ(v, Vector4(0, 14, 15, 16));
    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity());
}

}  // namespace
