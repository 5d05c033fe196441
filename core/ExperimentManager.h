#pragma once
// The user's A/B variant: drawn once per install, kept in the preference store under "Experiment" and
// reported as an analytics event every time a manager is made. The Android list applies everywhere.

#include <string>
#include <string_view>
#include <vector>

namespace Kivo {

enum class AB { Origin = 0, NewLevel2 = 1, NewShips = 2 };
enum class LeveListType { LevelsElements = 0 };

// The enumerator's name; the level list resource is called after it plus "List".
std::string_view LeveListTypeName(LeveListType type);

class ExperimentManager {
public:
    // The preference key of the variant and the prefix of its analytics event.
    static constexpr std::string_view EXPERIMENT_NAME = "Experiment";

    // Loads (or draws) the variant and reports it.
    ExperimentManager();

    // The stored variant when it lies in [0, range), else a fresh uniform draw, stored without a flush.
    // Either way the event "Experiment_<index>" is reported.
    int LoadTestIndex(int range);
    // The gameplay screen's variant button: the next variant, stored and flushed, and the level list read
    // again.
    void NextTestIndex();
    void SetupLevelList();

    AB ABTest() const;
    int TestCount() const { return static_cast<int>(androidAbTests.size()); }
    int TestIndex() const { return testIndex; }
    LeveListType LevelListName() const { return levelListName; }

    bool IsAndroid() const { return true; }
    bool NewJoystickControl() const { return true; }
    bool OptimizeReward() const { return false; }
    bool AddKillStreak() const { return false; }
    bool BannerShow() const { return false; }
    // Off as the game ships; Config passes these switches on when it makes the manager.
    bool WatchAdsToPlayBonus() const { return watchAdsToPlayBonus; }
    bool ShowSkillStore() const { return showSkillStore; }
    bool LevelsEnemy() const { return false; }
    bool NewCharacter() const { return false; }
    bool EnemyWithColors() const { return false; }
    bool SoundKillStreak1() const { return true; }
    bool WeaponAttackAnimation() const { return true; }

    std::vector<AB> androidAbTests{AB::Origin, AB::NewShips};
    std::vector<AB> iosAbTests{AB::Origin};
    bool watchAdsToPlayBonus = false;
    bool showSkillStore = false;

private:
    int testIndex = 0;
    LeveListType levelListName = LeveListType::LevelsElements;
};

}  // namespace Kivo
