// Who is in the squad and who leads it: joining, the leader's succession, the win, the end and the
// revive's fresh squad.
#include <algorithm>

#include "combat/GiantRune.h"
#include "combat/InvisibleRune.h"
#include "core/SoundManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/CameraController.h"
#include "level/Gameplay.h"
#include "level/Joystick.h"
#include "level/Level.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Clone.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

// Passed to Resources::load by Revive; the loaded object must hold Baby components, or the revive
// stops without adding anyone.
constexpr const char* kReviveTemplate = "BabyGroup";
// Revived babies stay invisible this long (real time), then grow back in this long.
constexpr float kReviveHiddenSeconds = 1.0f;
// The growth starts when the hidden wait ends, so a revived baby is back at full size about 1.0 +
// 0.1 = 1.1 seconds after Revive.
constexpr float kReviveGrowSeconds = 0.1f;
// The spare joins just behind the leader.
constexpr float kMiniImposterBehind = 0.2f;

}  // namespace

// The door card moves over to the new leader.
void BabyGroup::SetLeadear(Baby* baby) {
    if (!baby) return;
    // The old leader is read before leaderBaby is overwritten below. The old != baby test matters:
    // if the same baby were elected again, the comparison of cards would match itself and clear
    // the card it holds.
    if (Baby* old = leaderBaby.get(); old && old != baby && old->HasCardOpenDoor()) {
        baby->TakeOpenDoorCard(old->OpenDoorCard.get());
        // The old leader lets go only once the new one holds the same card, so a handover that did
        // not take place leaves the card where it was.
        if (baby->OpenDoorCard == old->OpenDoorCard) old->OpenDoorCard = {};
    }
    leaderBaby = platform::Ref<Baby>(baby);
    baby->ActiveLeader(true);
}

// While the giant rune lasts only the giant walks, so a newcomer waits out of sight.
void BabyGroup::AddBaby(Baby* baby) {
    if (!baby) return;
    babies.emplace_back(baby);
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->RescueWhiteMan();
    // This has to come before the deactivation below, because SetInvisible returns at once for a
    // baby that is not active in the hierarchy.
    if (InvisibleRune::IsActive) baby->SetInvisible();
    if (leaderBaby && GiantRune::IsActive) baby->object().setActive(false);
}

// The squad carries its card through the leader. A leader who already has one ignores the new
// card, and the sound plays only when a card was handed over.
void BabyGroup::TakeOpenDoorCard(platform::Object* card) {
    Baby* leader = leaderBaby.get();
    if (!leader) {
        platform::log::error("Cant Take Card without Leader baby!");
        return;
    }
    if (leader->HasCardOpenDoor()) return;
    leader->TakeOpenDoorCard(card);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("card");
}

void BabyGroup::ActiveMiniImposter() {
    Baby* spare = miniImposterBaby.get();
    const Baby* leader = leaderBaby.get();
    if (!spare || !leader) return;
    // The offset follows the world's back axis, not the leader's own facing, so turning the leader
    // does not change where the spare appears.
    spare->transform().setPosition(leader->transform().position() +
                                   platform::Vec3::back() * kMiniImposterBehind);
    spare->object().setActive(true);
    babies.emplace_back(spare);
    miniImposterActived = true;
}

// A follower's death only shrinks the squad. A succession starts when the dead baby was the leader
// and somebody is left to take over.
void BabyGroup::Baby_OnBlueBabyDead(Baby* baby) {
    // The dead baby leaves the list before a successor is chosen, so the draw cannot land on it
    // and the size checked below counts only those who remain.
    std::erase_if(babies, [baby](const platform::Ref<Baby>& b) { return b.get() == baby; });
    if (babies.empty() || baby != leaderBaby.get()) return;
    // The last one left while the spare is in play turns imposter before it leads. Clearing the
    // flag keeps this branch from running again until ActiveMiniImposter sets it.
    if (miniImposterActived && babies.size() == 1) {
        Baby* spare = babies.front().get();
        spare->ActiveImposter();
        miniImposterActived = false;
        SetLeadear(spare);
        FollowLeaderWithCamera();
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("mini_imposter");
        return;
    }
    SetLeadear(babies[static_cast<std::size_t>(NextLeaderIndex())].get());
    FollowLeaderWithCamera();
}

// Any baby may take over, except a mini imposter still in reserve.
int BabyGroup::NextLeaderIndex() const {
    // The squad must not be empty here, since the index is used without a check and count is a
    // divisor; Baby_OnBlueBabyDead returns earlier when nobody is left.
    const int count = static_cast<int>(babies.size());
    int index = platform::Random::range(0, count);
    const Baby* drawn = babies[static_cast<std::size_t>(index)].get();
    // Stepping to the neighbour wraps at the end: with three babies and the imposter drawn at 2,
    // (2 + 1) % 3 gives 0. With a single baby the index stays 0, so even an imposter is then
    // returned.
    if (drawn && drawn->IsMiniImposter()) index = (index + 1) % count;
    return index;
}

