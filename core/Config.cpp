#include "core/Config.h"

#include "core/EventManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void Config::Init() {
    if (_initialized) return;
    _initialized = true;
    _experimentManager = std::make_unique<ExperimentManager>();
}

ExperimentManager& Config::ExperiementManager() {
    if (!_experimentManager) _experimentManager = std::make_unique<ExperimentManager>();
    return *_experimentManager;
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
