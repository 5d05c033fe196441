#pragma once
// A 4x4 float matrix, column-major (m[col * 4 + row]) as OpenGL consumes it, acting on column vectors.
//
// Camera matrices follow the GL convention the renderer and shadow maps expect: lookAt builds the
// world-to-camera matrix of a camera looking along its own +Z, with z flipped so camera space looks down
// -Z; perspective and ortho take that -Z-forward camera space to clip space with z in [-1, 1]. So
// perspective * lookAt takes a point in front of the camera into the clip volume with w > 0.

#include "platform/math/Quat.h"
#include "platform/math/Vec4.h"

namespace platform {

struct Mat4 {
    // Default-constructed matrices are the identity.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 identity() { return {}; }
    static Mat4 zero();
    // translate * rotate * scale: scales first, then rotates, then moves.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    static Mat4 translate(Vec3 offset);
    static Mat4 rotate(Quat q);
    static Mat4 scale(Vec3 factors);

    // Vertical field of view in degrees. Non-positive aspect, a field of view outside (0, 180) or
    // near == far log a warning and give the identity.
    static Mat4 perspective(float fovDeg, float aspect, float near, float far);
    // Degenerate extents log a warning and give the identity.
    static Mat4 ortho(float left, float right, float bottom, float top, float near, float far);
    // World-to-camera for a camera placed at position with rotation (camera space -Z forward, see above).
    static Mat4 worldToCamera(Vec3 position, Quat rotation);
    // worldToCamera for a camera at eye turned to face target with lookRotation.
    static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::up());

    // A singular matrix (a zero-scale transform mid-tween is normal) inverts to the zero matrix.
    Mat4 inverse() const;
    Mat4 transpose() const;
    float determinant() const;

    // With the perspective divide; a zero w leaves the result undivided.
    Vec3 multiplyPoint(Vec3 p) const;
    // Affine transforms only: ignores the bottom row.
    Vec3 multiplyPoint3x4(Vec3 p) const;
    // Rotation and scale only, no translation.
    Vec3 multiplyVector(Vec3 v) const;

    // Indices outside 0..3 log an error and give the zero vector.
    Vec4 getColumn(int i) const;
    Vec4 getRow(int i) const;
    void setColumn(int i, Vec4 v);
    void setRow(int i, Vec4 v);

    friend bool operator==(const Mat4&, const Mat4&) = default;
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4 operator*(const Mat4& a, Vec4 v);

// True when every element differs by at most eps.
bool approxEqual(const Mat4& a, const Mat4& b, float eps = 1e-5f);

}  // namespace platform
