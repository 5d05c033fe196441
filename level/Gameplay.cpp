/*
 * Brings up the level driver, runs its per-frame work and answers lookups from the rest of the
 * level. onCreate publishes Instance and puts the HUD in its starting look, onEnable fills the
 * coin counter, and onStart enters the init state, which sets the flow going. From then on onFrame
 * advances the timers and passes the frame to the current state through stateManager. The state
 * objects are members, so their addresses identify them and they live as long as the driver.
 */
#include "level/Gameplay.h"

#include "combat/GiantRune.h"
#include "combat/InvisibleRune.h"
#include "combat/SpeedupRune.h"
#include "core/EventManager.h"
#include "core/Profile.h"
#include "core/SceneID.h"
#include "core/SceneManager.h"
#include "level/Field.h"
#include "level/FxController.h"
#include "level/GroundWalkableSizeController.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/nav/NavSurface.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Kivo {
namespace {

// A kill streak ends after this long without a kill.
constexpr float kKillStreakReset = 3.0f;

// Subscribing and unsubscribing both build their handler here, so the two name the same object and
// method.
EventManager::Handler coinHandler(Gameplay* gameplay) {
    return EventManager::Handler::bind(gameplay, &Gameplay::OnCoinAmountChanged);
}

}  // namespace

void Gameplay::onCreate() {
    Instance = platform::Ref<Gameplay>(this);
    gameEnded = false;
    // A level that ended while one of these powers ran leaves nothing of it to the next.
    GiantRune::IsActive = false;
    InvisibleRune::IsActive = false;
    // Overwrites the editor's killStreaks even when the new list is empty, which is why the check
    // comes after the copy.
    killStreaks = killStreaksNew1;
    if (killStreaks.empty()) platform::log::error("Gameplay: no kill streak popups are set; streaks show none");
    // The counter's parent is hidden, not just the text, so whatever else sits in that group goes
    // with it.
    if (platform::Object* coins = CoinGroup()) coins->setActive(false);
    if (keyGroup) keyGroup->setActive(false);
    if (const Profile* profile = Profile::Instance()) ShowKeyAmount(profile->KeyAmount());
    if (redmanKillDoneTick) redmanKillDoneTick->setActive(false);
    SpeedupRune::Reset();
    // The HUD replay button is never shown: nothing gives it back its size.
    if (replayButton) {
        replayButton->setInteractable(false);
        // Zero scale makes the button invisible while its object stays active; HideReplay is what
        // switches the object off.
        replayButton->transform().setLocalScale(platform::Vec3{});
    }
}

void Gameplay::onEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->Subscribe(EventType::CoinAmountChanged, coinHandler(this));
    // The bus only reports changes, so the counter is filled by hand here. It also catches up on
    // changes missed while this component was disabled.
    OnCoinAmountChanged({});
}

void Gameplay::onDisable() {
    // Without this the bus would keep a handler bound to a disabled, and later destroyed, driver.
    if (EventManager* bus = EventManager::Instance())
        bus->Unsubscribe(EventType::CoinAmountChanged, coinHandler(this));
}

void Gameplay::onStart() {
    // Init's work may already move the flow on from inside this call, so the current state
    // afterwards need not be initState.
    ChangeState(initState);
    if (settingButton)
        settingButton->onClick.addListener([] {
            if (SceneManager* scenes = SceneManager::Instance()) scenes->OpenPopup(SceneID::Settings);
        });
}

void Gameplay::onFrame() {
    const float frameTime = platform::Time::frameTime();
    killStreakTime += frameTime;
    // The streak drops at exactly 3 seconds as well as beyond. The timer is not restarted here, so
    // the count is held at 0 on each later frame until the timer is set back.
    if (killStreakTime >= kKillStreakReset) killStreakNumber = 0;
    levelPlayTime += frameTime;
    // Runs after the timers, so the state's work sees this frame's play time and a streak that has
    // already lapsed.
    stateManager.Execute();
}

void Gameplay::onDestroy() {
    // A driver from a newer scene load may already be registered; only the one still registered
    // clears the entry.
    if (Instance.get() == this) Instance = {};
}

void Gameplay::Play() {
    // Does nothing when play is already the current state: ChangeState refuses it, so neither Exit
    // nor Enter runs again.
    ChangeState(playState);
}
void Gameplay::Pause() {
    ChangeState(pauseState);
}
void Gameplay::Resume() {
    // Takes the same road as Play, so leaving the pause runs the pause state's Exit and then the
    // play state's Enter in full.
    ChangeState(playState);
}
bool Gameplay::Playing() const {
    // Compares addresses, so it holds only for this driver's own play state; before onStart there
    // is no current state and the answer is false.
    return CurrentState() == &playState;
}

