#pragma once
// The chapter's progress dots that the home overlay and the lose popups show: the first chapter has five
// levels and every later one seven, and the last dot always stands for the chapter's boss level. Both
// screens keep seven dots in their layout and hide the two the first chapter does not use.

#include <vector>

#include "platform/object/Ref.h"

namespace platform {
class Object;
namespace ui {
class Image;
}
}  // namespace platform

namespace Kivo {

struct ChapterDot {
    bool shown = true;
    bool passed = false;   // child 1
    bool current = false;  // child 2
};

// The level's place in its chapter, from 0. On a boss level (5, 12, 19, ...) it is the last dot's.
int CurrentDot(int level, int progressLevel);

// What each of `dotCount` dots shows for the level; the last one is the boss dot, marked current only on
// level 5 (later boss levels mark no dot current).
std::vector<ChapterDot> ChapterDots(int level, int progressLevel, int dotCount);

// Puts the dots on the screen: each dot object shown or hidden, its children 1 and 2 as passed and
// current, and the child `markerChild` (when given) with the current one. Missing dots or children are
// skipped.
void ShowChapterDots(const std::vector<platform::Ref<platform::Object>>& dots, int level, int progressLevel,
                     int markerChild = -1);

// The chapter boss's picture (AssetManager's) on every image.
void ShowBossAvatar(const std::vector<platform::Ref<platform::ui::Image>>& images);

// Child `index` of the object, or null.
platform::Object* ChildObject(platform::Object* parent, int index);

}  // namespace Kivo
