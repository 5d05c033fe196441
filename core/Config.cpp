#include "core/Config.h"

#include <string>

#include "core/ConfigAssets.h"
#include "core/EventManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"

namespace Kivo {

void Config::onCreate() {
    const platform::Ref<ConfigSwitches> found = platform::Resources::load<ConfigSwitches>("Config/Switches");
    const ConfigSwitches* turnedOn = found.get();
    if (!turnedOn) return;
    switches = {turnedOn->ShowSkillOneTime, turnedOn->ShowSkillEveryReplay, turnedOn->ShowSkillStore,
                turnedOn->WatchAdsToPlayBonus};
    platform::log::info("Config: switches from the content: ShowSkillOneTime " +
                        std::to_string(switches.ShowSkillOneTime) + ", ShowSkillEveryReplay " +
                        std::to_string(switches.ShowSkillEveryReplay) + ", ShowSkillStore " +
                        std::to_string(switches.ShowSkillStore) + ", WatchAdsToPlayBonus " +
                        std::to_string(switches.WatchAdsToPlayBonus));
}

void Config::Init() {
    if (_initialized) return;
    _initialized = true;
    MakeExperimentManager();
}

ExperimentManager& Config::ExperiementManager() {
    if (!_experimentManager) MakeExperimentManager();
    return *_experimentManager;
}

void Config::MakeExperimentManager() {
    _experimentManager = std::make_unique<ExperimentManager>();
    _experimentManager->showSkillStore = switches.ShowSkillStore;
    _experimentManager->watchAdsToPlayBonus = switches.WatchAdsToPlayBonus;
}

void Config::onFrame() {
    LoadConfigs();
}

void Config::LoadConfigs() {
    setEnabled(false);
    if (EventManager* bus = EventManager::Instance()) bus->Annouce(EventType::ConfigsLoaded, {});
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Config, "Config") {
    type.field("shopSkillPrice", &Kivo::Config::shopSkillPrice);
    type.field("shopSkillReRollPrice", &Kivo::Config::shopSkillReRollPrice);
}
