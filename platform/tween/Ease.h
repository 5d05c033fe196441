#pragma once
// Easing curves and loop types for tweens. Editor data names them as text ("OutQuad", "Yoyo"), so both
// have a by-name lookup that logs and answers nothing for a name it does not know.

#include <optional>
#include <string_view>

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What each loop of a looping tween does once the previous one ends.
enum class LoopType {
    Restart,      // jump back to the start value and play again
    Yoyo,         // play the previous loop backwards: each loop is one leg
    Incremental,  // carry on from the previous end by the same change
};

// The eased progress for t in [0, 1] (t is clamped). Every curve maps 0 to 0 and 1 to 1; Back and Elastic
// overshoot in between.
float easeValue(Ease ease, float t);

// The enumerator's own name ("InOutSine").
std::string_view easeName(Ease ease);
// By exact name; an unknown name logs a warning and gives nothing.
std::optional<Ease> easeFromName(std::string_view name);

std::string_view loopTypeName(LoopType type);
std::optional<LoopType> loopTypeFromName(std::string_view name);

}  // namespace platform
