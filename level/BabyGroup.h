#pragma once
// The squad of one level: its babies, the start and end of its play, and its return on a revive. For
// now it takes the level's squad babies, opens the home overlay, sends the squad to the ship at the
// finish and ends its play; hiding the babies until they appear, steering, grass cutting, the leader's
// succession, the camera's intro flight, the mini imposter and the babies a revive brings back are still
// to come.

#include <vector>

#include "platform/event/Multicast.h"
#include "platform/event/Subscription.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace Kivo {

class Baby;

class BabyGroup : public platform::Behaviour {
public:
    static inline platform::Ref<BabyGroup> Instance;
    // The finish was triggered: the guards stop.
    static inline platform::Multicast<> OnTriggerWin;

    // Sets Instance and listens for deaths before the win judge does.
    void onCreate() override;
    void onDestroy() override;

    // The level's squad babies, the first of them the leader.
    void Init();
    // Opens the home overlay.
    void StartGame();
    // The first tap: the squad is released.
    void OnStart();
    // Once: every able baby runs to the ship.
    void TriggerWin();
    // Once: the squad's play has ended.
    void GameEnd();
    // The squad's play starts again.
    void Revive(int numberBabyRespawn);

    const std::vector<platform::Ref<Baby>>& Babies() const { return babies; }
    Baby* LeaderBaby() const { return leaderBaby.get(); }
    // Babies still there that have neither boarded nor died.
    int ActionBabyCount() const;
    bool Finished() const { return finished; }
    bool Released() const { return released; }

    // The mini imposter has joined the squad and is still in reserve.
    bool miniImposterActived = false;

private:
    void Baby_OnBlueBabyDead(Baby* baby);

    std::vector<platform::Ref<Baby>> babies;
    platform::Ref<Baby> leaderBaby;
    bool finished = false;
    bool released = false;
    platform::Subscription babyDead;
};

}  // namespace Kivo
