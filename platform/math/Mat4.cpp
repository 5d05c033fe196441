/*
 * Builds and combines the transforms that carry points from model space through camera space to
 * clip space. The builders start from an identity or zero matrix and fill in the elements they
 * need, addressing them by row and column, while the adjugate, column and row readers index the
 * column-major array directly. inverse and determinant share the adjugate, and lookAt goes through
 * worldToCamera. Bad input is logged and answered with an identity or zero value, or leaves the
 * matrix unchanged, so callers carry on with a usable object.
 */
#include "platform/math/Mat4.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Scalar.h"

namespace platform {
namespace {

bool validIndex(int i, const char* what) {
    if (i >= 0 && i < 4) return true;
    log::error(std::string("Mat4::") + what + ": index " + std::to_string(i) + " is outside 0..3");
    return false;
}

// The sixteen cofactors, transposed (the adjugate), laid out like m.
void adjugate(const float* m, float* inv) {
    // inv is written while m is still being read, so the two must be different arrays.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
}

}  // namespace

Mat4 Mat4::zero() {
    // A new matrix is the identity, so its diagonal has to be cleared.
    Mat4 r;
    for (float& v : r.m) v = 0.0f;
    return r;
}

Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 factors) {
    // The rightmost factor acts on the vector first, so the position is not scaled: with factors
    // of 2, no rotation and position (10, 0, 0), the point (1, 0, 0) lands on (12, 0, 0).
    return translate(position) * rotate(rotation) * scale(factors);
}

Mat4 Mat4::translate(Vec3 offset) {
    Mat4 r;
    r(0, 3) = offset.x;
    r(1, 3) = offset.y;
    r(2, 3) = offset.z;
    return r;
}

