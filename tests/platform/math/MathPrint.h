#pragma once
// Readable failure output for the engine's math types.

#include <ostream>

#include "platform/math/Math.h"

namespace platform {

inline void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Vec4 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")"; }
inline void PrintTo(Quat q, std::ostream* os) { *os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")"; }
inline void PrintTo(Color c, std::ostream* os) { *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }

}  // namespace platform

// Vectors within a distance, rotations within an angle in degrees.
#define EXPECT_VEC_NEAR(a, b, eps) EXPECT_PRED3(::platform::approxEqualTo, a, b, eps)
#define EXPECT_QUAT_NEAR(a, b, deg) EXPECT_PRED3(::platform::quatWithin, a, b, deg)

namespace platform {
inline bool approxEqualTo(Vec3 a, Vec3 b, float eps) { return approxEqual(a, b, eps); }
inline bool quatWithin(Quat a, Quat b, float deg) { return Quat::angle(a, b) <= deg; }
}  // namespace platform
