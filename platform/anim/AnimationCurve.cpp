/*
 * Stores keys sorted by time and evaluates the curve between them. Every insertion goes through
 * insertSorted, with indexAtTime consulted first so that times stay unique; the binary search in
 * evaluate and the divisions by key distance rely on both. Evaluation first folds the time into
 * the key range by the wrap of its side, then blends the two keys around it. Bad indices are
 * logged and leave the keys as they were.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) addKey(k);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so the later value v1 becomes a single key.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1}});
    return AnimationCurve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe{t0, value}, Keyframe{t1, value}});
}

int AnimationCurve::indexAtTime(float time) const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        // Exact comparison: two keys may lie arbitrarily close, but not at the same time.
        if (keys_[i].time == time) return static_cast<int>(i);
    }
    return -1;
}

int AnimationCurve::insertSorted(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::addKey(Keyframe key) {
    if (indexAtTime(key.time) >= 0) return -1;
    return insertSorted(key);
}

int AnimationCurve::addKey(float time, float value) {
    const int index = addKey(Keyframe{time, value});
    if (index < 0) return index;
    const auto i = static_cast<std::size_t>(index);
    // Only a key with neighbours on both sides gets a slope; an end key keeps the flat default.
    // Between (0, 0) and (2, 4) the slope is 4 / 2 = 2. The neighbours' own tangents are left
    // alone.
    if (i > 0 && i + 1 < keys_.size()) {
        const Keyframe& prev = keys_[i - 1];
        const Keyframe& next = keys_[i + 1];
        const float slope = (next.value - prev.value) / (next.time - prev.time);
        keys_[i].inTangent = keys_[i].outTangent = slope;
    }
    return index;
}

int AnimationCurve::moveKey(int index, Keyframe key) {
    if (index < 0 || index >= length()) {
        log::error("AnimationCurve.moveKey: no key " + std::to_string(index));
        return -1;
    }
    const int clash = indexAtTime(key.time);
    // Settled before the erase, while index still points at the old key.
    if (clash >= 0 && clash != index) key.time = keys_[static_cast<std::size_t>(index)].time;
    keys_.erase(keys_.begin() + index);
    return insertSorted(key);
}

void AnimationCurve::removeKey(int index) {
    if (index < 0 || index >= length()) {
        log::error("AnimationCurve.removeKey: no key " + std::to_string(index));
        return;
    }
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::wrapTime(float time) const {
    const float first = firstTime();
    const float last = lastTime();
    const float span = last - first;
    const bool before = time < first;
    // The last time itself is not wrapped, so a looping curve gives its last key there, not its
    // first. A zero span returns early because the cases below divide by it.
    if ((!before && time <= last) || span <= 0.0f) return time;
    switch (before ? preWrap_ : postWrap_) {
        case CurveWrap::Clamp:
            return before ? first : last;
        case CurveWrap::Loop:
            // floor rounds down for negative offsets too. With keys from 1 to 3, time 6 gives 1 +
            // (5 - 2 * 2) = 2, and time 0 gives 1 + (-1 + 2) = 2.
            return first + (time - first - std::floor((time - first) / span) * span);
        case CurveWrap::PingPong: {
            // One cycle is there and back, twice the span. With keys from 0 to 2, time 3 is past
            // the turn and maps to 4 - 3 = 1.
            const float cycle = (time - first) - std::floor((time - first) / (2.0f * span)) * 2.0f * span;
            return first + (cycle <= span ? cycle : 2.0f * span - cycle);
        }
    }
    return time;
}

namespace {

float hermite(const Keyframe& a, const Keyframe& b, float time) {
    // Either side being infinite makes the segment a step; the polynomial would turn an infinite
    // tangent into infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, so they are scaled by dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    time = wrapTime(time);
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above leave a time strictly between the first and last key, so next has a key
    // before it and is not the end.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return hermite(*(next - 1), *next, time);
}

}  // namespace platform
