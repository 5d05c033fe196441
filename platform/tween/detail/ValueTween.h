#pragma once
// Engine-internal: the generic tweener over a getter and a setter, and its rotation forms. Getters and
// setters run only while the tween's target lives, so they may hold plain pointers to it.

#include <functional>
#include <type_traits>

#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/tween/detail/TweenCore.h"

namespace platform::detail {

// start + change x progress, for any value with + and x float: floats, vectors, colours, Euler angles.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter get, Setter set, T value) : get_(std::move(get)), set_(std::move(set)), value_(value) {}

    // Euler angles towards a target: each axis turns the shorter way (a relative change is taken as given).
    void setShortestAngles(bool shortest) { shortestAngles_ = shortest; }

    void begin() override {
        if (!fromApplied_) {
            start_ = get_();
            end_ = relative ? start_ + value_ : value_;
        }
        change_ = end_ - start_;
        if constexpr (std::is_same_v<T, Vec3>) {
            if (shortestAngles_ && !relative) {
                change_ = {mathf::deltaAngle(start_.x, end_.x), mathf::deltaAngle(start_.y, end_.y),
                           mathf::deltaAngle(start_.z, end_.z)};
            }
        }
    }

    void apply(const TweenStep& step) override {
        set_(start_ + change_ * (static_cast<float>(step.increments) + step.eased));
    }

    bool makeFrom(bool relativeToCurrent) override {
        end_ = get_();
        start_ = relativeToCurrent ? end_ + value_ : value_;
        fromApplied_ = true;
        set_(start_);
        return true;
    }

private:
    Getter get_;
    Setter set_;
    T value_;  // as given: the end, the change when relative, the start when turned round by from
    T start_{};
    T end_{};
    T change_{};
    bool shortestAngles_ = false;
    bool fromApplied_ = false;
};

// A rotation turned along the shorter arc about one fixed axis, so eases that overshoot and incremental
// loops carry on past the end instead of folding back.
class QuatTween : public Tween {
public:
    using Getter = std::function<Quat()>;
    using Setter = std::function<void(Quat)>;

    // A relative value turns the rotation by `value` in its own frame.
    QuatTween(Getter get, Setter set, Quat value)
        : get_(std::move(get)), set_(std::move(set)), value_(value) {}

    void begin() override;
    void apply(const TweenStep& step) override;
    bool makeFrom(bool relativeToCurrent) override;

private:
    Getter get_;
    Setter set_;
    Quat value_;
    Quat start_{};
    Quat end_{};
    Vec3 axis_ = Vec3::right();
    float angle_ = 0.0f;
    bool fromApplied_ = false;
};

}  // namespace platform::detail
