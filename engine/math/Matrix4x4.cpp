/*
 * Builds transforms from translation, rotation and scale, applies them to points and vectors, and
 * inverts or takes them apart again. Builders start from the identity and overwrite only the
 * elements they need, which leaves the bottom row at 0, 0, 0, 1. The determinant and the inverse
 * share one set of 2x2 minors worked in double, then narrow to float. Scale and rotation are read
 * back straight from the stored columns.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <string>

#include "engine/core/Error.h"

namespace engine {

namespace {

// Guards the row and column accessors only. operator() does no such check: (4, 0) would read m[4],
// which is row 0 of column 1.
void checkIndex(int index, const char* what) {
    if (index < 0 || index > 3) throw IndexOutOfRange(std::string("Matrix4x4 ") + what + " " + std::to_string(index));
}

}  // namespace

Matrix4x4::Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3) {
    setColumn(0, column0);
    setColumn(1, column1);
    setColumn(2, column2);
    setColumn(3, column3);
}

Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 result;
    // A new matrix is the identity, so the diagonal has to be cleared too.
    result.m.fill(0.0f);
    return result;
}

Matrix4x4 Matrix4x4::trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 result = rotate(rotation);
    // Nearly every object is unscaled (a matrix per move of each): a product by one is the
    // value itself, so it is not taken.
    if (!(scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f)) {
        // Multiplying whole columns puts the scale on the right of the rotation, so it acts first.
        // The result equals translate * rotate * scale without two full matrix products.
        for (int row = 0; row < 3; ++row) {
            result(row, 0) *= scale.x;
            result(row, 1) *= scale.y;
            result(row, 2) *= scale.z;
        }
    }
    result(0, 3) = position.x;
    result(1, 3) = position.y;
    result(2, 3) = position.z;
    return result;
}

Matrix4x4 Matrix4x4::translate(const Vector3& offset) {
    Matrix4x4 result;
    result(0, 3) = offset.x;
    result(1, 3) = offset.y;
    result(2, 3) = offset.z;
    return result;
}

// Expects a unit quaternion and does not normalise it; another length gives a matrix that is not a
// pure rotation. For 90 degrees about z, z and w are about 0.7071, so zz and wz are 0.5: (0, 0)
// becomes 0, (0, 1) is -1 and (1, 0) is 1, which turns +x into +y.
Matrix4x4 Matrix4x4::rotate(const Quaternion& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result;
    result(0, 0) = 1.0f - 2.0f * (yy + zz);
    result(0, 1) = 2.0f * (xy - wz);
    result(0, 2) = 2.0f * (xz + wy);
    result(1, 0) = 2.0f * (xy + wz);
    result(1, 1) = 1.0f - 2.0f * (xx + zz);
    result(1, 2) = 2.0f * (yz - wx);
    result(2, 0) = 2.0f * (xz - wy);
    result(2, 1) = 2.0f * (yz + wx);
    result(2, 2) = 1.0f - 2.0f * (xx + yy);
    return result;
}

Matrix4x4 Matrix4x4::scale(const Vector3& factors) {
    Matrix4x4 result;
    result(0, 0) = factors.x;
    result(1, 1) = factors.y;
    result(2, 2) = factors.z;
    return result;
}

Vector4 Matrix4x4::getColumn(int index) const {
    checkIndex(index, "column");
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::getRow(int index) const {
    checkIndex(index, "row");
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::setColumn(int index, const Vector4& column) {
    checkIndex(index, "column");
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::setRow(int index, const Vector4& row) {
    checkIndex(index, "row");
    for (int col = 0; col < 4; ++col) (*this)(index, col) = row[col];
}

Vector3 Matrix4x4::multiplyPoint(const Vector3& p) const {
    const Matrix4x4& a = *this;
    Vector3 result(a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
                   a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
                   a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3));
    const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // Dividing by 1 would change nothing, and dividing by 0 would give infinities or NaN, so both
    // keep the undivided result. With w = 2, (2, 4, 6) becomes (1, 2, 3).
    if (w != 0.0f && w != 1.0f) result /= w;
    return result;
}

// Agrees with multiplyPoint when the bottom row is 0, 0, 0, 1; with a projection the missing
// divide gives a different point.
Vector3 Matrix4x4::multiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::multiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

namespace {

// Cofactor expansion through the 2x2 minors of the top two and bottom two rows.
struct Minors {
    // Minors of rows 0 and 1, for the column pairs 01, 02, 03, 12, 13, 23 in that order.
    double s[6];
    // The same column pairs taken from rows 2 and 3, so s[i] and c[5 - i] together cover all four
    // columns.
    double c[6];
    double det;
};

Minors minorsOf(const Matrix4x4& m) {
    auto a = [&](int r, int c) { return static_cast<double>(m(r, c)); };
    Minors k{};
    k.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    k.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    k.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    k.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    k.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    k.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    k.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    k.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    k.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    k.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    k.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    k.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    // Each product pairs complementary columns, and the signs belong to the index order above, so
    // reordering the minors means changing them here and in inverse(). For a diagonal of 2, 3, 4,
    // 1 only s[0] * c[5] = 6 * 4 = 24 remains.
    k.det = k.s[0] * k.c[5] - k.s[1] * k.c[4] + k.s[2] * k.c[3] + k.s[3] * k.c[2] - k.s[4] * k.c[1] + k.s[5] * k.c[0];
    return k;
}

}  // namespace

// Narrowing can turn a tiny determinant into 0 although inverse() still works: a scale of 1e-20 on
// three axes gives 1e-60, which double holds and float does not.
float Matrix4x4::determinant() const { return static_cast<float>(minorsOf(*this).det); }

Matrix4x4 Matrix4x4::inverse() const {
    const Minors k = minorsOf(*this);
    // Only an exact zero counts as singular, so a nearly singular matrix is still inverted and may
    // give huge elements. The finite test also catches NaN or infinite input.
    if (k.det == 0.0 || !std::isfinite(k.det)) return zero();
    auto a = [&](int r, int c) { return static_cast<double>((*this)(r, c)); };
    const double* s = k.s;
    const double* c = k.c;
    const double inv = 1.0 / k.det;
    // The transposed cofactors, not yet divided by the determinant. The first two columns use the
    // minors of the bottom rows, the last two those of the top rows. For the diagonal 2, 3, 4, 1,
    // e[0][0] is 3 * 4 = 12, and 12 / 24 gives 0.5.
    const double e[4][4] = {
        {a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3], -a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3],
         a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3], -a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]},
        {-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1], a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1],
         -a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1], a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]},
        {a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0], -a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0],
         a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0], -a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]},
        {-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0], a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0],
         -a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0], a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]},
    };
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) result(row, col) = static_cast<float>(e[row][col] * inv);
    }
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) result(row, col) = (*this)(col, row);
    }
    return result;
}

// Lengths drop the sign, so a mirrored scale of (-2, 3, 4) reads back as (2, 3, 4).
Vector3 Matrix4x4::lossyScale() const {
    return {Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
            Vector3(m[8], m[9], m[10]).magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    // lookRotation normalises both columns, so scale needs no removal here. It gives the identity
    // if column 2 normalises to zero.
    return Quaternion::lookRotation(Vector3(m[8], m[9], m[10]), Vector3(m[4], m[5], m[6]));
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // A separate result keeps a and b intact while they are read, so a = a * b works.
    Matrix4x4 result = Matrix4x4::zero();
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
            result(row, col) = sum;
        }
    }
    return result;
}

// Keeps w without dividing by it. An input w of 1 adds the translation column and 0 leaves it out.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    Vector4 result;
    for (int row = 0; row < 4; ++row) {
        result[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
    }
    return result;
}

}  // namespace engine
