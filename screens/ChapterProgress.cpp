/*
 * Works out which progress dots a level lights, then applies that to the screen's objects.
 * ChapterDots builds plain states from numbers alone, taking the position from CurrentDot, and
 * ShowChapterDots copies those states to the dot objects and their children. Nothing is remembered
 * between calls.
 */
#include "screens/ChapterProgress.h"

#include <cstddef>

#include "core/AssetManager.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/ui/Image.h"

namespace Kivo {
namespace {

// The boss level of the first chapter; later chapters have seven levels, so 7 is not one.
constexpr int kFirstBossLevel = 5;
constexpr int kFirstLevelOfSecondChapter = 6;

void setChildActive(platform::Object* dot, int child, bool active) {
    if (platform::Object* object = ChildObject(dot, child)) object->setActive(active);
}

}  // namespace

int CurrentDot(int level, int progressLevel) {
    // progressLevel is the divisor of the remainder below, so zero has to leave first.
    if (progressLevel <= 0) return 0;
    // With progressLevel 7, level 8 gives 8 - 6 = 2, the third dot, and level 13 gives 7 % 7 = 0,
    // the first dot of the next chapter.
    const int inChapter = level < kFirstLevelOfSecondChapter ? level - 1 : level - kFirstLevelOfSecondChapter;
    // A level below 1 (a damaged save) counts as the first of its chapter.
    const int current = inChapter % progressLevel;
    return current < 0 ? 0 : current;
}

std::vector<ChapterDot> ChapterDots(int level, int progressLevel, int dotCount) {
    std::vector<ChapterDot> dots(static_cast<std::size_t>(dotCount > 0 ? dotCount : 0));
    // The boss dot is taken with back() further down, which needs at least one element.
    if (dots.empty()) return dots;
    const int current = CurrentDot(level, progressLevel);
    // With seven dots and progressLevel 5, indexes 0 to 3 are shown, 4 and 5 are hidden and 6
    // keeps its default, which makes five visible dots.
    for (int i = 0; i < dotCount; ++i) {
        ChapterDot& dot = dots[static_cast<std::size_t>(i)];
        dot.current = i == current;
        dot.passed = i < current;
        // Every dot but the boss dot is there only while the chapter has that many levels.
        if (i + 1 < dotCount) dot.shown = i + 1 < progressLevel;
    }
    // Replaces what the loop gave the last dot. At level 5 CurrentDot is 4, one of the hidden dots
    // of a seven-dot row, so the boss dot gets its mark here.
    ChapterDot& boss = dots.back();
    boss.current = level == progressLevel && level == kFirstBossLevel;
    boss.passed = false;
    return dots;
}

void ShowChapterDots(const std::vector<platform::Ref<platform::Object>>& dots, int level, int progressLevel,
                     int markerChild) {
    const std::vector<ChapterDot> states = ChapterDots(level, progressLevel, static_cast<int>(dots.size()));
    for (std::size_t i = 0; i < dots.size(); ++i) {
        platform::Object* dot = dots[i].get();
        if (!dot) continue;
        dot->setActive(states[i].shown);
        setChildActive(dot, 1, states[i].passed);
        setChildActive(dot, 2, states[i].current);
        if (markerChild >= 0) setChildActive(dot, markerChild, states[i].current);
    }
}

void ShowBossAvatar(const std::vector<platform::Ref<platform::ui::Image>>& images) {
    const AssetManager* assets = AssetManager::Instance();
    if (!assets) return;
    const auto avatar = assets->GetBossAvatar();
    for (const auto& image : images)
        if (image) image->setSprite(avatar);
}

platform::Object* ChildObject(platform::Object* parent, int index) {
    // The null and range checks let setChildActive work on layouts that lack a child.
    if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().child(index)->object();
}

}  // namespace Kivo
