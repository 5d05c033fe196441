// The baby's hits and death: the cooldown, the angel ring, the armour groups and what a death leaves.
#include <algorithm>
#include <functional>
#include <utility>

#include "combat/Weapon.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "level/Baby.h"
#include "level/BabyAttackCollider.h"
#include "level/DeadBody.h"
#include "level/Gameplay.h"
#include "level/GameplayData.h"
#include "platform/anim/Animator.h"
#include "platform/math/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Clone.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "screens/SkinData.h"

namespace Kivo {
namespace {

constexpr float kHitSoundDelay = 0.05f;
constexpr float kInvulnerableSeconds = 2.0f;
constexpr float kDeadBodyForce = 4.32f;
constexpr float kRingSlowScale = 0.5f;
constexpr float kRingSlowSeconds = 0.5f;
constexpr float kRingRecoverSeconds = 0.15f;
constexpr float kImposterScale = 0.2f;
constexpr float kImposterGrowSeconds = 0.5f;
constexpr float kHeartsShownSeconds = 2.0f;
constexpr float kHeartsFadeSeconds = 1.0f;

}  // namespace

// Runs a hit through three layers in order: the angel ring, the armour, then Health. The result is
// Health, except when the armour took the whole hit, where it is Health plus the armour left:
// Health 3 and armour 2 hit for 1 give 4.
int Baby::TakeDamage(DamageInfo info) {
    if (IgnoresHits()) return Health;
    // Set before the layers are worked out, so a hit that the ring or the armour stops still
    // starts the cooldown.
    damageableCooldown = DamageCooldown;
    platform::tween::delayedCall(kHitSoundDelay, [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayHitSFX();
    }).link(platform::Ref<Baby>(this));
    int damage = AbsorbByAngelRing(info.Damage);
    bool absorbed = false;
    damage = AbsorbByArmor(damage, absorbed);
    if (absorbed) return Health + armor;
    Health -= damage;
    // Restores every heart to full first; ShowHearts only empties hearts and would otherwise work
    // on half-faded ones.
    StopHealthAnim();
    if (Health > 0) {
        ShowHearts();
        return Health;
    }
    Die(info);
    return Health;
}

bool Baby::IgnoresHits() const {
    return driving || invulnerable || damageableCooldown > 0;
}

// The ring is spent whole on one hit: damage 3 against a ring of 1 passes 2 on.
int Baby::AbsorbByAngelRing(int damage) {
    if (angleArmor <= 0) return damage;
    DoInvulnerableSlowmotion();
    const int ring = angleArmor;
    angleArmor = 0;
    Show(angleRing, false);
    return damage - ring;
}

// Takes armour points off the damage and reports through absorbed whether the armour was enough.
// Armour 3 against damage 2 leaves armour 1 and returns 0; armour 1 against damage 3 leaves armour
// 0 and returns 2. absorbed is only ever set to true, so the caller must start it at false. Armour
// points don't count once armorLists has no group left.
int Baby::AbsorbByArmor(int damage, bool& absorbed) {
    if (armor <= 0 || armorLists.empty()) return damage;
    // One group per point of damage, capped at the groups left: damage 3 with two groups throws
    // both. The cap keeps the erase inside the list.
    ThrowOffArmor(static_cast<std::size_t>(std::clamp(damage, 0, static_cast<int>(armorLists.size()))));
    if (armor >= damage) {
        armor -= damage;
        absorbed = true;
        return 0;
    }
    const int rest = damage - armor;
    armor = 0;
    return rest;
}

// The first groups fly off the baby, up and a little to the side, spinning.
void Baby::ThrowOffArmor(std::size_t groups) {
    Gameplay* gameplay = Gameplay::Instance.get();
    const platform::Vec3 up = transform().up();
    const platform::Vec3 left = transform().left();
    for (std::size_t g = 0; g < groups; ++g) {
        for (const platform::Ref<platform::RigidBody>& piece : armorLists[g].armors) {
            platform::RigidBody* body = piece.get();
            if (!body) continue;
            // A kinematic body ignores forces, so this has to come before the push and the spin.
            body->setKinematic(false);
            // Moved out from under the baby, so the piece no longer follows it or disappears when
            // the baby is deactivated.
            if (gameplay) body->transform().setParent(&gameplay->transform(), true);
            const float side = static_cast<float>(platform::Random::range(-1, 0));
            body->addForce(up * platform::Random::range(4.0f, 5.0f) + left * side,
                           platform::ForceMode::Impulse);
            body->addTorque({platform::Random::range(-20.0f, 20.0f), platform::Random::range(-20.0f, 20.0f),
                             platform::Random::range(-20.0f, 20.0f)},
                            platform::ForceMode::Impulse);
        }
    }
    armorLists.erase(armorLists.begin(), armorLists.begin() + static_cast<std::ptrdiff_t>(groups));
}

// On a UFO death this method leaves the baby's object active and adds no body, particles or
// splash; for the other kinds it hides the baby and shows those in its place. Either way the
// component is disabled and the attacker forgotten.
void Baby::Die(const DamageInfo& info) {
    ChangeState(BabyState::Dead);
    if (animator) animator->setEnabled(false);
    if (info.DamageType == DamageType::Electric) Show(electricFx, true);
    if (info.DamageType != DamageType::UFO) {
        if (DeadBody* body = deadGo.get())
            body->Hit(transform().parent(), (info.Direction + platform::Vec3::up()) * kDeadBodyForce);
        object().setActive(false);
        if (deadPartricleFx) {
            // Hung on the baby's parent, since a child of the deactivated baby would stay hidden.
            deadPartricleFx->transform().setParent(transform().parent(), true);
            deadPartricleFx->setActive(true);
        }
        ShowDeathSplash();
    }
    setEnabled(false);
    attacker = {};
}

// A skin this build does not know, or one without a splash, leaves none; the rest of the death goes on.
void Baby::ShowDeathSplash() {
    const GameplayData* data = GameplayData::Instance.get();
    const SkinData* skin = data ? data->CurrentSkin.get() : nullptr;
    const platform::Object* splash = skin ? skin->DeadFx.get() : nullptr;
    if (!splash) return;
    const platform::Vec3 at = transform().position();
    platform::Transform* parent = transform().parent();
    // Placed beside the baby rather than under it, so hiding the baby doesn't hide the splash.
    platform::Object* copy = platform::instantiate(*splash, parent ? &parent->object() : nullptr);
    if (DeadFx* fx = copy->getComponent<DeadFx>()) {
        fx->Play(skin->Color, at);
    } else {
        copy->transform().setPosition({at.x, 0.0f, at.z});
    }
}

void Baby::OnDead() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayDeadSFX();
    if (Weapon* weapon = HeldWeapon()) weapon->Fall();
    OnBlueBabyDead.raise(this);
    // Only a freed captive leaves the rescue count; the squad's own babies were never in it.
    if (rescued)
        if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->FalldownAWhiteMan();
    if (model) model->object().setActive(true);
    state = BabyState::Dead;
    if (agent) agent->setEnabled(false);
    if (collider) collider->setEnabled(false);
    BabyAttackCollider::OnDead(&transform());
    ActiveLeader(false);
    if (Utils* utils = Utils::Instance()) utils->VibrateMedium();
    // Clears the baby's own target separately, because the BabyAttackCollider call above only
    // reaches enemies in the level's living list.
    if (platform::Object* enemy = Enemy.get())
        if (IDamage* damageable = enemy->getComponent<IDamage>()) damageable->SetAttacker(nullptr);
}

