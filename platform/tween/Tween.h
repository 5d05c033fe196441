#pragma once
// Tweens: a value of a target animated over a duration, advanced in the frame's tween phase (game time by
// default, real time on request), with callbacks run inline there. A tween starts by itself and reads
// its start value when it actually starts, after its delay. It ends when it completes (killing itself),
// when it is killed, or silently when its target or linked owner is destroyed; a killed tween never runs
// onComplete. A handle outlives its tween safely: once the tween has ended every call is a no-op.
//
// Adding a kind for a new target takes a few lines over tween::to, with the target's Ref as identity:
//     TweenHandle fadeAlpha(Ref<ui::Image> image, float alpha, float duration) {
//         ui::Image* raw = image.get();  // to() runs getter and setter only while the image lives
//         return tween::to<float>([raw] { return raw->color().a; },
//                                 [raw](float a) { auto c = raw->color(); c.a = a; raw->setColor(c); },
//                                 alpha, duration, image);
//     }
// (TransformTweens.h holds the transform kinds built that way.)

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/MainThread.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/math/Vec4.h"
#include "platform/object/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {

class TweenHandle;

namespace detail {
class Tween;
class SequenceTween;
// The tween while it is alive, else null: for the tween kinds that set more than the target.
Tween* bodyOf(const TweenHandle& handle);
}  // namespace detail

class TweenHandle {
public:
    // Never assigned: inactive, and every call on it is a no-op.
    TweenHandle() = default;
    // For the tween kinds themselves.
    explicit TweenHandle(Ref<detail::Tween> tween) : tween_(tween) {}

    // Still running (or paused, or waiting out its delay). False once it completed, was killed or lost its
    // target; routines waiting on a tween resume when this turns false.
    bool isActive() const;
    // Active and not paused.
    bool isPlaying() const;

    // Ends it without onComplete; onKill runs. Safe inside its own callbacks.
    void kill();
    void pause();
    void play();
    // Back to the start value and the start of the delay, playing (also from paused).
    void restart();

    // The setters belong to the creation chain: delay, relative and from are read when the tween starts
    // and change nothing after that. On a tween inside a sequence, set them before appending it.
    TweenHandle& setEase(Ease ease);
    // An unknown name logs a warning and keeps the current ease.
    TweenHandle& setEase(std::string_view easeName);
    // loops: -1 (or any negative) endless, 0 counts as 1.
    TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
    // An unknown loop type name logs a warning and keeps the current type.
    TweenHandle& setLoops(int loops, std::string_view loopTypeName);
    TweenHandle& setDelay(float seconds);
    // The value given at creation is a change from the start value rather than an end value.
    TweenHandle& setRelative(bool relative = true);
    // Sets the given value at once and runs back to the current value (relative: from current + value).
    // Kinds without that form (paths, jumps, shakes, text) log a warning and are unchanged.
    TweenHandle& from(bool relative = false);
    // Unscaled by the time scale: runs on while the game is paused.
    TweenHandle& setRealTime(bool realTime = true);

    // Each replaces any earlier callback of its kind. onStart runs once, when the delay is over;
    // onUpdate after every update; onStepComplete at the end of every loop; onComplete at the end of the
    // last loop; onKill when it is killed, including by its own completion.
    TweenHandle& onStart(Callback callback);
    TweenHandle& onUpdate(Callback callback);
    TweenHandle& onStepComplete(Callback callback);
    TweenHandle& onComplete(Callback callback);
    TweenHandle& onKill(Callback callback);

    // Ends the tween silently (no callbacks) when this owner is destroyed, as a destroyed target does.
    TweenHandle& link(const Ref<RefTarget>& owner);

protected:
    friend class Sequence;
    friend detail::Tween* detail::bodyOf(const TweenHandle& handle);
    // The tween while it is alive, else null.
    detail::Tween* live() const;
    // The tween for a control call: null (with a warning) for one inside a sequence.
    detail::Tween* controllable(const char* what) const;

private:
    Ref<detail::Tween> tween_;
};

// A timeline of tweens, intervals and callbacks played as one tween. Its own loops (Restart or Yoyo), ease
// (Linear by default), clock, delay and pause apply to everything it holds; a nested tween keeps its own
// delay, ease and loops inside its slot, cannot be controlled on its own, is not reached by killAll and
// ends with the sequence. Build it before its first update: afterwards it refuses changes with a warning.
class Sequence : public TweenHandle {
public:
    // Inactive; make one with tween::sequence().
    Sequence() = default;
    explicit Sequence(const Ref<detail::SequenceTween>& sequence);

    // At the current end. The tween must be alive, not started and in no other sequence; an endless tween
    // plays once (with a warning).
    Sequence& append(const TweenHandle& tween);
    // At `seconds` from the sequence start, beside whatever plays then.
    Sequence& insert(float seconds, const TweenHandle& tween);
    Sequence& appendInterval(float seconds);
    // Runs when the play head passes the current end, in either direction.
    Sequence& appendCallback(Callback callback);

private:
    // The sequence while it is alive, else null.
    detail::SequenceTween* body() const;
};

namespace tween {

// The value types the generic tweener animates. Quaternions turn along the shorter arc.
template <class T>
concept Value = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Vec4> || std::same_as<T, Color> || std::same_as<T, Quat>;

// The generic tweener: from get() (read when the tween starts) to `end` over `duration` seconds (a negative
// duration counts as 0: it ends at its first update). With a target set, the tween dies with it and
// killAll finds it, and get/set run only while it lives; a target already destroyed logs a warning and
// gives an inactive handle.
template <Value T>
TweenHandle to(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
               T end, float duration, const Ref<RefTarget>& target = {});

// From `from` to `to`, handing each value to onValue after every update.
TweenHandle virtualFloat(float from, float to, float duration, std::function<void(float)> onValue);

// Types `text` out through `set` (see TypedText): rich-text tags are never split, the rest appears one
// UTF-16 unit at a time. `set` is called whenever what shows changes.
TweenHandle typeText(std::function<void(const std::string&)> set, std::string text, float duration,
                     const Ref<RefTarget>& target = {}, bool richText = true);

// Runs fn after `seconds` (a negative delay counts as 0), at a tween update, never inline: a zero delay
// runs at the next one. Calls due in the same update run in creation order. Untargeted, so it outlives
// the scene that made it unless linked to an owner.
TweenHandle delayedCall(float seconds, Callback fn, bool realTime = true);

Sequence sequence();

// Kills (with onKill) every running top-level tween made with this target, not those inside sequences:
// a sequence is killed by its handle. The match is exact: a transform's tweens target the Transform, not
// its object; but a transform and the rect transform of the same object are one target, so either kills
// the position, rotation, scale and anchored-position tweens of an interface object. Returns how many
// were killed.
int killAll(const Ref<RefTarget>& target);

// For kinds built over to(): the live target, or null with a warning naming the kind when it is unset or
// destroyed (to() treats an unset target as no target, and its getter would then read nothing).
void warnMissingTarget(const char* kind);
template <class T>
T* liveTarget(const Ref<T>& target, const char* kind) {
    T* raw = target.get();
    if (!raw) warnMissingTarget(kind);
    return raw;
}

// Capacity is managed by the runner; kept so callers that size the pools have something to call.
inline void setCapacity(int /*tweeners*/, int /*sequences*/) {}

}  // namespace tween
}  // namespace platform
