#pragma once
// The gameplay screen: the replay and chapter replay that the HUD and the lose popup use, the developer
// operations (next, previous, restart by an offset, skip), the A/B variant switch, and the hidden unlock
// of the developer buttons: ten taps in the screen's corners, in the order this build was configured
// with, show them in every level from then on, on this device.

#include <string>
#include <vector>

#include "core/Scene.h"
#include "platform/math/Vec2.h"
#include "platform/object/Ref.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

namespace Kivo {

class Gameplay;

class GameplayScene : public Scene {
public:
    static inline platform::Ref<GameplayScene> Instance;
    // The developer buttons were unlocked during this run; kept across reloads.
    static inline bool CheatEnabled = false;
    // The decimal texts of the experiment's variants.
    static inline std::vector<std::string> abTexts;

    // The unlock's taps are measured on this screen, in the reference screen's pixels from its edges.
    static constexpr platform::Vec2 kReferenceScreen{1080.0f, 1920.0f};
    static constexpr float kCornerZone = 100.0f;
    static constexpr int kSequenceLength = 10;

    // The corner a press falls in (pixels from the bottom left of a screen of that size): 1 top left,
    // 2 top right, 3 bottom right, 4 bottom left; 0 outside the four corners.
    static int CornerOf(platform::Vec2 position, platform::Vec2 screen);
    // The build's unlock sequence: ten corner numbers. Empty (and the unlock off) when the setting is not
    // ten numbers from 1 to 4; that is logged once.
    static const std::vector<int>& CheatSequence();
    // The first level of the level's chapter: 1 to 5 are the first chapter, then every 7 levels.
    static int ReplayChapterLevel(int level);

    // The unlock was made on this device (the preference "CheatUIActived" is 1).
    static bool CheatUIActived();
    static void SetCheatUIActived(bool value);

    // Editor-set.
    platform::Ref<Gameplay> gameplay;
    platform::Ref<platform::ui::Button> abButton;
    platform::Ref<platform::ui::Text> abText;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    // Marks the replay, shows an interstitial without waiting for it and reloads the gameplay scene, at
    // once or once the loading shield is up.
    void Replay(bool withLoading);
    // Back to the first level of the chapter, then a replay behind the loading shield.
    void ReplayChapter();
    // Both reload the gameplay scene on the same level.
    void Next();
    void Prev();
    // Moves the profile's level by `i` and reloads.
    void Restart(int i);
    // A rewarded advertisement; when watched, Next.
    void Skip();
    void TakeScreenShot() {}
    // Developer: the level is lost at once, so the lose popup can be reached on any level, guards or not.
    void LoseLevel();

    // One press of the unlock at that corner (0: elsewhere); true when it completed the sequence.
    bool CountCheatTap(int corner);
    int CheatCounter() const { return cheatCounter; }

private:
    void ShowAbText();
    void UnlockCheats();

    int cheatCounter = 0;
};

}  // namespace Kivo
