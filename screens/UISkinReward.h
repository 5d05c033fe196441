#pragma once
// The skin a full skin bar led to, offered for an advertisement: the 3D baby wears it. Opened with the
// SkinData to offer; the next skin bar aims further on whether or not it is taken.

#include "screens/ItemRewardScreen.h"

namespace platform {
class Transform;
}

namespace Kivo {

class SkinController;
class SkinData;

class UISkinReward : public ItemRewardScreen {
public:
    void onCreate() override;
    // `data` is the SkinData to offer (a SkinData*, or a Ref to one).
    void Init(const platform::Any& data) override;

    platform::Ref<SkinData> skin;

    // Editor-set.
    platform::Ref<platform::Transform> rotateCar;  // the turning stand; the code never moves it
    platform::Ref<SkinController> skinController;

protected:
    void Grant() override;
    void LogTaken() override;
    void LogWatch() override;
    void UnknownAnswer(RewardedVideoState state) override;
    SceneID ScreenId() const override { return SceneID::SkinReward; }
    const std::function<void()>& CompleteAction() const override;
};

}  // namespace Kivo
