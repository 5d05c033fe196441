/*
 * Drives a level from load to result. Init loads the level and prepares the HUD and the squad,
 * LevelStart begins play once, and Win or Lose ends it through the shared gameEnded flag, which
 * Revive clears so that play can go on. Coins and keys gather in the earned amounts, and Win adds
 * them to the profile. The managers, the level and the HUD references are looked up when needed
 * and checked for null, so a scene that lacks some of them still runs the other steps.
 */
#include <algorithm>
#include <string>

#include "combat/Boss.h"
#include "combat/Cannon.h"
#include "combat/GunRedMan.h"
#include "combat/RedMan.h"
#include "combat/UFOShip.h"
#include "core/AssetManager.h"
#include "core/Config.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneID.h"
#include "core/SceneManager.h"
#include "core/SceneOpenType.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Field.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "level/GameplayScene.h"
#include "level/GrassMachine.h"
#include "level/Level.h"
#include "level/StarController.h"
#include "platform/assets/Templates.h"
#include "platform/engine/Application.h"
#include "platform/event/Any.h"
#include "platform/log/Log.h"
#include "platform/nav/NavSurface.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "publisher/ZRVSDKManager.h"
#include "screens/GachaController.h"
#include "screens/RewardPopup.h"
#include "screens/RewardSkill.h"
#include "screens/UILose.h"

namespace Kivo {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kGroupFadeIn = 0.3f;
constexpr float kRewardDelay = 1.0f;
// Real seconds between the skill draw starting to close and its skills applying.
constexpr float kUsingSkillsDelay = 0.6f;
// Three keys open the chest room; more are not kept.
constexpr int kMaxKeys = 3;
// The review prompt follows the win of the third level.
constexpr int kReviewLevel = 4;

int profileLevel() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->Level() : 1;
}

SceneManager* scenes() {
    return SceneManager::Instance();
}

void setActive(platform::Object* object, bool active) {
    if (object) object->setActive(active);
}

// Null for a component at the root; setActive above accepts that.
platform::Object* parentObject(const platform::Component& component) {
    platform::Transform* parent = component.transform().parent();
    return parent ? &parent->object() : nullptr;
}

void fadeIn(platform::Object* group) {
    if (!group) return;
    group->setActive(true);
    if (platform::ui::CanvasGroup* canvas = group->getComponent<platform::ui::CanvasGroup>()) {
        // Alpha goes to 0 before the tween starts, so the group does not flash at full strength. A
        // group without a CanvasGroup simply appears at once.
        canvas->setAlpha(0);
        platform::tween::fadeTo(platform::Ref<platform::ui::CanvasGroup>(canvas), 1, kGroupFadeIn);
    }
}

}  // namespace

void Gameplay::Init() {
    platform::Application::setTargetFrameRate(kTargetFrameRate);
    // A reload in the middle of a last blow's slow motion would carry it into this level.
    platform::Time::resetDefaults();
    if (SceneManager* navigator = scenes()) navigator->HideLoading();
    ResetEnemyIndexes();
    // The steps below read level, so the load comes before them. When no level was loaded, the
    // ground keeps its color and IsBonus is false.
    LoadLevel();
    if (levelName) levelName->setText("关卡 " + std::to_string(profileLevel()));
    setActive(dragToMoveTutorial.get(), false);
    HideReplay();
    WireHudButtons();
    if (Field* field = level ? level->Field() : nullptr) field->SetGroundColor(level->SideColor());
    if (FxController* fx = FxController::Instance.get()) fx->InitGrassFx();
    KeyEarnedAmount = 0;
    CoinEarnedAmount = 0;
    IsBonus = level && level->Bonus();
    // With a reward-skill switch on, the skill draw opens before the home overlay and its pick starts the
    // squad.
    if (BabyGroup* group = BabyGroup::Instance.get()) {
        group->Init();
        const Config* config = Config::Instance();
        GachaController* draw = GachaController::Instance();
        // Without a config or a draw the squad starts directly, because there would be no pick to
        // start it.
        if (config && draw && (config->ShowSkillEveryReplay() || config->ShowSkillOneTime()))
            draw->RequestShowGacha();
        else
            group->StartGame();
    }
    // GameplayScene::Replay sets this flag before it reloads and Win clears it, so a replayed
    // attempt does not log another home start.
    if (!GameEventController::Replay)
        if (GameEventController* events = GameEventController::Instance())
            events->LogEvent_HomeStart(profileLevel());
}

