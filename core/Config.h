#pragma once
// The build's configuration, compiled in: feature switches, reward-bar thresholds, shop prices and a few
// gameplay constants, each with one fixed value, plus the experiment manager. With these values the skill
// draw, the reward-skill unlock popup, the in-level skill shop, the bonus-level popup and the lose-popup
// variants other than LosePopup never open; the skill switches and the bonus popup's can be turned on for
// a run.

#include <array>
#include <memory>
#include <string_view>

#include "core/ExperimentManager.h"
#include "core/Singleton.h"

namespace Kivo {

class Config : public Singleton<Config> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.Config";

    // Points needed on the skin and weapon reward bars, by the profile's requirement step.
    static constexpr std::array<int, 17> SkinProgressAmounts{12, 20, 30, 30, 45, 42, 48, 48, 20,
                                                             20, 25, 30, 45, 45, 50, 60, 65};
    static constexpr std::array<int, 9> WeaponProgressAmounts{16, 22, 48, 38, 43, 34, 32, 50, 50};
    static constexpr std::array<int, 9> HeroSkinProgressAmounts{10, 20, 30, 30, 50, 50, 50, 50, 999};
    static constexpr std::array<int, 9> HeroWeaponProgressAmounts{10, 20, 30, 30, 50, 50, 50, 50, 999};
    // The shop's random unlock, by the profile's unlock step.
    static constexpr std::array<int, 8> ShopUnlockPrices{500, 1000, 1500, 2000, 2500, 3000, 4000, 5000};

    // The push given to a dead baby's body.
    static constexpr float DieForce = 4.32f;
    // Seconds after which the kill streak resets.
    static constexpr float TimeResetKillStreak = 3.0f;
    static constexpr int NinjaCharacterIndex = 6;

    // Coin prices in the in-level skill shop.
    int shopSkillPrice = 400;
    int shopSkillReRollPrice = 200;

    bool UsingShatter() const { return true; }
    static constexpr int CharacterIndex() { return 5; }
    bool AttackAnimation() const { return true; }
    bool ShowSkillOneTime() const { return switches.ShowSkillOneTime; }
    bool ShowSkillEveryReplay() const { return switches.ShowSkillEveryReplay; }
    bool ReviveChapterA() const { return false; }
    bool ReviveChapterB() const { return false; }
    bool ReviveChapterC() const { return false; }
    bool ReviveChapterD() const { return false; }
    bool ReviveEnabled() const { return false; }
    bool ShopA() const { return true; }
    bool ShopB() const { return false; }
    static constexpr bool NewGrassEnabled() { return true; }
    static constexpr bool RemoveDummy() { return false; }
    static constexpr bool AttackControl() { return false; }

    // The dormant features' switches, all off as the game ships. A run may turn them on with a
    // "Config/Switches" asset in its content, read when the manager is made; tests set them directly.
    struct Switches {
        bool ShowSkillOneTime = false;
        bool ShowSkillEveryReplay = false;
        bool ShowSkillStore = false;
        bool WatchAdsToPlayBonus = false;
    };
    Switches switches;

    void onCreate() override;

    // First call only: makes the experiment manager anew, replacing one the getter made before.
    void Init();
    // Made on first use when Init has not run yet.
    ExperimentManager& ExperiementManager();

    // Announces ConfigsLoaded on the first frame, then stops.
    void onFrame() override;

private:
    void LoadConfigs();
    void MakeExperimentManager();

    std::unique_ptr<ExperimentManager> _experimentManager;
    bool _initialized = false;
};

}  // namespace Kivo
