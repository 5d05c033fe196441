#pragma once
// The fused bomb the boss throws and electric cannons fire. It lands on the ground, marks its blast area
// and fills its timer ring, pulsing, until the fuse burns down and its blast template goes off where it
// lies. A bomb set to kill on touch instead kills the baby it meets outright and never goes off.

#include <string>

#include "platform/object/Component.h"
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

class Boom : public platform::Behaviour {
public:
    void onCreate() override;
    void onDestroy() override;
    void onTriggerEnter(platform::Collider& other) override;

    // Landed: the body stops, the area grows, then the fuse starts. Once per bomb.
    void StartExplosition();
    // The blast, unless the bomb already went off on a baby.
    void Explosion();

    const std::string& KillEvent() const { return killEvent; }
    void SetKillEvent(std::string value) { killEvent = std::move(value); }
    bool Actived() const { return actived; }
    bool Landed() const { return landed; }
    bool Exploded() const { return exploded; }

    // Editor-set.
    platform::Ref<platform::RigidBody> rib;
    float activeTime = 3.0f;  // the fuse
    platform::Ref<platform::Object> fillProgessGroup;
    platform::Ref<platform::ui::Image> fillImage;
    platform::Ref<platform::Object> damageArea;
    platform::Ref<platform::Object> activeBoomTemplate;
    float scale = 1.1f;  // pulse size
    std::string boomSound;
    std::string explodeSound;
    bool killWhenTouchBaby = false;
    bool ExplosionAwake = false;

private:
    void KillBaby(platform::Collider& baby);
    void StartFuse();
    void HideDamageArea();
    void PlaySound(const std::string& key) const;
    static void SetShown(const platform::Ref<platform::Object>& object, bool shown);

    platform::TweenHandle fillTwen;
    std::string killEvent;
    bool actived = false;
    // Set as soon as the bomb lands, so a second ground contact never lights a second fuse.
    bool landed = false;
    bool exploded = false;
};

}  // namespace Kivo
