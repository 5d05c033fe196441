#pragma once
// Helpers on components, transforms and points. DelayRoutine is the delayed action behind nearly every
// timed effect: it waits in game time, so slow motion stretches it, and it dies with its component.

#include <memory>
#include <span>
#include <string_view>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/engine/MainThread.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavTypes.h"
#include "platform/object/Component.h"
#include "platform/object/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"

namespace Kivo {

class ExtensionMethods {
public:
    // Runs `action` after `delayTime` seconds of game time, from a routine on `component`. The action is
    // dropped, never run late, when the component's object is deactivated or the component destroyed first.
    static platform::RoutineHandle DelayRoutine(platform::Behaviour& component, float delayTime,
                                                platform::Callback action);
    // Stops the routines started under the name "IE_Delay"; DelayRoutine's routines have no name, so this
    // stops none of them.
    static void KillAllDelayRoutine(platform::Behaviour& component);

    // Keeps the colour, sets its alpha.
    static void SetAlpha(platform::SpriteRenderer& sprite, float alpha);
    // Plays `clip` in place of every clip of the animator's controller whose name contains `stateName`,
    // through a new override of that controller; nothing for a null clip.
    static void ReplaceClip(platform::Animator& animator, std::string_view stateName,
                            std::shared_ptr<platform::AnimationClip> clip);

    // Destroys every child object, the last child first.
    static void ClearChilds(platform::Transform& t);
    static void ResetLocalRotateAndPosition(platform::Transform& t);
    static platform::Vec2 ToXZ(platform::Vec3 v) { return {v.x, v.z}; }
    static void SetLocalY(platform::Transform& t, float y);

    // The length of the polyline through the points; 0 for fewer than two.
    static float GetDistance(std::span<const platform::Vec3> positions);

    // Whether the agent has a complete path of at least two corners to `destination`; if so its length is
    // added to `remainningDistance` (which is not reset first). False for a disabled agent.
    static bool CanFindWayTo(const platform::NavAgent& agent, platform::Vec3 destination,
                             float& remainningDistance);

    // True when an element is the very object `t` (identity, not equality).
    template <class Range, class T>
    static bool Contains(const Range& array, const T* t) {
        for (const auto* element : array) {
            if (element == t) return true;
        }
        return false;
    }

    static constexpr std::string_view kDelayRoutineName = "IE_Delay";

private:
    // Reused by every search, so finding a way allocates nothing after the first.
    static inline platform::NavPath path;
};

class AnimationExtendsion {
public:
    static void TryTrigger(platform::Animator& ani, std::string_view triggerName);
    // The length of the first clip of that name among those playing on layer 0; 0 when none is.
    static float GetClipLength(const platform::Animator& ani, std::string_view clipName);
};

class MathUtils {
public:
    // Into [0, 360]: adds 360 while below 0, subtracts 360 while above 360.
    static float Clamp360(float angle);
};

}  // namespace Kivo