// These counts are statics, which a scene reload does not clear. Init zeroes them before LoadLevel
// creates the new level, so its enemies do not inherit the previous load's numbers.
void Gameplay::ResetEnemyIndexes() {
    RedMan::RedmanCount = 0;
    GunRedMan::GunRedmanCount = 0;
    GrassMachine::GrassMachineCount = 0;
    Cannon::CannonCount = 0;
    UFOShip::UFOCount = 0;
}

void Gameplay::LoadLevel() {
    AssetManager::ReloadLevelList();
    AssetManager* assets = AssetManager::Instance();
    Kivo::Level* source = assets ? assets->GetLevel() : nullptr;
    if (!source) return;
    // The level goes under the navigation surface's object when there is one, otherwise under this
    // object.
    platform::Object* parent = navSurface ? &navSurface->object() : &object();
    level = platform::instantiate(platform::Ref<Kivo::Level>(source), parent);
    if (debugLevelNameText) debugLevelNameText->setText(source->object().name());
    // Comes last: the copy has been made and the source's name read, and source is not used after
    // this call.
    assets->ForgetLevel();
}

void Gameplay::WireHudButtons() {
    // The listeners hold a Ref and look the object up at each click, so a click that comes after
    // it is gone does nothing.
    platform::Ref<Gameplay> self(this);
    if (replayButton)
        replayButton->onClick.addListener([self] {
            if (Gameplay* gameplay = self.get()) gameplay->OnClickReplay();
        });
    if (shopButton)
        shopButton->onClick.addListener([self] {
            if (Gameplay* gameplay = self.get()) gameplay->OpenShop();
        });
}

void Gameplay::OpenShop() {
    SceneManager* navigator = scenes();
    if (!navigator) return;
    navigator->OpenScene(SceneID::Shop2, {}, SceneOpenType::Additive);
    navigator->CloseScene(SceneID::Home);
}

void Gameplay::LevelStart() {
    // Runs once per Gameplay object: a later call must not zero the counters in the middle of play
    // or log a second start.
    if (started) return;
    started = true;
    RecuseBabyNumber_ = 0;
    redmanKill = 0;
    ShowCounters();
    setActive(dragToMoveTutorial.get(), false);
    if (levelName) levelName->object().setActive(false);
    FadeInGroups();
    levelPlayTime = 0;
    if (GameEventController* events = GameEventController::Instance())
        events->LogEvent_GameplayStart(profileLevel());
    if (SceneManager* navigator = scenes()) navigator->CloseScene(SceneID::Home);
    if (BabyGroup* group = BabyGroup::Instance.get()) group->OnStart();
    if (level) level->ShowTextTutorial();
    StartPlayTime = platform::Time::realTime();
    if (shopButton) shopButton->object().setActive(false);
}

// The counters' texts sit in the groups that are shown and hidden.
void Gameplay::ShowCounters() {
    if (!level) return;
    if (redKillText) {
        setActive(parentObject(*redKillText), true);
        redKillText->setText(std::to_string(level->MaxRedmanNumber()));
    }
    if (whitemanRescueText) {
        // A level without captives hides the whole counter group instead of showing "0/0".
        const bool captives = level->MaxWhiteBabyNumber() >= 1;
        setActive(parentObject(*whitemanRescueText), captives);
        if (captives) whitemanRescueText->setText("0/" + std::to_string(level->MaxWhiteBabyNumber()));
    }
}

void Gameplay::FadeInGroups() {
    const Config* config = Config::Instance();
    // The replay button appears at the start only while revive is off; a missing config counts as
    // off. Lose hides it again through HideReplay.
    if (replayButton && !(config && config->ReviveEnabled())) replayButton->object().setActive(true);
    fadeIn(CoinGroup());
    if (level && level->HasKey()) fadeIn(keyGroup.get());
}

