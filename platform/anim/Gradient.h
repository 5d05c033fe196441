#pragma once
// A colour over 0..1 from colour keys and alpha keys, each kept sorted by time. Between keys colours blend
// linearly (or hold the next key's value in Fixed mode); outside the keys the end key holds.

#include <vector>

#include "platform/math/Color.h"

namespace platform {

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    // White, opaque, all the way.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // A two-stop gradient from a to b, alpha included.
    static Gradient between(Color a, Color b);

    // t is clamped to [0, 1].
    Color evaluate(float t) const;

    // Empty lists fall back to white and opaque.
    void setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    GradientMode mode() const { return mode_; }
    void setMode(GradientMode mode) { mode_ = mode; }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace platform
