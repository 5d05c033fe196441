#pragma once
// The squad of one level: its babies and its leader. It turns the joystick into the leader's velocity and
// the followers' destinations, cuts the grass where the babies walk (one local navigation update a frame
// over the babies' bounding rectangle), picks a new leader when the leader dies, sends the squad to the
// ship at the finish and brings babies back on a revive. It never moves a baby itself: every baby walks
// with its own agent, and the squad only sets destinations, velocities and states.
//
// Its members are spread over files by what they hold: BabyGroup.cpp (creation, start, steering and
// cutting), BabyGroupSquad.cpp (joining, the leader's succession, the win, the end and the revive).

#include <vector>

#include "platform/event/Multicast.h"
#include "platform/event/Subscription.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
}

namespace Kivo {

class Baby;
class Joystick;

class BabyGroup : public platform::Behaviour {
public:
    static inline platform::Ref<BabyGroup> Instance;
    // The finish was triggered: the guards stop.
    static inline platform::Multicast<> OnTriggerWin;
    // The first press with no stick direction; nothing listens.
    static inline platform::Multicast<> OnRunnningStart;
    // Squared length of the move direction below which the squad stands.
    static constexpr float RunDectectDistance = 0.001f;
    // How far ahead of a baby its cut and the leader's destination lie.
    static constexpr float LookAhead = 0.1f;

    // Hides the spare baby and listens for deaths before the win judge does.
    void onCreate() override;
    // Finds the scene's joystick.
    void onStart() override;
    void onDestroy() override;
    void onFrame() override;

    // --- the level's start ---
    // The level's squad babies, the first of them the leader; all hidden until the HUD details appear.
    void Init();
    // The camera follows the leader, the home overlay opens and the start is cut.
    void StartGame();
    // The first tap: the resting joystick picture shows.
    void OnStart();
    // The HUD details appeared: the babies show and steering may start.
    void AppearEffect();

    // --- the squad ---
    void SetLeadear(Baby* baby);
    void AddBaby(Baby* baby);
    void ActiveMiniImposter();
    // A dead guard's door card goes to the leader, unless it already holds one.
    void TakeOpenDoorCard(platform::Object* card);
    // Cuts a circle ahead of every baby; when anything went, one local navigation update over them all.
    void Crave();
    void HideJoyStick();

    // --- the end ---
    // Once: every able baby runs to the ship.
    void TriggerWin();
    // Once: the squad's play has ended.
    void GameEnd();
    // A fresh squad of up to numberBabyRespawn babies at the start point.
    void Revive(int numberBabyRespawn);

    // The joystick's direction on the ground plane, nothing inside the dead zone.
    platform::Vec3 Direction() const;
    const std::vector<platform::Ref<Baby>>& Babies() const { return babies; }
    Baby* LeaderBaby() const { return leaderBaby.get(); }
    Baby* MiniImposterBaby() const { return miniImposterBaby.get(); }
    Kivo::Joystick* Joystick() const { return joystick.get(); }
    // A new list of the babies in their attack.
    std::vector<Baby*> BabiesAttacking() const;
    // Babies still there that have neither boarded nor died.
    int ActionBabyCount() const;
    bool Initialized() const { return initialized; }
    bool IsRunning() const { return isRunning; }
    bool Finished() const { return finished; }
    bool Released() const { return released; }
    bool Driving() const;
    platform::Vec3 BabyStartPosition() const { return babyStartPosition; }

    // Set by the vents while they carry the squad.
    bool Teleporting = false;
    // The mini imposter has joined the squad and is still in reserve.
    bool miniImposterActived = false;
    bool RewardSpeedUp = false;
    float BonusSpeedRate = 0;

    // Editor-set.
    float joystickStay = 0.2f;  // stick magnitudes below it give no direction
    platform::Ref<Baby> miniImposterBaby;
    platform::Ref<platform::Object> dummyJoystick;  // the resting picture while nothing is pressed

private:
    // --- steering (BabyGroup.cpp) ---
    bool Steers() const;
    void OnPress();
    void OnRelease();
    void SteerLeader(platform::Vec3 direction);
    void SteerFollowers(platform::Vec3 direction);
    void RunAll();
    void FollowLeaderWithCamera() const;
    // --- the squad (BabyGroupSquad.cpp) ---
    void Baby_OnBlueBabyDead(Baby* baby);
    void Baby_OnBlueBabyFinish(Baby* baby);
    int NextLeaderIndex() const;
    void GrowRevived(platform::Ref<platform::Object> revived, platform::Vec3 scale) const;

    // Not in Attack, Finish, Win or Jump: the squad may stop or run it.
    static bool Steerable(const Baby& baby);
    static bool FreeToRun(const Baby& baby);
    static void SetActive(const platform::Ref<platform::Object>& object, bool active);

    std::vector<platform::Ref<Baby>> babies;
    platform::Ref<Baby> leaderBaby;
    platform::Ref<Kivo::Joystick> joystick;
    platform::Vec3 babyStartPosition{};
    bool initialized = false;
    bool isRunning = false;
    bool runningStarted = false;
    bool finished = false;
    bool released = false;
    platform::Subscription babyDead;
    platform::Subscription babyFinish;
    platform::Subscription showDetail;
};

}  // namespace Kivo