void Gameplay::ShowUIDetail() {
    // The shop button shows from level 3 on. Without a profile the level reads 1, so the button
    // stays hidden. LevelStart hides it once play begins.
    if (shopButton) shopButton->object().setActive(profileLevel() > 2);
    OnShowUIDetail.raise();
    setActive(dragToMoveTutorial.get(), true);
}

void Gameplay::ShowCheatButtons() {
    for (const platform::Ref<platform::Object>& button : cheatButtons) setActive(button.get(), true);
}

void Gameplay::Win() {
    // Win and Lose share this flag, so the first of them stands. It also keeps a repeated call
    // from adding the earned coins and keys to the profile twice.
    if (gameEnded) return;
    gameEnded = true;
    Profile* profile = Profile::Instance();
    const Field* field = level ? level->Field() : nullptr;
    // Revive raises this count, and winning on a boss field sets it back to 0, so it carries over
    // from level to level until then.
    if (profile && field && field->IsBoss()) profile->SetReviveChapterCount(0);
    // The profile's level has already been raised at this point, so it reads 4 when the third
    // level has just been won.
    if (profileLevel() == kReviewLevel)
        if (ZRVSDKManager* sdk = ZRVSDKManager::Instance()) sdk->Review();
    GameEventController::Replay = false;
    LogWinEvents();
    ChangeState(winState);
    BankEarned();
}

void Gameplay::LogWinEvents() {
    GameEventController* events = GameEventController::Instance();
    if (!events || !level) return;
    // The profile level was raised before the win: the finished level is one below.
    const int finished = profileLevel() - 1;
    const StarController* star = level->StarController();
    // Both comparisons also hold for an empty level: with no captives 0 >= 0 reports that everyone
    // was rescued, and the same goes for the guards.
    events->LogEvent_BabyRecuse(finished, RecuseBabyNumber_ >= level->MaxWhiteBabyNumber());
    events->LogEvent_KillRed(finished, redmanKill >= level->MaxRedmanNumber());
    events->LogEvent_LevelComplete(finished, star ? star->Stars : 0, star ? star->SaveAmount : 0);
    if (KeyEarnedAmount > 0) events->LogEvent_LevelTakeKey(finished);
}

void Gameplay::BankEarned() {
    Profile* profile = Profile::Instance();
    if (!profile) return;
    // With 2 keys held and 2 earned the sum is 4, and 3 are stored. The earned amounts are not
    // cleared here; OpenRewardScreen passes CoinEarnedAmount to the popup.
    profile->SetKeyAmount(std::min(profile->KeyAmount() + KeyEarnedAmount, kMaxKeys));
    profile->SetCoinAmount(profile->CoinAmount() + CoinEarnedAmount);
}

void Gameplay::ShowRewardUI() {
    platform::Ref<Gameplay> self(this);
    // There are two waits, first this delay and then the loading shield. The inner callback looks
    // the object up again, since it may have gone in the meantime.
    platform::tween::delayedCall(kRewardDelay, [self] {
        SceneManager* navigator = scenes();
        if (!navigator) return;
        navigator->ShowLoading(false, 1.0f, [self] {
            if (Gameplay* gameplay = self.get()) gameplay->OpenRewardScreen();
        });
    }).link(self);
}

void Gameplay::UsingSkills() {
    platform::Ref<Gameplay> self(this);
    platform::tween::delayedCall(kUsingSkillsDelay, [self] {
        Gameplay* gameplay = self.get();
        Profile* profile = Profile::Instance();
        GachaController* draw = GachaController::Instance();
        // Checked after the delay and not before it, because the scene or the draw may have gone
        // while it ran.
        if (!gameplay || !profile || !draw) return;
        for (const SkillItemType kind : profile->UsingSkills()) {
            // A skill without a record is logged and passed over; the remaining skills and the
            // equip effect still follow.
            if (RewardSkill* skill = draw->GetSkillItemData(kind)) {
                skill->Excute();
            } else {
                platform::log::error("Gameplay: no SkillDatas asset for " + SkillItemName(kind) +
                                     ", not applied");
            }
        }
        gameplay->EquipEffect();
    }).link(self);
}

void Gameplay::EquipEffect() {
    const BabyGroup* squad = BabyGroup::Instance.get();
    const Baby* leader = squad ? squad->LeaderBaby() : nullptr;
    platform::Object* effect = leader ? leader->equipEffect.get() : nullptr;
    if (!effect) return;
    // An effect that is already active would see no change from switching it on alone, so it goes
    // off first to start again.
    effect->setActive(false);
    effect->setActive(true);
}

