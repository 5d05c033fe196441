#include "platform/math/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <random>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Scalar.h"

namespace platform {
namespace {

std::uint32_t entropySeed() {
    auto seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        seed ^= std::random_device{}();
    } catch (const std::exception&) {
        // No entropy device: the clock alone still varies between runs.
    }
    return seed;
}

RandomState& globalState() {
    static RandomState state = RandomState::fromSeed(entropySeed());
    return state;
}

// Multiply-shift maps 32 random bits onto [0, span) without the low-bit bias of a modulo.
std::uint32_t below(RandomState& s, std::uint32_t span) {
    return static_cast<std::uint32_t>((std::uint64_t{s.next()} * span) >> 32);
}

// [-1, 1] on each axis.
float signedUnit() { return Random::value() * 2.0f - 1.0f; }

}  // namespace

RandomState RandomState::fromSeed(std::uint32_t seed) {
    // Spreads the seed over the four words; s1 is never 0 after s0 = 0, so the state is never all zero.
    constexpr std::uint32_t kSpread = 1812433253u;
    RandomState s;
    s.s0 = seed;
    s.s1 = s.s0 * kSpread + 1u;
    s.s2 = s.s1 * kSpread + 1u;
    s.s3 = s.s2 * kSpread + 1u;
    return s;
}

std::uint32_t RandomState::next() {
    const std::uint32_t t = s0 ^ (s0 << 11);
    s0 = s1;
    s1 = s2;
    s2 = s3;
    s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8);
    return s3;
}

void Random::seed(std::uint32_t seed) { globalState() = RandomState::fromSeed(seed); }

RandomState Random::state() { return globalState(); }

void Random::setState(const RandomState& s) {
    if (s == RandomState{}) {
        // xorshift never leaves the all-zero state.
        log::warning("Random::setState: an all-zero state would only ever give 0, seeding with 0 instead");
        seed(0);
        return;
    }
    globalState() = s;
}

float Random::value() {
    // 23 bits over 2^23 - 1, so both 0 and 1 are reachable.
    return static_cast<float>(globalState().next() & 0x7FFFFFu) / 8388607.0f;
}

float Random::range(float a, float b) {
    const float t = value();
    return std::clamp(a + (b - a) * t, std::min(a, b), std::max(a, b));
}

int Random::range(int a, int b) {
    if (a >= b) return a;
    const auto span = static_cast<std::uint32_t>(std::int64_t{b} - a);
    return static_cast<int>(std::int64_t{a} + below(globalState(), span));
}

Vec3 Random::insideUnitSphere() {
    // Rejection keeps the points uniform over the ball; about half of all tries land inside.
    for (;;) {
        const Vec3 p{signedUnit(), signedUnit(), signedUnit()};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        const Vec2 p{signedUnit(), signedUnit()};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    // A uniform height and a uniform longitude cover the sphere evenly (Archimedes).
    const float z = signedUnit();
    const float longitude = value() * 2.0f * mathf::kPi;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(longitude), ring * std::sin(longitude), z};
}

Vec2 Random::onUnitCircle() {
    const float a = value() * 2.0f * mathf::kPi;
    return {std::cos(a), std::sin(a)};
}

Quat Random::rotation() {
    // Shoemake's method: uniform over the rotation group.
    const float u1 = value();
    const float a = value() * 2.0f * mathf::kPi;
    const float b = value() * 2.0f * mathf::kPi;
    const float lo = std::sqrt(1.0f - u1);
    const float hi = std::sqrt(u1);
    return Quat::normalize({lo * std::sin(a), lo * std::cos(a), hi * std::sin(b), hi * std::cos(b)});
}

Rng::Rng() : state_(RandomState::fromSeed(entropySeed())) {}

Rng::Rng(std::uint32_t seed) : state_(RandomState::fromSeed(seed)) {}

int Rng::next(int n) {
    if (n <= 0) {
        if (n < 0) log::warning("Rng::next: negative bound " + std::to_string(n) + ", giving 0");
        return 0;
    }
    return static_cast<int>(below(state_, static_cast<std::uint32_t>(n)));
}

double Rng::nextDouble() {
    const std::uint64_t high = state_.next() >> 5;  // 27 bits
    const std::uint64_t low = state_.next() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;  // / 2^53
}

}  // namespace platform
