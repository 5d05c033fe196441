/*
 * Sets up a skill draw, shows it and pays out a coin pick. Creation matches each button with its
 * skill asset and hides it; the start routine then grows the buttons in, so the slots have to be
 * filled before ShowItems runs. A pick comes back through OnCollectAction, which disables the
 * buttons together. While enabled, the popup mirrors the profile's coins in textCoin.
 * CollectGemAnimation first moves coin pictures and counts that text up, and the profile itself
 * changes when the last coin lands.
 */
#include "screens/GachaPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "screens/GachaController.h"
#include "screens/RewardSkill.h"
#include "screens/RewardSkillItem.h"

namespace Kivo {
namespace {

constexpr float kFirstShowDelay = 0.5f;
constexpr float kShowStagger = 0.15f;
constexpr float kBurstUnits = 100.0f;
constexpr float kFlyDelay = 0.7f;
constexpr float kCounterDelay = 1.05f;
constexpr float kCoinVolume = 0.8f;

// Subscribe and Unsubscribe both take their handler from here, so the two calls name the same
// object and method and can be matched up.
EventManager::Handler coinHandler(GachaPopup* popup) {
    return EventManager::Handler::bind(popup, &GachaPopup::OnCoinAmountChangedHandler);
}

}  // namespace

void GachaPopup::onCreate() {
    Instance = platform::Ref<GachaPopup>(this);
    if (GameEventController* events = GameEventController::Instance()) {
        events->SkillsGachaTotalShow();
        events->SkillsGachaShow();
        if (GameEventController::Replay) {
            events->SkillsGachaReplay();
            events->SkillsGachaTotalReplay();
        }
    }
    GachaController* controller = GachaController::Instance();
    if (controller) skillItems = controller->GetSkillItems();
    // The smallest of the three sizes bounds the loop: 3 buttons, 2 drawn skills and 3 data slots
    // give 2 passes. Without a controller skillItems stays empty, so there are 0 passes and
    // controller is not dereferenced.
    const std::size_t offered = std::min({items.size(), skillItems.size(), datas.size()});
    for (std::size_t i = 0; i < offered; ++i) {
        RewardSkill* data = controller->GetSkillItemData(skillItems[i]);
        // A kind the content has no asset for leaves its button empty: shown, but it takes nothing.
        if (!data) {
            platform::log::error("GachaPopup: no SkillDatas asset for " + SkillItemName(skillItems[i]) +
                                 ", its button stays empty");
            continue;
        }
        // The index i ties button, skill kind and data slot together; a skipped kind leaves its
        // slot null rather than moving later ones down.
        datas[i] = platform::Ref<RewardSkill>(data);
        RewardSkillItem* item = items[i].get();
        if (!item) continue;
        item->object().setActive(false);
        item->Init(data);
        platform::Ref<GachaPopup> self(this);
        item->OnCollectAction = [self] {
            if (GachaPopup* popup = self.get()) popup->DisableAllItem();
        };
    }
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->HideUI();
    if (Profile* profile = Profile::Instance()) profile->ClearUsingSkill();
}

void GachaPopup::onStart() {
    startRoutine(ShowItems());
}

platform::Routine GachaPopup::ShowItems() {
    co_await platform::wait::seconds(kFirstShowDelay);
    for (std::size_t i = 0; i < items.size(); ++i) {
        RewardSkillItem* item = items[i].get();
        if (item) {
            item->object().setActive(true);
            platform::Ref<platform::Transform> growing(&item->transform());
            // Zero scale is set in the same step as the activation, so the button is not seen at
            // full size before its delayed growth begins.
            growing->setLocalScale(platform::Vec3::zero());
            // The tween's delay adds to the frame waited on each pass: buttons 0, 1 and 2 get 0,
            // 0.15 and 0.3 s, each counted from its own frame.
            platform::tween::scaleTo(growing, 1.0f, scaleDuration)
                .setEase(platform::Ease::OutBack)
                .setDelay(kShowStagger * static_cast<float>(i))
                .onComplete([] {
                    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("item_show");
                });
        }
        co_await platform::wait::nextFrame();
    }
}

void GachaPopup::onEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->Subscribe(EventType::CoinAmountChanged, coinHandler(this));
    // Reads the balance at once, since the subscription only reports later changes.
    OnCoinAmountChangedHandler({});
}

