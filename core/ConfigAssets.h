#pragma once
// Small data assets of editor-set values. CameraConfig tunes the level camera; FloatData carries one number
// (the ground tile size); ConfigSwitches turns the skill features on for a run; GameConfig is kept for the
// editor, nothing reads it.

#include <string>

#include "platform/assets/DataAsset.h"

namespace Kivo {

class GameConfig : public platform::DataAsset {
public:
    std::string LevelListPath;
    float PatrolRotateSpeed = 0.0f;
    float IdleRotateSpeed = 0.0f;
    float ResetRotateSpeed = 0.0f;
    float IdleRotateDelayDuration = 0.0f;
    float BrainStormDuration = 0.0f;
};

class CameraConfig : public platform::DataAsset {
public:
    float fieldOfView = 33.0f;
    float skyBackGrounScale = 31.0f;
    float xRange = 10.0f;
};

// Turns dormant features on for a run (Config reads it from "Config/Switches"); the game ships without it.
class ConfigSwitches : public platform::DataAsset {
public:
    bool ShowSkillOneTime = false;
    bool ShowSkillEveryReplay = false;
    bool ShowSkillStore = false;
    bool WatchAdsToPlayBonus = false;
};

class FloatData : public platform::DataAsset {
public:
    float Value = 0.0f;
};

}  // namespace Kivo