Mat4 Mat4::rotate(Quat q) {
    // These formulas hold for a unit quaternion; q is not normalised here. A quarter turn about Y
    // has y = w = 0.7071, which makes r(0, 2) 1 and r(2, 0) -1, so +Z turns to +X.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Mat4 r;
    r(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    r(0, 1) = 2.0f * (x * y - w * z);
    r(0, 2) = 2.0f * (x * z + w * y);
    r(1, 0) = 2.0f * (x * y + w * z);
    r(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    r(1, 2) = 2.0f * (y * z - w * x);
    r(2, 0) = 2.0f * (x * z - w * y);
    r(2, 1) = 2.0f * (y * z + w * x);
    r(2, 2) = 1.0f - 2.0f * (x * x + y * y);
    return r;
}

Mat4 Mat4::scale(Vec3 factors) {
    Mat4 r;
    r(0, 0) = factors.x;
    r(1, 1) = factors.y;
    r(2, 2) = factors.z;
    return r;
}

Mat4 Mat4::perspective(float fovDeg, float aspect, float near, float far) {
    // The negated comparisons also refuse a NaN aspect or field of view, which a plain "<= 0"
    // would let through.
    if (!(aspect > 0.0f) || !(fovDeg > 0.0f && fovDeg < 180.0f) || near == far) {
        log::warning("Mat4::perspective: unusable fov " + std::to_string(fovDeg) + ", aspect " +
                     std::to_string(aspect) + " or clip range, using the identity");
        return identity();
    }
    // Cotangent of half the angle: 90 degrees gives 1. The field of view is vertical, so only the
    // x scale is divided by aspect.
    const float f = 1.0f / std::tan(fovDeg * mathf::kDeg2Rad * 0.5f);
    Mat4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Together with w = -z from the last row, these two terms map the near plane to -1 and the far
    // plane to 1. With near 1 and far 3 they are -2 and -3: z = -1 gives -1 over w 1, and z = -3
    // gives 3 over w 3.
    r(2, 2) = (far + near) / (near - far);
    r(2, 3) = 2.0f * far * near / (near - far);
    r(3, 2) = -1.0f;
    return r;
}

Mat4 Mat4::ortho(float left, float right, float bottom, float top, float near, float far) {
    if (left == right || bottom == top || near == far) {
        log::warning("Mat4::ortho: the view volume is flat, using the identity");
        return identity();
    }
    Mat4 r;
    // Each axis is scaled to a length of 2 and then centred: left 0 and right 4 give 0.5 and -1,
    // so 0 goes to -1 and 4 to 1. The z scale is negative because the camera looks down -Z.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (far - near);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(far + near) / (far - near);
    return r;
}

Mat4 Mat4::worldToCamera(Vec3 position, Quat rotation) {
    // The inverse of the camera's rigid transform, then z negated into GL's -Z-forward camera space.
    Mat4 view = rotate(Quat::inverse(rotation)) * translate(-position);
    // The whole row is negated, translation included. For an unrotated camera at z = -10, the
    // world origin ends up at z = -10 in camera space, in front of it.
    for (int col = 0; col < 4; ++col) view(2, col) = -view(2, col);
    return view;
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    // If target equals eye, lookRotation warns and returns the identity, leaving the camera at eye
    // facing +Z.
    return worldToCamera(eye, Quat::lookRotation(target - eye, up));
}

Mat4 Mat4::inverse() const {
    Mat4 r;
    adjugate(m, r.m);
    // The first column of this matrix times the first row of the adjugate gives the determinant.
    // For a uniform scale of 2 that is 2 * 4 = 8, and dividing the adjugate's 4 by 8 gives the
    // expected 0.5.
    const float det = m[0] * r.m[0] + m[1] * r.m[4] + m[2] * r.m[8] + m[3] * r.m[12];
    // Only an exact zero counts as singular; a tiny determinant is still divided by.
    if (det == 0.0f) return zero();
    for (float& v : r.m) v /= det;
    return r;
}

float Mat4::determinant() const {
    Mat4 r;
    adjugate(m, r.m);
    return m[0] * r.m[0] + m[1] * r.m[4] + m[2] * r.m[8] + m[3] * r.m[12];
}

Mat4 Mat4::transpose() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

Vec3 Mat4::multiplyPoint(Vec3 p) const {
    const Vec4 h = *this * Vec4(p, 1.0f);
    // An affine matrix leaves w at 1, so the divide matters only for projections.
    return h.w != 0.0f ? Vec3{h.x / h.w, h.y / h.w, h.z / h.w} : Vec3{h.x, h.y, h.z};
}

Vec3 Mat4::multiplyPoint3x4(Vec3 p) const { return Vec3(*this * Vec4(p, 1.0f)); }

// A w of 0 cancels the translation column.
Vec3 Mat4::multiplyVector(Vec3 v) const { return Vec3(*this * Vec4(v, 0.0f)); }

Vec4 Mat4::getColumn(int i) const {
    if (!validIndex(i, "getColumn")) return Vec4::zero();
    // Columns are contiguous: column 3, the translation, is m[12] to m[15].
    return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]};
}

Vec4 Mat4::getRow(int i) const {
    if (!validIndex(i, "getRow")) return Vec4::zero();
    // Neighbours in a row lie four elements apart: row 1 is m[1], m[5], m[9] and m[13].
    return {m[i], m[4 + i], m[8 + i], m[12 + i]};
}

void Mat4::setColumn(int i, Vec4 v) {
    if (!validIndex(i, "setColumn")) return;
    for (int row = 0; row < 4; ++row) (*this)(row, i) = v[row];
}

void Mat4::setRow(int i, Vec4 v) {
    if (!validIndex(i, "setRow")) return;
    for (int col = 0; col < 4; ++col) (*this)(i, col) = v[col];
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    // The loop below adds into r, so it must start at zero rather than at the default identity.
    Mat4 r = Mat4::zero();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            for (int k = 0; k < 4; ++k) r(row, col) += a(row, k) * b(k, col);
    return r;
}

Vec4 operator*(const Mat4& a, Vec4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool approxEqual(const Mat4& a, const Mat4& b, float eps) {
    // The tolerance is absolute, not relative to the size of the elements: at the default eps,
    // 1000 and 1000.001 count as different.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > eps) return false;
    return true;
}

}  // namespace platform
