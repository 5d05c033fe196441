#pragma once
// The level driver: one per load of the gameplay scene, reached by everything else through Instance. It
// owns the level's flow machine, instantiates the template of the profile's level under the navigation
// surface, keeps the level's running results and carries out the first tap, the win, the loss and the
// revive.
//
// Its members are spread over files by what they hold: Gameplay.cpp (creation, per frame, the HUD's
// buttons), GameplayFlow.cpp (init, first tap, win, loss, revive), GameplayCounters.cpp (coins, keys,
// kills and their streak, rescues, the last blow's slow motion).

#include <functional>
#include <memory>
#include <vector>

#include "combat/KillStreak.h"

#include "level/GameStateManager.h"
#include "level/InitState.h"
#include "level/LoseState.h"
#include "level/PauseState.h"
#include "level/PlayState.h"
#include "level/WinState.h"
#include "platform/engine/MainThread.h"
#include "platform/event/Any.h"
#include "platform/event/Multicast.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace platform {
class Camera;
class Material;
class NavSurface;
class Object;
class Transform;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace platform

namespace Kivo {

class FxController;
class GroundWalkableSizeController;
class Level;
class Ship;

class Gameplay : public platform::Behaviour {
public:
    static inline platform::Ref<Gameplay> Instance;
    // Raised by ShowUIDetail; the squad listens.
    static inline platform::Multicast<> OnShowUIDetail;

    // These outlive the reload of the gameplay scene between levels.
    static inline float StartPlayTime = 0;     // real time at which the current play period started
    static inline int FailCountByLevel = 0;    // consecutive levels lost at least once, ending with this one
    static inline int DieCount = 0;            // losses in the current level, revives included
    static inline bool IsBonus = false;        // the current level is a bonus level
    static inline bool ReplayClicked = false;  // a replay asked for this load; the home overlay clears it

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    // --- flow ---
    // Loads the profile's level and prepares it; the init state runs it.
    void Init();
    void Play();
    void Pause();
    void Resume();
    // The first tap: the squad is released and play time starts.
    void LevelStart();
    // The home overlay shows the shop button, the squad's detail and the drag hint.
    void ShowUIDetail();
    // Once per life of the squad: the profile level has already been raised.
    void Win();
    void Lose();
    void Revive(int numberBabyRespawn);
    // 1 s later the loading shield, then the reward screen with the level's results.
    void ShowRewardUI();
    void OnClickReplay();
    void HideReplay();
    void HideUI();
    void ShowUI();
    // 0.6 s (real time) after the skill draw starts closing: the profile's chosen reward skills apply to
    // the squad, in the order they were chosen, then the leader's equip effect plays.
    void UsingSkills();
    // Restarts the leader's equip effect.
    void EquipEffect();
    // Back from the shop: every baby of the level wears the current skin again, with its appear effect.
    void RefreshSkin();
    void ShowWinFx();
    // The outline of babies hidden behind walls; off while the vents carry the squad under the ground.
    void ShowOutlineWall(bool show);
    // The developer buttons, once unlocked on this device.
    void ShowCheatButtons();
    void AddARescueBaby() { ++RecuseBabyNumber_; }
    // A captive joined the squad, or a rescued one died: the HUD's rescue count, between 0 and the
    // level's captives.
    void RescueWhiteMan();
    void FalldownAWhiteMan();

    // --- coins and keys ---
    // Coins picked up; the counter shows the profile's plus the level's.
    void EarnCoin(int Coin);
    void CollectKey();
    // Every baby of the level holds the profile's weapon again (after the shop, and when a limited weapon
    // runs out).
    void RefreshWeapon();
    // Slots 0 to 2 show a held key below `key`.
    void ShowKeyAmount(int key);
    // The bus's coin change: the counter shows the profile's amount.
    void OnCoinAmountChanged(platform::Any data);

    // --- kills and the last blow ---
    // A guard, gunman, runner or boss died: the guards-left counter, and a streak of kills less than 3 game
    // seconds apart shows its popup from the second kill on.
    void KillRedmans(int number);
    void ShowKillStreak();
    // The counter's punch; a punch still running on another counter stops where it is.
    void TextEffect(platform::ui::Text& text);
    // Whether a blow of up to maxdamage on `enemy` ends the level's enemies.
    bool IsLastEnemy(const platform::Object* enemy, int maxdamage) const;
    // Once per level: the camera zooms in and time slows for the last blow; `action` runs once it is over.
    // Refused (and `action` dropped) when already used or switched off.
    void SlowMotion(platform::Callback action);
    bool UseSlowmotion() const;
    bool Slowing() const { return slowing; }
    bool MotionSlowed() const { return motionSlowed; }
    float NormalVibrate() const { return normalVibrate; }
    float LastHitVibrate() const { return lastHitVibrate; }
    int RedmanKill() const { return redmanKill; }
    int KillStreakNumber() const { return killStreakNumber; }
    int WhitemanRescue() const { return whitemanRescue; }