// The hearts from index Health on are empty.
void Baby::ShowHearts() {
    platform::Transform* parent = hearts.get();
    if (!parent) return;
    // With Health 1 and three hearts, indexes 1 and 2 turn empty; max keeps the index from going
    // negative.
    for (int i = std::max(Health, 0); i < parent->childCount(); ++i)
        if (auto* heart = parent->child(i)->object().getComponent<platform::SpriteRenderer>())
            heart->setSprite(heartBgSprite);
}

// Shows the hearts for a while at the start: they stand for 2 seconds, fade for 1, and are
// switched off at 3. The callbacks hold a Ref and look up the baby and its hearts again each time,
// since either may be gone by then.
void Baby::InitHero(int health) {
    Health = health;
    platform::Transform* parent = hearts.get();
    if (!parent) return;
    parent->object().setActive(true);
    platform::tween::delayedCall(
        kHeartsShownSeconds,
        [self = platform::Ref<Baby>(this)] {
            Baby* baby = self.get();
            platform::Transform* shown = baby ? baby->hearts.get() : nullptr;
            if (!shown) return;
            for (int i = 0; i < shown->childCount(); ++i)
                if (auto* heart = shown->child(i)->object().getComponent<platform::SpriteRenderer>())
                    platform::tween::fadeTo(platform::Ref<platform::SpriteRenderer>(heart), 0.0f, kHeartsFadeSeconds);
            platform::tween::delayedCall(
                kHeartsFadeSeconds,
                [self] {
                    Baby* faded = self.get();
                    if (!faded || !faded->hearts) return;
                    faded->hearts->object().setActive(false);
                    // The fade left the hearts transparent; this makes them white and full again
                    // for the next time they are shown.
                    faded->StopHealthAnim();
                },
                false)
                .link(self);
        },
        false)
        .link(platform::Ref<Baby>(this));
}

