#pragma once
// The next locked weapon, offered for an advertisement: its 3D model turns on the stand. Declining moves
// the offer on to the following locked weapon. The data it is opened with is not read.

#include "screens/ItemRewardScreen.h"

namespace platform {
class Transform;
}

namespace Kivo {

class UIWeaponReward : public ItemRewardScreen {
public:
    void onCreate() override;
    void Init(const platform::Any& data) override;
    // Developer key: N skips to the next locked weapon.
    void onFrame() override;

    // Editor-set: the stand; the model goes under its first child.
    platform::Ref<platform::Transform> rotate;

protected:
    void Grant() override;
    void LogTaken() override;
    void LogWatch() override;
    void Decline() override;
    void UnknownAnswer(RewardedVideoState /*state*/) override {}
    SceneID ScreenId() const override { return SceneID::WeaponReward; }
    const std::function<void()>& CompleteAction() const override;

private:
    void ShowPreview();
};

}  // namespace Kivo
