#include "level/BabyGroup.h"

#include <algorithm>

#include "core/SceneID.h"
#include "core/SceneManager.h"
#include "core/SceneOpenType.h"
#include "level/Baby.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"

namespace Kivo {

void BabyGroup::onCreate() {
    Instance = platform::Ref<BabyGroup>(this);
    babyDead =
        Baby::OnBlueBabyDead.subscribe(platform::Handler<Baby*>::bind(this, &BabyGroup::Baby_OnBlueBabyDead));
}

void BabyGroup::onDestroy() {
    babyDead.reset();
    if (Instance.get() == this) Instance = {};
}

void BabyGroup::Init() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = gameplay ? gameplay->Level() : nullptr;
    if (!level || level->BlueBabies().empty()) {
        platform::log::error("BabyGroup: the level has no squad baby");
        return;
    }
    babies = level->BlueBabies();
    leaderBaby = babies.front();
}

void BabyGroup::StartGame() {
    if (SceneManager* scenes = SceneManager::Instance())
        scenes->OpenScene(SceneID::Home, {}, SceneOpenType::Additive);
}

void BabyGroup::OnStart() {
    released = true;
}

void BabyGroup::TriggerWin() {
    if (finished) return;
    OnTriggerWin.raise();
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->HideReplay();
    for (const platform::Ref<Baby>& baby : babies) {
        if (!baby) continue;
        const Baby::BabyState state = baby->State();
        if (state != Baby::BabyState::Finish && state != Baby::BabyState::Dead)
            baby->ChangeState(Baby::BabyState::Finish);
    }
    GameEnd();
}

void BabyGroup::GameEnd() {
    finished = true;
}

void BabyGroup::Revive(int /*numberBabyRespawn*/) {
    finished = false;
}

int BabyGroup::ActionBabyCount() const {
    return static_cast<int>(std::count_if(babies.begin(), babies.end(), [](const platform::Ref<Baby>& baby) {
        return baby && baby->State() != Baby::BabyState::Finish && baby->State() != Baby::BabyState::Dead;
    }));
}

void BabyGroup::Baby_OnBlueBabyDead(Baby* baby) {
    std::erase_if(babies, [baby](const platform::Ref<Baby>& b) { return b.get() == baby; });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::BabyGroup, "BabyGroup") {
    type.staticInstance(&Kivo::BabyGroup::Instance);
}