void Gameplay::OpenRewardScreen() {
    SceneManager* navigator = scenes();
    if (!navigator) return;
    const StarController* star = level ? level->StarController() : nullptr;
    const Field* field = level ? level->Field() : nullptr;
    // The popup's figures are gathered into data before the gameplay scene, which holds the level
    // and the counters, is closed.
    RewardPopup::Data data{CoinEarnedAmount, star ? star->SaveAmount : 0, whitemanRescue, redmanKill,
                           field && field->IsBoss()};
    navigator->OpenScene(SceneID::Reward, platform::Any(data), SceneOpenType::Additive);
    navigator->CloseScene(SceneID::Gameplay);
}

void Gameplay::Lose() {
    if (gameEnded) return;
    gameEnded = true;
    HideReplay();
    ChangeState(loseState);
    if (BabyGroup* group = BabyGroup::Instance.get()) group->GameEnd();
    SendEnemiesToWin();
}

// Puts the enemies still active in the level into their win state. Null and inactive entries are
// passed over, and a boss takes part only when its isBoss is set.
void Gameplay::SendEnemiesToWin() {
    if (!level) return;
    for (const platform::Ref<RedMan>& redman : level->Redmans())
        if (redman && redman->object().activeInHierarchy()) redman->ChangeState(RedMan::MState::Win);
    for (const platform::Ref<GunRedMan>& gunman : level->GunRedmans())
        if (gunman && gunman->object().activeInHierarchy()) gunman->ChangeState(GunRedMan::MState::Win);
    const Field* field = level->Field();
    if (Boss* boss = field ? field->Boss() : nullptr)
        if (boss->isBoss) boss->ChangeState(Boss::State::Win);
}

void Gameplay::Revive(int numberBabyRespawn) {
    // Without this the resumed level could not end, as Win and Lose would both return at once. The
    // kills and the earned coins are left as they are, so the counters go on from where the squad
    // fell.
    gameEnded = false;
    if (Profile* profile = Profile::Instance())
        profile->SetReviveChapterCount(profile->ReviveChapterCount() + 1);
    ChangeState(playState);
    if (BabyGroup* group = BabyGroup::Instance.get()) group->Revive(numberBabyRespawn);
    RespawnEnemies();
}

// Undoes SendEnemiesToWin after a revive. Dead guards are left out, so those the squad has beaten
// do not come back into the fight.
void Gameplay::RespawnEnemies() {
    if (!level) return;
    for (const platform::Ref<RedMan>& redman : level->Redmans())
        if (redman && redman->object().activeInHierarchy() && redman->State() != RedMan::MState::Dead)
            redman->ChangeStateOnRespawn();
    for (const platform::Ref<GunRedMan>& gunman : level->GunRedmans())
        if (gunman && gunman->object().activeInHierarchy() && gunman->State() != GunRedMan::MState::Dead)
            gunman->ChangeStateOnRespawn();
    const Field* field = level->Field();
    if (Boss* boss = field ? field->Boss() : nullptr) boss->ChangeState(Boss::State::Idle);
}

void Gameplay::OnClickReplay() {
    // A replay is a new attempt, so the lose screen's static count starts from 0; the scene reload
    // alone would not clear it.
    UILose::ReviveCount = 0;
    // Logged before Replay, which without the loading shield asks for the scene reload right away.
    if (GameEventController* events = GameEventController::Instance())
        events->LogEvent_LevelReplayButton(profileLevel());
    if (GameplayScene* screen = GameplayScene::Instance.get()) screen->Replay(false);
}

void Gameplay::RefreshWeapon() {
    const Profile* profile = Profile::Instance();
    const Kivo::Level* current = level.get();
    if (!profile || !current) return;
    // The weapon comes straight from the profile, not from GameplayData::CurrentWeapon, so that
    // record need not be refreshed first.
    for (const platform::Ref<Baby>& baby : current->Babies())
        if (Baby* held = baby.get()) held->SetWeapon(profile->CurrentWeapon());
}

}  // namespace Kivo
