/*
 * Reloads the gameplay scene for replays and developer operations, and watches screen presses for
 * the unlock of the developer buttons. The operations that move the profile's level do so first
 * and then reload, so the new scene starts from the changed profile. Presses go from onFrame
 * through CornerOf to CountCheatTap, which compares them with the parsed sequence and unlocks at
 * the last match. The unlock flag and the variant texts are static and outlive a reload, while the
 * press counter belongs to the instance and starts again from 0.
 */
#include "level/GameplayScene.h"

#include <charconv>
#include <string_view>

#include "core/Ads.h"
#include "core/Config.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneID.h"
#include "core/SceneManager.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderWorld.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "publisher/ZRVEnums.h"

#ifndef MEADOWRAID_CHEAT_SEQUENCE
#define MEADOWRAID_CHEAT_SEQUENCE ""
#endif

namespace Kivo {
namespace {

constexpr std::string_view kCheatUIActived = "CheatUIActived";
constexpr int kFirstChapterLevels = 5;
constexpr int kChapterLevels = 7;

void reloadGameplay() {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ReloadScene(SceneID::Gameplay);
}

std::string_view abName(AB ab) {
    switch (ab) {
        case AB::Origin:
            return "Origin";
        case AB::NewLevel2:
            return "NewLevel2";
        case AB::NewShips:
            return "NewShips";
    }
    return "Unknown";
}

ExperimentManager* experiments() {
    Config* config = Config::Instance();
    return config ? &config->ExperiementManager() : nullptr;
}

// One bad item empties the whole result. "1,,2" and "1, 2" both fail, because from_chars accepts
// neither an empty item nor a leading space; "1,2," passes, because nothing is left to read after
// the last comma.
std::vector<int> parseSequence(std::string_view text) {
    std::vector<int> corners;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        int corner = 0;
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), corner);
        // The end check rejects an item such as "3a", which from_chars would otherwise read as 3.
        if (error != std::errc() || end != item.data() + item.size() || corner < 1 || corner > 4) return {};
        corners.push_back(corner);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return corners;
}

}  // namespace

int GameplayScene::CornerOf(platform::Vec2 position, platform::Vec2 screen) {
    // A screen without a size would mean a division by zero below; it counts as no corner.
    if (screen.x <= 0 || screen.y <= 0) return 0;
    // Each axis is scaled on its own, so the zones keep their share of the screen at any size. On
    // a 540 by 960 screen a press at (40, 940) becomes (80, 1880), which is inside 100 from the
    // left and above 1820, so corner 1.
    const float x = position.x / screen.x * kReferenceScreen.x;
    const float y = position.y / screen.y * kReferenceScreen.y;
    const bool left = x < kCornerZone;
    const bool right = x > kReferenceScreen.x - kCornerZone;
    const bool bottom = y < kCornerZone;
    const bool top = y > kReferenceScreen.y - kCornerZone;
    if (top && left) return 1;
    if (top && right) return 2;
    if (bottom && right) return 3;
    if (bottom && left) return 4;
    return 0;
}

const std::vector<int>& GameplayScene::CheatSequence() {
    // The static is filled on the first call only, so the setting is parsed once. Callers get
    // either ten corners or none, never a shorter list.
    static const std::vector<int> sequence = [] {
        std::vector<int> corners = parseSequence(MEADOWRAID_CHEAT_SEQUENCE);
        if (static_cast<int>(corners.size()) == kSequenceLength) return corners;
        platform::log::error("The developer unlock is off: its build setting is not ten corners from 1 to 4");
        return std::vector<int>();
    }();
    return sequence;
}

int GameplayScene::ReplayChapterLevel(int level) {
    if (level <= kFirstChapterLevels) return 1;
    // Later chapters start at 6, 13, 20 and so on. For level 14, (14 - 6) % 7 is 1, which gives
    // 13; for level 12 the remainder is 6, which gives 6.
    return level - (level - (kFirstChapterLevels + 1)) % kChapterLevels;
}

bool GameplayScene::CheatUIActived() {
    return platform::PrefStore::getInt(kCheatUIActived, 0) == 1;
}

void GameplayScene::SetCheatUIActived(bool value) {
    platform::PrefStore::setInt(kCheatUIActived, value ? 1 : 0);
}

void GameplayScene::onCreate() {
    Instance = platform::Ref<GameplayScene>(this);
    ExperimentManager* experiment = experiments();
    if (!experiment) return;
    // The list is static and still holds the texts of the previous load; without the clear each
    // reload would append them again.
    abTexts.clear();
    for (int i = 0; i < experiment->TestCount(); ++i) abTexts.push_back(std::to_string(i));
    // Comes before the log line, which reads the variant back from the label.
    ShowAbText();
    platform::log::error(platform::text::format(" AB Test: {0} = {1}",
                                                std::string(abName(experiment->ABTest())),
                                                abText ? abText->text() : std::string()));
    if (!abButton) return;
    platform::Ref<GameplayScene> self(this);
    abButton->onClick.addListener([self] {
        GameplayScene* screen = self.get();
        ExperimentManager* switching = experiments();
        if (!screen || !switching) return;
        switching->NextTestIndex();
        screen->ShowAbText();
    });
}