// A spare that never boarded stays out of sight.
void BabyGroup::Baby_OnBlueBabyFinish(Baby* /*baby*/) {
    if (Baby* spare = miniImposterBaby.get()) spare->object().setActive(false);
}

// Sends the squad to its finish, then closes the run through GameEnd. Once finished is set,
// further calls do nothing until Revive clears it.
void BabyGroup::TriggerWin() {
    if (finished) return;
    OnTriggerWin.raise();
    HideJoyStick();
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->HideReplay();
    for (const platform::Ref<Baby>& ref : babies) {
        Baby* baby = ref.get();
        if (!baby || baby->IsMiniImposter()) continue;
        const Baby::BabyState state = baby->State();
        // A baby in the Win state passes this test, but ChangeState refuses to leave Win, so it
        // stays as it is.
        if (state != Baby::BabyState::Finish && state != Baby::BabyState::Dead)
            baby->ChangeState(Baby::BabyState::Finish);
    }
    // GameEnd sets finished itself and returns early if it is already set, so setting the flag
    // before this call would skip the leader and joystick cleanup.
    GameEnd();
}

void BabyGroup::GameEnd() {
    if (finished) return;
    finished = true;
    if (Baby* leader = leaderBaby.get()) leader->ActiveLeader(false);
    HideJoyStick();
    if (Kivo::Joystick* stick = joystick.get()) stick->ReleaseTouch();
}

// Loads a squad template, places it under the level at babyStartPosition and takes up to the
// requested number of its babies into the list. Finished is cleared first, so it stays cleared
// even when a missing template or level ends the revive early.
void BabyGroup::Revive(int numberBabyRespawn) {
    finished = false;
    const Gameplay* gameplay = Gameplay::Instance.get();
    Level* level = gameplay ? gameplay->Level() : nullptr;
    platform::Ref<platform::Object> source = platform::Resources::load<platform::Object>(kReviveTemplate);
    if (!source || !level) {
        platform::log::error("BabyGroup: no squad template to revive with");
        return;
    }
    platform::Object* revived =
        platform::instantiate(*source, babyStartPosition, platform::Quat::identity(), &level->object());
    const std::vector<Baby*> found = revived->getComponentsInChildren<Baby>(true);
    if (found.empty()) {
        platform::log::error("BabyGroup: the squad template holds no baby");
        return;
    }
    // The scale has to be read before the loop shrinks the models to zero. The first model's scale
    // later serves for the whole group.
    const platform::Transform* firstModel = found.front()->Model();
    const platform::Vec3 modelScale = firstModel ? firstModel->localScale() : platform::Vec3::one();
    // Negative requests become 0 before the cast, which would otherwise turn them into a huge
    // unsigned number. With 3 babies in the template, a request for 5 gives 3 and a request for -1
    // gives 0.
    const std::size_t count =
        std::min(found.size(), static_cast<std::size_t>(std::max(numberBabyRespawn, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        Baby* baby = found[i];
        baby->object().setActive(true);
        if (platform::NavAgent* agent = baby->Agent()) {
            agent->setEnabled(true);
            agent->warp(baby->transform().position());
        }
        babies.emplace_back(baby);
        if (platform::Transform* model = baby->Model()) model->setLocalScale(platform::Vec3::zero());
    }
    // A request for zero babies can leave the list empty, and front() is not allowed on an empty
    // vector.
    if (!babies.empty()) SetLeadear(babies.front().get());
    FollowLeaderWithCamera();
    if (Kivo::Joystick* stick = joystick.get()) stick->object().setActive(true);
    GrowRevived(platform::Ref<platform::Object>(revived), modelScale);
}

void BabyGroup::GrowRevived(platform::Ref<platform::Object> revived, platform::Vec3 scale) const {
    platform::tween::delayedCall(kReviveHiddenSeconds, [revived, scale] {
        // The group may have been destroyed during the wait, so the reference is looked up again
        // when the call runs.
        platform::Object* group = revived.get();
        if (!group) return;
        for (Baby* baby : group->getComponentsInChildren<Baby>(true))
            if (platform::Transform* model = baby->Model())
                platform::tween::scaleTo(platform::Ref<platform::Transform>(model), scale,
                                         kReviveGrowSeconds);
    }).link(revived);
}

}  // namespace Kivo
