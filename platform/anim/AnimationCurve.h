#pragma once
// A float over time through keys with in and out tangents (cubic Hermite between neighbours). Outside the
// keys the curve clamps, loops or ping-pongs per side. Keys are kept sorted by time and no two share a time.

#include <span>
#include <vector>

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) arriving at and leaving the key. An infinite tangent holds the previous
    // value up to the next key (a step).
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Sorted by time; of keys sharing a time the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: an ease in and out.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float t0, float t1, float value);

    // 0 without keys, the key's value with one.
    float evaluate(float time) const;

    // The index the key went to, or -1 (nothing added) when a key already sits at that time.
    int addKey(Keyframe key);
    // With tangents that follow the neighbours (flat at the ends).
    int addKey(float time, float value);
    // Replaces key `index` and re-sorts; when another key already sits at the new time, the old key's
    // time is kept. Returns the key's new index, or -1 (with an error) for a bad index.
    int moveKey(int index, Keyframe key);
    // A bad index logs an error and changes nothing.
    void removeKey(int index);

    std::span<const Keyframe> keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }
    // 0 without keys.
    float firstTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    CurveWrap preWrap() const { return preWrap_; }
    void setPreWrap(CurveWrap wrap) { preWrap_ = wrap; }
    CurveWrap postWrap() const { return postWrap_; }
    void setPostWrap(CurveWrap wrap) { postWrap_ = wrap; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    int indexAtTime(float time) const;
    int insertSorted(Keyframe key);
    // Brings a time outside the keys back inside by the wrap of that side.
    float wrapTime(float time) const;

    std::vector<Keyframe> keys_;
    CurveWrap preWrap_ = CurveWrap::Clamp;
    CurveWrap postWrap_ = CurveWrap::Clamp;
};

}  // namespace platform