void GameplayScene::ShowAbText() {
    const ExperimentManager* experiment = experiments();
    if (!abText || !experiment) return;
    const int index = experiment->TestIndex();
    // An index outside the list leaves the label as it was.
    if (index >= 0 && index < static_cast<int>(abTexts.size()))
        abText->setText(abTexts[static_cast<std::size_t>(index)]);
}

void GameplayScene::onStart() {
    if (!CheatEnabled && !CheatUIActived()) return;
    if (Gameplay* driver = gameplay.get()) driver->ShowCheatButtons();
}

void GameplayScene::onFrame() {
    // Only the flag of this run ends the watch. When the buttons show because of the stored
    // preference alone, presses are still counted.
    if (CheatEnabled || !platform::Input::pointerDown(0)) return;
    const platform::Vec2 screen(static_cast<float>(platform::Display::width()),
                                static_cast<float>(platform::Display::height()));
    CountCheatTap(CornerOf(platform::Input::pointerPosition(), screen));
}

bool GameplayScene::CountCheatTap(int corner) {
    const std::vector<int>& sequence = CheatSequence();
    if (CheatEnabled || sequence.empty()) return false;
    // cheatCounter is the index of the corner expected next. A wrong press only resets it and is
    // not tried as a new first corner: for a sequence that begins 1, 2, the presses 1, 1, 2 leave
    // the counter at 0.
    if (corner == 0 || corner != sequence[static_cast<std::size_t>(cheatCounter)]) {
        cheatCounter = 0;
        return false;
    }
    // After the last match the counter equals the sequence's length. CheatEnabled, set by
    // UnlockCheats, makes later calls return before that index is used.
    if (++cheatCounter < static_cast<int>(sequence.size())) return false;
    UnlockCheats();
    return true;
}

void GameplayScene::UnlockCheats() {
    CheatEnabled = true;
    if (Gameplay* driver = gameplay.get()) driver->ShowCheatButtons();
    SetCheatUIActived(true);
    platform::PrefStore::save();
}

void GameplayScene::onDestroy() {
    // During a reload the next screen may already have put itself in Instance; only the screen's
    // own entry is cleared.
    if (Instance.get() == this) Instance = {};
}

void GameplayScene::Replay(bool withLoading) {
    // Set before the reload, since Gameplay::Init in the new scene reads this flag.
    GameEventController::Replay = true;
    Gameplay::ReplayClicked = true;
    if (Ads* ads = Ads::Instance()) ads->ShowInterstitial(nullptr, ZRVIVAdPositionName::IV_Fail);
    if (!withLoading) {
        reloadGameplay();
        return;
    }
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ShowLoading(false, 0.7f, reloadGameplay);
}

void GameplayScene::ReplayChapter() {
    if (Profile* profile = Profile::Instance()) profile->SetLevel(ReplayChapterLevel(profile->Level()));
    Replay(true);
}

void GameplayScene::Next() {
    reloadGameplay();
}

void GameplayScene::Prev() {
    reloadGameplay();
}

void GameplayScene::Restart(int i) {
    if (Profile* profile = Profile::Instance()) profile->SetLevel(profile->Level() + i);
    reloadGameplay();
}

void GameplayScene::Skip() {
    Ads* ads = Ads::Instance();
    if (!ads) return;
    platform::Ref<GameplayScene> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_Get_Skip, [self](RewardedVideoState state) {
        // Other outcomes of the video do nothing. The screen is looked up again, because it may
        // have gone while the video ran.
        if (GameplayScene* screen = self.get(); screen && state == RewardedVideoState::Watched)
            screen->Next();
    });
}

void GameplayScene::LoseLevel() {
    // Goes through the same gameEnded check as a normal loss, so it has no effect once the level
    // is over.
    if (Gameplay* driver = gameplay.get()) driver->Lose();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GameplayScene, "GameplayScene") {
    type.inherits<Kivo::Scene>();
    type.field("gameplay", &Kivo::GameplayScene::gameplay);
    type.field("abButton", &Kivo::GameplayScene::abButton);
    type.field("abText", &Kivo::GameplayScene::abText);
    type.staticInstance(&Kivo::GameplayScene::Instance);
    type.operation("Replay", &Kivo::GameplayScene::Replay);
    type.operation("ReplayChapter", &Kivo::GameplayScene::ReplayChapter);
    type.operation("Next", &Kivo::GameplayScene::Next);
    type.operation("Prev", &Kivo::GameplayScene::Prev);
    type.operation("Restart", &Kivo::GameplayScene::Restart);
    type.operation("Skip", &Kivo::GameplayScene::Skip);
    type.operation("TakeScreenShot", &Kivo::GameplayScene::TakeScreenShot);
    type.operation("LoseLevel", &Kivo::GameplayScene::LoseLevel);
}
