#pragma once
// Small generic helpers used all over the game: random picks and shuffles, emptiness tests and a little
// maths. Random picks draw from the global gameplay stream (platform::Random); only Shuffle uses its own
// generator, `rng`, which tests may replace with a seeded one.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"

namespace Kivo {

class KivoUtils {
public:
    // Seeded from the clock.
    static inline platform::Rng rng;

    // `elementsCount` of the elements (clamped to 0..size) in a uniformly random order: every element gets
    // a fresh random key and the lowest keys win. A new list; the input is untouched.
    template <std::ranges::input_range R>
    static auto GetRandomElements(const R& list, int elementsCount);
    // One random element, or the element type's default (0, null, ...) for an empty sequence.
    template <std::ranges::input_range R>
    static auto GetRandomElement(const R& list);

    template <std::ranges::sized_range R>
    static bool IsNullOrEmpty(const R& list) {
        return std::ranges::size(list) == 0;
    }
    template <std::ranges::sized_range R>
    static bool IsNullOrEmpty(const R* list) {
        return !list || IsNullOrEmpty(*list);
    }

    // In place, from the back: the element at a random index below i swaps with the one at i - 1. A list of
    // fewer than two elements draws nothing.
    template <class List>
    static void Shuffle(List& list);

    // The object and every descendant, inactive ones included.
    static void SetLayerRecursively(platform::Object& obj, int layer);

    // Adds the key; when the curve already has a key at that time, replaces that key instead and says so.
    static bool AddOrEditKeyFrame(platform::AnimationCurve& curve, const platform::Keyframe& key);

    // A uniform draw in [0, 99.99] is below `percent`.
    static bool RandomPercentage(float percent) { return platform::Random::range(0.0f, 99.99f) < percent; }

    static double ToRadians(double degrees) { return degrees * 0.01745329238474369; }
    static float ToRadians(float degrees) { return degrees * 0.017453292f; }
};

// ---- template definitions ----

template <std::ranges::input_range R>
auto KivoUtils::GetRandomElements(const R& list, int elementsCount) {
    using T = std::ranges::range_value_t<R>;
    std::vector<std::pair<float, T>> keyed;
    for (const auto& element : list) keyed.emplace_back(platform::Random::value(), element);
    // Stable, so equal keys keep the input order.
    std::ranges::stable_sort(keyed, {}, &std::pair<float, T>::first);
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(elementsCount, 0)), keyed.size());
    std::vector<T> picked;
    picked.reserve(count);
    for (std::size_t i = 0; i < count; ++i) picked.push_back(std::move(keyed[i].second));
    return picked;
}

template <std::ranges::input_range R>
auto KivoUtils::GetRandomElement(const R& list) {
    using T = std::ranges::range_value_t<R>;
    std::vector<T> one = GetRandomElements(list, 1);
    return one.empty() ? T{} : std::move(one.front());
}

template <class List>
void KivoUtils::Shuffle(List& list) {
    using std::swap;
    int i = static_cast<int>(std::size(list));
    while (i > 1) {
        const int j = rng.next(i);
        swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(i - 1)]);
        --i;
    }
}

}  // namespace Kivo
