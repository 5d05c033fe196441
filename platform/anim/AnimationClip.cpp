/*
 * Builds clips and keeps their events in time order as they are added.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace platform {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(length, 0.0f)), loop_(loop) {}

std::shared_ptr<AnimationClip> AnimationClip::create(std::string name, float length, bool loop) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

void AnimationClip::addEvent(AnimEvent event) {
    // upper_bound lands after events with an equal time, so events at 0.2 keep the order in which
    // they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

}  // namespace platform