// Looked up afresh through the level and its field at each call, so callers must expect null until
// both exist and should not count on an earlier answer.
Kivo::Ship* Gameplay::Ship() const {
    const Kivo::Field* field = level ? level->Field() : nullptr;
    return field ? field->Ship() : nullptr;
}

Kivo::GroundWalkableSizeController* Gameplay::GroundWalkableSizeController() const {
    return getComponent<Kivo::GroundWalkableSizeController>();
}

// Null when the counter is not set or has no parent; onCreate then leaves the coin display as it
// is.
platform::Object* Gameplay::CoinGroup() const {
    platform::Transform* parent = textCoin ? textCoin->transform().parent() : nullptr;
    return parent ? &parent->object() : nullptr;
}

void Gameplay::HideReplay() {
    if (replayButton) replayButton->object().setActive(false);
}

void Gameplay::HideUI() {
    if (UIPanel) UIPanel->object().setActive(false);
}

void Gameplay::ShowUI() {
    // Switches the whole panel back on, but children that were switched off themselves, such as a
    // replay button after HideReplay, stay hidden.
    if (UIPanel) UIPanel->object().setActive(true);
}

void Gameplay::ShowWinFx() {
    if (winFx) winFx->setActive(true);
}

void Gameplay::ShowOutlineWall(bool show) {
    // The value is written into the shared material, not into one baby, so everything drawn with
    // that material changes together.
    if (babyHidenMaterial) babyHidenMaterial->setFloat("_show", show ? 1.0f : 0.0f);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Gameplay, "Gameplay") {
    type.field("camera", &Kivo::Gameplay::camera);
    type.field("UIPanel", &Kivo::Gameplay::UIPanel);
    type.field("winFx", &Kivo::Gameplay::winFx);
    type.field("levelName", &Kivo::Gameplay::levelName);
    type.field("debugLevelNameText", &Kivo::Gameplay::debugLevelNameText);
    type.field("replayButton", &Kivo::Gameplay::replayButton);
    type.field("textCoin", &Kivo::Gameplay::textCoin);
    type.field("keyGroup", &Kivo::Gameplay::keyGroup);
    type.field("keyTarget", &Kivo::Gameplay::keyTarget);
    type.field("navSurface", &Kivo::Gameplay::navSurface);
    type.field("activeWalkable", &Kivo::Gameplay::activeWalkable);
    type.field("inactiveWalkable", &Kivo::Gameplay::inactiveWalkable);
    type.field("optimizingNav", &Kivo::Gameplay::optimizingNav);
    type.field("dragToMoveTutorial", &Kivo::Gameplay::dragToMoveTutorial);
    type.field("gemCollectTransform", &Kivo::Gameplay::gemCollectTransform);
    type.field("redKillText", &Kivo::Gameplay::redKillText);
    type.field("redmanKillDoneTick", &Kivo::Gameplay::redmanKillDoneTick);
    type.field("whitemanRescueText", &Kivo::Gameplay::whitemanRescueText);
    type.field("shopButton", &Kivo::Gameplay::shopButton);
    type.field("settingButton", &Kivo::Gameplay::settingButton);
    type.field("fxController", &Kivo::Gameplay::fxController);
    // Whatever the editor sets here gives way to killStreaksNew1 in onCreate, so popups have to be
    // set in the next field.
    type.field("killStreaks", &Kivo::Gameplay::killStreaks);
    type.field("killStreaksNew1", &Kivo::Gameplay::killStreaksNew1);
    type.field("killStreakTemplate", &Kivo::Gameplay::killStreakTemplate);
    type.field("babyHidenMaterial", &Kivo::Gameplay::babyHidenMaterial);
    type.field("delaySlowMotion", &Kivo::Gameplay::delaySlowMotion);
    type.field("startTimeScale", &Kivo::Gameplay::startTimeScale);
    type.field("slowDuration", &Kivo::Gameplay::slowDuration);
    type.field("endSlowDuration", &Kivo::Gameplay::endSlowDuration);
    type.field("zoomScale", &Kivo::Gameplay::zoomScale);
    type.field("zoomInDuration", &Kivo::Gameplay::zoomInDuration);
    type.field("zoomOutDuration", &Kivo::Gameplay::zoomOutDuration);
    type.field("zoomOutDelay", &Kivo::Gameplay::zoomOutDelay);
    type.field("normalVibrate", &Kivo::Gameplay::normalVibrate);
    type.field("lastHitVibrate", &Kivo::Gameplay::lastHitVibrate);
    type.field("cheatButtons", &Kivo::Gameplay::cheatButtons);
    type.staticInstance(&Kivo::Gameplay::Instance);
}
