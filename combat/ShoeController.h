#pragma once
// The footwear a speed rune puts on a baby: a pair of shoes or a pair of skis, or nothing. The pair in
// use blinks before the power ends.

#include "combat/SpeedupRune.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Animator;
class Object;
}  // namespace platform

namespace Kivo {

class ShoeController : public platform::Behaviour {
public:
    void onCreate() override;

    SpeedupRune::SpeedUpType ShoeType() const { return shoeType; }
    void UpdateShoes(SpeedupRune::SpeedUpType type);
    // Blinks the pair in use; a pair without a FadeLoop on both feet does not blink.
    void ShoesFade(int loop, float duration, float alpha);

    // Editor-set.
    platform::Ref<platform::Object> shoeLeft;
    platform::Ref<platform::Object> shoeRight;
    platform::Ref<platform::Object> skiingShoeLeft;
    platform::Ref<platform::Object> skiingShoeRight;
    platform::Ref<platform::Animator> animator;  // kept with the template; nothing reads it
    SpeedupRune::SpeedUpType shoeType = SpeedupRune::SpeedUpType::None;
};

}  // namespace Kivo