void GachaPopup::onDisable() {
    // Cleared only while it still points here, so disabling an old popup can't wipe the reference
    // to a newer one.
    if (Instance.get() == this) Instance = {};
    if (EventManager* bus = EventManager::Instance())
        bus->Unsubscribe(EventType::CoinAmountChanged, coinHandler(this));
}

void GachaPopup::OnCoinAmountChangedHandler(platform::Any /*data*/) {
    const Profile* profile = Profile::Instance();
    if (textCoin && profile) textCoin->setText(std::to_string(profile->CoinAmount()));
}

void GachaPopup::DisableAllItem() {
    for (const platform::Ref<RewardSkillItem>& item : items)
        if (item) item->DisableButton();
}

void GachaPopup::AnimateOut() {
    Popup::AnimateOut();
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->UsingSkills();
}

void GachaPopup::CollectGemAnimation(platform::Vec3 startPoint, int coinAmount) {
    platform::Object* coins = gemGroup.get();
    const platform::Transform* target = gemPoint.get();
    if (!coins || !target) {
        // Without a flight the coins are still paid, and the draw still closes.
        platform::log::error("GachaPopup: no gemGroup or gemPoint, the coins are paid without a flight");
        if (Profile* profile = Profile::Instance())
            profile->SetCoinAmount(profile->CoinAmount() + coinAmount);
        if (SceneManager* scenes = SceneManager::Instance()) scenes->ClosePopup();
        return;
    }
    // The group moves first: the coins are then zeroed in its local space, so they all start out
    // from startPoint.
    coins->transform().setPosition(startPoint);
    const platform::Vec3 to = target->position();
    const int count = coins->transform().childCount();
    // Turns 100 local units into a world distance, since the burst below works on world positions;
    // a lossy scale of 0.01 gives a radius of 1.
    const float spread = kBurstUnits * coins->transform().lossyScale().x;
    for (int k = 0; k < count; ++k) {
        platform::Transform& coin = *coins->transform().child(k);
        coin.setLocalPosition(platform::Vec3::zero());
        coin.object().setActive(true);
        // Normalizing keeps just the direction, so the coins burst onto a ring of that radius
        // instead of scattering inside it.
        const platform::Vec2 out = platform::Random::insideUnitCircle().normalized() * spread;
        const platform::Ref<platform::Transform> flying(&coin);
        // Coin k arrives after 0.4 + 0.7 + 0.05k + 0.35 s: 1.45 s for the first, 1.9 s for the
        // tenth. The delay grows with k, so the highest index lands last and can carry the single
        // payment.
        const bool last = k + 1 == count;
        platform::tween::sequence()
            .append(platform::tween::move(flying, coin.position() + platform::Vec3(out.x, out.y, 0.0f),
                                          explodeTime))
            .appendInterval(kFlyDelay + delayMoveTime * static_cast<float>(k))
            .append(platform::tween::move(flying, to, flyTime))
            .appendCallback([last, coinAmount] {
                if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("gem03", kCoinVolume);
                if (!last) return;
                if (Profile* profile = Profile::Instance())
                    profile->SetCoinAmount(profile->CoinAmount() + coinAmount);
                if (SceneManager* scenes = SceneManager::Instance()) scenes->ClosePopup();
            });
    }
    const Profile* profile = Profile::Instance();
    if (!textCoin || !profile) return;
    // Read before the landing pays, so the text counts up from the old balance: 120 with a prize
    // of 50 runs to 170. This changes the display only.
    const int start = profile->CoinAmount();
    const platform::Ref<platform::ui::Text> shown = textCoin;
    platform::tween::delayedCall(kCounterDelay, [shown, start, coinAmount, count] {
        platform::tween::virtualFloat(static_cast<float>(start), static_cast<float>(start + coinAmount),
                                      delayMoveTime * static_cast<float>(count - 2), [shown](float value) {
                                          if (platform::ui::Text* text = shown.get())
                                              text->setText(std::to_string(std::lround(value)));
                                      });
    }).link(shown);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GachaPopup, "GachaPopup") {
    type.inherits<Kivo::Popup>();
    type.field("items", &Kivo::GachaPopup::items);
    type.field("textCoin", &Kivo::GachaPopup::textCoin);
    type.field("delayScale", &Kivo::GachaPopup::delayScale);
    type.field("scaleDuration", &Kivo::GachaPopup::scaleDuration);
    type.field("gemPoint", &Kivo::GachaPopup::gemPoint);
    type.field("gemGroup", &Kivo::GachaPopup::gemGroup);
}
