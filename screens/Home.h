#pragma once
// The home overlay over a freshly loaded level, before the first tap: the chapter's progress dots with the
// current level marked and the chapter boss's pictures; on the first level after a beaten boss (6, 13,
// 20, ...) a fanfare changes the old boss's picture for the new one. When its short show is over it asks
// the level driver to show the level's detail interface, which is what makes the squad appear.
//
// A kept overlay sets itself up again on every opening.

#include <memory>
#include <vector>

#include "core/Scene.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Animator;
class AnimationClip;
class Object;
class Transform;
namespace ui {
class Image;
}
}  // namespace platform

namespace Kivo {

class Home : public Scene {
public:
    // Without the fanfare, the overlay waits this long (game time) before the details show.
    static constexpr float DetailDelay = 0.1f;
    static constexpr float kNewBossDelay = 3.0f;
    static constexpr float kSettle = 0.3f;

    // The level is the first after a beaten boss, where the fanfare plays (unless entered by a replay).
    static bool BossBeatenBefore(int level, int progressLevel);

    // Editor-set.
    platform::Ref<platform::Transform> progress;
    platform::Ref<platform::Transform> progressTarget;
    // Seven dots, each with child 1 passed and child 2 current.
    std::vector<platform::Ref<platform::Object>> listStep;
    platform::Ref<platform::Animator> bossAvatarAnimator;
    std::shared_ptr<platform::AnimationClip> bossAvatarAnimation;
    platform::Ref<platform::ui::Image> currentBoss;
    platform::Ref<platform::ui::Image> nextBoss;
    std::vector<platform::Ref<platform::ui::Image>> bossAvatarsShow;

    void onEnable() override;

    // The fanfare played at the latest opening.
    bool Fanfare() const { return fanfare; }

private:
    void ShowProgress();
    // The pictures and the wait before the details.
    float ShowBosses();
    platform::Routine ShowDetailLater(float wait);

    bool fanfare = false;
};

}  // namespace Kivo
