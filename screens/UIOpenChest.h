#pragma once
// The chest room, after a level won with three keys: nine closed chests and three keys to open them.
// Every chest holds 30 to 60 coins except one, placed at creation, that holds the top prize: a skin the
// player does not own yet, or 200 coins once every skin is owned. The top prize lies among the 4th to 9th
// chests opened, so reaching it takes at least one advertisement for three more keys. Leaving sets the
// saved keys to 0 and reopens the gameplay scene.
//
// It prepares itself at creation and never resets its count of opened chests, so each visit is a fresh
// screen (not kept after closing).

#include <vector>

#include "core/Scene.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Object;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace platform

namespace Kivo {

class ChestItemView;
class SkinController;
class SkinData;

class UIOpenChest : public Scene {
public:
    static constexpr int MAX_OPEN = 9;
    static constexpr int kRoomKeys = 3;
    // The top prize is found when this many chests were opened before it: 3 to 8.
    static constexpr int kTopPrizeFirst = 3;
    static constexpr int kTopPrizeLast = 8;
    static constexpr int kPreviewLayer = 5;
    static constexpr float kNoThanksDelay = 2.0f;
    static constexpr float kPrizePopSeconds = 1.0f;
    static constexpr float kGiftAcceptDelay = 1.0f;
    static constexpr float kPrizeFadeSeconds = 0.2f;
    static constexpr float kConfettiCloseDelay = 2.0f;

    void onCreate() override;
    void onEnable() override;
    // The room was opened: the loading shield that covered the way here goes.
    void Init(const platform::Any& data) override;
    void HideLoading();

    // A chest's tap, while keys last.
    void OnItemOpen(ChestItemView* chest);
    // Three more keys for a watched advertisement, once the keys are spent.
    void OnAdsButtonClicked();
    void OnGiftAccepted();
    // No-thanks, close, or every chest open: the saved keys go to 0 and the level follows.
    void Leave();

    int OpenCount() const { return openCount; }
    const SkinData* TopPrizeSkin() const { return skin.get(); }

    int openCount = 0;
    int Key = 0;
    int topPrizeIndex = kTopPrizeFirst;
    bool adsHidedBySkinShowing = false;
    platform::Ref<SkinData> skin;
    bool leaving = false;

    // Editor-set.
    std::vector<platform::Ref<ChestItemView>> items;
    std::vector<platform::Ref<platform::Object>> keys;
    platform::Ref<platform::ui::Button> adsButton;
    platform::Ref<platform::ui::Button> closeButton;
    platform::Ref<platform::ui::Button> noThanksButton;
    std::vector<int> normalGems{30, 40, 50, 60};
    int topGem = 200;
    platform::Ref<platform::Object> topPrizeGemGroup;
    platform::Ref<platform::ui::Text> topPrizeGemText;
    platform::Ref<platform::Object> PanelTopPrize;
    platform::Ref<platform::Object> confettiFx;
    platform::Ref<platform::ui::Text> globalGemText;
    platform::Ref<platform::Object> keyGroup;
    platform::Ref<SkinController> skinController;
    platform::Ref<SkinController> topPrizeSkin;
    platform::Ref<platform::ui::Button> giftAcceptButton;

private:
    void PlaceTopPrize();
    void BindButtons();
    void ShowKeys(int amount);
    void ShowTopPrizePanel();
    void OfferMoreKeys();
    platform::Routine IE_NoThankButton();
    void CloseRoom();
    void ShowGlobalGems();
    bool PrizePanelShowing() const;
};

}  // namespace Kivo
