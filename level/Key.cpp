/*
 * Works in two stages joined by `target`. While it is empty the key lies still; once a touch or a
 * direct Collect call sets it, each frame pulls the moving part closer until CoinMagnet reports
 * arrival. Arrival pays out and switches the key off.
 */
#include "level/Key.h"

#include "core/SoundManager.h"
#include "core/Utils.h"
#include "level/Baby.h"
#include "level/CoinMagnet.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

namespace Kivo {
namespace {

constexpr const char* kTouchSound = "key";
// The pickup effect is left standing just above the ground.
constexpr float kFxHeight = 0.5f;

}  // namespace

void Key::onTriggerEnter(platform::Collider& other) {
    // The first baby keeps the key: later touches neither redirect it nor replay the sound.
    if (target) return;
    Baby* baby = other.getComponent<Baby>();
    if (!baby || baby->IsWhite()) return;
    target = platform::Ref<platform::Transform>(&baby->transform());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(kTouchSound);
    if (fx) fx->transform().setPosition(transform().position());
}

void Key::onFrame() {
    const platform::Transform* to = target.get();
    if (!to) return;
    // With a model set, only that part flies and the key's own transform stays where it lay, which
    // is the place Collected reads for the effect.
    platform::Transform& part = model ? *model : transform();
    if (CoinMagnet::Step(part, to->position(), platform::Time::smoothedFrameTime())) Collected();
}

void Key::Collect(platform::Transform* to) {
    target = platform::Ref<platform::Transform>(to);
}

void Key::Collected() {
    Gameplay* gameplay = Gameplay::Instance.get();
    if (gameplay) gameplay->CollectKey();
    if (Utils* utils = Utils::Instance()) utils->VibrateMedium();
    // The copy goes under the gameplay object, not under the key, so switching the key off does
    // not hide it. A key at (4, 1, 7) leaves its effect at (4, 0.5, 7).
    if (fx) {
        const platform::Vec3 at = transform().position();
        platform::Object* parent = gameplay ? &gameplay->object() : nullptr;
        if (platform::Object* copy =
                platform::instantiate(fx, {at.x, kFxHeight, at.z}, fx->transform().rotation(), parent))
            copy->setActive(true);
    }
    object().setActive(false);
    target = {};
    setEnabled(false);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Key, "Key") {
    type.field("fx", &Kivo::Key::fx);
    type.field("model", &Kivo::Key::model);
    type.field("target", &Kivo::Key::target);
}
