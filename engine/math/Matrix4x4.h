#pragma once
// 4x4 float matrix, column-major, acting on column vectors: p' = M * p, so in (A * B) * p the
// matrix B applies first. Translation sits in column 3.

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    // m[col * 4 + row]. Default-constructed is the identity.
    std::array<float, 16> m{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                            0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    Matrix4x4() = default;
    Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3);

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 zero();
    // Scale first, then rotate, then translate.
    static Matrix4x4 trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 translate(const Vector3& offset);
    static Matrix4x4 rotate(const Quaternion& rotation);
    static Matrix4x4 scale(const Vector3& factors);

    float& operator()(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float operator()(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    // Indices 0..3; anything else throws IndexOutOfRange.
    Vector4 getColumn(int index) const;
    Vector4 getRow(int index) const;
    void setColumn(int index, const Vector4& column);
    void setRow(int index, const Vector4& row);

    // Full transform with the projective divide by w (skipped when w is 0).
    Vector3 multiplyPoint(const Vector3& point) const;
    // Affine transform: ignores the bottom row, cheaper for TRS matrices.
    Vector3 multiplyPoint3x4(const Vector3& point) const;
    // Direction: upper 3x3 only, no translation.
    Vector3 multiplyVector(const Vector3& direction) const;

    float determinant() const;
    // General inverse (worked in double); a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    // Lengths of the first three columns: the scale of a TRS matrix, always positive.
    Vector3 lossyScale() const;
    // Rotation of the upper 3x3 with scale removed: looks along column 2 with column 1 as up,
    // so shear or mirroring still give a proper rotation.
    Quaternion rotation() const;

    // Exact element comparison.
    bool operator==(const Matrix4x4&) const = default;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);

}  // namespace engine
