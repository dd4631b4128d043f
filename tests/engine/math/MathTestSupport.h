/*
 * Gives GoogleTest readable output for the engine's maths types and supplies the tolerant
 * comparisons used by the maths tests. The comparisons return an AssertionResult instead of a
 * bool, so EXPECT_TRUE can show both values on failure. Rotations are compared by turning the axes
 * and handing the results to the vector comparison, whose message is then passed on.
 */
#pragma once
// Printers and tolerant comparisons for the maths tests.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to live in the
// namespace of the types they print.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine

namespace mathtest {

// The tolerance is absolute and applies to each component by itself, so callers with large
// coordinates must pass a wider one. A NaN component fails, because its comparison with the
// tolerance is false.
inline ::testing::AssertionResult near(const engine::Vector3& got, const engine::Vector3& want,
                                       float tolerance = 1e-5f) {
    if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
        std::fabs(got.z - want.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") vs wanted (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}

// Alpha counts like the other channels: two colours that differ only in alpha do not match.
inline ::testing::AssertionResult near(const engine::Color& got, const engine::Color& want, float tolerance = 1e-5f) {
    if (std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
        std::fabs(got.b - want.b) <= tolerance && std::fabs(got.a - want.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "Color(" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                         << ") vs wanted (" << want.r << ", " << want.g << ", " << want.b << ", "
                                         << want.a << ")";
}

// Compares what the rotations do to the three axes, not their numbers, so q and -q agree and
// the check does not lean on Quaternion's own comparison.
inline ::testing::AssertionResult sameRotation(const engine::Quaternion& got, const engine::Quaternion& want,
                                               float tolerance = 1e-5f) {
    using engine::Vector3;
    // A rotation is fixed by where it sends three independent axes, so agreement on these three is
    // enough.
    for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        const auto result = near(got * axis, want * axis, tolerance);
        if (!result) {
            return ::testing::AssertionFailure()
                   << "axis (" << axis.x << ", " << axis.y << ", " << axis.z << ") goes to " << result.message();
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace mathtest
