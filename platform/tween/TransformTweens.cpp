/*
 * Builds the tweens that move, turn, scale, jump, punch, shake or guide a transform along a path.
 * Each public call, directly or through a helper, checks that the transform is live and returns an
 * empty handle if not; otherwise it wraps accessors or a Tween subclass and passes them to launch.
 * The subclasses here take their starting pose in begin and compute each later pose from it in
 * apply, so begin has to run first and rounding does not build up. They hold the transform as a
 * raw pointer, and launch receives it as the tween's target.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/tween/detail/TweenCore.h"
#include "platform/tween/detail/ValueTween.h"
#include "platform/ui/RectTransform.h"

namespace platform::tween {

namespace {

using detail::TweenStep;

// The transform behind a tween kind, or null (with a warning) when there is none to animate.
Transform* liveTransform(const Ref<Transform>& transform, const char* what) {
    Transform* t = transform.get();
    if (!t) log::warning(std::string(what) + " on a missing or destroyed transform is not made");
    return t;
}

TweenHandle launch(std::unique_ptr<detail::Tween> body, float duration, Transform* target, const char* what) {
    detail::Tween* tween = detail::launch(std::move(body), duration, Ref<RefTarget>(target), what);
    // An interface object's transform and rect transform are one target for killAll.
    if (auto* rect = tween ? target->getComponent<ui::RectTransform>() : nullptr)
        tween->alias = Ref<RefTarget>(rect);
    return detail::handleOf(tween);
}

// The common route for tweens on a single value. The constexpr test keeps setShortestAngles to
// Vec3, so the flag has no effect for a float.
template <class T>
TweenHandle launchValue(Transform* t, std::function<T()> get, std::function<void(T)> set, T value,
                        float duration, const char* what, bool shortestAngles = false) {
    auto body = std::make_unique<detail::ValueTween<T>>(std::move(get), std::move(set), value);
    if constexpr (std::is_same_v<T, Vec3>) body->setShortestAngles(shortestAngles);
    return launch(std::move(body), duration, t, what);
}

Vec3 withAxis(Vec3 v, int axis, float value) {
    v[axis] = value;
    return v;
}

TweenHandle moveAxis(const Ref<Transform>& transform, int axis, float to, float duration) {
    Transform* t = liveTransform(transform, "An axis move");
    if (!t) return {};
    // Each write reads the whole position again and replaces one component, so an X and a Y move
    // can run on one transform together without undoing each other.
    return launchValue<float>(
        t, [t, axis] { return t->position()[axis]; },
        [t, axis](float v) { t->setPosition(withAxis(t->position(), axis, v)); }, to, duration,
        "An axis move");
}

// The public Euler rotations differ only in the two flags: local picks the space, and shortest is
// passed to setShortestAngles. Getter and setter must use the same space, or the tween would start
// from the wrong angles.
TweenHandle eulerTween(const Ref<Transform>& transform, Vec3 degrees, float duration, bool local,
                       bool shortest) {
    Transform* t = liveTransform(transform, "A rotation");
    if (!t) return {};
    if (local) {
        return launchValue<Vec3>(
            t, [t] { return t->localEulerAngles(); }, [t](Vec3 e) { t->setLocalEulerAngles(e); }, degrees,
            duration, "A rotation", shortest);
    }
    return launchValue<Vec3>(
        t, [t] { return t->eulerAngles(); }, [t](Vec3 e) { t->setEulerAngles(e); }, degrees, duration,
        "A rotation", shortest);
}

TweenHandle quatTween(const Ref<Transform>& transform, Quat to, float duration, bool local) {
    Transform* t = liveTransform(transform, "A rotation");
    if (!t) return {};
    std::unique_ptr<detail::QuatTween> body;
    if (local) {
        body = std::make_unique<detail::QuatTween>([t] { return t->localRotation(); },
                                                   [t](Quat q) { t->setLocalRotation(q); }, to);
    } else {
        body = std::make_unique<detail::QuatTween>([t] { return t->rotation(); },
                                                   [t](Quat q) { t->setRotation(q); }, to);
    }
    return launch(std::move(body), duration, t, "A rotation");
}

// ---- local-axis turn ----

class LocalTurnTween final : public detail::Tween {
public:
    LocalTurnTween(Transform* t, Vec3 degrees) : t_(t), degrees_(degrees) {}
    void begin() override { base_ = t_->localRotation(); }
    void apply(const TweenStep& step) override {
        // Finished increments count as whole turns of degrees_: with 90 degrees, 2 increments and
        // eased 0.5 the angle is 225.
        const float turns = static_cast<float>(step.increments) + step.eased;
        // Multiplying on the right turns about the transform's own axes as they stood at begin.
        // Scaling the angles before the conversion lets a turn of more than 360 degrees run in
        // full.
        t_->setLocalRotation(base_ * Quat::euler(degrees_ * turns));
    }

private:
    Transform* t_;
    Vec3 degrees_;
    Quat base_{};
};

// ---- punch and shake ----

// Legs of the swing: vibrato a second, never fewer than two so there is a way out and a way back, and
// never so many that bad data could exhaust memory.
int legCount(int vibrato, float duration) {
    constexpr float kMaxLegs = 1000.0f;
    // Vibrato 10 over 0.5 s gives 5 legs; over 0.1 s it gives 1, raised to 2. Clamping before the
    // rounding keeps a huge product within what an int holds.
    const float legs = static_cast<float>(vibrato) * (std::isfinite(duration) ? duration : 0.0f);
    return static_cast<int>(std::lround(std::clamp(legs, 2.0f, kMaxLegs)));
}

// Swings out and back with shrinking size and ends on zero. With 5 legs and elasticity 0.5 the
// factors on punch are 1, -0.375, 0.5, -0.125 and 0; with elasticity 0 the odd legs stop at the
// base value instead of passing it.
std::vector<Vec3> punchOffsets(Vec3 punch, float duration, int vibrato, float elasticity) {
    const int legs = legCount(vibrato, duration);
    const float overshoot = mathf::clamp01(elasticity);
    std::vector<Vec3> offsets;
    for (int i = 0; i < legs; ++i) {
        // legCount gives at least 2, so the divisor is never 0.
        const float amplitude = static_cast<float>(legs - 1 - i) / static_cast<float>(legs - 1);
        offsets.push_back(punch * (amplitude * (i % 2 == 0 ? 1.0f : -overshoot)));
    }
    return offsets;
}

// Roughly opposite to the previous swing, turned up to maxDegrees away.
Vec3 turnedAway(Vec3 direction, float maxDegrees) {
    Vec3 axis = Vec3::cross(direction, Random::onUnitSphere());
    // A random vector nearly parallel to direction gives no usable axis. Right replaces it, and if
    // direction itself lies along right, up is at a right angle to it.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(direction, Vec3::right());
    if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::up();
    return Quat::angleAxis(Random::range(-maxDegrees, maxDegrees), axis) * -direction;
}

// The random draws happen here, before the tween is launched, so a tween that loops repeats the
// same swings.
std::vector<Vec3> shakeOffsets(Vec3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
    const int legs = legCount(vibrato, duration);
    std::vector<Vec3> offsets;
    Vec3 direction = Random::onUnitSphere();
    for (int i = 0; i < legs - 1; ++i) {
        if (i > 0) direction = turnedAway(direction, randomness);
        // With 5 legs and fadeOut the swings have 1, 0.75, 0.5 and 0.25 of the strength, and the
        // fifth leg leads home.
        const float fade = fadeOut ? static_cast<float>(legs - 1 - i) / static_cast<float>(legs - 1) : 1.0f;
        // Only the stored copy is scaled; direction itself stays as it was, so a strength of 0 on
        // one axis does not distort the next turn.
        offsets.push_back(Vec3::scale(direction, strength) * fade);
    }
    // Without this last entry the object would stay displaced by the final swing.
    offsets.push_back(Vec3::zero());
    return offsets;
}

// Equal legs from zero through each offset in turn.
Vec3 offsetAlong(const std::vector<Vec3>& offsets, float progress) {
    // offsets must not be empty, or the index below would be -1; both builders give at least two.
    const int legs = static_cast<int>(offsets.size());
    const float x = mathf::clamp01(progress) * static_cast<float>(legs);
    // At progress 1, x equals legs, one past the last index; the limit makes that the end of the
    // last leg. With 5 legs, progress 0.5 gives x = 2.5, halfway from the second offset to the
    // third.
    const int leg = std::min(static_cast<int>(x), legs - 1);
    const Vec3 from = leg == 0 ? Vec3::zero() : offsets[leg - 1];
    return Vec3::lerpUnclamped(from, offsets[leg], x - static_cast<float>(leg));
}

enum class Channel { LocalPosition, LocalScale, LocalRotation };

// Plays a list of offsets around the value the transform had at begin. It reads only step.eased,
// so incremental loops repeat in place instead of drifting away.
class OffsetTween final : public detail::Tween {
public:
    OffsetTween(Transform* t, Channel channel, std::vector<Vec3> offsets)
        : t_(t), channel_(channel), offsets_(std::move(offsets)) {}
    void begin() override {
        // basePosition_ also carries the starting scale when the channel is LocalScale.
        basePosition_ = channel_ == Channel::LocalScale ? t_->localScale() : t_->localPosition();
        baseRotation_ = t_->localRotation();
    }
    void apply(const TweenStep& step) override {
        const Vec3 offset = offsetAlong(offsets_, step.eased);
        switch (channel_) {
            case Channel::LocalPosition:
                t_->setLocalPosition(basePosition_ + offset);
                break;
            case Channel::LocalScale:
                t_->setLocalScale(basePosition_ + offset);
                break;
            case Channel::LocalRotation:
                t_->setLocalRotation(baseRotation_ * Quat::euler(offset));
                break;
        }
    }

private:
    Transform* t_;
    Channel channel_;
    std::vector<Vec3> offsets_;
    Vec3 basePosition_{};
    Quat baseRotation_{};
};

TweenHandle shake(const Ref<Transform>& transform, Channel channel, float duration, Vec3 strength,
                  int vibrato, float randomness, bool fadeOut) {
    Transform* t = liveTransform(transform, "A shake");
    if (!t) return {};
    auto offsets = shakeOffsets(strength, duration, vibrato, randomness, fadeOut);
    return launch(std::make_unique<OffsetTween>(t, channel, std::move(offsets)), duration, t, "A shake");
}

// ---- jump ----

class JumpTween final : public detail::Tween {
public:
    JumpTween(Transform* t, bool local, Vec3 to, float power, int jumps)
        : t_(t), local_(local), to_(to), power_(power), jumps_(jumps) {}
    void begin() override {
        start_ = local_ ? t_->localPosition() : t_->position();
        // With relative set, to_ is a distance from the start; otherwise it is the destination.
        // Either way change_ ends up as the full travel, which apply repeats for each increment.
        change_ = (relative ? start_ + to_ : to_) - start_;
    }
    void apply(const TweenStep& step) override {
        Vec3 p = start_ + change_ * (static_cast<float>(step.increments) + step.eased);
        // The height follows eased alone, so an incremental loop starts again from the ground.
        // With 2 jumps, eased 0.25 gives u = 0.5 and the full power, and eased 0.5 gives u = 1,
        // the landing between the hops.
        p.y += power_ * hop(step.eased * static_cast<float>(jumps_));
        if (local_) {
            t_->setLocalPosition(p);
        } else {
            t_->setPosition(p);
        }
    }

private:
    // Height within the hops as a share of the power: each hop is the parabola an OutQuad rise and an InQuad
    // fall make together, and overshooting eases land on the ground.
    float hop(float u) const {
        if (u <= 0.0f || u >= static_cast<float>(jumps_)) return 0.0f;
        const float f = u - std::floor(u);
        return 4.0f * f * (1.0f - f);
    }

    Transform* t_;
    bool local_;
    Vec3 to_;
    float power_;
    int jumps_;
    Vec3 start_{};
    Vec3 change_{};
};

TweenHandle jumpTween(const Ref<Transform>& transform, bool local, Vec3 to, float power, int jumps,
                      float duration) {
    Transform* t = liveTransform(transform, "A jump");
    if (!t) return {};
    // With 0 jumps hop would give 0 throughout, and the object would only slide.
    if (jumps < 1) {
        log::warning("A jump needs at least one hop; it makes one");
        jumps = 1;
    }
    return launch(std::make_unique<JumpTween>(t, local, to, power, jumps), duration, t, "A jump");
}

// ---- path ----

class PathTween final : public detail::Tween {
public:
    PathTween(Transform* t, std::vector<Vec3> waypoints, const PathOptions& options)
        : t_(t), waypoints_(std::move(waypoints)), options_(options) {}

    void begin() override {
        const Vec3 start = here();
        // The path starts where the transform is when begin runs, so the curve cannot be built in
        // the constructor.
        std::vector<Vec3> points{start};
        // Relative waypoints are measured from the start, not from one another: from x = 1,
        // waypoints 2 and 3 become 3 and 4.
        for (const Vec3& w : waypoints_) points.push_back(relative ? start + w : w);
        curve_.emplace(std::move(points), options_.type, options_.closed, options_.resolution);
        // A closed path ends where it began, so its loops need no shift. An open one from x = 1 to
        // x = 5 moves on by 4 for each increment.
        shift_ = options_.closed ? Vec3::zero() : curve_->points().back() - start;
    }

    void apply(const TweenStep& step) override {
        const float length = curve_->length();
        const float distance = step.eased * length;
        const Vec3 offset = shift_ * static_cast<float>(step.increments);
        const Vec3 p = curve_->pointAtDistance(distance) + offset;
        if (options_.local) {
            t_->setLocalPosition(p);
        } else {
            t_->setPosition(p);
        }
        // The shift is taken off again because along samples the unshifted curve. A negative
        // lookAhead leaves the rotation alone.
        if (options_.lookAhead >= 0.0f) face(p - offset, distance, step.backward);
    }

private:
    Vec3 here() const { return options_.local ? t_->localPosition() : t_->position(); }

    Vec3 along(float distance) const {
        const float length = curve_->length();
        // Wraps both ways: on a length of 10, 10.5 becomes 0.5 and -0.5 becomes 9.5. The length
        // test avoids a division by zero.
        if (options_.closed && length > 0.0f) distance = distance - std::floor(distance / length) * length;
        return curve_->pointAtDistance(distance);
    }

    void face(Vec3 at, float distance, bool backward) {
        // A look-ahead of 0 still needs a direction.
        const float ahead = std::max(options_.lookAhead, 1e-3f) * (backward ? -1.0f : 1.0f);
        // Playing backward makes ahead negative, so the object faces the way it travels.
        Vec3 direction = along(distance + ahead) - at;
        // Past the end of an open path: keep the heading of the last stretch.
        if (direction.sqrMagnitude() < 1e-10f) direction = at - along(distance - ahead);
        // No heading can be found, as on a path without length, so the present rotation stays.
        if (direction.sqrMagnitude() < 1e-10f) return;
        const Quat look = Quat::lookRotation(direction, options_.up);
        if (options_.local) {
            t_->setLocalRotation(look);
        } else {
            t_->setRotation(look);
        }
    }

    Transform* t_;
    std::vector<Vec3> waypoints_;
    PathOptions options_;
    std::optional<WaypointCurve> curve_;
    Vec3 shift_{};  // what each incremental loop moves the path by
};

}  // namespace

TweenHandle move(const Ref<Transform>& transform, Vec3 to, float duration) {
    Transform* t = liveTransform(transform, "A move");
    if (!t) return {};
    return launchValue<Vec3>(
        t, [t] { return t->position(); }, [t](Vec3 p) { t->setPosition(p); }, to, duration, "A move");
}

TweenHandle moveX(const Ref<Transform>& transform, float to, float duration) {
    return moveAxis(transform, 0, to, duration);
}
TweenHandle moveY(const Ref<Transform>& transform, float to, float duration) {
    return moveAxis(transform, 1, to, duration);
}
TweenHandle moveZ(const Ref<Transform>& transform, float to, float duration) {
    return moveAxis(transform, 2, to, duration);
}

TweenHandle localMove(const Ref<Transform>& transform, Vec3 to, float duration) {
    Transform* t = liveTransform(transform, "A local move");
    if (!t) return {};
    return launchValue<Vec3>(
        t, [t] { return t->localPosition(); }, [t](Vec3 p) { t->setLocalPosition(p); }, to, duration,
        "A local move");
}

// World space with shortest angles on; rotateBeyond360 makes the same call with them off.
TweenHandle rotateTo(const Ref<Transform>& transform, Vec3 eulerDegrees, float duration) {
    return eulerTween(transform, eulerDegrees, duration, false, true);
}
TweenHandle localRotateTo(const Ref<Transform>& transform, Vec3 eulerDegrees, float duration) {
    return eulerTween(transform, eulerDegrees, duration, true, true);
}
TweenHandle rotateTo(const Ref<Transform>& transform, Quat to, float duration) {
    return quatTween(transform, to, duration, false);
}
TweenHandle localRotateTo(const Ref<Transform>& transform, Quat to, float duration) {
    return quatTween(transform, to, duration, true);
}
TweenHandle rotateBeyond360(const Ref<Transform>& transform, Vec3 eulerDegrees, float duration) {
    return eulerTween(transform, eulerDegrees, duration, false, false);
}
TweenHandle localRotateBeyond360(const Ref<Transform>& transform, Vec3 eulerDegrees, float duration) {
    return eulerTween(transform, eulerDegrees, duration, true, false);
}

// Unlike localRotateTo, the angles are an amount to turn by, not a target to reach.
TweenHandle localRotateBy(const Ref<Transform>& transform, Vec3 eulerDegrees, float duration) {
    Transform* t = liveTransform(transform, "A local turn");
    if (!t) return {};
    return launch(std::make_unique<LocalTurnTween>(t, eulerDegrees), duration, t, "A local turn");
}

TweenHandle scaleTo(const Ref<Transform>& transform, Vec3 to, float duration) {
    Transform* t = liveTransform(transform, "A scale");
    if (!t) return {};
    return launchValue<Vec3>(
        t, [t] { return t->localScale(); }, [t](Vec3 s) { t->setLocalScale(s); }, to, duration, "A scale");
}

TweenHandle scaleTo(const Ref<Transform>& transform, float to, float duration) {
    return scaleTo(transform, Vec3(to, to, to), duration);
}

TweenHandle punchScale(const Ref<Transform>& transform, Vec3 punch, float duration, int vibrato,
                       float elasticity) {
    Transform* t = liveTransform(transform, "A punch");
    if (!t) return {};
    auto offsets = punchOffsets(punch, duration, vibrato, elasticity);
    // Shares OffsetTween with the shakes; the punch differs in its list of offsets and in acting
    // on the scale.
    return launch(std::make_unique<OffsetTween>(t, Channel::LocalScale, std::move(offsets)), duration, t,
                  "A punch");
}

TweenHandle shakePosition(const Ref<Transform>& transform, float duration, Vec3 strength, int vibrato,
                          float randomness, bool fadeOut) {
    return shake(transform, Channel::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}
TweenHandle shakePosition(const Ref<Transform>& transform, float duration, float strength, int vibrato,
                          float randomness, bool fadeOut) {
    return shakePosition(transform, duration, Vec3(strength, strength, strength), vibrato, randomness,
                         fadeOut);
}
TweenHandle shakeRotation(const Ref<Transform>& transform, float duration, Vec3 strength, int vibrato,
                          float randomness, bool fadeOut) {
    return shake(transform, Channel::LocalRotation, duration, strength, vibrato, randomness, fadeOut);
}
TweenHandle shakeRotation(const Ref<Transform>& transform, float duration, float strength, int vibrato,
                          float randomness, bool fadeOut) {
    return shakeRotation(transform, duration, Vec3(strength, strength, strength), vibrato, randomness,
                         fadeOut);
}

TweenHandle jump(const Ref<Transform>& transform, Vec3 to, float power, int jumps, float duration) {
    return jumpTween(transform, false, to, power, jumps, duration);
}
TweenHandle localJump(const Ref<Transform>& transform, Vec3 to, float power, int jumps, float duration) {
    return jumpTween(transform, true, to, power, jumps, duration);
}

TweenHandle path(const Ref<Transform>& transform, std::vector<Vec3> waypoints, float duration,
                 const PathOptions& options) {
    Transform* t = liveTransform(transform, "A path");
    if (!t) return {};
    // Checked before the tween is made, since the curve would otherwise hold just the start point.
    if (waypoints.empty()) {
        log::error("A path tween needs at least one waypoint; none is made");
        return {};
    }
    return launch(std::make_unique<PathTween>(t, std::move(waypoints), options), duration, t, "A path");
}

}  // namespace platform::tween
