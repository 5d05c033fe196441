#pragma once
// Gameplay randomness. One global stream (`Random`, seeded in tests for repeatable draws) plus separate
// generators (`Rng`) for code that must not disturb it. Both run xorshift128 with every distribution
// written out here, so a seed gives the same numbers on every compiler and standard library.
// Not for secrets: crypto has its own source. Main thread only, like everything that draws them.

#include <cstdint>

#include "platform/math/Quat.h"

namespace platform {

// The whole xorshift128 state; copy it out and back to replay a stretch of draws.
struct RandomState {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    std::uint32_t s3 = 0;

    static RandomState fromSeed(std::uint32_t seed);
    // The next raw 32 bits.
    std::uint32_t next();

    friend constexpr bool operator==(const RandomState&, const RandomState&) = default;
};

class Random {
public:
    Random() = delete;

    // Until seeded, the stream starts from an unpredictable seed.
    static void seed(std::uint32_t seed);
    static RandomState state();
    static void setState(const RandomState& s);

    // [0, 1], both ends included.
    static float value();
    // [a, b], both ends included (either order).
    static float range(float a, float b);
    // [a, b) with b excluded, so (-1, 0) only ever gives -1; a when a >= b.
    static int range(int a, int b);

    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
    static Vec3 onUnitSphere();
    static Vec2 onUnitCircle();
    // Uniform over all rotations.
    static Quat rotation();
};

class Rng {
public:
    // Seeded from the clock and the system's entropy source.
    Rng();
    explicit Rng(std::uint32_t seed);

    // [0, n); 0 for n <= 0 (a negative n also logs a warning).
    int next(int n);
    // [0, 1), 53 bits.
    double nextDouble();

private:
    RandomState state_;
};

}  // namespace platform
