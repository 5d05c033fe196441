#include "core/ConfigAssets.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::GameConfig, "GameConfig") {
    type.field("LevelListPath", &Kivo::GameConfig::LevelListPath);
    type.field("PatrolRotateSpeed", &Kivo::GameConfig::PatrolRotateSpeed);
    type.field("IdleRotateSpeed", &Kivo::GameConfig::IdleRotateSpeed);
    type.field("ResetRotateSpeed", &Kivo::GameConfig::ResetRotateSpeed);
    type.field("IdleRotateDelayDuration", &Kivo::GameConfig::IdleRotateDelayDuration);
    type.field("BrainStormDuration", &Kivo::GameConfig::BrainStormDuration);
}

MEADOWRAID_TYPE(Kivo::CameraConfig, "CameraConfig") {
    type.field("fieldOfView", &Kivo::CameraConfig::fieldOfView);
    type.field("skyBackGrounScale", &Kivo::CameraConfig::skyBackGrounScale);
    type.field("xRange", &Kivo::CameraConfig::xRange);
}

MEADOWRAID_TYPE(Kivo::FloatData, "FloatData") {
    type.field("Value", &Kivo::FloatData::Value);
}

MEADOWRAID_TYPE(Kivo::ConfigSwitches, "ConfigSwitches") {
    type.field("ShowSkillOneTime", &Kivo::ConfigSwitches::ShowSkillOneTime);
    type.field("ShowSkillEveryReplay", &Kivo::ConfigSwitches::ShowSkillEveryReplay);
    type.field("ShowSkillStore", &Kivo::ConfigSwitches::ShowSkillStore);
    type.field("WatchAdsToPlayBonus", &Kivo::ConfigSwitches::WatchAdsToPlayBonus);
}
