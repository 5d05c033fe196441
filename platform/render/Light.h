#pragma once
// A light source. Lights take part in drawing while enabled on an active object; blinking lights just
// switch `enabled`.

#include "platform/math/Color.h"
#include "platform/object/Object.h"

namespace platform {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light final : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