    // --- what the rest of the level reads ---
    Kivo::Level* Level() const { return level.get(); }
    Kivo::Ship* Ship() const;
    platform::Camera* Camera() const { return camera.get(); }
    platform::Transform* KeyTarget() const { return keyTarget.get(); }
    platform::ui::RectTransform* GemCollectTransform() const { return gemCollectTransform.get(); }
    platform::NavSurface* NavSurface() const { return navSurface.get(); }
    platform::Transform* ActiveWalkable() const { return activeWalkable.get(); }
    platform::Transform* InactiveWalkable() const { return inactiveWalkable.get(); }
    platform::Transform* OptimizingNav() const { return optimizingNav.get(); }
    Kivo::GroundWalkableSizeController* GroundWalkableSizeController() const;
    bool Started() const { return started; }
    // The skill shop stops the squad's steering while it is open.
    void SetStarted(bool value) { started = value; }
    bool WinLevel() const { return winLevel; }
    void SetWinLevel(bool value) { winLevel = value; }
    float LevelPlayTime() const { return levelPlayTime; }
    int RecuseBabyNumber() const { return RecuseBabyNumber_; }
    // The current state is the play state.
    bool Playing() const;
    const GameState* CurrentState() const { return stateManager.CurrentState(); }

    // Picked up in this level, banked into the profile at the win.
    int KeyEarnedAmount = 0;
    int CoinEarnedAmount = 0;


    // Editor-set.
    platform::Ref<platform::Camera> camera;
    platform::Ref<platform::Transform> UIPanel;
    platform::Ref<platform::Object> winFx;
    platform::Ref<platform::ui::Text> levelName;
    platform::Ref<platform::ui::Text> debugLevelNameText;
    platform::Ref<platform::ui::Button> replayButton;
    platform::Ref<platform::ui::Text> textCoin;
    platform::Ref<platform::Object> keyGroup;
    platform::Ref<platform::Transform> keyTarget;
    platform::Ref<platform::NavSurface> navSurface;
    platform::Ref<platform::Transform> activeWalkable;
    platform::Ref<platform::Transform> inactiveWalkable;
    platform::Ref<platform::Transform> optimizingNav;
    platform::Ref<platform::Object> dragToMoveTutorial;
    platform::Ref<platform::ui::RectTransform> gemCollectTransform;
    platform::Ref<platform::ui::Text> redKillText;
    platform::Ref<platform::Object> redmanKillDoneTick;
    platform::Ref<platform::ui::Text> whitemanRescueText;
    platform::Ref<platform::ui::Button> shopButton;
    platform::Ref<platform::ui::Button> settingButton;
    platform::Ref<FxController> fxController;
    std::vector<KillStreakElement> killStreaks;
    std::vector<KillStreakElement> killStreaksNew1;  // replaces killStreaks at creation
    platform::Ref<KillStreak> killStreakTemplate;
    std::shared_ptr<platform::Material> babyHidenMaterial;
    float delaySlowMotion = 0.0f;
    float startTimeScale = 0.3f;
    float slowDuration = 1.2f;  // real seconds
    float endSlowDuration = 0.2f;
    float zoomScale = 0.9f;
    float zoomInDuration = 0.4f;
    float zoomOutDuration = 0.4f;
    float zoomOutDelay = 1.0f;
    float normalVibrate = 0.1f;
    float lastHitVibrate = 0.3f;
    std::vector<platform::Ref<platform::Object>> cheatButtons;

private:
    void ChangeState(GameState& next) { stateManager.ChangeState(&next); }
    static void ResetEnemyIndexes();
    void LoadLevel();
    void WireHudButtons();
    void ShowCounters();
    void CountRescued(int change);
    void ShowGuardsLeft();
    void ShowShopHint();
    platform::Routine SlowMotionSteps(platform::Callback action);
    void FadeInGroups();
    void LogWinEvents();
    void BankEarned();
    void SendEnemiesToWin();
    void RespawnEnemies();
    void OpenRewardScreen();
    void OpenShop();
    platform::Object* CoinGroup() const;

    GameStateManager stateManager;
    InitState initState;
    PlayState playState;
    PauseState pauseState;
    WinState winState;
    LoseState loseState;

    platform::Ref<Kivo::Level> level;
    int RecuseBabyNumber_ = 0;
    int redmanKill = 0;
    int whitemanRescue = 0;
    int killStreakNumber = 0;
    float killStreakTime = 0;
    bool gameEnded = false;
    bool winLevel = false;
    float levelPlayTime = 0;
    bool started = false;
    platform::TweenHandle textTween;
    platform::Ref<platform::Transform> textTweenTarget;
    bool motionSlowed = false;
    bool slowing = false;
};

}  // namespace Kivo
