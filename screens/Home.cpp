/*
 * Fills the overlay on each enable, then hands over to the level after a wait. ShowBosses chooses
 * the pictures, decides whether the fanfare plays and returns how long it lasts; onEnable passes
 * that time to ShowDetailLater, which asks Gameplay for its details and slides the progress row
 * into place. Gameplay::ReplayClicked is shared state that ShowBosses reads and clears.
 */
#include "screens/Home.h"

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "core/SoundManager.h"
#include "level/Gameplay.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "screens/ChapterProgress.h"

namespace Kivo {
namespace {

constexpr int kFirstLevelAfterBoss = 6;

void playSfx(const std::string& key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(key);
}

}  // namespace

// With a progressLevel of 7, level 13 passes because (13 - 6) % 7 is 0, while levels 2 to 5 give
// -4 to -1 and fail. Level 6 is answered first, whatever progressLevel holds, and the check above
// 0 prevents a division by zero.
bool Home::BossBeatenBefore(int level, int progressLevel) {
    if (level == kFirstLevelAfterBoss) return true;
    return level >= 2 && progressLevel > 0 && (level - kFirstLevelAfterBoss) % progressLevel == 0;
}

void Home::onEnable() {
    ShowProgress();
    const float wait = ShowBosses();
    startRoutine(ShowDetailLater(wait));
}

void Home::ShowProgress() {
    const Profile* profile = Profile::Instance();
    const int level = profile ? profile->Level() : 1;
    if (progress) progress->object().setActive(level > 1);
    if (profile) ShowChapterDots(listStep, level, profile->ProgressLevel());
}

float Home::ShowBosses() {
    const Profile* profile = Profile::Instance();
    const AssetManager* assets = AssetManager::Instance();
    const int level = profile ? profile->Level() : 1;
    if (currentBoss && assets) currentBoss->setSprite(assets->GetBossAvatar());
    if (nextBoss && assets) nextBoss->setSprite(assets->GetNewBossAvatar());
    // The replay flag has to be read before the next line clears it; it holds back the fanfare for
    // one opening only.
    fanfare = profile && BossBeatenBefore(level, profile->ProgressLevel()) && !Gameplay::ReplayClicked;
    Gameplay::ReplayClicked = false;
    // Taken before the fanfare swaps currentBoss below, so these images keep the present boss
    // rather than the old one.
    const auto picture = currentBoss ? currentBoss->sprite() : nullptr;
    for (const auto& image : bossAvatarsShow)
        if (image) image->setSprite(picture);
    // Only a fanfare plays the change: a kept overlay's animator would replay it on every opening.
    if (bossAvatarAnimator) bossAvatarAnimator->setEnabled(false);
    if (!fanfare) return DetailDelay;
    playSfx("boss complete");
    platform::tween::delayedCall(kNewBossDelay, [] { playSfx("new_boss"); });
    if (bossAvatarAnimator) bossAvatarAnimator->setEnabled(true);
    // For the fanfare both pictures step back by one: the old boss stands as current and the
    // present boss as next.
    if (currentBoss && assets) currentBoss->setSprite(assets->GetOldBoss());
    if (nextBoss && assets) nextBoss->setSprite(assets->GetBossAvatar());
    // Waiting for the clip's whole length keeps the level's details from appearing over the boss
    // change.
    return bossAvatarAnimation ? bossAvatarAnimation->length() : DetailDelay;
}

platform::Routine Home::ShowDetailLater(float wait) {
    co_await platform::wait::seconds(wait);
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->ShowUIDetail();
    if (progress && progressTarget)
        platform::tween::move(progress, progressTarget->position(), kSettle).setEase(platform::Ease::OutQuad);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Home, "Home") {
    type.inherits<Kivo::Scene>();
    type.field("progress", &Kivo::Home::progress);
    type.field("progressTarget", &Kivo::Home::progressTarget);
    type.field("listStep", &Kivo::Home::listStep);
    type.field("bossAvatarAnimator", &Kivo::Home::bossAvatarAnimator);
    type.field("bossAvatarAnimation", &Kivo::Home::bossAvatarAnimation);
    type.field("currentBoss", &Kivo::Home::currentBoss);
    type.field("nextBoss", &Kivo::Home::nextBoss);
    type.field("bossAvatarsShow", &Kivo::Home::bossAvatarsShow);
}
