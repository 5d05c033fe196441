#pragma once
// Tweens of a transform's position, rotation and scale. Each takes the transform as its target: it dies
// with it, and tween::killAll(transform) finds it. A null or destroyed transform logs a warning and gives
// an inactive handle. Positions and Euler angles are world-space unless the name says local.

#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/tween/WaypointCurve.h"

namespace platform {

class Transform;

struct PathOptions {
    PathType type = PathType::CatmullRom;
    // Runs on from the last waypoint back to the start.
    bool closed = false;
    // Waypoints and motion in the parent's space (the local position).
    bool local = false;
    // Negative: the rotation is left alone. Otherwise the transform faces the point this far ahead along
    // the path (in the path's units), ahead in the way it moves, so a yoyo leg back faces back.
    float lookAhead = -1.0f;
    // Arc-length samples per segment for the constant speed.
    int resolution = WaypointCurve::kDefaultResolution;
    Vec3 up = Vec3::up();
};

namespace tween {

TweenHandle move(const Ref<Transform>& transform, Vec3 to, float duration);
// One world axis; the others stay free for other tweens.
TweenHandle moveX(const Ref<Transform>& transform, float to, float duration);
TweenHandle moveY(const Ref<Transform>& transform, float to, float duration);
TweenHandle moveZ(const Ref<Transform>& transform, float to, float duration);
TweenHandle localMove(const Ref<Transform>& transform, Vec3 to, float duration);

// To Euler angles, each axis turning the shorter way from the current angles (a relative change turns
// exactly by the value).
TweenHandle rotateTo(const Ref<Transform>& transform, Vec3 eulerDegrees, float duration);
TweenHandle localRotateTo(const Ref<Transform>& transform, Vec3 eulerDegrees, float duration);
// To a rotation along the shorter arc (slerp).
TweenHandle rotateTo(const Ref<Transform>& transform, Quat to, float duration);
TweenHandle localRotateTo(const Ref<Transform>& transform, Quat to, float duration);
// To Euler angles the long way if need be: (0, 0, 360) from zero is one full turn.
TweenHandle rotateBeyond360(const Ref<Transform>& transform, Vec3 eulerDegrees, float duration);
TweenHandle localRotateBeyond360(const Ref<Transform>& transform, Vec3 eulerDegrees, float duration);
// Turns by this much about the transform's own axes, on top of the rotation it starts with.
TweenHandle localRotateBy(const Ref<Transform>& transform, Vec3 eulerDegrees, float duration);

TweenHandle scaleTo(const Ref<Transform>& transform, Vec3 to, float duration);
TweenHandle scaleTo(const Ref<Transform>& transform, float to, float duration);

// The local scale kicks out by `punch`, swings back and forth vibrato times a second with a decaying
// amplitude (elasticity 0..1: how far it swings past the start) and comes to rest where it began.
TweenHandle punchScale(const Ref<Transform>& transform, Vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);

// The local position jumps between random offsets up to `strength` per axis, vibrato times a second,
// each turned up to `randomness` degrees away from straight back, shrinking to nothing when fadeOut, and
// ends where it began. Directions draw from platform::Random, so a seed replays a shake.
TweenHandle shakePosition(const Ref<Transform>& transform, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle shakePosition(const Ref<Transform>& transform, float duration, float strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
// The same for the local rotation, in degrees about the transform's own axes.
TweenHandle shakeRotation(const Ref<Transform>& transform, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle shakeRotation(const Ref<Transform>& transform, float duration, float strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);

// To a point in `jumps` hops of height `power`: the ground track is linear, each hop rises like OutQuad
// and falls like InQuad, and the tween's ease applies to the whole. Fewer than one jump logs a warning
// and makes one.
TweenHandle jump(const Ref<Transform>& transform, Vec3 to, float power, int jumps, float duration);
TweenHandle localJump(const Ref<Transform>& transform, Vec3 to, float power, int jumps, float duration);

// Through the waypoints at constant speed, from wherever the transform is when the tween starts (relative:
// the waypoints are offsets from there). No waypoints logs an error and gives an inactive handle.
TweenHandle path(const Ref<Transform>& transform, std::vector<Vec3> waypoints, float duration,
                 const PathOptions& options = {});

}  // namespace tween
}  // namespace platform
