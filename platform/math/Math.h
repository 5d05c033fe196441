#pragma once
// Everything in the engine's math layer in one include.

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Ground.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Mat4.h"
#include "platform/math/Plane.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Scalar.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/math/Vec4.h"