void Baby::StopHealthAnim() {
    platform::Transform* parent = hearts.get();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        auto* heart = parent->child(i)->object().getComponent<platform::SpriteRenderer>();
        if (!heart) continue;
        // Killed before the colour is set, or a running fade would go on overwriting it.
        platform::tween::killAll(platform::Ref<platform::SpriteRenderer>(heart));
        heart->color = platform::Color::white();
        heart->setSprite(heartSprite);
    }
}

void Baby::SetAttacker(platform::Transform* value) {
    attacker = platform::Ref<platform::Transform>(value);
}

void Baby::DoInvulnerable() {
    if (!object().activeInHierarchy()) return;
    Protect([] {});
}

// The angel ring's save: the world slows for half a second while the baby is untouchable.
void Baby::DoInvulnerableSlowmotion() {
    if (!object().activeInHierarchy()) return;
    Show(dummyObject, false);
    if (AgentReady()) agent->setDestination(transform().position());
    platform::Time::setTimeScale(kRingSlowScale);
    platform::tween::delayedCall(kRingSlowSeconds, [] {
        // Brings the scale from 0.5 back to 1 in 0.15 seconds of real time, so the ramp isn't
        // slowed by the scale it is changing.
        platform::tween::virtualFloat(kRingSlowScale, 1.0f, kRingRecoverSeconds, [](float scale) {
            platform::Time::setTimeScale(scale);
        }).setRealTime();
    }).link(platform::Ref<Baby>(this));
    EnableTargetSearch();
    Show(miniImposterAppearFx, true);
    Protect([] { platform::Time::setTimeScale(1.0f); });
}

// Game time: a slow motion stretches the protection with everything else.
void Baby::Protect(std::function<void()> atEnd) {
    // The flag makes IgnoresHits turn hits away, and the disabled collider keeps physics from
    // finding the baby; the delayed call below undoes both and stops the flash.
    invulnerable = true;
    if (collider) collider->setEnabled(false);
    StartFlash();
    platform::tween::delayedCall(
        kInvulnerableSeconds,
        [self = platform::Ref<Baby>(this), atEnd = std::move(atEnd)] {
            atEnd();
            Baby* baby = self.get();
            if (!baby) return;
            if (baby->collider) baby->collider->setEnabled(true);
            baby->invulnerable = false;
            baby->StopFlash();
        },
        false)
        .link(platform::Ref<Baby>(this));
}

// The spare waited with its search off; it fights once it takes over.
void Baby::EnableTargetSearch() {
    BabyAttackCollider* search = attackCollider.get();
    if (!search) return;
    // Both switches are needed: the component has to be enabled to get its frames, and its onFrame
    // returns at once while enable is false.
    search->setEnabled(true);
    search->enable = true;
}

// The spare's entrance: it halts at its own position, gets the usual protection, starts searching
// and scales to 0.2 with a bounce.
void Baby::ActiveImposter() {
    Show(dummyObject, false);
    if (AgentReady()) agent->setDestination(transform().position());
    DoInvulnerable();
    EnableTargetSearch();
    platform::tween::scaleTo(platform::Ref<platform::Transform>(&transform()), kImposterScale,
                             kImposterGrowSeconds)
        .setEase(platform::Ease::OutBounce);
    Show(miniImposterAppearFx, true);
}

}  // namespace Kivo
