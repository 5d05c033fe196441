/*
 * Implements the shared helpers for delayed actions, animator clips, transforms, path lengths and
 * angles. They act directly on the component passed in and keep no state of their own, except for
 * the path buffer that CanFindWayTo overwrites on each search.
 */
#include "core/ExtensionMethods.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/object/Object.h"
#include "platform/routine/Wait.h"

namespace Kivo {
namespace {

// Both parameters are taken by value, so they live in the routine itself and outlast the call to
// DelayRoutine that started it.
platform::Routine waitThenRun(float delayTime, platform::Callback action) {
    co_await platform::wait::seconds(delayTime);
    if (action) action();
}

}  // namespace

platform::RoutineHandle ExtensionMethods::DelayRoutine(platform::Behaviour& component, float delayTime,
                                                       platform::Callback action) {
    return component.startRoutine(waitThenRun(delayTime, std::move(action)));
}

void ExtensionMethods::KillAllDelayRoutine(platform::Behaviour& component) {
    component.stopRoutine(kDelayRoutineName);
}

void ExtensionMethods::SetAlpha(platform::SpriteRenderer& sprite, float alpha) {
    sprite.color.a = alpha;
}

void ExtensionMethods::ReplaceClip(platform::Animator& animator, std::string_view stateName,
                                   std::shared_ptr<platform::AnimationClip> clip) {
    if (!clip) return;
    std::shared_ptr<platform::AnimatorOverride> wrapped =
        platform::AnimatorOverride::create(animator.controller());
    if (!wrapped) return;
    animator.setController(wrapped);
    std::vector<platform::AnimatorOverride::ClipPair> overrides = wrapped->overrides();
    // The loop edits a local list, so nothing changes on the animator until setOverrides hands it
    // back. A clip that does not match is paired with itself and plays as before.
    for (auto& [original, replacement] : overrides) {
        replacement = original && original->name().find(stateName) != std::string::npos ? clip : original;
    }
    wrapped->setOverrides(overrides);
}

void ExtensionMethods::ClearChilds(platform::Transform& t) {
    // Counting down keeps the remaining indices valid even if a destroyed child leaves the list at
    // once.
    for (int i = t.childCount() - 1; i >= 0; --i) platform::destroy(&t.child(i)->object());
}

void ExtensionMethods::ResetLocalRotateAndPosition(platform::Transform& t) {
    t.setLocalPositionAndRotation(platform::Vec3::zero(), platform::Quat::identity());
}

void ExtensionMethods::SetLocalY(platform::Transform& t, float y) {
    platform::Vec3 p = t.localPosition();
    p.y = y;
    t.setLocalPosition(p);
}

float ExtensionMethods::GetDistance(std::span<const platform::Vec3> positions) {
    float length = 0.0f;
    // Starts at the second point and adds the leg leading to it: (0,0,0), (3,0,0), (3,0,4) gives 3
    // + 4 = 7.
    for (std::size_t i = 1; i < positions.size(); ++i)
        length += platform::Vec3::distance(positions[i - 1], positions[i]);
    return length;
}

bool ExtensionMethods::CanFindWayTo(const platform::NavAgent& agent, platform::Vec3 destination,
                                    float& remainningDistance) {
    if (!agent.enabled()) return false;
    agent.calculatePath(destination, path);
    if (path.status != platform::NavPathStatus::Complete || path.corners.size() < 2) return false;
    // Reached only with a complete path, so the caller's sum is untouched whenever the result is
    // false.
    remainningDistance += GetDistance(path.corners);
    return true;
}

void AnimationExtendsion::TryTrigger(platform::Animator& ani, std::string_view triggerName) {
    ani.setTrigger(triggerName);
}

float AnimationExtendsion::GetClipLength(const platform::Animator& ani, std::string_view clipName) {
    for (const platform::AnimClipInfo& clip : ani.currentClips(0)) {
        if (clip.name == clipName) return clip.length;
    }
    return 0.0f;
}

float MathUtils::Clamp360(float angle) {
    // fmod lands exactly where stepping by 360 would (each step is exact while the steps are feasible), and
    // never spins on a huge value. A multiple of 360 above 360 stops at 360, as stepping does.
    if (!std::isfinite(angle)) return angle;
    // Negative angles: -725 leaves -5 and becomes 355, while -720 leaves zero and gets no further
    // turn.
    if (angle < 0.0f) {
        angle = std::fmod(angle, 360.0f);
        if (angle < 0.0f) angle += 360.0f;
    } else if (angle > 360.0f) {
        // Angles above a full turn: 725 becomes 5, but 720 leaves 0 and is set to 360. Exactly 360
        // never enters this branch and is returned as it is.
        angle = std::fmod(angle, 360.0f);
        if (angle == 0.0f) angle = 360.0f;
    }
    return angle;
}

}  // namespace Kivo
