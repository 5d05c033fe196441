#pragma once
// The babies' bomb. Only ground stops it: it lands, marks its blast area, fills its timer ring over the
// fuse and then goes off where it lies. A bomb that never touches the ground never explodes.

#include <string>

#include "combat/BabyProjectile.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
class Collider;
class Object;
class RigidBody;
namespace ui {
class Image;
}
}  // namespace platform

namespace Kivo {

class BombBullet : public BabyProjectile {
public:
    static constexpr float FillHeight = 0.3f;

    void onCreate() override;
    void onDestroy() override;
    void onTriggerEnter(platform::Collider& other) override;

    // Landed: the body stops, the area shows and the fuse starts.
    void StartExplosition();
    void Explosion();

    const std::string& KillEvent() const { return killEvent; }
    void SetKillEvent(std::string value) { killEvent = std::move(value); }
    bool Fusing() const { return fillTwen.isActive(); }

    // Editor-set.
    platform::Ref<platform::RigidBody> rib;
    float activeTime = 3.0f;  // the fuse after landing
    platform::Ref<platform::Object> fillProgessGroup;
    platform::Ref<platform::ui::Image> fillImage;
    platform::Ref<platform::Object> damageArea;
    platform::Ref<platform::Object> activeBoomTemplate;
    float scale = 1.1f;  // kept with the template; nothing reads it
    std::string boomSound;
    std::string explodeSound;

private:
    platform::TweenHandle fillTwen;
    std::string killEvent;
};

}  // namespace Kivo
