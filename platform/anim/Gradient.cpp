/*
 * Keeps colour and alpha as two independent key lists and samples both at the same clamped time,
 * so their stops need not line up. Both constructors go through setKeys, which leaves each list
 * non-empty and sorted by time; sample depends on both and checks neither.
 */
#include "platform/anim/Gradient.h"

#include <algorithm>

#include "platform/math/Scalar.h"

namespace platform {

Gradient::Gradient() {
    setKeys({}, {});
}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    setKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::between(Color a, Color b) {
    return Gradient({{a, 0.0f}, {b, 1.0f}}, {{a.a, 0.0f}, {b.a, 1.0f}});
}

void Gradient::setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    if (colorKeys.empty()) colorKeys = {{Color::white(), 0.0f}, {Color::white(), 1.0f}};
    if (alphaKeys.empty()) alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys sharing a time keep the order given and can form a hard edge: with red then
    // blue both at 0.5, blending arrives at red at 0.5 and leaves from blue just after it.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

namespace {

// The value at t from keys sorted by time, through `mix(a, b, s)`.
template <class Key, class Get, class Mix>
auto sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Mix mix) {
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            if (mode == GradientMode::Fixed) return get(keys[i]);
            const float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives s = 0.25.
            const float s = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), s);
        }
    }
    return get(keys.back());
}

}  // namespace

Color Gradient::evaluate(float t) const {
    t = mathf::clamp01(t);
    Color c = sample(
        colorKeys_, t, mode_, [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float s) { return Color::lerpUnclamped(a, b, s); });
    // Replaces whatever alpha the colour keys blended to; only the alpha keys decide it.
    c.a = sample(
        alphaKeys_, t, mode_, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float s) { return a + (b - a) * s; });
    return c;
}

}  // namespace platform
